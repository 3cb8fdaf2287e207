// The shade, box-drawing and block characters of CP437 (codes 176 to 223), drawn from their
// geometry at any cell size, so that lines of neighbouring cells meet exactly whatever font the
// console uses: every single vertical line of a font sits in the same columns, every single
// horizontal line in the same rows, and double lines keep one gap. At 8 x 16 the drawing is
// the VGA's own glyphs pixel for pixel.
#pragma once

#include <cstdint>

#include "host/raster/cell_font.h"

namespace qv::host::raster {

inline constexpr uint8_t kFirstGeometricCode = 176;
inline constexpr uint8_t kLastGeometricCode = 223;

constexpr bool IsGeometricCode(uint8_t code) {
  return code >= kFirstGeometricCode && code <= kLastGeometricCode;
}

// Where the strokes of a cell lie (columns and rows, first pixel and thickness).
struct BoxGeometry {
  int vertical_x = 0;  // single vertical line: columns vertical_x .. + vertical_px - 1
  int vertical_px = 1;
  int double_left_x = 0;  // double vertical lines: each vertical_px wide
  int double_right_x = 0;
  int horizontal_y = 0;  // single horizontal line: rows horizontal_y .. + horizontal_px - 1
  int horizontal_px = 1;
  int double_top_y = 0;  // double horizontal lines: each horizontal_px high
  int double_bottom_y = 0;
  int half_y = 0;  // first row of the lower half block
};
BoxGeometry BoxGeometryFor(int width_px, int height_px);

// Draws glyph `code` (176-223) into `font` and marks it present; other codes are left alone.
void DrawGeometricGlyph(CellFont& font, uint8_t code);
// Draws all of 176-223.
void DrawGeometricGlyphs(CellFont& font);

}  // namespace qv::host::raster
