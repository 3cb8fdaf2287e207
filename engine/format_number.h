// Number text for PRINT, LPRINT, PRINT #, WRITE # and STR$.
//
// The text a number prints as depends on the operand kind its value came from, not only on the
// value: integer variables and elements print with "%d", long variables and elements with
// "%ld", and everything else (constants, temporaries, locals, function results) is first
// rounded to a single and printed with "%10.7g", blanks removed. Programs compared their
// output with these texts byte for byte, so the kind tables here are exact.
//
// Negative zero prints as 0 and a not-a-number value as "nan" without a sign: the old library
// had no way of showing either, and " -0 " with its sign-position blank is plainly wrong.
#pragma once

#include <cstdint>
#include <string>

namespace qv::engine {

// Kinds whose values PRINT and LPRINT show with "%d" (6, 7, 71) and "%ld" (10, 11, 75).
bool PrintsAsInteger(uint8_t kind);
bool PrintsAsLong(uint8_t kind);
// Kinds that PRINT #, WRITE # and STR$ show with "%d": 6, 7, 71, 8, 70.
bool IsIntegerKind(uint8_t kind);

// [value] rounded to a single and shown with "%10.7g", every blank removed ("0.3333333",
// "1e+07", "-1.5e-05").
std::string SingleText(double value);

// PRINT / LPRINT: the sign position (a blank for 0 and above), the digits, one trailing blank.
// [value] is the item's value as a real (exact for integer and long kinds).
std::string PrintNumberText(uint8_t kind, double value);
// The same text written at [out], which has room for kPrintNumberRoom characters; its length.
// [integer_text]: PrintsAsInteger(kind) || PrintsAsLong(kind). PRINT runs this once per
// numeric item, so it builds nothing on the heap.
inline constexpr size_t kPrintNumberRoom = 40;
size_t PrintNumberInto(char* out, bool integer_text, double value);

// PRINT #: integer kinds with "%d", every other number with the single text; a blank before
// numbers of 0 and above, one blank after every number.
std::string FileNumberText(uint8_t kind, double value);

// WRITE #: as PRINT # but with no added blanks.
std::string WriteNumberText(uint8_t kind, double value);

// STR$: integer kinds with "%d"; others with "%f", trailing zeros of the fraction removed and
// the point too when only zeros followed it; a leading blank for 0 and above, none after.
// STR$(2.5) = " 2.5", STR$(-0.25) = "-0.25", STR$(1/3) = " 0.333333".
std::string StrText(uint8_t kind, double value);

}  // namespace qv::engine
