// A runtime's DOS machine where the user sees it: the screen in the terminal or in a window,
// with the keyboard buffer and the mouse driver they feed, in the few calls a runtime makes
// between and inside its instructions. Knows nothing of Basic.
//
// Where the screen is shown:
//   - in the terminal: the text screen in cells (terminal.h); a graphics mode in half blocks
//     (half_blocks.h) when no window can be shown;
//   - in an SDL window (sdl_screen.h): the whole screen, text and graphics modes, from the
//     start when the runtime asks for it (Open with [window]), or, in a terminal with a
//     display, from the moment the program enters a graphics mode. A window opened for a
//     graphics mode closes again when the program goes back to text mode, and the text
//     screen is in the terminal again: the program was started there, its text belongs
//     there; a window asked for from the start stays for the whole run.
// Keys and the mouse come from wherever the screen is shown (from both while a graphics
// window is open beside the terminal). Closing the window ends the program (Poll then
// answers true and EndStatus is 0), as closing the monitor's program would.
//
//   Open        when stdin and stdout are terminals, or a window is asked for
//   SetPicture  where the picture of the screen comes from, and whether it is a graphics mode
//   Poll        before every instruction: costs next to nothing; reads keys and redraws about
//               every 20 ms; true once Ctrl-C, SIGTERM, SIGHUP or the window's close asks the
//               program to end (with EndStatus)
//   FillKeyboard  where a key is needed (INKEY$ without, WaitKey with waiting)
//   WaitKeyboard  the short wait of an INKEY$ loop that finds no key again and again
//   WaitForEnter  the read of the wait prompt
//   Suspend / Resume  around SHELL
//   Close       at the end of the tear-down: the window closed, the terminal given back and
//               the last screen printed on it
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "host/bios/keyboard.h"
#include "host/bios/mouse.h"
#include "host/bios/text_screen.h"
#include "host/present/sdl_screen.h"
#include "host/present/terminal.h"
#include "host/present/terminal_signals.h"
#include "host/raster/surface.h"

namespace qv::host::present {

class TerminalSession {
 public:
  // [terminal]: show the screen in the terminal (stdin and stdout must be terminals);
  // [window]: show it in a window from the start. False when neither could be opened.
  bool Open(const bios::TextScreen& screen, bios::KeyboardBuffer& keyboard, bool terminal = true,
            bool window = false);
  bool active() const { return presenter_.is_open() || window_ != nullptr; }
  // The caption of the window (the program's file name, say); before Open.
  void SetWindowTitle(std::string title) { window_title_ = std::move(title); }
  bool window_shown() const { return window_ != nullptr; }

  // [picture] makes the picture of the whole screen in the mode it is in; [graphics] says
  // whether that is a graphics mode. Without them only the terminal's text screen is shown.
  void SetPicture(std::function<raster::RgbSurface()> picture, std::function<bool()> graphics);

  bool Poll() {
    if (!active()) return false;
    presenter_.Service();
    if (++calls_ >= kServiceStride) ServiceWindow();
    return BreakRequested() || closed_;
  }
  // The exit status of a program ended by Poll: 128 + the signal's number for Ctrl-C or a
  // signal, as the shell reports it; 0 for a closed window.
  int EndStatus() const { return BreakRequested() ? BreakStatus() : 0; }
  // Moves what the terminal and the window sent into the keyboard buffer; with [wait],
  // until a key is in it. False when no key is there and none will come (Ctrl-C, the window
  // closed, or the terminal has gone).
  bool FillKeyboard(bool wait);
  // Waits up to [timeout_ms] for a key in the keyboard buffer; true when one is there.
  bool WaitKeyboard(int timeout_ms);
  // Waits up to [timeout_ms] (-1: until it comes) for a key or a mouse report; false when
  // none will come any more (Ctrl-C, the window closed, or the terminal has gone).
  bool WaitForInput(int timeout_ms) {
    if (InputEnded()) return false;
    WaitInput(timeout_ms);
    return !InputEnded();
  }
  // Waits until Enter is pressed (keys before it are taken); returns early on Ctrl-C or when
  // the terminal has gone.
  void WaitForEnter();
  void Refresh();
  void Bell() { presenter_.Bell(); }
  void Suspend() { presenter_.Suspend(); }
  void Resume() { presenter_.Resume(); }
  void Close();

  bios::MouseDriver& mouse() { return mouse_; }
  // The mouse driver's reset of MOUSEON: true when a mouse is there; the terminal then
  // reports the mouse.
  bool ResetMouse(int* buttons = nullptr);

  // The exit status of a program ended by Ctrl-C or a signal: 128 + the signal's number, as
  // the shell reports a program a signal ended.
  static int BreakStatus();

 private:
  static constexpr int kServiceStride = 512;
  // Opens or closes the window as the mode asks, takes its events and shows the screen in
  // it at most once a frame ([forced]: now).
  void ServiceWindow(bool forced = false);
  bool OpenWindow();
  // Waits up to [timeout_ms] (-1: without end) for input from the terminal or the window.
  void WaitInput(int timeout_ms);
  // No key can come any more.
  bool InputEnded() const;
  bool Graphics() const { return graphics_ && graphics_(); }

  TerminalPresenter presenter_;
  bios::MouseDriver mouse_;
  bios::KeyboardBuffer* keyboard_ = nullptr;
  const bios::TextScreen* screen_ = nullptr;
  std::function<raster::RgbSurface()> picture_;
  std::function<bool()> graphics_;
  std::unique_ptr<SdlScreenWindow> window_;
  std::string window_title_ = "qvdos";
  bool window_always_ = false;
  bool window_failed_ = false;  // a window that could not be opened is not tried again
  bool closed_ = false;
  int calls_ = 0;
  std::chrono::steady_clock::time_point last_service_{}, last_show_{};
};

}  // namespace qv::host::present
