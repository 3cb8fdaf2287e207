// The screen modes of SCREEN: what each one makes of the program window.
//
// Modes 2, 8, 9 and 12 are cell modes in a graphics window of 80 cells by 25 (30 for mode 12)
// in a private font of their own; mode 1000 is pixel mode, the window as it is; mode 0 is
// text. One table holds the figures; Find gives null for a mode that does not exist.
#pragma once

namespace qv::winrt {

struct ScreenModeInfo {
  int mode = 0;
  int font_height = 0;      // of the private font (0: the console font stays)
  int font_cell_rows = 0;   // glyph rows of that font before it is stretched to font_height
  int rows = 0;             // cell rows of the window (0: the size stays)
  float default_aspect = 0; // 0: unchanged
  int palette_value_mask = 15;
  bool line_doubling_on_tall_screens = false;
};

const ScreenModeInfo* FindScreenMode(int mode);

// A screen taller than this shows the 200-line modes with every line twice.
inline constexpr int kLineDoublingScreenHeight = 350;

// SCREEN 1000 takes the colours and aspect of the mode its window height suggests.
int EquivalentMode(int window_height_px);
float AspectOfEquivalent(int equivalent_mode);

}  // namespace qv::winrt
