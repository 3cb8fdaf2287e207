// The PC text screen: 25 rows of 80 cells, each a character byte and an attribute byte, with
// the BIOS video services a text console uses (interrupt 10h, page 0).
//
// Coordinates are the BIOS's own: 0-based rows and columns. The cursor position is kept as the
// BIOS keeps it, two bytes, so a program may put it anywhere 0..255; characters written at a
// position outside the screen go nowhere. Scroll windows are clipped to the screen as the BIOS
// clips them. This module knows nothing of Basic and nothing of how the screen is shown: a
// presenter reads the cells through At() and paints them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qv::host::bios {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr uint8_t kNormalAttribute = 0x07;  // light grey on black

struct Cell {
  uint8_t ch = ' ';
  uint8_t attribute = kNormalAttribute;
  bool operator==(const Cell&) const = default;
};

struct CursorPosition {
  int row = 0;
  int column = 0;
  bool operator==(const CursorPosition&) const = default;
};

// A rectangle of cells, inclusive on all sides, 0-based.
struct CellWindow {
  int top = 0, left = 0, bottom = kScreenRows - 1, right = kScreenColumns - 1;
};

class TextScreen {
 public:
  TextScreen();  // blanks with attribute 7, cursor at (0, 0), normal cursor shape

  // The cell at [row], [column]; a blank for any position outside the screen.
  Cell At(int row, int column) const;

  // Function 09h: writes [ch] with [attribute] [count] times from the cursor along the row;
  // the cursor does not move.
  void WriteCharAttribute(uint8_t ch, uint8_t attribute, int count = 1);
  // The characters of [text], each with [attribute], into the cells from the cursor to the
  // right, as one WriteCharAttribute per character with the cursor stepping right would put
  // them (what lies beyond the screen's right edge is not written); the cursor stays.
  void WriteText(std::string_view text, uint8_t attribute);
  // Function 0Eh (teletype): 7 is the bell (nothing drawn), 8 moves left, 10 moves down, 13 to
  // column 0; any other code is written keeping the cell's attribute and the cursor advances,
  // wrapping and scrolling the whole screen with the attribute of the cell it leaves.
  // Returns true when [ch] was the bell, so the caller can sound it.
  bool Teletype(uint8_t ch);
  // Functions 06h and 07h: scroll [window] up or down by [lines], filling the uncovered rows
  // with blanks of [fill_attribute]; 0 lines (or more than the window's height) clears it.
  void ScrollUp(CellWindow window, int lines, uint8_t fill_attribute);
  void ScrollDown(CellWindow window, int lines, uint8_t fill_attribute);

  // Functions 02h and 03h. The position is stored as the BIOS stores it (each part 0..255).
  void SetCursor(int row, int column);
  CursorPosition GetCursor() const { return cursor_; }
  // Function 01h: start and end scan lines; bit 5 of the start line hides the cursor.
  void SetCursorShape(uint8_t start_line, uint8_t end_line);
  bool cursor_visible() const { return (cursor_start_ & 0x20) == 0; }
  uint8_t cursor_start() const { return cursor_start_; }
  uint8_t cursor_end() const { return cursor_end_; }

  // The usual shapes of a colour adapter's text mode.
  static constexpr uint8_t kNormalCursorStart = 6, kNormalCursorEnd = 7;
  static constexpr uint8_t kHiddenCursorStart = 0x20;

 private:
  static bool OnScreen(int row, int column);
  // The part of [w] that lies on the screen; false when nothing does.
  static bool Clip(CellWindow& w);
  // The cells of screen row [row] (0..24).
  Cell* Row(int row) { return rows_[row_at_[row]].data(); }
  const Cell* Row(int row) const { return rows_[row_at_[row]].data(); }
  void BlankRow(int row, int left, size_t width, uint8_t fill_attribute);
  void TurnRows(int top, int bottom, int lines);

  // The rows are kept as a ring: a program that prints line after line scrolls once per line,
  // and a scroll of whole rows then moves only these row numbers, not the 24 rows of cells.
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> rows_{};
  std::array<uint8_t, kScreenRows> row_at_{};  // screen row -> its entry of rows_
  std::array<Cell, kScreenColumns> blank_{};   // blanks of the last fill attribute
  CursorPosition cursor_{};
  uint8_t cursor_start_ = kNormalCursorStart;
  uint8_t cursor_end_ = kNormalCursorEnd;
};

}  // namespace qv::host::bios
