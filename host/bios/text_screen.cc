#include "host/bios/text_screen.h"

#include <algorithm>
#include <cstring>

namespace qv::host::bios {

TextScreen::TextScreen() = default;

bool TextScreen::OnScreen(int row, int column) {
  return row >= 0 && row < kScreenRows && column >= 0 && column < kScreenColumns;
}

bool TextScreen::Clip(CellWindow& w) {
  w.top = std::max(w.top, 0);
  w.left = std::max(w.left, 0);
  w.bottom = std::min(w.bottom, kScreenRows - 1);
  w.right = std::min(w.right, kScreenColumns - 1);
  return w.top <= w.bottom && w.left <= w.right;
}

Cell TextScreen::At(int row, int column) const {
  if (!OnScreen(row, column)) return Cell{};
  return cells_[row][column];
}

void TextScreen::WriteCharAttribute(uint8_t ch, uint8_t attribute, int count) {
  for (int i = 0; i < count; ++i) {
    int column = cursor_.column + i;
    if (!OnScreen(cursor_.row, column)) break;
    cells_[cursor_.row][column] = Cell{ch, attribute};
  }
}

void TextScreen::WriteText(std::string_view text, uint8_t attribute) {
  if (cursor_.row < 0 || cursor_.row >= kScreenRows || cursor_.column < 0) return;
  size_t room = cursor_.column < kScreenColumns ? static_cast<size_t>(kScreenColumns - cursor_.column) : 0;
  size_t n = std::min(text.size(), room);
  Cell* cell = &cells_[cursor_.row][cursor_.column];
  for (size_t k = 0; k < n; ++k) cell[k] = Cell{static_cast<uint8_t>(text[k]), attribute};
}

bool TextScreen::Teletype(uint8_t ch) {
  switch (ch) {
    case 7: return true;
    case 8:
      if (cursor_.column > 0) --cursor_.column;
      return false;
    case 13: cursor_.column = 0; return false;
    case 10: break;
    default: {
      uint8_t attribute = At(cursor_.row, cursor_.column).attribute;
      if (OnScreen(cursor_.row, cursor_.column)) cells_[cursor_.row][cursor_.column].ch = ch;
      if (++cursor_.column < kScreenColumns) return false;
      cursor_.column = 0;
      if (cursor_.row + 1 < kScreenRows) {
        ++cursor_.row;
        return false;
      }
      ScrollUp(CellWindow{}, 1, attribute);
      return false;
    }
  }
  // Line feed: down one row, scrolling the whole screen at the bottom.
  if (cursor_.row + 1 < kScreenRows) {
    ++cursor_.row;
  } else {
    ScrollUp(CellWindow{}, 1, At(cursor_.row, cursor_.column).attribute);
  }
  return false;
}

void TextScreen::ScrollUp(CellWindow w, int lines, uint8_t fill_attribute) {
  if (!Clip(w)) return;
  int height = w.bottom - w.top + 1;
  if (lines <= 0 || lines > height) lines = height;
  auto width = static_cast<size_t>(w.right - w.left + 1);
  if (width == kScreenColumns) {
    // Whole rows lie one after another: the rows that stay move in one copy.
    size_t moved = static_cast<size_t>(height - lines) * kScreenColumns;
    if (moved > 0) std::memmove(&cells_[w.top][0], &cells_[w.top + lines][0], moved * sizeof(Cell));
  } else {
    for (int row = w.top; row + lines <= w.bottom; ++row)
      std::copy_n(&cells_[row + lines][w.left], width, &cells_[row][w.left]);
  }
  for (int row = w.bottom - lines + 1; row <= w.bottom; ++row) {
    // One blank, then copies of what is already blank, doubling: far fewer steps than a
    // cell at a time.
    Cell* blank = &cells_[row][w.left];
    blank[0] = Cell{' ', fill_attribute};
    for (size_t done = 1; done < width;) {
      size_t n = std::min(done, width - done);
      std::memcpy(blank + done, blank, n * sizeof(Cell));
      done += n;
    }
  }
}

void TextScreen::ScrollDown(CellWindow w, int lines, uint8_t fill_attribute) {
  if (!Clip(w)) return;
  int height = w.bottom - w.top + 1;
  if (lines <= 0 || lines > height) lines = height;
  auto width = static_cast<size_t>(w.right - w.left + 1);
  for (int row = w.bottom; row - lines >= w.top; --row)
    std::copy_n(&cells_[row - lines][w.left], width, &cells_[row][w.left]);
  for (int row = w.top; row < w.top + lines; ++row)
    std::fill_n(&cells_[row][w.left], width, Cell{' ', fill_attribute});
}

void TextScreen::SetCursor(int row, int column) {
  cursor_ = CursorPosition{row & 0xFF, column & 0xFF};
}

void TextScreen::SetCursorShape(uint8_t start_line, uint8_t end_line) {
  cursor_start_ = start_line;
  cursor_end_ = end_line;
}

}  // namespace qv::host::bios
