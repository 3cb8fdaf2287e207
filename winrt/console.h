// The Windows runtime's text console: the state machine behind PRINT, LPRINT, LOCATE, CLS,
// SCROLLAREA and the cursor-control characters, drawing into a text store.
//
// The console owns its state (cursor, scroll area, display range, wrap state, printer mode)
// and the program window's text store. It does not paint: whatever it draws is also handed to
// a ConsoleOutput, which a presenter turns into pixels, or, in stream mode, into stdout bytes
// (one byte per drawn character, one "\n" per line break the console makes; a new line that
// only completes an automatic wrap, and the scroll that a wrap on the bottom row owes, make no
// break of their own).
//
// Units: in cell mode 1-based columns and rows; in pixel mode (SCREEN 1000) the cursor, the
// scroll area and LOCATE are 0-based pixels, a character is one cell width wide, a line one
// cell height high, and the text store is not used (a pixel window keeps its picture only).
//
// Control characters (ConsolePutChar): 7 beep, 10 and 13 new line, 11 home to the scroll
// area's top-left, 12 clears the scroll area and homes, 28 prints a blank, 29/30/31 move left,
// up and down inside the scroll area; every other code is drawn, 8 and 9 included.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "winrt/text_store.h"

namespace qv::winrt {

// Where the console's drawing goes besides the text store.
class ConsoleOutput {
 public:
  virtual ~ConsoleOutput() = default;
  virtual void DrawChar(uint8_t ch) = 0;       // a character drawn on the screen
  virtual void LineBreak() = 0;                // a line break the console made
  virtual void Beep() = 0;                     // CHR$(7) and BEEP
  virtual void PrinterByte(uint8_t byte) = 0;  // LPRINT output
  // The scroll area moved up one line in the store (a window moves its pixels, draws the
  // uncovered row and lets other programs run).
  virtual void Scrolled() {}
  // The scroll area is about to move up one line; the store still holds what was there (a
  // window that draws lazily draws what it cannot carry across the move).
  virtual void WillScroll() {}
  // A cell of the store was written (a character drawn, or a blank for CHR$(28)); the store
  // already holds it.
  virtual void CellChanged(int row, int column) { (void)row; (void)column; }
  // The same, with what the cell now holds (a cell beyond the store, as in the 30 rows of a
  // graphics window, is not kept there but still drawn).
  virtual void CellWritten(int row, int column, uint8_t ch, uint16_t attribute) {
    (void)ch;
    (void)attribute;
    CellChanged(row, column);
  }
  // A rectangle of cells was blanked (CHR$(12), CLS); 1-based, inclusive, maybe beyond the
  // store's used part.
  virtual void CellsBlanked(int left, int top, int right, int bottom) {
    (void)left; (void)top; (void)right; (void)bottom;
  }
};

// 1-based cells, inclusive.
struct CellRect {
  int left = 1, top = 1, right = 80, bottom = 25;
};

class Console {
 public:
  explicit Console(ConsoleOutput& output);

  // ConsolePutChar.
  void PutChar(uint8_t ch);
  // ConsolePutString: in printer mode to the printer; a control-free string that ends left of
  // the scroll area's right column is drawn in one piece, anything else character by
  // character, with the same result either way.
  void PutString(std::string_view text);
  // ConsoleNewLine(bottom).
  void NewLine(int bottom);
  // The end of a PRINT statement: ConsoleNewLine at the scroll area's bottom, then the cursor
  // column becomes the scroll area's left column.
  void PrintNewLine();
  // PRINT ",": spaces up to the next zone (15, 29, 43, 57, 71); the printer column in
  // printer mode.
  void AdvanceToZone();
  // CLS: blanks rows 1..25, columns 1..80 with the current attribute and homes the cursor.
  void Clear();
  // LOCATE row, column, cursor: values as given.
  void Locate(int row, int column, int cursor);
  // SCROLLAREA left, top, right, bottom: stored as given.
  void SetScrollArea(int left, int top, int right, int bottom);
  void SetPrinterMode(bool on);
  // The column TAB counts from: the printer column in printer mode, else the cursor column.
  int PrintColumn() const { return printer_mode_ ? printer_column_ : cursor_column_; }

  // The display range comes from the program image (text area of its header).
  void SetDisplayRange(CellRect range) { display_ = range; }
  void SetAttribute(uint16_t attribute) { attribute_ = attribute; }
  // Pixel mode with characters [char_width] wide and lines [line_height] high; cell mode again
  // with 0.
  void SetPixelMode(int char_width, int line_height) {
    char_width_ = char_width > 0 ? char_width : 0;
    line_height_ = char_width > 0 && line_height > 0 ? line_height : 1;
  }
  bool pixel_mode() const { return char_width_ > 0; }
  // The line editor's cursor moves, one cell back or forward along a line that may have
  // wrapped: from column 1 back to the right column of the row above, past the right column
  // on to column 1 of the next row. Nothing is drawn; the wrap state ends (the cursor is no
  // longer where a wrap left it).
  void StepLeft();
  void StepRight();

  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  int wrap_state() const { return wrap_state_; }
  bool printer_mode() const { return printer_mode_; }
  bool caret_wanted() const { return caret_wanted_; }
  CellRect scroll_area() const { return scroll_; }
  CellRect display_range() const { return display_; }
  uint16_t attribute() const { return attribute_; }
  const TextStore& store() const { return store_; }
  // The displayed rows of the store (the display range), as drawn.
  std::vector<std::string> DisplayedRows() const;

 private:
  void NewLineImpl(int bottom, bool make_break);
  void ScrollUp();
  void DrawCell(uint8_t ch);
  void MakePendingScroll();
  void HomeInScrollArea();
  // One character further, one line further, and the last line of the scroll area: a cell in
  // cell mode, a character's width and a line's height in pixel mode.
  int Step() const { return char_width_ > 0 ? char_width_ : 1; }
  int Line() const { return char_width_ > 0 ? line_height_ : 1; }
  // The row below the scroll area's last line starts here.
  int BottomLimit() const { return char_width_ > 0 ? scroll_.bottom - line_height_ : scroll_.bottom; }

  ConsoleOutput& out_;
  TextStore store_;
  int cursor_row_ = 1, cursor_column_ = 1;
  CellRect scroll_{};
  CellRect display_{};
  uint16_t attribute_ = 0x0007;  // COLOR 7, 0
  int wrap_state_ = 0;
  bool printer_mode_ = false;
  int printer_column_ = 1;
  bool caret_wanted_ = false;
  int char_width_ = 0;   // pixel mode: the width of a character; 0 in cell mode
  int line_height_ = 1;  // pixel mode: the height of a line
};

}  // namespace qv::winrt
