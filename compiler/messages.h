// Compile error and warning texts.
//
// Errors are numbered 201 to 289; their texts come from one table here (a number without a
// text gives the empty text). Warnings 1, 3, 4, 5, 6 and 7 have fixed texts; any other warning
// number is shown in the generic form "  Warning error #N". The reporting itself (the list,
// the error file records, the message count that stops a compile) is Compiler::ReportError.
#pragma once

#include <string>
#include <string_view>

namespace qv::compiler {

// The message text of an error, empty for numbers without one.
std::string_view ErrorText(int number);
// The whole line a warning adds to the list and the error file.
std::string WarningText(int number);
// A warning's message alone, for the line-numbered forms: the fixed texts without their
// "++Warning: " and the generic form as the text of the error with that number.
std::string WarningMeaning(int number);

inline constexpr std::string_view kErrorPrefix = " ** Compiler Error **  ";

// The warnings of this compiler beyond the format's own (1, 3, 4, 5): text the expression
// compiler leaves out of the code (an operator this Basic does not have, a second operand with
// no operator before it), and a statement keyword written directly before a ":", which names
// a label instead of running the statement.
// Neither counts towards the messages that stop a compile: a program that compiled before they
// existed still compiles, to the same executable.
inline constexpr int kWarnExpressionTextIgnored = 6;
inline constexpr int kWarnKeywordLabel = 7;
inline constexpr bool CountsTowardsStop(int warning) {
  return warning != kWarnExpressionTextIgnored && warning != kWarnKeywordLabel;
}

}  // namespace qv::compiler
