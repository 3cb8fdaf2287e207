#include "engine/platform.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "image/file_read.h"
#include "image/program_image.h"

namespace qv::engine {

int Arg::Int() const {
  if (!std::isfinite(number) || std::fabs(number) >= 9.2e18) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int64_t>(number)));
}

bool Platform::ReadProgramFile(std::string_view path, std::vector<uint8_t>& bytes) {
  // Nothing after the largest image is ever looked at, so an endless file costs no more.
  image::FileRead read = image::ReadFileAtMost(std::string(path), image::kMaxExecutableSize);
  if (!read.ok()) {
    // The number the loader reports says little on its own; the reason goes beside it.
    std::fprintf(stderr, "%s: cannot load %.*s: %s\n", program_invocation_short_name,
                 static_cast<int>(path.size()), path.data(), image::FileReadProblem(read).c_str());
    return false;
  }
  bytes = std::move(read.bytes);
  return true;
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
