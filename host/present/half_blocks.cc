#include "host/present/half_blocks.h"

#include <algorithm>

namespace qv::host::present {
namespace {

// The average colour of the picture's rectangle [x0, x1) x [y0, y1) (at least one pixel).
uint32_t Average(const raster::RgbSurface& p, int x0, int x1, int y0, int y1) {
  x1 = std::max(x1, x0 + 1);
  y1 = std::max(y1, y0 + 1);
  uint64_t r = 0, g = 0, b = 0, n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t c = p.Get(x, y);
      r += raster::RedOf(c), g += raster::GreenOf(c), b += raster::BlueOf(c), ++n;
    }
  return raster::Xrgb(static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n),
                      static_cast<uint8_t>(b / n));
}

void AppendColour(std::string& out, bool foreground, uint32_t c) {
  out += foreground ? "\x1b[38;2;" : "\x1b[48;2;";
  out += std::to_string(raster::RedOf(c)) + ';' + std::to_string(raster::GreenOf(c)) + ';' +
         std::to_string(raster::BlueOf(c)) + 'm';
}

}  // namespace

HalfBlockGrid FitToCells(const raster::RgbSurface& picture, int columns, int rows) {
  HalfBlockGrid grid;
  if (picture.IsEmpty() || columns <= 0 || rows <= 0) return grid;
  const int pw = picture.width(), ph = picture.height();
  const int shown_h = ph <= 240 ? ph * 2 : ph;
  // The largest grid of the screen's proportions (halves are square) within the terminal,
  // never more halves than the picture has pixels.
  int halves_w = std::min(columns, pw);
  int halves_h = static_cast<int>(int64_t{halves_w} * shown_h / pw);
  if (halves_h > rows * 2) {
    halves_h = rows * 2;
    halves_w = std::max(1, static_cast<int>(int64_t{halves_h} * pw / shown_h));
  }
  halves_h = std::max(2, std::min(halves_h, ph) & ~1);
  grid.columns = halves_w;
  grid.rows = halves_h / 2;
  grid.upper.resize(static_cast<size_t>(grid.columns * grid.rows));
  grid.lower.resize(grid.upper.size());
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.columns; ++c) {
      const int x0 = c * pw / halves_w, x1 = (c + 1) * pw / halves_w;
      auto half = [&](int h) {
        return Average(picture, x0, x1, h * ph / halves_h, (h + 1) * ph / halves_h);
      };
      const auto i = static_cast<size_t>(r * grid.columns + c);
      grid.upper[i] = half(2 * r);
      grid.lower[i] = half(2 * r + 1);
    }
  return grid;
}

std::string HalfBlockLines(const HalfBlockGrid& grid) {
  std::string out;
  HalfBlockGrid row;
  row.columns = grid.columns;
  row.rows = 1;
  for (int r = 0; r < grid.rows; ++r) {
    const auto from = grid.upper.begin() + r * grid.columns;
    const auto from_lower = grid.lower.begin() + r * grid.columns;
    row.upper.assign(from, from + grid.columns);
    row.lower.assign(from_lower, from_lower + grid.columns);
    std::string cells = HalfBlockUpdate(row, HalfBlockGrid{}, 0, 0);
    // The one cursor move at the start of the row is left out: the line follows the last.
    cells.erase(0, cells.find('H') + 1);
    out += cells + "\x1b[0m\r\n";
  }
  return out;
}

std::string HalfBlockUpdate(const HalfBlockGrid& now, const HalfBlockGrid& shown, int left,
                            int top) {
  const bool all = now.columns != shown.columns || now.rows != shown.rows;
  std::string out;
  int64_t fg = -1, bg = -1;        // the colours last set, -1 for unknown
  int at_row = -1, at_column = -1;  // where the terminal's cursor is, -1 for unknown
  for (int r = 0; r < now.rows; ++r)
    for (int c = 0; c < now.columns; ++c) {
      const auto i = static_cast<size_t>(r * now.columns + c);
      const uint32_t up = now.upper[i], down = now.lower[i];
      if (!all && up == shown.upper[i] && down == shown.lower[i]) continue;
      if (r != at_row || c != at_column)
        out += "\x1b[" + std::to_string(top + r + 1) + ';' + std::to_string(left + c + 1) + 'H';
      if (up == down && bg == up) {
        out += ' ';
      } else if (fg == down && bg == up) {
        out += "\u2584";  // the lower half in the foreground: no colour to change
      } else {
        if (fg != up) AppendColour(out, true, up), fg = up;
        if (bg != down) AppendColour(out, false, down), bg = down;
        out += "\u2580";
      }
      at_row = r;
      at_column = c + 1;
    }
  return out;
}

}  // namespace qv::host::present
