/*
 * Works on single bytes, with no regard to locale or encoding. The cuts are made as views into the
 * caller's text, which must outlive them; Left, Right and Mid copy those views into strings of
 * their own. The lengths of repeated strings and of MID$ pass through one clamp, while Left and
 * Right are bounded by the text alone.
 */
#include "engine/builtin_string.h"

#include <algorithm>

#include "engine/input_parse.h"
#include "engine/machine.h"

namespace qv::engine {
namespace {

// A negative count has to become 0 before the cast, which would turn it into a huge size.
size_t MadeLength(int32_t n) {
  return static_cast<size_t>(std::clamp<int32_t>(n, 0, kMaxMadeString));
}

// "&H" digits, read from the last character back: characters below "0" are skipped and do not
// move the weight; a..f count as A..F; every other character counts as its code - 55.
double HexValue(std::string_view digits) {
  double value = 0;
  double weight = 1;
  // For "1F" this adds 15 x 1, then 1 x 16, giving 31.
  for (size_t i = digits.size(); i-- > 0;) {
    unsigned char c = static_cast<unsigned char>(digits[i]);
    if (c < '0') continue;
    int digit;
    if (c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else
      digit = c - 55;
    // A zero adds nothing, also where the weight has grown past the largest real (0 times
    // infinity would turn a long run of leading zeros into not-a-number).
    if (digit != 0) value += digit * weight;
    weight *= 16;
  }
  return value;
}

}  // namespace

NumberResult Asc(std::string_view s) {
  if (s.empty()) return {0, kErrAscEmpty};
  return {static_cast<double>(static_cast<unsigned char>(s[0])), 0};
}

double Val(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  double value;
  if (i + 1 < s.size() && s[i] == '&' && (s[i + 1] == 'H' || s[i + 1] == 'h'))
    value = HexValue(s.substr(i + 2));
  else
    value = AsciiToReal(s.substr(i));
  // A single carries 24 significant bits, so 16777217 comes back as 16777216.
  return static_cast<double>(static_cast<float>(value));
}

int32_t Instr(int32_t start, std::string_view s, std::string_view find) {
  if (start < 1) start = 1;
  // Tested before the bounds check, so an empty [find] gives [start] even past the end of [s].
  if (find.empty()) return start;
  size_t from = static_cast<size_t>(start - 1);
  if (from >= s.size()) return 0;
  size_t at = s.find(find, from);
  return at == std::string_view::npos ? 0 : static_cast<int32_t>(at + 1);
}

std::string_view LeftView(std::string_view s, int32_t n) {
  if (n <= 0) return {};
  return s.substr(0, static_cast<size_t>(n));
}

std::string_view RightView(std::string_view s, int32_t n) {
  if (n <= 0) return {};
  // Limited to the text's size first, or the subtraction below would wrap around.
  size_t count = std::min(s.size(), static_cast<size_t>(n));
  return s.substr(s.size() - count);
}

std::string_view MidView(std::string_view s, int32_t start, int32_t count) {
  if (start < 1) start = 1;
  size_t from = static_cast<size_t>(start - 1);
  // substr throws when its position is past the end, so such a start has to leave here.
  if (from >= s.size()) return {};
  return s.substr(from, MadeLength(count));
}

std::string Left(std::string_view s, int32_t n) { return std::string(LeftView(s, n)); }
std::string Right(std::string_view s, int32_t n) { return std::string(RightView(s, n)); }
std::string Mid(std::string_view s, int32_t start, int32_t count) {
  return std::string(MidView(s, start, count));
}

// 321 gives code 65, and -1 gives 255.
std::string Chr(int32_t n) { return std::string(1, static_cast<char>(n & 0xFF)); }

std::string StringOfCode(int32_t n, int32_t code) {
  return std::string(MadeLength(n), static_cast<char>(code & 0xFF));
}

std::string StringOfText(int32_t n, std::string_view c) {
  if (c.empty()) return {};
  return std::string(MadeLength(n), c[0]);
}

std::string Space(int32_t n) { return std::string(MadeLength(n), ' '); }

std::string Ucase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace qv::engine
