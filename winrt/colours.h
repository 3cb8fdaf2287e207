// Colour numbers of a Basic program and what they become on the display.
//
// A program names colours by number (COLOR 14, PSET (x, y), 4). The runtime turns every such
// number into a palette-index colour reference: an index into the palette selected in the
// program window - the program's own palette when SCREEN made one, else the window system's
// default palette. Pixels and text-store attributes keep that index, and the index becomes a
// colour only when the picture is shown (see DisplayPalette), so that changing a palette entry
// changes at once every pixel drawn with it, as on a palette display.
//
// PaletteColour gives the RGB value of a program palette entry for a palette code, per screen
// mode; BuildProgramPalette makes the palette SCREEN selects.
#pragma once

#include <cstdint>

#include "host/raster/palette.h"
#include "runtime/palette_colours.h"

namespace qv::winrt {

// A palette-index colour reference: 0x0100 in the high word, the index in the low byte.
constexpr uint32_t PaletteIndexRef(uint8_t index) {
  return 0x01000000u | index;
}

// What the mapping from colour numbers depends on.
struct ColourMapping {
  int screen_mode = 0;
  bool program_palette = false;
  int highest_colour = 15;
};

// ColourRef(n) as the palette index of the reference.
uint8_t ColourIndex(int n, const ColourMapping& mapping);
inline uint32_t ColourRef(int n, const ColourMapping& mapping) {
  return PaletteIndexRef(ColourIndex(n, mapping));
}

using runtime::PaletteColour;

// The program palette of SCREEN: [highest_colour] + 1 entries (16 at least), entries 0-9
// (and 246-255 of a 256-entry palette) the system's static colours, the others PaletteColour
// of their code and animatable. [mode] as for PaletteColour.
host::raster::Palette BuildProgramPalette(int highest_colour, int mode);

// The palette the window's indices are shown through when the program has none of its own:
// the 20 colours of the default palette at 0-19 and, for references that add 236 to reach the
// static colours at the top of a 256-entry palette, those colours again at 246-255.
host::raster::Palette DisplayDefaultPalette();

// The colour number whose ColourRef is [index] (0 when none is), for POINT without a program
// palette.
int ColourNumberOfIndex(uint8_t index, const ColourMapping& mapping);

}  // namespace qv::winrt
