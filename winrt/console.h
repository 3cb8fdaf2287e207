// The Windows runtime's text console: the state machine behind PRINT, LPRINT, LOCATE, CLS,
// SCROLLAREA and the cursor-control characters, drawing into a text store.
//
// The console owns its state (cursor, scroll area, display range, wrap state, printer mode)
// and the program window's text store. Its wrap state is never kScrollOwed: a wrap on the
// bottom row leaves the cursor below the scroll area instead, and the next character scrolls. It does not paint: whatever it draws is also handed to
// a ConsoleOutput, which a presenter turns into pixels, or, in stream mode, into stdout bytes
// (one byte per drawn character, one "\n" per line break the console makes; a new line that
// only completes an automatic wrap, and the scroll that a wrap on the bottom row owes, make no
// break of their own).
//
// Units: in cell mode 1-based columns and rows; in pixel mode (SCREEN 1000) the cursor, the
// scroll area and LOCATE are 0-based pixels, a character is one cell width wide, a line one
// cell height high, and the text store is not used (a pixel window keeps its picture only).
// Neither is it in the graphics cell modes (SetStoreUsed).
//
// Control characters (ConsolePutChar): 7 beep, 10 and 13 new line, 11 home to the scroll
// area's top-left, 12 clears the scroll area and homes, 28 prints a blank, 29/30/31 move left,
// up and down inside the scroll area; every other code is drawn, 8 and 9 included.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/line_editor.h"
#include "runtime/print_cursor.h"
#include "winrt/text_store.h"

namespace qv::winrt {

using runtime::CellRect;
using runtime::ConsoleOutput;
using runtime::WrapState;

// What the console keeps for each output target (display, bitmap 1, bitmap 2, printer) while
// another one receives the output: the scroll area, the cursor and the display range.
struct ConsoleState {
  CellRect scroll{};
  int cursor_column = 1, cursor_row = 1;
  CellRect display{};
};

class Console final : public runtime::PrintCursor, public runtime::LineConsole {
 public:
  explicit Console(ConsoleOutput& output);

  // ConsolePutChar.
  void PutChar(uint8_t ch) override;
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
  // The column TAB counts from: the printer column in printer mode, else the cursor column.
  int PrintColumn() const { return PrintColumnFor(cursor_column_); }

  void SetAttribute(uint16_t attribute) { attribute_ = attribute; }
  // Pixel mode with characters [char_width] wide and lines [line_height] high; cell mode again
  // with 0.
  void SetPixelMode(int char_width, int line_height) {
    char_width_ = char_width > 0 ? char_width : 0;
    line_height_ = char_width > 0 && line_height > 0 ? line_height : 1;
    has_advances_ = false;
  }
  // Pixel mode in a proportional font: each character moves the cursor by its own advance;
  // [char_width] (the average) is what the checks ahead of an unknown next character use.
  void SetPixelAdvances(const std::array<int, 256>& advances, int char_width, int line_height) {
    SetPixelMode(char_width, line_height);
    advances_ = advances;
    has_advances_ = pixel_mode();
  }
  // The pixels [text] takes in pixel mode (its text extent).
  int PixelExtent(std::string_view text) const {
    int w = 0;
    for (char c : text) w += Advance(static_cast<uint8_t>(c));
    return w;
  }
  bool pixel_mode() const { return char_width_ > 0; }
  ConsoleState SaveState() const {
    return ConsoleState{scroll_, cursor_column_, cursor_row_, display_};
  }
  void LoadState(const ConsoleState& s) {
    scroll_ = s.scroll;
    cursor_column_ = s.cursor_column;
    cursor_row_ = s.cursor_row;
    display_ = s.display;
    wrap_ = WrapState::kNone;
  }
  // Whether what is drawn is also kept in the text store: in text mode only. A graphics
  // window keeps its picture instead, and the store holds the text mode's screen meanwhile,
  // which SCREEN 0 shows again.
  void SetStoreUsed(bool used) { store_used_ = used; }
  bool StoreUsed() const { return store_used_ && !pixel_mode(); }
  // Output to the printer's page: nothing wraps or scrolls there (a page does not scroll); a
  // new line moves down one line and CHR$(12) clears nothing.
  void SetOnPage(bool on) { on_page_ = on; }
  bool on_page() const { return on_page_; }
  // The line editor's cursor moves, one cell back or forward along a line that may have
  // wrapped: from column 1 back to the right column of the row above, past the right column
  // on to column 1 of the next row. Nothing is drawn; the wrap state ends (the cursor is no
  // longer where a wrap left it).
  void StepLeft() override;
  void StepRight() override;
  // In pixel mode INPUT redraws its line whole after each key (characters differ in width):
  // padded with blanks over what the last drawing covered, the cursor after the first
  // [cursor] characters. Its drawing is not written to stdout in stream mode: the line's text
  // is, once, when INPUT ends (the window's ReadLine).
  bool DrawsWholeLine() const override { return pixel_mode(); }
  void BeginLine() override;
  void DrawLine(const std::string& text, size_t cursor) override;

  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  bool caret_wanted() const { return caret_wanted_; }
  uint16_t attribute() const { return attribute_; }
  const TextStore& store() const { return store_; }
  // What a window slot keeps of the console while another slot's window is selected: its text
  // store, cursor, scroll area, display range and wrap state.
  struct SlotState {
    TextStore store;
    int cursor_row = 1, cursor_column = 1;
    CellRect scroll{}, display{};
    WrapState wrap = WrapState::kNone;
  };
  SlotState SaveSlotState() const {
    return SlotState{store_, cursor_row_, cursor_column_, scroll_, display_, wrap_};
  }
  void LoadSlotState(const SlotState& s) {
    store_ = s.store;
    cursor_row_ = s.cursor_row;
    cursor_column_ = s.cursor_column;
    scroll_ = s.scroll;
    display_ = s.display;
    wrap_ = s.wrap;
  }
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
  // How far character [ch] moves the cursor.
  int Advance(uint8_t ch) const { return has_advances_ ? advances_[ch] : Step(); }
  int Line() const { return char_width_ > 0 ? line_height_ : 1; }
  // The row below the scroll area's last line starts here.
  int BottomLimit() const { return char_width_ > 0 ? scroll_.bottom - line_height_ : scroll_.bottom; }

  TextStore store_;
  int cursor_row_ = 1, cursor_column_ = 1;
  uint16_t attribute_ = 0x0007;  // COLOR 7, 0
  bool caret_wanted_ = false;
  bool store_used_ = true;
  int char_width_ = 0;   // pixel mode: the width of a character; 0 in cell mode
  int line_height_ = 1;  // pixel mode: the height of a line
  bool has_advances_ = false;
  bool on_page_ = false;
  bool quiet_ = false;  // drawing that is not written to stdout
  int line_x_ = 0, line_y_ = 0, line_extent_ = 0;  // the line INPUT redraws
  std::array<int, 256> advances_{};  // pixel mode in a proportional font
};

}  // namespace qv::winrt
