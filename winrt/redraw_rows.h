// RedrawRows: drawing part of a text store into a window, the way the console draws it.
//
// Rows [first_row]..[last_row] and columns [first_column]..[last_column] of [store] are drawn,
// row by row, as runs of consecutive cells that share one attribute: each run in one call,
// with the attribute's foreground and background palette indices looked up in [palette]
// ("&" has no meaning here). Cell (c, r) lies at x = (c - display.left) x cell width,
// y = (r - display.top) x cell height of the context's client area. Cells outside the store's
// used part are not drawn. The context's selected font draws the characters.
#pragma once

#include "host/raster/palette.h"
#include "host/win/dc.h"
#include "winrt/console.h"
#include "winrt/text_store.h"

namespace qv::winrt {

struct CellGeometry {
  CellRect display;  // the part of the store shown, 1-based
  int cell_width = 8;
  int cell_height = 16;
};

void RedrawRows(int first_row, int last_row, host::win::DeviceContext& dc, int first_column,
                int last_column, const TextStore& store, const CellGeometry& geometry,
                const host::raster::Palette& palette);

}  // namespace qv::winrt
