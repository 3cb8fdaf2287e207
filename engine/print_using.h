// PRINT USING: the format kept between items and statements, and the text of each item.
//
// The state is the current format followed by a line feed as end mark, and a position that
// stands on the next field's first "#" (or on the end mark). A field is the run of "#", "."
// and "," characters there:
//   width    = number of "#" and "." characters
//   commas   = number of "," characters
//   decimals = number of "#" and "." characters after the first "."
// A number is shown with "%f" of its single value, rounded by text to the decimals (first
// dropped digit 5 or more carries leftward), cut at the point when there are none, padded on
// the left to the width and then laid along the field: a "," gives a comma once a digit has
// been output, else a blank; a number wider than the field is cut to its first characters.
// Items beyond the last field meet an empty field at the end mark and print unpadded.
//
// Each call returns the text to print; the caller sends it through the ordinary character
// output (console or printer) and makes the new line of the last item itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/machine.h"

namespace qv::engine {

// A scanned field (all zero at the end mark).
struct UsingField {
  int32_t width = 0;
  int32_t commas = 0;
  int32_t decimals = 0;
  std::string_view pattern;  // the field's characters, in order
};

// Program start and CHAIN: no format loaded (every item prints unpadded).
void ResetPrintUsing(PrintUsingState& state);

// PRINT USING format$ (opcode 226) with a string format: loads it and returns the literal text
// before its first field.
std::string LoadUsingFormat(PrintUsingState& state, std::string_view format);
// Opcode 226 with a format that is not a string: the format is emptied.
void ClearUsingFormat(PrintUsingState& state);

// An item (opcodes 227 and 230): its text through the current field, followed by the literal
// text up to the next field; the position moves on to that field.
std::string UsingNumberItem(PrintUsingState& state, double value);
std::string UsingStringItem(PrintUsingState& state, std::string_view text);

// The pieces, for tests and for callers that build output themselves.
UsingField ScanUsingField(std::string_view format, size_t position);
std::string FormatUsingNumber(double value, const UsingField& field);

}  // namespace qv::engine
