// The headless presenter of the window runtimes: nothing is shown; a QV_EVENTS script of a
// user's actions is played onto the desktop instead, and pictures of the windows are written
// where the script asks for them.
//
// The script advances only when the program wants input: each time it waits for a message or
// polls for a key and finds none, the script is played up to and including its next input
// action (screenshots on the way are taken then). An "answer" line answers the message box
// that is open when it is reached; a box with no answer ahead takes its default button. Every
// box is also written to stderr as one line "CAPTION: TEXT", as in stream mode. When the
// program ends, the screenshots still ahead are taken of its last picture.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "host/present/events.h"
#include "host/present_win/window_presenter.h"
#include "host/raster/surface.h"
#include "host/win/desktop.h"

namespace qv::host::present {

class HeadlessWindowPresenter final : public WindowPresenter {
 public:
  // [before_box] runs before a box's line is written (the runtime flushes its own output).
  HeadlessWindowPresenter(EventScript script, std::function<void()> before_box = {},
                          std::FILE* err = stderr);

  void Attach(win::Desktop& desktop) override;
  // Nothing real is waited for: a script is played at once.
  bool Idle(int) override { return PlayStep(); }
  bool WaitInput() override { return PlayStep(); }
  void Finish() override;

  // Whether the script still holds input for the program.
  bool HasInput() const;

 private:
  // Plays up to and including the next input action; false when there is none.
  bool PlayStep();
  void Play(const ScriptEvent& e);
  void Screenshot(const ScriptEvent& e);
  std::optional<int> Answer(const win::ModalQuery& query);
  win::Hwnd MainWindow() const;
  void Complain(const ScriptEvent& e, const std::string& what);

  EventScript script_;
  size_t next_ = 0;
  std::function<void()> before_box_;
  std::FILE* err_;
  win::Desktop* desktop_ = nullptr;
};

// What the shown top-level windows cover of the screen, composed as a user sees it (frames,
// carets, pop-up menus and boxes over the program's window). Empty when nothing is shown.
raster::RgbSurface WindowsPicture(const win::Desktop& desktop);

}  // namespace qv::host::present
