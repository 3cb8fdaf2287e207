// The OEM character set of the PC (code page 437) as Unicode, for finding a CP437 glyph in a
// font whose glyphs are listed by Unicode code point.
#pragma once

#include <array>
#include <cstdint>

namespace qv::host::raster {

// The Unicode code point of every CP437 code; 0-31 and 127 are the PC's picture characters.
const std::array<char32_t, 256>& Cp437ToUnicode();

// A second code point for the few CP437 characters that fonts list under a related one
// (0xE1 as Greek beta, 0xE6 as Greek mu, ...); 0 when there is none.
char32_t Cp437Alternative(uint8_t code);

}  // namespace qv::host::raster
