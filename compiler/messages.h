// Compile error and warning texts.
//
// Every error number the compiler reports is named in the one table here, with its text (a
// number without a text gives the empty text): 201 to 289 are the format's own, 0 is the
// source that cannot be opened, 251 the stub that cannot be found and 999 code the label pass
// cannot walk (the last two end the compile at once, with their numbers as exit codes). Warnings 1, 3, 4, 5, 6 and 7 have fixed texts; any other warning
// number is shown in the generic form "  Warning error #N". The reporting itself (the list,
// the error file records, the message count that stops a compile) is Compiler::ReportError.
#pragma once

#include <string>
#include <string_view>

namespace qv::compiler {

// X(name, number, text)
#define QV_COMPILE_ERRORS(X) \
  X(kErrSourceMissing, 0, "")                                                             \
  X(kErrIf, 201, "IF statement not correct")                                              \
  X(kErrStringConstantSpace, 202, "Out of memory for string constants")                   \
  X(kErrArrayDefined, 204, "Array already defined")                                       \
  X(kErrArrayNotDimensioned, 206, "Array not dimensioned")                                \
  X(kErrFor, 207, "FOR statement not correct")                                            \
  X(kErrNoFor, 208, "No FOR")                                                             \
  X(kErrIllegalInput, 210, "Illegal Input")                                               \
  X(kErrLocate, 211, "LOCATE statement not correct")                                      \
  X(kErrExecutableNotMade, 213, "Executable file not made")                               \
  X(kErrPrintUsing, 214, "PRINT USING statement not correct")                             \
  X(kErrOpen, 215, "OPEN statement not correct")                                          \
  X(kErrOpenAs, 216, "'AS' part of OPEN statement not correct")                           \
  X(kErrOpenMode, 217, "Bad OPEN MODE")                                                   \
  X(kErrForLimit, 218, "For limit exceeded")                                              \
  X(kErrClose, 219, "CLOSE statement not correct")                                        \
  X(kErrConstantSpace, 222, "Out of constant space")                                      \
  X(kErrLiteralSpace, 223, "Out of string literal space")                                 \
  X(kErrStringSpace, 224, "Out of string space")                                          \
  X(kErrVariableSpace, 225, "Out of v space")                                             \
  X(kErrStringVariableSpace, 226, "Out of sv space")                                      \
  X(kErrLabelSpace, 228, "Out of label space")                                            \
  X(kErrSvdataSpace, 229, "Out of svdata space")                                          \
  X(kErrNumericConstantSpace, 230, "Out of numeric constant space")                       \
  X(kErrIntegerSpace, 231, "Out of integer space")                                        \
  X(kErrFloatSpace, 232, "Out of float precision space")                                  \
  X(kErrHeap, 233, "Heap big problem")                                                    \
  X(kErrWindowSize, 234, "Invalid Windowsize problem")                                    \
  X(kErrColor, 237, "Invalid COLOR statement")                                            \
  X(kErrInput, 238, "Invalid INPUT statement")                                            \
  X(kErrUnrecognized, 239, "Unrecognizable Statement")                                    \
  X(kErrLineTooLong, 240, "Source Input line too long")                                   \
  X(kErrSetErrLevel, 246, "Invalid SETERRLEVEL statement")                                \
  X(kErrMissingNext, 247, "Missing NEXT")                                                 \
  X(kErrGet, 248, "Invalid GET statement")                                                \
  X(kErrPut, 249, "Invalid PUT statement")                                                \
  X(kErrDim, 250, "Invalid DIM statement")                                                \
  X(kErrStubMissing, 251, "")                                                             \
  X(kErrSyntax, 252, "Syntax error")                                                      \
  X(kErrIntegerConstantSpace, 253, "Not enough space for integer constants")              \
  X(kErrWrite, 254, "Invalid WRITE statement")                                            \
  X(kErrField, 255, "Invalid FIELD statement")                                            \
  X(kErrSetCom, 256, "Invalid SETCOM statement")                                          \
  X(kErrCButton, 257, "Invalid CBUTTON statement")                                        \
  X(kErrScrollArea, 258, "Invalid SCROLLAREA statement")                                  \
  X(kErrLen, 259, "Invalid LEN specifier")                                                \
  X(kErrAddSubMenu, 260, "Invalid ADDSUBMENU statement")                                  \
  X(kErrIncompatibleTypes, 261, "Incompatible types")                                     \
  X(kErrScreen, 262, "Invalid SCREEN statement")                                          \
  X(kErrLine, 263, "Invalid LINE statement")                                              \
  X(kErrCircle, 264, "Invalid CIRCLE statement")                                          \
  X(kErrPaint, 266, "Invalid PAINT statement")                                            \
  X(kErrPset, 267, "Invalid PSET or PRESET statement")                                    \
  X(kErrGraphicsGet, 268, "Invalid Graphics GET statement")                               \
  X(kErrGraphicsPut, 269, "Invalid Graphics PUT statement")                               \
  X(kErrDo, 270, "Invalid DO statement")                                                  \
  X(kErrLoop, 271, "Invalid LOOP statement")                                              \
  X(kErrLoopWithoutDo, 272, "LOOP without DO")                                            \
  X(kErrExitDoWithoutDo, 273, "EXIT DO without DO")                                       \
  X(kErrNestedSub, 274, "Nested SUB not allow")                                           \
  X(kErrEndSubWithoutSub, 275, "END SUB without SUB")                                     \
  X(kErrSubParameters, 276, "Parameter error in SUB")                                     \
  X(kErrProcedureParameter, 277, "Error in subroutine parameter")                         \
  X(kErrArgumentCount, 278, "# parameters in call not same as in subroutine or function") \
  X(kErrTooManyFunctions, 279, "Too many functions")                                      \
  X(kErrDoWithoutLoop, 280, "DO without LOOP")                                            \
  X(kErrSubWithoutEndSub, 281, "SUB without END SUB")                                     \
  X(kErrForWithoutNext, 282, "For without NEXT")                                          \
  X(kErrIcon, 283, "Bad of Missing ICON file")                                            \
  X(kErrIconFormat, 284, "ICON file does not have correct format for Quorvel")            \
  X(kErrIfWithoutEndIf, 285, "IF statement without ENDIF")                                \
  X(kErrParentheses, 286, "Mismatched parenthesis")                                       \
  X(kErrDeclareMismatch, 287, "Parameters different in DECLARE and FUNCTION")             \
  X(kErrDeclareWithoutFunction, 288, "DECLARE without required FUNCTION")                 \
  X(kErrOpenLock, 289, "Bad LOCK in Open")                                                \
  X(kErrCodeUnreadable, 999, "")                                                         

#define QV_COMPILE_ERROR_NUMBER(name, number, text) inline constexpr int name = number;
QV_COMPILE_ERRORS(QV_COMPILE_ERROR_NUMBER)
#undef QV_COMPILE_ERROR_NUMBER

// Warnings: the format's own have fixed texts; a warning given under an error's number (234,
// 238) shows the generic form.
inline constexpr int kWarnDuplicateLabel = 1;
inline constexpr int kWarnUnrecognized = 3;
inline constexpr int kWarnIncludeMissing = 4;
inline constexpr int kWarnIncludeTooDeep = 5;
inline constexpr int kWarnWindowSize = kErrWindowSize;
inline constexpr int kWarnInput = kErrInput;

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
