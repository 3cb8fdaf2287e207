#include "host/bios/text_screen.h"

#include <algorithm>
#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace qv::host::bios {

TextScreen::TextScreen() {
  for (int row = 0; row < kScreenRows; ++row) row_at_[row] = static_cast<uint8_t>(row);
}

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
  return Row(row)[column];
}

void TextScreen::WriteCharAttribute(uint8_t ch, uint8_t attribute, int count) {
  for (int i = 0; i < count; ++i) {
    int column = cursor_.column + i;
    if (!OnScreen(cursor_.row, column)) break;
    Row(cursor_.row)[column] = Cell{ch, attribute};
  }
}

namespace {

// Four cells of [attribute] with the four characters of [chars] (first in the low byte), laid
// out as they lie in memory on a little-endian machine.
uint64_t FourCells(uint32_t chars, uint64_t attributes) {
  uint64_t x = chars;
  x = (x | x << 16) & 0x0000FFFF0000FFFFull;
  x = (x | x << 8) & 0x00FF00FF00FF00FFull;
  return x | attributes;
}

}  // namespace

void TextScreen::WriteText(std::string_view text, uint8_t attribute) {
  if (cursor_.row < 0 || cursor_.row >= kScreenRows || cursor_.column < 0) return;
  size_t room = cursor_.column < kScreenColumns ? static_cast<size_t>(kScreenColumns - cursor_.column) : 0;
  size_t n = std::min(text.size(), room);
  Cell* cell = Row(cursor_.row) + cursor_.column;
  size_t k = 0;
#ifdef __SSE2__
  // Printing is mostly runs of text: sixteen cells per step, the characters interleaved with
  // the attribute bytes.
  if (sizeof(Cell) == 2) {
    const __m128i attributes = _mm_set1_epi8(static_cast<char>(attribute));
    for (; k + 16 <= n; k += 16) {
      __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + k));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(cell + k), _mm_unpacklo_epi8(chars, attributes));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(cell + k + 8), _mm_unpackhi_epi8(chars, attributes));
    }
  }
#endif
  if constexpr (std::endian::native == std::endian::little && sizeof(Cell) == 2) {
    // Four cells per step.
    const uint64_t attributes = 0x0100010001000100ull * attribute;
    for (; k + 4 <= n; k += 4) {
      uint32_t chars;
      std::memcpy(&chars, text.data() + k, 4);
      uint64_t cells = FourCells(chars, attributes);
      std::memcpy(static_cast<void*>(cell + k), &cells, 8);
    }
  }
  for (; k < n; ++k) cell[k] = Cell{static_cast<uint8_t>(text[k]), attribute};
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
      if (OnScreen(cursor_.row, cursor_.column)) Row(cursor_.row)[cursor_.column].ch = ch;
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

void TextScreen::BlankRow(int row, int left, size_t width, uint8_t fill_attribute) {
  // A scroll blanks a row per printed line: one copy of a blank row kept ready.
  if (blank_[0].attribute != fill_attribute) blank_.fill(Cell{' ', fill_attribute});
  std::memcpy(static_cast<void*>(Row(row) + left), blank_.data(), width * sizeof(Cell));
}

// Whole rows [top, bottom] up by [lines] (down when negative): only the ring's row numbers
// move.
void TextScreen::TurnRows(int top, int bottom, int lines) {
  auto first = row_at_.begin() + top, last = row_at_.begin() + bottom + 1;
  if (lines == 1 && bottom > top) {
    // A line printed at the bottom: the common case, one byte move.
    uint8_t out = *first;
    std::memmove(&*first, &*first + 1, static_cast<size_t>(bottom - top));
    *(last - 1) = out;
  } else {
    std::rotate(first, lines > 0 ? first + lines : last + lines, last);
  }
}

void TextScreen::ScrollUp(CellWindow w, int lines, uint8_t fill_attribute) {
  if (!Clip(w)) return;
  int height = w.bottom - w.top + 1;
  if (lines <= 0 || lines > height) lines = height;
  auto width = static_cast<size_t>(w.right - w.left + 1);
  if (width == kScreenColumns) {
    // Whole rows: the ring turns, and the rows that come out at the bottom are blanked.
    TurnRows(w.top, w.bottom, lines);
  } else {
    for (int row = w.top; row + lines <= w.bottom; ++row)
      std::copy_n(Row(row + lines) + w.left, width, Row(row) + w.left);
  }
  for (int row = w.bottom - lines + 1; row <= w.bottom; ++row)
    BlankRow(row, w.left, width, fill_attribute);
}

void TextScreen::ScrollDown(CellWindow w, int lines, uint8_t fill_attribute) {
  if (!Clip(w)) return;
  int height = w.bottom - w.top + 1;
  if (lines <= 0 || lines > height) lines = height;
  auto width = static_cast<size_t>(w.right - w.left + 1);
  if (width == kScreenColumns) {
    TurnRows(w.top, w.bottom, -lines);
  } else {
    for (int row = w.bottom; row - lines >= w.top; --row)
      std::copy_n(Row(row - lines) + w.left, width, Row(row) + w.left);
  }
  for (int row = w.top; row < w.top + lines; ++row) BlankRow(row, w.left, width, fill_attribute);
}

void TextScreen::SetCursor(int row, int column) {
  cursor_ = CursorPosition{row & 0xFF, column & 0xFF};
}

void TextScreen::SetCursorShape(uint8_t start_line, uint8_t end_line) {
  cursor_start_ = start_line;
  cursor_end_ = end_line;
}

}  // namespace qv::host::bios
