// Built-in function codes: one row per code with its name and the number of argument operands
// that follow it in a function-call operand. User FUNCTIONs use codes 80..99 (numeric) and
// 180..199 (string): FUNCTION number n of the image's function table has code 80 + n or
// 180 + n, and takes as many arguments as its header's parameter count.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv::image {

struct BuiltinFunction {
  uint16_t code;
  std::string_view name;
  uint8_t arguments;
};

// X(code, name, arguments)
#define QV_BUILTIN_FUNCTIONS(X) \
  X(1, "ASC", 1)                \
  X(3, "INT", 1)                \
  X(5, "LEN", 1)                \
  X(11, "VAL", 1)               \
  X(12, "CSRLIN", 0)            \
  X(13, "POS", 1)               \
  X(15, "RND", 0)               \
  X(18, "EOF", 1)               \
  X(19, "FREEMEM", 0)           \
  X(20, "TIMER", 0)             \
  X(21, "OSTYPE", 0)            \
  X(22, "INSTR", 3)             \
  X(23, "INSTR", 2)             \
  X(24, "ABS", 1)               \
  X(25, "FIX", 1)               \
  X(26, "LOC", 1)               \
  X(27, "COMSTATI", 1)          \
  X(28, "MOUSEON", 0)           \
  X(29, "MOUSEX", 0)            \
  X(30, "MOUSEY", 0)            \
  X(31, "MOUSEB", 0)            \
  X(32, "POINT", 2)             \
  X(33, "POINT", 1)             \
  X(34, "FONT", 1)              \
  X(35, "SYSTEM", 1)            \
  X(36, "DLEN", 1)              \
  X(37, "COS", 1)               \
  X(38, "SIN", 1)               \
  X(39, "TAN", 1)               \
  X(40, "ATN", 1)               \
  X(41, "BITMAPH", 2)           \
  X(42, "BITMAPC", 2)           \
  X(43, "DEVICE", 1)            \
  X(44, "IRND", 2)              \
  X(45, "SNDDEV", 1)            \
  X(46, "PRTJOB", 1)            \
  X(47, "SQR", 1)               \
  X(100, "INKEY$", 0)           \
  X(101, "CHR$", 1)             \
  X(102, "RIGHT$", 2)           \
  X(103, "LEFT$", 2)            \
  X(104, "MID$", 3)             \
  X(105, "STR$", 1)             \
  X(106, "STRING$", 2)          \
  X(107, "SPACE$", 1)           \
  X(108, "TIME$", 0)            \
  X(109, "DATE$", 0)            \
  X(110, "DIR$", 0)             \
  X(111, "DIR$", 1)             \
  X(112, "DIR$", 2)             \
  X(113, "UCASE$", 1)           \
  X(114, "TAB", 1)              \
  X(115, "INPUT$", 1)           \
  X(116, "INPUT$", 2)           \
  X(117, "FONT$", 1)            \
  X(118, "COMMAND$", 0)         \
  X(119, "DIALOG$", 1)          \
  X(120, "CURDIR$", 0)          \
  X(121, "CURDIR$", 1)

inline constexpr uint16_t kFirstUserNumericFunction = 80;
inline constexpr uint16_t kFirstUserStringFunction = 180;
inline constexpr int kMaxUserFunctions = 20;
// MID$ is named on its own: as the target of a string assignment it is a statement as well.
inline constexpr uint16_t kMidFunction = 104;
// INT, ABS and FIX are named for the engine's translated form, which runs them itself.
inline constexpr uint16_t kIntFunction = 3, kAbsFunction = 24, kFixFunction = 25;

// The built-in function with this code, if there is one.
std::optional<BuiltinFunction> FindBuiltinFunction(uint16_t code);

// The index into the image's function table of a user FUNCTION code, if it is one.
constexpr std::optional<int> UserFunctionIndex(uint16_t code) {
  if (code >= kFirstUserNumericFunction && code < kFirstUserNumericFunction + kMaxUserFunctions)
    return code - kFirstUserNumericFunction;
  if (code >= kFirstUserStringFunction && code < kFirstUserStringFunction + kMaxUserFunctions)
    return code - kFirstUserStringFunction;
  return std::nullopt;
}

}  // namespace qv::image
