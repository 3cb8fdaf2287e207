/*
 * Draws a clipped block of stored cells, using one TextOut call for each run of equal attributes.
 * Clipping comes first, so the store is read only within its used part, and a block wholly outside
 * it draws nothing.
 */
#include "winrt/redraw_rows.h"

#include <algorithm>

namespace qv::winrt {

void RedrawRows(int first_row, int last_row, host::win::DeviceContext& dc, int first_column,
                int last_column, const TextStore& store, const CellGeometry& geometry,
                const host::raster::Palette& palette) {
  first_row = std::max(first_row, 1);
  last_row = std::min(last_row, kLastStoreRow);
  first_column = std::max(first_column, 1);
  last_column = std::min(last_column, kLastStoreColumn);
  const CellRect& d = geometry.display;
  for (int row = first_row; row <= last_row; ++row) {
    // With display.top 3 and 16-pixel cells, row 5 lands at y = 32.
    const int y = (row - d.top) * geometry.cell_height;
    for (int c = first_column; c <= last_column;) {
      const uint16_t attribute = store.Attribute(row, c);
      int end = c;
      while (end + 1 <= last_column && store.Attribute(row, end + 1) == attribute) ++end;
      dc.SetTextColor(palette.ToXrgb(static_cast<uint8_t>(attribute & 0xFF)));
      // The high byte is the background index and the low byte the foreground: 0x0107 is 7 on 1.
      dc.SetBkColor(palette.ToXrgb(static_cast<uint8_t>(attribute >> 8)));
      dc.TextOut((c - d.left) * geometry.cell_width, y, store.Row(row, c, end));
      c = end + 1;
    }
  }
}

}  // namespace qv::winrt
