/*
 * Maps program colour numbers to palette indices and builds the palettes they index. ColourIndex
 * decides from the mapping alone, and ColourNumberOfIndex inverts it by trial, so the two stay in
 * step. The shift for large palettes must match the copy DisplayDefaultPalette puts at the top.
 */
#include "winrt/colours.h"

#include <algorithm>
#include <array>

namespace qv::winrt {

namespace raster = host::raster;

namespace {

// Colour numbers 0-15 as indices of the default palette (its dark colours first, then the
// extra system colours, then the bright ones).
constexpr std::array<uint8_t, 16> kDefaultIndex = {0, 4, 2, 6, 1, 5, 3, 7, 12, 16, 14, 18, 13, 17, 15, 19};
// A 256-entry palette keeps the static colours 10-19 of the default palette at 246-255.
constexpr int kUpperStaticShift = 236;

}  // namespace

uint8_t ColourIndex(int n, const ColourMapping& m) {
  if (m.screen_mode == 2) {
    if (n <= 0) return 0;
    return m.program_palette ? 15 : 19;
  }
  if (m.program_palette) return static_cast<uint8_t>(n);
  if (n < 0 || n > 15) return 0;
  int index = kDefaultIndex[static_cast<size_t>(n)];
  // With 256 entries, number 14 becomes 15 from the table, then 251.
  if (m.highest_colour > 235 && n > 7) index += kUpperStaticShift;
  return static_cast<uint8_t>(index);
}

raster::Palette BuildProgramPalette(int highest_colour, int mode) {
  const int count = highest_colour > 15 ? std::min(highest_colour + 1, 256) : 16;
  raster::Palette palette(count);
  const raster::Palette system = raster::SystemPalette(256);
  for (int i = 0; i < 10; ++i) palette.SetEntry(i, system.Entry(i).colour);
  if (count >= 256)
    for (int i = 246; i < 256; ++i) palette.SetEntry(i, system.Entry(i).colour);
  // Up to 236 entries, the loop starts at 0 and replaces the static colours set above; 256 entries
  // keep them.
  const int first = count > 236 ? 10 : 0;
  const int last = count > 236 ? 245 : count - 1;
  for (int i = first; i <= last; ++i) {
    // In mode 9, entry 8 takes code 56 and entry 15 code 63.
    const int code = mode == 9 && i > 7 ? i + 48 : i;
    palette.SetEntry(i, PaletteColour(code, mode), true);
  }
  return palette;
}

raster::Palette DisplayDefaultPalette() {
  raster::Palette p(256);
  for (int i = 0; i < raster::kStaticColourCount; ++i) {
    p.SetEntry(i, raster::kStaticColours[static_cast<size_t>(i)]);
    if (i >= 10) p.SetEntry(i + kUpperStaticShift, raster::kStaticColours[static_cast<size_t>(i)]);
  }
  return p;
}

int ColourNumberOfIndex(uint8_t index, const ColourMapping& m) {
  // The lowest match wins: in screen mode 2, numbers 1-15 share one index, which comes back as 1.
  for (int n = 0; n < 16; ++n)
    if (ColourIndex(n, m) == index) return n;
  return 0;
}

}  // namespace qv::winrt
