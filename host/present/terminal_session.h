// A runtime's DOS machine in a terminal: the presenter with the keyboard buffer and the
// mouse driver it feeds, in the few calls a runtime makes between and inside its
// instructions. Knows nothing of Basic.
//
//   Open        when stdin and stdout are terminals and stream mode is not asked for
//   Poll        before every instruction: costs next to nothing; reads keys and redraws about
//               every 20 ms; true once Ctrl-C, SIGTERM or SIGHUP asks the program to end
//   FillKeyboard  where a key is needed (INKEY$ without, WaitKey with waiting)
//   WaitKeyboard  the short wait of an INKEY$ loop that finds no key again and again
//   WaitForEnter  the read of the wait prompt
//   Suspend / Resume  around SHELL
//   Close       at the end of the tear-down: the terminal given back, the last screen printed
#pragma once

#include "host/bios/keyboard.h"
#include "host/bios/mouse.h"
#include "host/bios/text_screen.h"
#include "host/present/terminal.h"
#include "host/present/terminal_signals.h"

namespace qv::host::present {

class TerminalSession {
 public:
  bool Open(const bios::TextScreen& screen, bios::KeyboardBuffer& keyboard);
  bool active() const { return presenter_.is_open(); }

  bool Poll() {
    if (!presenter_.is_open()) return false;
    presenter_.Service();
    return BreakRequested();
  }
  // Moves what the terminal sent into the keyboard buffer; with [wait], until a key is in it.
  // False when no key is there and none will come (Ctrl-C, or the terminal has gone).
  bool FillKeyboard(bool wait);
  // Waits up to [timeout_ms] for a key in the keyboard buffer; true when one is there.
  bool WaitKeyboard(int timeout_ms);
  // Waits until Enter is pressed (keys before it are taken); returns early on Ctrl-C or when
  // the terminal has gone.
  void WaitForEnter();
  void Refresh() { presenter_.Refresh(); }
  void Bell() { presenter_.Bell(); }
  void Suspend() { presenter_.Suspend(); }
  void Resume() { presenter_.Resume(); }
  void Close() { presenter_.Close(); }

  bios::MouseDriver& mouse() { return mouse_; }
  // The mouse driver's reset of MOUSEON: true when a mouse is there; the terminal then
  // reports the mouse.
  bool ResetMouse(int* buttons = nullptr);

  // The exit status of a program ended by Ctrl-C or a signal: 128 + the signal's number, as
  // the shell reports a program a signal ended.
  static int BreakStatus();

 private:
  TerminalPresenter presenter_;
  bios::MouseDriver mouse_;
  bios::KeyboardBuffer* keyboard_ = nullptr;
};

}  // namespace qv::host::present
