// Proportional bitmap fonts for the window system's own text (captions, menus, buttons,
// dialog text), made from a cell font: each glyph keeps only its inked columns and is followed
// by one blank column, and the bold form doubles every stroke one pixel to the right, which is
// how the system font of that era looked. Blank glyphs are half a cell wide.
#pragma once

#include <array>
#include <string_view>

#include "host/raster/cell_font.h"
#include "host/raster/surface.h"
#include "host/raster/text.h"

namespace qv::host::raster {

class ProportionalFont {
 public:
  ProportionalFont(const CellFont& cell, bool bold);

  int height() const { return cell_.height(); }
  bool bold() const { return bold_; }
  // Pixels from the start of this glyph to the start of the next.
  int Advance(uint8_t code) const { return advance_[code]; }
  // The text extent: the sum of the advances.
  int TextWidth(std::string_view text) const;
  // The width of 'x', the figure the window system reported as the average character width.
  int AverageWidth() const { return advance_['x']; }
  int MaxWidth() const;
  // Pixel (x, y) of glyph `code`, x counted from the glyph's start; false outside it.
  bool Pixel(uint8_t code, int x, int y) const;

 private:
  CellFont cell_;
  bool bold_;
  std::array<uint8_t, CellFont::kGlyphCount> left_{};
  std::array<uint8_t, CellFont::kGlyphCount> advance_{};
};

// Draws `text` from (x, y), each glyph Advance pixels wide; returns the x after the text.
template <typename P>
int DrawText(Surface<P>& surface, int x, int y, std::string_view text, const ProportionalFont& font,
             PixelArg<P> fg, PixelArg<P> bg, TextBackground background = TextBackground::kOpaque);

}  // namespace qv::host::raster
