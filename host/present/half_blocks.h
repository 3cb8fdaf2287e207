// A picture in a terminal: each character cell shows two pixels, one above the other, as the
// upper half block U+2580 in the upper pixel's colour (24-bit foreground) over the lower
// pixel's colour (background), or the lower half block U+2584 where that needs fewer colour
// changes. Pure logic: the bytes to write are made here, the presenter writes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/raster/surface.h"

namespace qv::host::present {

// A picture reduced to a terminal's cells: [columns] x [rows] cells, each with the colour of
// its upper and its lower half (XRGB).
struct HalfBlockGrid {
  int columns = 0, rows = 0;
  std::vector<uint32_t> upper, lower;
  bool operator==(const HalfBlockGrid&) const = default;
};

// [picture] scaled to fit [columns] x [rows] cells, keeping its proportions as the screen
// showed them (pictures of 200 lines stand twice as high, as on a VGA monitor; a cell half is
// taken as square). Each half is the average of the pixels it covers, so thin lines stay
// visible, dimmed, where the terminal has fewer cells than the screen has pixels.
HalfBlockGrid FitToCells(const raster::RgbSurface& picture, int columns, int rows);

// The bytes that turn a terminal showing [shown] into one showing [now], placed with its
// top-left cell at the 0-based terminal cell ([left], [top]): cursor moves, colours and
// half blocks for the cells that differ only (all of them when [shown] has another size).
// Colours are left set; the caller resets them when it is done.
std::string HalfBlockUpdate(const HalfBlockGrid& now, const HalfBlockGrid& shown, int left,
                            int top);

// The grid as lines of text for a terminal's scrolling output (no cursor moves), each line
// ending in a colour reset and "\r\n": the last picture left standing after a program ends.
std::string HalfBlockLines(const HalfBlockGrid& grid);

}  // namespace qv::host::present
