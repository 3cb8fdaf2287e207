// The presenter boundary of the window runtimes: what shows a desktop's windows to a user (an
// SDL window on a display) or plays a script of a user's actions onto them (headless).
//
// A presenter takes over the desktop's hooks when attached: the yield hook (where a program
// lets others run; an interactive presenter pumps its host events there), the wait hook (a
// program waiting for a message), the modal answerer and the beep hook. Beyond that the
// runtime tells it when the program looked for input and found none (Idle) and when it cannot
// go on without input (WaitInput). The presenter knows nothing of Basic.
#pragma once

#include "host/win/desktop.h"

namespace qv::host::present {

class WindowPresenter {
 public:
  virtual ~WindowPresenter() = default;
  virtual void Attach(win::Desktop& desktop) = 0;
  // The program polled for input and there was none (an empty INKEY$): input may be given
  // now, waiting up to [wait_ms] for it (a program that only spins on its polls is paced so).
  // True when something was given.
  virtual bool Idle(int wait_ms) = 0;
  // The program waits for input: returns once some was given, false when none will come.
  virtual bool WaitInput() = 0;
  // The program has ended; its window still shows the last picture.
  virtual void Finish() {}
};

}  // namespace qv::host::present
