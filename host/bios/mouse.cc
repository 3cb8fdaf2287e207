/*
 * Keeps the state of an emulated mouse and answers a program's calls from it. Moves pass through
 * SetPosition, which clamps them to the screen size. SetButtons records new presses at the
 * position held at that moment, so a move must be fed before the click that follows it.
 * TakePresses then hands out those counts and clears them.
 */
#include "host/bios/mouse.h"

#include <algorithm>

namespace qv::host::bios {

int MouseDriver::Reset(int* buttons) {
  // Without a mouse nothing is reset and the button count is not written.
  if (!installed_) return 0;
  counter_ = -1;
  x_ = width_px_ / 2;
  y_ = height_px_ / 2;
  buttons_ = 0;
  press_count_ = {};
  screen_mask_ = kDefaultScreenMask;
  cursor_mask_ = kDefaultCursorMask;
  if (buttons != nullptr) *buttons = button_count_;
  return -1;
}

void MouseDriver::Show() {
  if (counter_ < 0) ++counter_;
}

void MouseDriver::Hide() {
  // The counter only goes down so far that a show undoes any sane number of hides.
  if (counter_ > -32767) --counter_;
}

void MouseDriver::SetButtons(int buttons) {
  // Only buttons that were up count: with 1 held, a new state of 3 gives pressed = 2.
  int pressed = buttons & 7 & ~buttons_;
  for (int b = 0; b < 3; ++b) {
    if ((pressed & (1 << b)) == 0) continue;
    ++press_count_[static_cast<size_t>(b)];
    press_x_[static_cast<size_t>(b)] = x_;
    press_y_[static_cast<size_t>(b)] = y_;
  }
  buttons_ = buttons & 7;
}

int MouseDriver::TakePresses(int b, int* x, int* y) {
  if (b < 0 || b > 2) return 0;
  auto i = static_cast<size_t>(b);
  int n = press_count_[i];
  press_count_[i] = 0;
  if (x != nullptr) *x = press_x_[i];
  if (y != nullptr) *y = press_y_[i];
  return n;
}

void MouseDriver::SetPosition(int x, int y) {
  x_ = std::clamp(x, 0, width_px_ - 1);
  y_ = std::clamp(y, 0, height_px_ - 1);
}

void MouseDriver::SetScreenSize(int width_px, int height_px) {
  // At least 1, so the upper bound std::clamp gets in SetPosition is never below 0.
  width_px_ = std::max(1, width_px);
  height_px_ = std::max(1, height_px);
  SetPosition(x_, y_);
}

void MouseDriver::DefineGraphicsPointer(int hot_x, int hot_y,
                                        const std::array<uint16_t, 32>& masks) {
  hot_x_ = hot_x;
  hot_y_ = hot_y;
  graphics_masks_ = masks;
}

void MouseDriver::DefineTextPointer(uint16_t screen_mask, uint16_t cursor_mask) {
  screen_mask_ = screen_mask;
  cursor_mask_ = cursor_mask;
}

Cell MouseDriver::PointerCell(Cell under) const {
  auto word = static_cast<uint16_t>(under.attribute << 8 | under.ch);
  // With the default masks, 'A' in attribute 07h is 0741h and becomes 7041h: same character,
  // colours swapped.
  word = static_cast<uint16_t>((word & screen_mask_) ^ cursor_mask_);
  return Cell{static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)};
}

}  // namespace qv::host::bios
