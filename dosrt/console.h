// The DOS runtime's text console: PRINT, LPRINT, LOCATE, CLS, SCROLLAREA, COLOR's text
// attribute and the cursor-control characters, written through the BIOS video services of a
// host::bios::TextScreen, one character per call.
//
// The hardware cursor is the authoritative output position (LOCATE, POS, CSRLIN and printing
// read it back from the BIOS). The wrap state follows CellPutChar: kScrollOwed when a character
// went into the scroll area's bottom-right cell and the scroll it owes has not been made yet
// (the next character or line break makes it), kWrapped right after an automatic wrap.
//
// Whatever the console draws is also handed to a ConsoleOutput: each written character, and
// each line break when it is made (a new line, a wrap to the next row, an owed scroll when it
// is finally made). A new line that only completes a wrap makes no break of its own.
//
// In the graphics cell modes (2, 8, 9, 12) the BIOS draws the characters into the graphics
// screen: the console hands each written cell, scroll and clear to a GraphicsCells as well.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/bios/text_screen.h"
#include "runtime/line_editor.h"
#include "runtime/print_cursor.h"

namespace qv::dosrt {

using runtime::CellRect;
using runtime::ConsoleOutput;
using runtime::WrapState;

// The BIOS attribute byte for colour numbers [foreground] and [background]: backgrounds fold
// into 0..7 in the cell modes (0..15 in pixel mode); foregrounds 16..31 blink, 8..15 are
// bright, 32 and above fold down by 8.
uint8_t MakeTextAttribute(int foreground, int background, bool pixel_mode = false);

// Where the menu bar and the selected emulated user window put the origin of the program's
// coordinates. All zero until an emulated window or the main menu bar exists; whoever makes
// them fills these fields, and every graphics statement and SCROLLAREA reads them here.
struct ScreenOffsets {
  bool menu_bar = false;    // an emulated main menu bar occupies the top of the screen
  int menu_bar_rows = 0;    // 1 while it does, else 0
  int menu_bar_height = 0;  // its height in pixels (the cell height), else 0
  int window_x = 0, window_y = 0;          // the selected window's origin in pixels
  int window_column = 0, window_row = 0;   // and in cells
  int window = 0;                          // the selected window, 0 = the whole screen

  // The 0-based cell a window's text row 1 and column 1 stand for. The screen's own text
  // (window 0) is not moved by the bar: LOCATE 1, 1 and CLS reach row 0 there; a window's
  // text sits below the bar with the rest of the window.
  int TextColumn() const { return window_column; }
  int TextRow() const { return window_row + (window != 0 ? menu_bar_rows : 0); }
};

// The console of pixel mode (SCREEN 1000): characters drawn by the graphics library in the
// selected font at the graphics position, which is the cursor (pixels, 0-based).
class PixelText {
 public:
  virtual ~PixelText() = default;
  // One character, a line break (10, 13) or a cursor-control code at the graphics position.
  virtual void PixelPutChar(uint8_t ch) = 0;
  virtual int PixelX() const = 0;
  virtual int PixelY() const = 0;
  virtual int PixelCellWidth() const = 0;
  virtual int PixelCellHeight() const = 0;
  virtual void PixelMoveTo(int x, int y) = 0;
  // One cell back or forward (the line editor's steps).
  virtual void PixelStep(int cells) = 0;
  // CLS: the whole screen, the position to the top of the text.
  virtual void PixelClear() = 0;
};

// The graphics screen under the console in the graphics cell modes; rows and columns 0-based
// as the BIOS counts them.
class GraphicsCells {
 public:
  virtual ~GraphicsCells() = default;
  // Function 09h in a graphics mode: the glyph in the attribute's foreground colour on
  // colour 0 (bit 7 of the attribute: exclusive or with what is there).
  virtual void DrawCell(int row, int column, uint8_t ch, uint8_t attribute) = 0;
  // Function 06h: the window's pixels up by [lines] cell rows (0: cleared), colour 0 behind.
  virtual void ScrollCells(host::bios::CellWindow window, int lines) = 0;
  // CLS in a graphics mode: the whole screen.
  virtual void ClearScreen() = 0;
};

class Console final : public runtime::PrintCursor, public runtime::LineConsole {
 public:
  Console(host::bios::TextScreen& screen, ConsoleOutput& output);

