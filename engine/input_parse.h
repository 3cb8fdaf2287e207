// Turning typed or read text into numbers: INPUT on the console, INPUT # fields and VAL.
//
// The conversion is the one of the old standard library's atof: leading white space skipped,
// an optional sign, digits, an optional fraction and an optional exponent ("e" or "E", sign,
// digits); it stops at the first other character and gives 0 when there are no digits. Words
// such as "inf" or "nan" and "0x" prefixes are not numbers here.
#pragma once

#include <cstdint>
#include <string_view>

namespace qv::engine {

// atof: the value of the longest number at the start of [text], 0 when there is none.
double AsciiToReal(std::string_view text);

// INPUT into a numeric target: the typed text converted by AsciiToReal and rounded to a
// single (the target's store then truncates for integer targets). Text that is not a number
// gives 0; INPUT never asks again.
double InputNumber(std::string_view text);

// Whether an INPUT target of this operand kind takes text (string variables and elements:
// 2, 66, 5, 69); every other variable or element kind is numeric.
bool IsStringTargetKind(uint8_t kind);

}  // namespace qv::engine
