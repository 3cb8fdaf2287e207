#include "engine/input_parse.h"

#include <cstdlib>
#include <string>

namespace qv::engine {
namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double AsciiToReal(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsWhite(text[i])) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.push_back(text[i++]);
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) number.push_back(text[i++]), ++digits;
  if (i < text.size() && text[i] == '.') {
    number.push_back(text[i++]);
    while (i < text.size() && IsDigit(text[i])) number.push_back(text[i++]), ++digits;
  }
  if (digits == 0) return 0;
  // An exponent counts only with at least one digit: "5e" and "5e+" are 5.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      number.append(text.substr(i, j - i));
      while (j < text.size() && IsDigit(text[j])) number.push_back(text[j++]);
    }
  }
  // The collected text is a plain decimal number, which strtod reads exactly as atof would,
  // including overflow to an infinity and underflow to 0.
  return std::strtod(number.c_str(), nullptr);
}

double InputNumber(std::string_view text) {
  return static_cast<double>(static_cast<float>(AsciiToReal(text)));
}

bool IsStringTargetKind(uint8_t kind) { return kind == 2 || kind == 66 || kind == 5 || kind == 69; }

}  // namespace qv::engine
