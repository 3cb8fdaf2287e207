// The mouse driver (interrupt 33h) as the DOS runtime uses it: reset, show and hide, the
// position and buttons, and the text and graphics pointer definitions.
//
// Positions are the driver's virtual screen in pixels: 640 x 200 in the text mode of 80 x 25
// cells, so one cell is 8 x 8 and a program divides by 8 to get its cell. The pointer is shown
// while the driver's internal counter is 0: reset sets it to -1 (hidden), every show adds one
// (never above 0) and every hide takes one, so two hides need two shows.
//
// The presenter feeds what the user does with MoveTo and SetButtons (the hardware side) and
// asks, when it paints a text screen, where the pointer is and how it changes the cell under
// it (PointerCell). The driver itself never touches the screen's cells, so a program that
// reads the screen never finds the pointer in it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "host/bios/text_screen.h"

namespace qv::host::bios {

class MouseDriver {
 public:
  // Whether a mouse is there at all (the presenter says so; a driver without one answers
  // reset with 0).
  void SetInstalled(bool installed, int button_count = 3) {
    installed_ = installed;
    button_count_ = button_count;
  }
  bool installed() const { return installed_; }

  // Function 0: 0 when no mouse is installed, else -1 (0xFFFF) with the button count in
  // [buttons]. The pointer goes to the middle of the screen and is hidden, the limits are
  // the whole screen, the text pointer is the default one.
  int Reset(int* buttons = nullptr);
  void Show();  // function 1
  void Hide();  // function 2
  bool pointer_visible() const { return installed_ && counter_ == 0; }
  int x() const { return x_; }  // function 3
  int y() const { return y_; }
  int buttons() const { return buttons_; }  // 1 left, 2 right, 4 middle
  void SetPosition(int x, int y);           // function 4 (clamped to the limits)
  // The virtual screen the positions cover: 640 x 200 in text mode, the mode's pixels in a
  // graphics mode. The position is clamped into it.
  void SetScreenSize(int width_px, int height_px);
  int screen_width() const { return width_px_; }
  int screen_height() const { return height_px_; }
  // Function 9: the graphics pointer, its hot spot and the screen and cursor masks of
  // 16 rows of 16 pixels.
  void DefineGraphicsPointer(int hot_x, int hot_y, const std::array<uint16_t, 32>& masks);
  // Function 10 with BX = 0: the software text pointer. The cell under the pointer, as the
  // word attribute * 256 + character, becomes (word AND [screen_mask]) XOR [cursor_mask].
  void DefineTextPointer(uint16_t screen_mask, uint16_t cursor_mask);
  uint16_t text_screen_mask() const { return screen_mask_; }
  uint16_t text_cursor_mask() const { return cursor_mask_; }
  int hot_x() const { return hot_x_; }
  int hot_y() const { return hot_y_; }
  const std::array<uint16_t, 32>& graphics_masks() const { return graphics_masks_; }

  // The hardware side: the mouse moved to pixel ([x], [y]) or its buttons changed.
  void MoveTo(int x, int y) { SetPosition(x, y); }
  void SetButtons(int buttons);
  // Function 5: how often button [b] (0 left, 1 right, 2 middle) went down since the last
  // call, and where the pointer was at the last of those presses; the count starts again.
  // A press and its release that arrive together are still one press.
  int TakePresses(int b, int* x = nullptr, int* y = nullptr);
  bool HasPresses(int b) const { return b >= 0 && b <= 2 && press_count_[static_cast<std::size_t>(b)] > 0; }

  // Text mode: the cell the pointer is on, and [under] as the pointer shows it.
  int pointer_row() const { return y_ / 8; }
  int pointer_column() const { return x_ / 8; }
  Cell PointerCell(Cell under) const;

  static constexpr int kWidthPx = kScreenColumns * 8;
  static constexpr int kHeightPx = kScreenRows * 8;
  // The driver's default text pointer: the cell keeps its character, its colours inverted.
  static constexpr uint16_t kDefaultScreenMask = 0x77FF, kDefaultCursorMask = 0x7700;

 private:
  bool installed_ = false;
  int button_count_ = 3;
  int counter_ = -1;
  int width_px_ = kWidthPx, height_px_ = kHeightPx;
  int x_ = kWidthPx / 2, y_ = kHeightPx / 2;
  int buttons_ = 0;
  std::array<int, 3> press_count_{};
  std::array<int, 3> press_x_{}, press_y_{};
  uint16_t screen_mask_ = kDefaultScreenMask;
  uint16_t cursor_mask_ = kDefaultCursorMask;
  int hot_x_ = 0, hot_y_ = 0;
  std::array<uint16_t, 32> graphics_masks_{};
};

}  // namespace qv::host::bios