  // The BIOS writer: one character at the hardware cursor; returns the new wrap state.
  WrapState CellPutChar(uint8_t attribute, uint8_t ch, WrapState wrap_state);
  // Function 0Eh for the runtime's own messages (DOS's standard output): teletype at the
  // cursor, and in a graphics cell mode drawn into the graphics screen as the BIOS draws it
  // there, so that an error reported in a graphics mode is seen.
  void Teletype(uint8_t ch);
  // ConsolePutChar, ConsolePutString.
  void PutChar(uint8_t ch) override;
  void PutString(std::string_view text);
  // ConsoleNewLine (opcode 211): CR LF to the printer in printer mode, else CHR$(13).
  void NewLine();
  // The end of a PRINT statement: ConsoleNewLine, then the column is 1.
  void PrintNewLine();
  // PRINT ",": spaces up to the next zone (15, 29, 43, 57, 71), read from the hardware cursor.
  void AdvanceToZone();
  // PutString, then AdvanceToZone; text and blanks in one run when they fit on the row.
  void PutStringToZone(std::string_view text);
  // PutString, then PrintNewLine.
  void PutLine(std::string_view text);
  // CLS in text mode: blanks the screen below the menu bar rows, cursor to (0, 0).
  void Clear();
  // LOCATE: false (and nothing changed) when the position lies outside the limits.
  bool Locate(int row, int column, int cursor);
  // SCROLLAREA left, top, right, bottom.
  void SetScrollArea(int left, int top, int right, int bottom);
  // The line editor's step back along a line that may have wrapped: one cell left, from the
  // area's left column to the right column of the row above; on a character that owes its
  // scroll (the cursor is still on it) the step only drops the owed scroll. Nothing is drawn.
  void StepLeft() override;
  // The step forward: one cell right, from the area's right column to the left column of the
  // row below (not below the bottom row). Nothing is drawn; an owed scroll is dropped.
  void StepRight() override;
  // COLOR: foreground and background colour numbers; the text attribute is rebuilt.
  void SetColors(int foreground, int background);
  // SCREEN: the new mode, its scroll area and display range; the cursor to the area's
  // top-left cell, no wrap owed. [cells] is the graphics screen of a graphics cell mode.
  // In pixel mode [pixel] draws the text instead.
  void EnterMode(int screen_mode, CellRect scroll, CellRect display, GraphicsCells* cells,
                 PixelText* pixel = nullptr);
  ScreenOffsets& offsets() { return offsets_; }
  const ScreenOffsets& offsets() const { return offsets_; }

  // The column TAB counts from: printer column in printer mode, else POS.
  int PrintColumn() const;
  // CSRLIN and POS: the hardware cursor, 1-based as LOCATE counts (from the selected
  // window's origin).
  // In pixel mode the graphics position, in pixels from the window's origin.
  int Csrlin() const {
    if (pixel_ != nullptr) return pixel_->PixelY() - offsets_.menu_bar_height - offsets_.window_y;
    return screen_.GetCursor().row - offsets_.TextRow() + 1;
  }
  int Pos() const {
    if (pixel_ != nullptr) return pixel_->PixelX() - offsets_.window_x;
    return screen_.GetCursor().column - offsets_.TextColumn() + 1;
  }

  uint8_t text_attribute() const { return attribute_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  bool cursor_wanted() const { return cursor_wanted_; }
  int screen_mode() const { return screen_mode_; }
  const host::bios::TextScreen& screen() const { return screen_; }
  // What an emulated user window keeps of the console while another one is selected: the
  // cursor and the scroll area relative to the window's origin, and the display range.
  struct View {
    int cursor_row = 0, cursor_column = 0;
    CellRect scroll{1, 1, 80, 25};
    CellRect display{1, 1, 80, 25};
  };
  View SaveView() const;
  void LoadView(const View& view);
  // The scroll area as it stands on the screen (1-based cells), not moved by any origin.
  void PlaceScrollArea(CellRect area) { scroll_ = area; }
  // The cursor to a 0-based cell of the screen; the wrap state ends.
  void MoveCursor(int row, int column);

  // The rows of the BIOS screen as shown.
  std::vector<std::string> DisplayedRows() const;

 private:
  host::bios::CellWindow BiosArea() const;
  // The leading characters of [text] that CellPutChar would put one after another on the
  // cursor's row without a wrap or a control function, put there in one go; how many.
  size_t PutRun(std::string_view text);
  // In text mode, [text] and [blanks] blanks after it put in as one run when CellPutChar would
  // put every one of them on the cursor's row without a wrap or a control function; false
  // (and nothing done) otherwise.
  bool PutRunWhole(std::string_view text, size_t blanks);
  uint8_t FillAttribute() const { return screen_mode_ == 0 ? attribute_ : 0; }
  void Scroll();
  // Function 09h and 06h, on the BIOS screen and, in a graphics cell mode, the graphics screen.
  void WriteCell(uint8_t ch, uint8_t attribute);
  void ScrollArea(host::bios::CellWindow window, int lines);
  // LOCATE's cursor argument: the cursor shape and the cursor wanted.
  void SetCursorWanted(int cursor);
  bool LocatePixel(int row, int column, int cursor);

  host::bios::TextScreen& screen_;
  int screen_mode_ = 0;
  int foreground_ = 7, background_ = 0;
  uint8_t attribute_ = 0x07;
  int cursor_row_ = 1, cursor_column_ = 1;  // LOCATE's copy (the BIOS cursor rules output)
  bool cursor_wanted_ = false;
  ScreenOffsets offsets_;
  GraphicsCells* cells_ = nullptr;
  PixelText* pixel_ = nullptr;
};

}  // namespace qv::dosrt
