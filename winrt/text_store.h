// The Windows runtime's text store: what the console has drawn in cell mode, kept so that the
// program window can be repainted and the screen dumped.
//
// Layout: 26 rows x 81 columns, indexed [row][column]; rows 1..25 and columns 1..80 are used,
// row 0 and column 0 never are (the console counts from 1). The rows are a ring: each row
// number names one of 26 row buffers, so a scroll of whole rows (the common case, a program
// printing line after line) renames the buffers instead of copying every cell up. Characters are
// 8-bit codes; attributes are 16-bit, low byte the foreground palette index, high byte the
// background palette index. Every access is checked: a cell outside the used part reads as a
// blank and is never written, whatever a program did to the cursor.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qv::winrt {

inline constexpr int kStoreRows = 26;
inline constexpr int kStoreColumns = 81;
inline constexpr int kLastStoreRow = 25;
inline constexpr int kLastStoreColumn = 80;

class TextStore {
 public:
  TextStore() { Fill(0, 0); }

  static bool Used(int row, int column) {
    return row >= 1 && row <= kLastStoreRow && column >= 1 && column <= kLastStoreColumn;
  }
  uint8_t Char(int row, int column) const {
    return Used(row, column) ? chars_[Index(row, column)] : ' ';
  }
  uint16_t Attribute(int row, int column) const {
    return Used(row, column) ? attributes_[Index(row, column)] : 0;
  }
  void Set(int row, int column, uint8_t ch, uint16_t attribute) {
    if (!Used(row, column)) return;
    chars_[Index(row, column)] = ch;
    attributes_[Index(row, column)] = attribute;
  }
  // The characters of [text] into [row] from [column] on, all of [attribute]: the same as Set
  // for each in turn (the cells outside the used part are left out).
  void SetRun(int row, int column, std::string_view text, uint16_t attribute) {
    if (row < 1 || row > kLastStoreRow) return;
    int first = column, last = column + static_cast<int>(text.size()) - 1;
    if (first < 1) first = 1;
    if (last > kLastStoreColumn) last = kLastStoreColumn;
    if (first > last) return;
    const size_t n = static_cast<size_t>(last - first + 1);
    std::memcpy(&chars_[Index(row, first)], text.data() + (first - column), n);
    // The attributes four at a time: a row is at most 80 cells.
    uint16_t* to = &attributes_[Index(row, first)];
    const uint64_t four = attribute * uint64_t{0x0001000100010001};
    size_t i = 0;
    for (; i + 4 <= n; i += 4) std::memcpy(to + i, &four, sizeof four);
    for (; i < n; ++i) to[i] = attribute;
  }
  // Every cell of the whole array (also row 0 and column 0) to [ch] and [attribute].
  void Fill(uint8_t ch, uint16_t attribute) {
    chars_.fill(ch);
    attributes_.fill(attribute);
  }
  // Columns [first]..[last] of rows [top]..[bottom] to blanks of [attribute], clipped to the
  // used part.
  void Blank(int top, int first, int bottom, int last, uint16_t attribute) {
    top = std::max(top, 1);
    first = std::max(first, 1);
    bottom = std::min(bottom, kLastStoreRow);
    last = std::min(last, kLastStoreColumn);
    if (first > last) return;
    const size_t n = static_cast<size_t>(last - first + 1);
    for (int r = top; r <= bottom; ++r) {
      std::fill_n(&chars_[Index(r, first)], n, ' ');
      std::fill_n(&attributes_[Index(r, first)], n, attribute);
    }
  }
  // Rows [top]+1..[bottom] move up one row within columns [left]..[right], and row [bottom]
  // becomes blanks of [attribute]; the rectangle is clipped to the used part first.
  void ScrollUp(int top, int left, int bottom, int right, uint16_t attribute) {
    top = top < 1 ? 1 : top;
    left = left < 1 ? 1 : left;
    bottom = bottom > kLastStoreRow ? kLastStoreRow : bottom;
    right = right > kLastStoreColumn ? kLastStoreColumn : right;
    if (top > bottom || left > right) return;
    size_t width = static_cast<size_t>(right - left + 1);
    if (left == 1 && right == kLastStoreColumn) {
      // Whole rows: the buffer of the top row becomes the new bottom row. Column 0 moves with
      // its row, but it is never used.
      const uint8_t freed = ring_[static_cast<size_t>(top)];
      std::copy(&ring_[static_cast<size_t>(top) + 1], &ring_[static_cast<size_t>(bottom) + 1],
                &ring_[static_cast<size_t>(top)]);
      ring_[static_cast<size_t>(bottom)] = freed;
      Blank(bottom, left, bottom, right, attribute);
      return;
    }
    for (int r = top; r < bottom; ++r) {
      std::copy_n(&chars_[Index(r + 1, left)], width, &chars_[Index(r, left)]);
      std::copy_n(&attributes_[Index(r + 1, left)], width, &attributes_[Index(r, left)]);
    }
    std::fill_n(&chars_[Index(bottom, left)], width, ' ');
    std::fill_n(&attributes_[Index(bottom, left)], width, attribute);
  }
  // Cells of [row] from [first] to [last] column as text (unused cells read as blanks).
  std::string Row(int row, int first, int last) const {
    std::string text;
    for (int c = first; c <= last; ++c) text.push_back(static_cast<char>(Char(row, c)));
    return text;
  }

 private:
  int Index(int row, int column) const {
    return ring_[static_cast<size_t>(row)] * kStoreColumns + column;
  }
  static constexpr std::array<uint8_t, kStoreRows> IdentityRing() {
    std::array<uint8_t, kStoreRows> r{};
    for (size_t i = 0; i < r.size(); ++i) r[i] = static_cast<uint8_t>(i);
    return r;
  }
  // Which row buffer holds each row number.
  std::array<uint8_t, kStoreRows> ring_ = IdentityRing();
  std::array<uint8_t, kStoreRows * kStoreColumns> chars_{};
  std::array<uint16_t, kStoreRows * kStoreColumns> attributes_{};
};

}  // namespace qv::winrt
