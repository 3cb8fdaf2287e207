/*
 * Paints text cell by cell into either kind of surface: DrawText steps x by the font's width and
 * leaves each cell to DrawGlyph, which clips it once and then writes the rows directly.
 */
#include "host/raster/text.h"

#include <cstdint>

namespace qv::host::raster {

template <typename P>
void DrawGlyph(Surface<P>& surface, int x, int y, uint8_t code, const CellFont& font,
               PixelArg<P> fg, PixelArg<P> bg, TextBackground background) {
  const Rect cell = Intersect(Rect::FromSize(x, y, font.width(), font.height()), surface.clip());
  for (int py = cell.top; py < cell.bottom; ++py) {
    // Bit 0 is the leftmost pixel. Rows and bits are counted from the unclipped corner, so a glyph
    // cut at the left keeps its shape: with x = -3 the first visible column is bit 3.
    const uint32_t bits = font.Row(code, py - y);
    auto row = surface.Row(py);
    for (int px = cell.left; px < cell.right; ++px) {
      if ((bits >> (px - x)) & 1u) {
        row[static_cast<std::size_t>(px)] = fg;
      } else if (background == TextBackground::kOpaque) {
        row[static_cast<std::size_t>(px)] = bg;
      }
    }
  }
}

template <typename P>
int DrawText(Surface<P>& surface, int x, int y, std::string_view text, const CellFont& font,
             PixelArg<P> fg, PixelArg<P> bg, TextBackground background) {
  for (char ch : text) {
    DrawGlyph(surface, x, y, static_cast<uint8_t>(ch), font, fg, bg, background);
    x += font.width();
  }
  return x;
}

// The template bodies live here, so a further pixel type needs its own pair of lines.
template void DrawGlyph(IndexedSurface&, int, int, uint8_t, const CellFont&, uint8_t, uint8_t,
                        TextBackground);
template void DrawGlyph(RgbSurface&, int, int, uint8_t, const CellFont&, uint32_t, uint32_t,
                        TextBackground);
template int DrawText(IndexedSurface&, int, int, std::string_view, const CellFont&, uint8_t,
                      uint8_t, TextBackground);
template int DrawText(RgbSurface&, int, int, std::string_view, const CellFont&, uint32_t, uint32_t,
                      TextBackground);

}  // namespace qv::host::raster
