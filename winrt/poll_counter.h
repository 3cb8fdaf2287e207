// How often the program window's poll lets other programs run.
//
// The poll is made before every instruction, so it must nearly always be one message peek
// without yielding. It yields once its counter has reached a threshold of 20 while the caret
// is shown and of 5 otherwise, and then starts counting again from 0: with the caret shown
// that is every 21st poll, else every 6th (the counts the design promises; a strict "above
// the threshold" would make them 22 and 7). Fast output forces a yield at the next poll (the
// counter is set to 100 whenever the console scrolls), so that other programs stay
// responsive while a program prints.
#pragma once

namespace qv::winrt {

class PollCounter {
 public:
  // One poll: true when this one yields.
  bool Tick(bool caret_shown) {
    int threshold = ((caret_shown ? 1 : 0) * 3 + 1) * 5;
    if (count_ >= threshold) {
      count_ = 0;
      return true;
    }
    ++count_;
    return false;
  }
  void ForceYield() { count_ = 100; }
  // The polls after a non-yielding one that will not yield either (with the caret as now).
  int QuietTicks(bool caret_shown) const {
    int threshold = ((caret_shown ? 1 : 0) * 3 + 1) * 5;
    return count_ < threshold ? threshold - count_ : 0;
  }
  // [n] polls made without a call (the engine skipped them): counted as non-yielding ones.
  void Skipped(int n) { count_ += n; }

 private:
  int count_ = 100;  // the first poll yields
};

}  // namespace qv::winrt
