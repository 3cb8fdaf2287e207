#include "engine/format_number.h"

#include <cmath>
#include <cstdio>

namespace qv::engine {
namespace {

// Values of integer and long kinds arrive as exact reals; anything else is a caller's slip,
// and a slip must not become undefined behaviour in a cast.
int64_t WholeValue(double value) {
  if (!(std::fabs(value) < 9.2e18)) return 0;
  return static_cast<int64_t>(value);
}

std::string DecimalText(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(WholeValue(value)));
  return buf;
}

// The sign position: a blank unless the text carries its own minus sign.
std::string WithSignPosition(std::string text) {
  if (text.empty() || text[0] != '-') text.insert(text.begin(), ' ');
  return text;
}

}  // namespace

bool PrintsAsInteger(uint8_t kind) { return kind == 6 || kind == 7 || kind == 71; }
bool PrintsAsLong(uint8_t kind) { return kind == 10 || kind == 11 || kind == 75; }
bool IsIntegerKind(uint8_t kind) {
  return kind == 6 || kind == 7 || kind == 71 || kind == 8 || kind == 70;
}

std::string SingleText(double value) {
  float f = static_cast<float>(value);
  if (std::isnan(f)) return "nan";
  if (f == 0) f = 0;  // negative zero shows as 0
  char buf[64];
  std::snprintf(buf, sizeof buf, "%10.7g", static_cast<double>(f));
  std::string out;
  for (const char* p = buf; *p; ++p)
    if (*p != ' ') out.push_back(*p);
  return out;
}

std::string PrintNumberText(uint8_t kind, double value) {
  std::string text;
  if (PrintsAsInteger(kind) || PrintsAsLong(kind))
    text = DecimalText(value);
  else
    text = SingleText(value);
  return WithSignPosition(std::move(text)) + ' ';
}

std::string FileNumberText(uint8_t kind, double value) {
  return WithSignPosition(WriteNumberText(kind, value)) + ' ';
}

std::string WriteNumberText(uint8_t kind, double value) {
  return IsIntegerKind(kind) ? DecimalText(value) : SingleText(value);
}

std::string StrText(uint8_t kind, double value) {
  std::string text;
  if (IsIntegerKind(kind)) {
    text = DecimalText(value);
  } else if (std::isnan(value)) {
    text = "nan";
  } else {
    if (value == 0) value = 0;
    char buf[400];  // "%f" of the largest real is 309 digits and the fraction
    std::snprintf(buf, sizeof buf, "%f", value);
    text = buf;
    if (text.find('.') != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
  }
  return WithSignPosition(std::move(text));
}

}  // namespace qv::engine
