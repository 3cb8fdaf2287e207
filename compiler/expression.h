// Internals of the expression compiler shared with the label pass and the tests: how an
// operand's text is classified, how numeric literals are typed and how a function name is
// recognised.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::compiler {

// The operator bytes in the order their levels are compiled (the first binds tightest).
inline constexpr uint8_t kOperatorLevels[] = {'^', '/', '*', '\\', '-', '+', '=', '>',
                                              '<', 217, 219, 220, 218, 216, 199};
bool IsOperatorByte(uint8_t b);

// The operand kind of a numeric literal's text: 8 integer, 12 long, 1 single constant.
uint8_t NumericLiteralKind(std::string_view text);
// The value of a numeric text read as the C library's atof reads a decimal number.
double DecimalValue(std::string_view text);
// The value of a text read as atol reads it, kept to 32 bits.
int32_t LongValue(std::string_view text);

// A built-in function a name stands for, before its argument count is known.
struct BuiltinMatch {
  uint16_t code = 0;  // the first code of its row
  int arguments = 0;  // fixed count, or the most of a variable form
  bool variable = false;
};
// [name] is the operand's name (up to its "[" bracket); [bracket] tells whether one follows.
std::optional<BuiltinMatch> MatchBuiltin(std::string_view name, bool bracket);
// The code and the number of argument operands of a call with [found] arguments.
struct CallShape {
  uint16_t code = 0;
  int arguments = 0;
};
CallShape BuiltinCallShape(const BuiltinMatch& match, int found, bool bracket);

}  // namespace qv::compiler
