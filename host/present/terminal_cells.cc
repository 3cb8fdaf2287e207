/*
 * Translates BIOS text cells into terminal glyphs, colours and pair numbers, and works out which
 * cells need redrawing. FrameOf copies the screen, so the presenter can lay the mouse pointer over
 * the copy; Update then picks the changed positions, and LookFor runs on those alone. Only
 * ShownCells keeps state between calls.
 */
#include "host/present/terminal_cells.h"

#include <string>

#include "host/raster/cp437.h"

namespace qv::host::present {

int TerminalColour(int pc_colour, bool sixteen_colours) {
  int c = pc_colour & 7;
  // Green's bit stays while bits 0 and 2 trade places: PC 6 (red and green) becomes 3.
  int swapped = (c & 2) | ((c & 1) << 2) | ((c & 4) >> 2);
  if (sixteen_colours && (pc_colour & 8)) swapped += 8;
  return swapped;
}

char32_t GlyphFor(uint8_t ch) {
  char32_t cp = raster::Cp437ToUnicode()[ch];
  return raster::IsBlankCodePoint(cp) ? U' ' : cp;
}

int ColourPairFor(int foreground, int background, bool sixteen_colours) {
  return sixteen_colours ? 1 + background * 16 + foreground : 1 + background * 8 + foreground;
}

int ColourPairCount(bool sixteen_colours) { return sixteen_colours ? 128 : 64; }

// Attribute 0x1E gives foreground 11, background 4, pair 76 with sixteen colours; with eight,
// foreground 3 in bold, pair 36.
CellLook LookFor(bios::Cell cell, bool sixteen_colours) {
  CellLook look;
  look.glyph = GlyphFor(cell.ch);
  int fg = cell.attribute & 0x0F;
  int bg = (cell.attribute >> 4) & 0x07;
  look.foreground = TerminalColour(fg, sixteen_colours);
  look.background = TerminalColour(bg, sixteen_colours);
  look.bold = !sixteen_colours && (fg & 8) != 0;
  look.blink = (cell.attribute & 0x80) != 0;
  look.pair = ColourPairFor(look.foreground, look.background, sixteen_colours);
  return look;
}

Frame FrameOf(const bios::TextScreen& screen) {
  Frame frame;
  for (int row = 0; row < bios::kScreenRows; ++row) {
    for (int column = 0; column < bios::kScreenColumns; ++column)
      frame[static_cast<size_t>(row * bios::kScreenColumns + column)] = screen.At(row, column);
  }
  return frame;
}

// Cells are recorded before they are drawn, so the caller must draw every returned position.
std::vector<int> ShownCells::Update(const Frame& frame) {
  std::vector<int> changed;
  for (size_t index = 0; index < frame.size(); ++index) {
    // Invalidate leaves the old cells in place, so equality counts only where the valid flag is
    // set.
    if (valid_[index] && cells_[index] == frame[index]) continue;
    cells_[index] = frame[index];
    valid_[index] = true;
    changed.push_back(static_cast<int>(index));
  }
  return changed;
}

void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+2588 takes this branch and becomes E2 96 88.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace qv::host::present
