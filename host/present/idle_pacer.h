// Pacing of a program that polls for input in a loop (an INKEY$ loop waiting for a key).
//
// A 16-bit PC had nothing better to do than spin; here a spinning loop takes a whole processor
// from everything else on the machine. So once a program has found no input many times in a
// row, each poll quickly after the last, the presenter may wait up to about a millisecond for
// input before it answers "nothing". A key that comes meanwhile ends the wait at once, so what
// the program sees is unchanged: the same keys, the same clock; only its loop runs a thousand
// times a second or so instead of millions.
//
// A loop that does real work between its polls (drawing a frame, moving sprites) is not paced:
// a gap of a quarter of a millisecond or more between two empty polls (thousands of
// instructions) starts the run again, so such a program loses no speed; a loop that only
// checks a few things between polls (a menu, a game waiting for its clock) does not reach it.
#pragma once

#include <chrono>

namespace qv::host::present {

class IdlePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // Empty polls in a row before pacing starts: a program that looks for a key a few times
  // between its other work never waits.
  static constexpr int kRunBeforeWait = 200;
  static constexpr int kWaitMs = 1;
  static constexpr Clock::duration kQuickGap = std::chrono::microseconds(250);

  // A poll found no input at [now]: how many milliseconds to wait for input before the
  // program is answered (0: at once).
  int Empty(Clock::time_point now) {
    if (run_ > 0 && now - answered_ >= kQuickGap) run_ = 0;
    if (run_ < kRunBeforeWait) {
      ++run_;
      return 0;
    }
    return kWaitMs;
  }
  // The empty answer goes to the program at [now], after the wait if there was one: the gap
  // to the next poll is counted from here.
  void Answered(Clock::time_point now) { answered_ = now; }
  // Input came: the program is being used, the run starts again.
  void Input() { run_ = 0; }

 private:
  int run_ = 0;
  Clock::time_point answered_{};
};

}  // namespace qv::host::present
