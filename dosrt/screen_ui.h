// The one drawing interface of the emulated windows, controls, menus and dialogs: what they
// put on the DOS screen and what they save beneath it, in the screen's own units.
//
// Units are those the control records and window records hold: character cells (0-based
// column and row) in text mode, pixels (0-based, absolute, whatever viewport the program set)
// in the graphics modes. Two implementations: TextCellUi writes box characters through the
// BIOS text screen, GraphicsUi draws with the graphics library's bars, lines and glyphs.
//
// Save-under: whatever is drawn over the screen first saves what lies beneath it (Save) and
// puts it back when it goes (Restore). A saved area is plain bytes of the screen's own form
// (cells, or the graphics library's image of the rectangle), so it can be held by whoever
// drew over it and given back in any order.
//
// Colours are colour numbers: text mode builds the BIOS attribute from the two (as COLOR
// does), the graphics modes draw in them. Drawing leaves the program's own drawing state
// (colours, fill, viewport, current point, cursor) as it found it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/control_table.h"

namespace qv::dosrt {

struct UiRect {
  int x = 0, y = 0, width = 0, height = 0;
  int right() const { return x + width - 1; }   // inclusive
  int bottom() const { return y + height - 1; }
  bool Contains(int px, int py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
};

struct Ink {
  int foreground = 7, background = 0;
};

// What lay beneath something drawn over the screen. Empty: nothing was saved.
struct SavedArea {
  UiRect rect;
  bool pixels = false;  // saved from a graphics screen (it goes back only onto one)
  std::vector<uint8_t> bytes;
  bool empty() const { return bytes.empty(); }
};

class ScreenUi {
 public:
  virtual ~ScreenUi() = default;

  virtual bool pixels() const = 0;  // false: units are cells
  virtual bool pixel_mode() const { return false; }  // SCREEN 1000
  // Pixels of one character cell in the graphics modes; 1 x 1 in text mode, so that
  // "one cell" is always cell_width() x cell_height() units.
  virtual int cell_width() const = 0;
  virtual int cell_height() const = 0;
  virtual int screen_width() const = 0;  // in units
  virtual int screen_height() const = 0;

  // The bytes Save needs for [r] (the part on the screen).
  virtual size_t SaveSize(UiRect r) const = 0;
  // Copies what lies in [r] into [out]; false (and [out] empty) when it needs more than
  // [limit] bytes, the stand-in for memory that cannot be had.
  virtual bool Save(UiRect r, SavedArea& out, size_t limit = SIZE_MAX) const = 0;
  virtual void Restore(const SavedArea& saved) = 0;

  // Blanks (text) or a solid bar (graphics) in [ink]'s background over [r].
  virtual void Fill(UiRect r, Ink ink) = 0;
  // [text] from the cell or pixel (x, y) on, one cell per character, cut at the screen edge.
  virtual void Text(int x, int y, std::string_view text, Ink ink) = 0;
  // One character (a PC character code) in the cell at (x, y).
  virtual void Glyph(int x, int y, uint8_t code, Ink ink) = 0;
  // A single-line frame around [r]'s edge (text: box-drawing characters in [ink], the
  // interior untouched; graphics: an outline in the foreground colour). Without [top] the
  // top edge is left out and the sides run up to the first row.
  virtual void Frame(UiRect r, Ink ink, bool top = true) = 0;
  // An emulated window's face over [r]: framed in [ink]'s foreground, filled with its
  // background (text: a box of box-drawing characters with a blank interior).
  virtual void Panel(UiRect r, Ink ink) = 0;
  // A horizontal line along a row of pixels (graphics); text mode draws nothing.
  virtual void Rule(int x1, int x2, int y, int colour) = 0;

  // A control as its kind draws it; [focus]: its caption in capitals in [focus_colour].
  virtual void DrawControl(const runtime::ControlRecord& c, bool focus, int focus_colour) = 0;
  // Only the mark of an option button or check box, after its state changed.
  virtual void DrawMark(const runtime::ControlRecord& c) = 0;

  // The graphics library's text cursor/current point and the BIOS cursor are the
  // implementations' business; callers only see that drawing leaves them alone.
};

// The text of a caption as a control shows it: upper-cased when it has the focus.
std::string ShownCaption(std::string_view caption, bool focus);

// Whether two captions or item texts read the same as a script names them: ignoring case and
// the blanks around them (an option button's padding, the blank before a mark).
bool CaptionsMatch(std::string_view a, std::string_view b);

// A control is framed when it is wider than its caption by 2 cells or more and is neither an
// option button nor a check box; its caption sits in its middle row.
bool ControlIsFramed(const runtime::ControlRecord& c, int width_cells);
inline int MiddleRow(int y, int height) { return y + height / 2; }

}  // namespace qv::dosrt
