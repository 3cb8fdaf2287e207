// The SDL2 presenter of the window runtimes: one SDL window for each shown top-level window of
// a desktop, its surface shown pixel for pixel (or enlarged by the whole factor QV_SCALE), and
// the host's keys, mouse and close buttons turned into the desktop's input.
//
// Keys are reported by their physical position (SDL scancodes) so that the desktop types the
// characters of its own US keyboard; text input of the host adds only the characters beyond
// ASCII that no key of that keyboard types. The caret blinks every half second. Pumping
// happens where the desktop lets others run (its yield hook) and where the program waits.
#pragma once

#include <cstdint>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "host/present/sdl_display.h"
#include "host/present_win/window_presenter.h"
#include "host/win/desktop.h"

namespace qv::host::present {

// The key at a physical position, by its USB HID usage number (what SDL calls a scancode:
// 4 is A, 58 is F1); kNone for keys the window system's keyboard does not have.
win::KeyCode KeyCodeOfScancode(int scancode);

class SdlWindowPresenter final : public WindowPresenter {
 public:
  // Null when SDL's video cannot be started; [error] then says why.
  static std::unique_ptr<SdlWindowPresenter> Open(std::string* error = nullptr);
  ~SdlWindowPresenter() override;

  void Attach(win::Desktop& desktop) override;
  bool Idle(int wait_ms) override;
  bool WaitInput() override;

 private:
  struct Shown;
  explicit SdlWindowPresenter(int scale);
  // Handles the host's events (waiting up to [wait_ms] for the first), then shows what
  // changed. True when an event gave the desktop input.
  bool Pump(int wait_ms);
  bool Handle(const void* event);
  void Sync();
  win::Hwnd HwndOf(uint32_t sdl_window_id) const;
  win::Point ScreenPoint(uint32_t sdl_window_id, int x, int y) const;

  int scale_ = 1;
  win::Desktop* desktop_ = nullptr;
  std::map<win::Hwnd, std::unique_ptr<Shown>> shown_;
  uint32_t next_blink_ms_ = 0;
  uint32_t next_show_ms_ = 0;
  bool quit_for_signal_ = false;  // the quit of a signal is posted once
  // The keys by scancode. When one of our windows comes or goes (a menu closes, a dialog
  // opens) SDL reports to the window that gets the focus the key that did it as pressed again,
  // though it never came up, or came up before; the report comes with the focus and is of the
  // key pressed last. Such a press is not a new one.
  struct HeldKey {
    bool down = false;
    bool echo = false;  // its press was such a report: dropped, with its repeats, until it is up
  };
  static constexpr uint32_t kKeyEchoMs = 50;  // nobody presses a key this soon after a window comes
  uint32_t focus_window_ = 0, focus_ms_ = 0;  // the last window to get the focus, and when
  size_t last_pressed_ = 0;                   // the scancode of the last new press
  std::array<HeldKey, 512> keys_{};
};

}  // namespace qv::host::present
