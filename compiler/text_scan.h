// Scanning statement text outside its string literals, the one rule every scan of the
// compiler follows: a double quote opens a literal and the next one closes it; what lies
// between is text, never code (no bracket, comma, operator or keyword counts there).
#pragma once

#include <cstddef>
#include <string_view>

namespace qv::compiler {

// Fed the characters of a text in order, tells which of them stand outside its string
// literals. The opening quote belongs to the literal, the closing one stands outside it.
class LiteralTracker {
 public:
  bool Outside(char ch) {
    if (ch == '"') inside_ = !inside_;
    return !inside_;
  }

 private:
  bool inside_ = false;
};

// The position of [word] in [s] at or after [from] outside string literals, or npos.
inline std::size_t FindOutsideStrings(std::string_view s, std::string_view word,
                                      std::size_t from = 0) {
  LiteralTracker literals;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (literals.Outside(s[i]) && i >= from && s.substr(i, word.size()) == word) return i;
  return std::string_view::npos;
}

}  // namespace qv::compiler
