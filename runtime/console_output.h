// Where a console's drawing goes besides its own cells: the presenter of the window or screen,
// and in stream mode stdout (one byte per drawn character, one "\n" per line break the console
// makes), and the printer.
//
// Both runtimes' consoles talk to one of these. The calls beyond the first four tell a
// lazily drawing presenter which cells changed; a presenter that redraws from the cells
// themselves (the BIOS screen) needs none of them.
#pragma once

#include <cstdint>
#include <string_view>

namespace qv::runtime {

class ConsoleOutput {
 public:
  virtual ~ConsoleOutput() = default;
  virtual void DrawChar(uint8_t ch) = 0;       // a character drawn on the screen
  virtual void LineBreak() = 0;                // a line break the console made
  virtual void Beep() = 0;                     // CHR$(7)
  virtual void PrinterByte(uint8_t byte) = 0;  // LPRINT output
  // The scroll area is about to move up one line; the cells still hold what was there (a
  // window that draws lazily draws what it cannot carry across the move).
  virtual void WillScroll() {}
  // The scroll area moved up one line (a window moves its pixels, draws the uncovered row and
  // lets other programs run).
  virtual void Scrolled() {}
  // A cell was written (a character drawn, or a blank for CHR$(28)); the cells already hold it.
  virtual void CellChanged(int row, int column) { (void)row; (void)column; }
  // The same, with what the cell now holds (a cell beyond the Windows text store, as in the 30
  // rows of a graphics window, is not kept there but still drawn).
  virtual void CellWritten(int row, int column, uint8_t ch, uint16_t attribute) {
    (void)ch;
    (void)attribute;
    CellChanged(row, column);
  }
  // Characters drawn one after another (DrawChar for each).
  virtual void DrawText(std::string_view text) {
    for (char c : text) DrawChar(static_cast<uint8_t>(c));
  }
  // Cells from (row, column) on written with the characters of [text] in [attribute]
  // (CellWritten for each, left to right).
  virtual void CellsWritten(int row, int column, std::string_view text, uint16_t attribute) {
    for (char c : text) CellWritten(row, column++, static_cast<uint8_t>(c), attribute);
  }
  // A run of plain characters printed in one piece from (row, column): true when the output
  // drew it whole, and then no CellWritten follows for its characters.
  virtual bool TextWritten(int row, int column, std::string_view text, uint16_t attribute) {
    (void)row; (void)column; (void)text; (void)attribute;
    return false;
  }
  // A rectangle of cells was blanked (CHR$(12), CLS); 1-based, inclusive, maybe beyond the
  // cells in use.
  virtual void CellsBlanked(int left, int top, int right, int bottom) {
    (void)left; (void)top; (void)right; (void)bottom;
  }
};

}  // namespace qv::runtime
