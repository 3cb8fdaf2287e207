// Constant-table fields: fixed-width ASCII numbers, parsed the way the 16-bit C library's strtol
// and strtod parse them (leading blanks, optional sign, digits; the integer conversion works in
// 32 bits and saturates on overflow). Parsing never depends on the process locale.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>

#include "image/program_image.h"

namespace qv::image {
namespace {

// The longest field is 15 characters; anything wider is cut there, as no writer makes one.
constexpr std::size_t kMaxFieldWidth = 15;

struct Field {
  char text[kMaxFieldWidth + 1] = {};
  std::size_t length = 0;
};

Field CopyField(const char* field, std::size_t width) {
  Field f;
  f.length = width < kMaxFieldWidth ? width : kMaxFieldWidth;
  std::memcpy(f.text, field, f.length);
  f.text[f.length] = '\0';
  // A zero byte inside the field ends it, as it would end the C library's scan.
  f.length = std::strlen(f.text);
  return f;
}

bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// strtol(field, nullptr, 10) with a 32-bit long.
int32_t ParseLong32(const char* field, std::size_t width) {
  Field f = CopyField(field, width);
  std::size_t i = 0;
  while (i < f.length && IsBlank(f.text[i])) ++i;
  bool negative = false;
  if (i < f.length && (f.text[i] == '+' || f.text[i] == '-')) negative = f.text[i++] == '-';
  int64_t value = 0;
  bool overflow = false;
  for (; i < f.length && f.text[i] >= '0' && f.text[i] <= '9'; ++i) {
    value = value * 10 + (f.text[i] - '0');
    if (value > int64_t{1} << 31) overflow = true, value = int64_t{1} << 31;
  }
  if (negative) value = -value;
  if (overflow || value > std::numeric_limits<int32_t>::max())
    return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

}  // namespace

int16_t ParseIntConstantField(const char* field, std::size_t width) {
  return static_cast<int16_t>(static_cast<uint32_t>(ParseLong32(field, width)) & 0xFFFF);
}

int32_t ParseLongConstantField(const char* field, std::size_t width) {
  return ParseLong32(field, width);
}

float ParseSingleConstantField(const char* field, std::size_t width) {
  Field f = CopyField(field, width);
  std::size_t i = 0;
  while (i < f.length && IsBlank(f.text[i])) ++i;
  bool negative = false;
  if (i < f.length && (f.text[i] == '+' || f.text[i] == '-')) negative = f.text[i++] == '-';
  double value = 0.0;
  // from_chars takes no sign of its own here (the sign was read above) and stops at the first
  // character that cannot continue the number, as strtod does; no digits leave 0.
  std::from_chars(f.text + i, f.text + f.length, value, std::chars_format::general);
  return static_cast<float>(negative ? -value : value);
}

}  // namespace qv::image
