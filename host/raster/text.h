// Drawing CP437 text with a cell font: every byte is one glyph cell of the font's width and
// height, left to right from the given top-left pixel. An opaque background fills the whole
// cell; a transparent one leaves the pixels under the glyph's blank bits as they were.
// Clipped like every other write.
#pragma once

#include <string_view>

#include "host/raster/cell_font.h"
#include "host/raster/surface.h"

namespace qv::host::raster {

enum class TextBackground { kOpaque, kTransparent };

// Draws glyph `code` with its top-left corner at (x, y).
template <typename P>
void DrawGlyph(Surface<P>& surface, int x, int y, uint8_t code, const CellFont& font,
               PixelArg<P> fg, PixelArg<P> bg, TextBackground background = TextBackground::kOpaque);

// Draws `text` from (x, y); returns the x just after the last cell.
template <typename P>
int DrawText(Surface<P>& surface, int x, int y, std::string_view text, const CellFont& font,
             PixelArg<P> fg, PixelArg<P> bg, TextBackground background = TextBackground::kOpaque);

}  // namespace qv::host::raster
