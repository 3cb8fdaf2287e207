#include "engine/format_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace qv::engine {
namespace {

// Output-heavy programs print numbers on every line, so the texts are built in small buffers
// with std::to_chars, which gives exactly the "%d" and "%.7g" texts of the C library.
constexpr size_t kTextBuffer = 48;

// Values of integer and long kinds arrive as exact reals; anything else is a caller's slip,
// and a slip must not become undefined behaviour in a cast.
int64_t WholeValue(double value) {
  if (!(std::fabs(value) < 9.2e18)) return 0;
  return static_cast<int64_t>(value);
}

// Writes the number's text at [p] and returns the end: "%d" for integer texts, otherwise the
// single's "%.7g" text ("%10.7g" without its blanks).
char* NumberInto(char* p, char* end, bool integer, double value) {
  if (integer) return std::to_chars(p, end, WholeValue(value)).ptr;
  float f = static_cast<float>(value);
  if (std::isnan(f)) {
    std::memcpy(p, "nan", 3);
    return p + 3;
  }
  if (f == 0) f = 0;  // negative zero shows as 0
  return std::to_chars(p, end, static_cast<double>(f), std::chars_format::general, 7).ptr;
}

// The number with the sign position (a blank unless the text has its own minus sign) and,
// when asked, one blank after it.
std::string SignedText(bool integer, double value, bool trailing_blank) {
  char buf[kTextBuffer];
  char* text = buf + 1;
  char* end = NumberInto(text, buf + kTextBuffer - 1, integer, value);
  if (*text != '-') *--text = ' ';
  if (trailing_blank) *end++ = ' ';
  return std::string(text, end);
}

}  // namespace

bool PrintsAsInteger(uint8_t kind) { return kind == 6 || kind == 7 || kind == 71; }
bool PrintsAsLong(uint8_t kind) { return kind == 10 || kind == 11 || kind == 75; }
bool IsIntegerKind(uint8_t kind) {
  return kind == 6 || kind == 7 || kind == 71 || kind == 8 || kind == 70;
}

std::string SingleText(double value) {
  char buf[kTextBuffer];
  return std::string(buf, NumberInto(buf, buf + kTextBuffer, false, value));
}

std::string PrintNumberText(uint8_t kind, double value) {
  return SignedText(PrintsAsInteger(kind) || PrintsAsLong(kind), value, true);
}

size_t PrintNumberInto(char* out, bool integer_text, double value) {
  if (integer_text && value > -2147483649.0 && value < 2147483648.0) {
    // Integers and longs, the most printed numbers: the minus sign stands in the sign
    // position, so the digits go straight where they belong.
    auto whole = static_cast<int32_t>(value);
    char* p = out;
    if (whole >= 0) *p++ = ' ';
    p = std::to_chars(p, out + kPrintNumberRoom - 1, whole).ptr;
    *p++ = ' ';
    return static_cast<size_t>(p - out);
  }
  // The longest texts: a sign, 19 digits of an out-of-range whole value, or "-1.234568e-45";
  // and the blank after it.
  static_assert(kPrintNumberRoom >= 1 + 20 + 1);
  char* end = NumberInto(out + 1, out + kPrintNumberRoom - 1, integer_text, value);
  char* text = out + 1;
  if (*text == '-') {
    // The minus sign stands in the sign position.
    size_t n = static_cast<size_t>(end - text);
    std::memmove(out, text, n);
    out[n] = ' ';
    return n + 1;
  }
  out[0] = ' ';
  *end++ = ' ';
  return static_cast<size_t>(end - out);
}

std::string FileNumberText(uint8_t kind, double value) {
  return SignedText(IsIntegerKind(kind), value, true);
}

std::string WriteNumberText(uint8_t kind, double value) {
  char buf[kTextBuffer];
  return std::string(buf, NumberInto(buf, buf + kTextBuffer, IsIntegerKind(kind), value));
}

std::string StrText(uint8_t kind, double value) {
  if (IsIntegerKind(kind) || std::isnan(value)) return SignedText(IsIntegerKind(kind), value, false);
  if (value == 0) value = 0;
  char buf[400];  // "%f" of the largest real is 309 digits and the fraction
  std::snprintf(buf, sizeof buf, "%f", value);
  std::string text = buf;
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text[0] != '-') text.insert(text.begin(), ' ');
  return text;
}

}  // namespace qv::engine
