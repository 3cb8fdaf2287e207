// The two 8-bit character sets the fonts are indexed by, as Unicode: the OEM set of the PC
// (code page 437), used by the console, and the ANSI set of the window system (code page
// 1252), used by captions, menus and dialogs. Fonts list their glyphs by Unicode code point.
#pragma once

#include <array>
#include <cstdint>

namespace qv::host::raster {

using CharsetTable = std::array<char32_t, 256>;

// Every CP437 code; 0-31 and 127 are the PC's picture characters.
const CharsetTable& Cp437ToUnicode();
// Every ANSI code; the codes code page 1252 leaves undefined (and 0-31, 127) are 0.
const CharsetTable& AnsiToUnicode();

// A second code point under which fonts often list a character (Greek beta for sharp s, Greek
// mu for the micro sign, ...); 0 when there is none.
char32_t UnicodeAlternative(char32_t cp);

// Characters that show nothing and need no glyph of their own (NUL, space, no-break space).
constexpr bool IsBlankCodePoint(char32_t cp) {
  return cp == 0 || cp == 0x20 || cp == 0xA0;
}

}  // namespace qv::host::raster
