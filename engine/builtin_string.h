// The text built-in functions and the numeric ones that read text (ASC, VAL, INSTR).
//
// Plain functions of values: the caller evaluates the arguments (numbers truncated toward zero
// where a count or position is needed) and raises the error number a result carries.
// The string-making functions (MID$ count, STRING$, SPACE$) give at most 2048 characters.
//
// Counts and positions the old runtime never checked are made safe here: a negative count
// gives the empty string, and a MID$ or INSTR start below 1 counts as 1, so nothing outside
// the string is ever read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::engine {

inline constexpr int32_t kMaxMadeString = 2048;

// A numeric result with the runtime error it raised (0 = none). After a trapped error the
// value is 0.
struct NumberResult {
  double value = 0;
  int error = 0;
};

// ASC: code 0..255 of the first character; the empty string is error 1004.
NumberResult Asc(std::string_view s);

// VAL: leading blanks skipped; "&H" or "&h" reads the rest as hexadecimal (from its last
// character back, characters below "0" skipped); anything else as atof. Delivered as a single.
double Val(std::string_view s);

// INSTR(start, s, find): 1-based position of the first match at or after [start], 0 when
// there is none; an empty [find] gives [start].
int32_t Instr(int32_t start, std::string_view s, std::string_view find);

// The three cuts as views into [s], and as texts of their own.
std::string_view LeftView(std::string_view s, int32_t n);
std::string_view RightView(std::string_view s, int32_t n);
std::string_view MidView(std::string_view s, int32_t start, int32_t count);
std::string Left(std::string_view s, int32_t n);
std::string Right(std::string_view s, int32_t n);
// MID$(s, start, count): count limited to 2048; empty when start is beyond the end.
std::string Mid(std::string_view s, int32_t start, int32_t count);

// CHR$: one character, the low 8 bits of [n].
std::string Chr(int32_t n);
// STRING$(n, c) with a numeric c: n copies of the low 8 bits of c.
std::string StringOfCode(int32_t n, int32_t code);
// STRING$(n, c$): n copies of the first character of c$ (an empty c$ gives the empty string).
std::string StringOfText(int32_t n, std::string_view c);
std::string Space(int32_t n);
// UCASE$: a..z to A..Z, every other byte kept.
std::string Ucase(std::string_view s);

}  // namespace qv::engine
