/*
 * Measures the inked columns of a cell font's glyphs once, in the constructor, and draws text from
 * those measures. Bit 0 of a row is its leftmost pixel, which the measuring and Pixel both rely
 * on. DrawText steps by the same advances that TextWidth sums, so the extent matches what is
 * drawn.
 */
#include "host/raster/proportional_font.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace qv::host::raster {

ProportionalFont::ProportionalFont(const CellFont& cell, bool bold) : cell_(cell), bold_(bold) {
  for (int code = 0; code < CellFont::kGlyphCount; ++code) {
    const auto c = static_cast<uint8_t>(code);
    uint32_t ink = 0;
    for (int y = 0; y < cell.height(); ++y) ink |= cell.Row(c, y);
    // A blank glyph has no first or last column to find: countr_zero of 0 is 32. It gets half the
    // cell, rounded up, so 4 for a width of 8 and 5 for 9.
    if (ink == 0) {
      left_[c] = 0;
      advance_[c] = static_cast<uint8_t>((cell.width() + 1) / 2);
      continue;
    }
    const int left = std::countr_zero(ink);
    const int right = 31 - std::countl_zero(ink);
    left_[c] = static_cast<uint8_t>(left);
    // Ink in columns 1 to 5 gives 5 columns and one blank, so 6; bold adds one for the stroke's
    // widening, so 7.
    advance_[c] = static_cast<uint8_t>(right - left + 1 + 1 + (bold ? 1 : 0));
  }
}

int ProportionalFont::TextWidth(std::string_view text) const {
  int width = 0;
  for (char ch : text) width += advance_[static_cast<uint8_t>(ch)];
  return width;
}

int ProportionalFont::MaxWidth() const {
  return *std::max_element(advance_.begin(), advance_.end());
}

bool ProportionalFont::Pixel(uint8_t code, int x, int y) const {
  if (x < 0 || x >= advance_[code] || y < 0 || y >= cell_.height()) return false;
  uint32_t bits = cell_.Row(code, y) >> left_[code];
  // Each stroke also covers the pixel to its right: bits 00101 become 01111. The extra column fits
  // because the constructor widened the advance for bold.
  if (bold_) bits |= bits << 1;
  return (bits >> x) & 1u;
}

template <typename P>
int DrawText(Surface<P>& surface, int x, int y, std::string_view text, const ProportionalFont& font,
             PixelArg<P> fg, PixelArg<P> bg, TextBackground background) {
  for (char ch : text) {
    const auto code = static_cast<uint8_t>(ch);
    const int advance = font.Advance(code);
    for (int gy = 0; gy < font.height(); ++gy)
      for (int gx = 0; gx < advance; ++gx) {
        if (font.Pixel(code, gx, gy)) {
          surface.Set(x + gx, y + gy, fg);
        } else if (background == TextBackground::kOpaque) {
          // Opaque text paints the blank column after a glyph too, so the background runs on
          // without gaps between letters.
          surface.Set(x + gx, y + gy, bg);
        }
      }
    x += advance;
  }
  return x;
}

// The template's body is in this source file, so the two pixel types callers link against are
// instantiated here.
template int DrawText(IndexedSurface&, int, int, std::string_view, const ProportionalFont&, uint8_t,
                      uint8_t, TextBackground);
template int DrawText(RgbSurface&, int, int, std::string_view, const ProportionalFont&, uint32_t,
                      uint32_t, TextBackground);

}  // namespace qv::host::raster
