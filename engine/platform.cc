#include "engine/platform.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>

namespace qv::engine {

int Arg::Int() const {
  if (!std::isfinite(number) || std::fabs(number) >= 9.2e18) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int64_t>(number)));
}

bool Platform::ReadProgramFile(std::string_view path, std::vector<uint8_t>& bytes) {
  std::ifstream in(std::string(path), std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

void Platform::ReportStackOverflow() {
  std::fputs("Runtime Error: Stack Overflow\n", stderr);
}

double Platform::Timer() {
  // The BIOS clock counts 18.2 ticks a second from midnight; TIMER divides the count by 18.2,
  // so it moves in steps of about 55 ms.
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  long seconds = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
  long ticks = static_cast<long>(seconds * 18.2065);
  return static_cast<float>(ticks / 18.2);
}

void Platform::NotAvailable(std::string_view statement) {
  for (const std::string& s : reported_)
    if (s == statement) return;
  reported_.emplace_back(statement);
  std::fprintf(stderr, "%.*s is not available yet\n", static_cast<int>(statement.size()),
               statement.data());
}

}  // namespace qv::engine
