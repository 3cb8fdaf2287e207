// The emulated user windows 1 to 9 of CREATEWINDOW, SELECTWINDOW and DESTROYWINDOW: boxes
// drawn over the screen, each saving what lies beneath it until it is destroyed, and each
// with its own console view (cursor, scroll area, display range) kept while another window
// is selected. Selecting a window moves the console's origin (ScreenOffsets), so text,
// LOCATE, graphics and new controls count from the window's top-left corner.
//
// Coordinates are cells (1-based, as LOCATE counts) in text mode and pixels in the graphics
// modes. While a menu bar is shown the whole window sits below it, as a child window sits
// below a program window's menu bar.
#pragma once

#include <array>

#include "dosrt/console.h"
#include "dosrt/screen_ui.h"

namespace qv::dosrt {

class UserWindows {
 public:
  static constexpr int kCount = 9;

  // CREATEWINDOW n, frame colour, colour, x, y, width, height: 0, or the runtime error
  // (1049 for n outside 1 to 9, 1050 when the screen beneath cannot be saved). The new
  // window is not selected. A window that exists already is put away first.
  int Create(ScreenUi& ui, Console& console, int n, int frame_colour, int colour, int x, int y,
             int width, int height);
  // SELECTWINDOW n: 0, or 1051 when window n does not exist (0 is the whole screen).
  int Select(Console& console, int n);
  // DESTROYWINDOW n: the screen beneath put back; false (nothing done) for n outside 1 to 9,
  // a window that does not exist, or the selected one. The caller removes its controls.
  bool Destroy(ScreenUi& ui, int n);
  // SCREEN (after the new mode set the console's view): the saved pictures belong to the
  // old mode; the whole screen is selected again and every window is forgotten.
  void Forget(Console& console);

  int selected() const { return selected_; }
  bool exists(int n) const { return n >= 1 && n <= kCount && records_[n].exists; }
  UiRect outer(int n) const { return records_.at(n).outer; }

 private:
  struct Record {
    bool exists = false;
    UiRect outer;                  // the box, frame included, in the screen's units
    int column = 0, row = 0;       // the cell origin (0-based)
    int x_px = 0, y_px = 0;        // the pixel origin
    SavedArea left, right;         // beneath the box (text mode: all of it in [left])
    Console::View view;
  };
  // The console's offsets with window [n] selected (0: the whole screen).
  void MoveOrigin(ScreenOffsets& o, int n) const;

  std::array<Record, kCount + 1> records_{};  // [0]: the whole screen's view
  int selected_ = 0;
};

}  // namespace qv::dosrt
