// The pacing of INKEY$ loops: a loop that only spins on empty polls waits a little each time,
// one that works between its polls, or gets keys, never does.
#include <gtest/gtest.h>

#include <chrono>

#include "host/present/idle_pacer.h"

namespace qv::host::present {
namespace {

using std::chrono::microseconds;
using Clock = IdlePacer::Clock;

// Runs [polls] empty polls [gap] apart and returns how many of them were told to wait.
int WaitsOver(IdlePacer& pacer, Clock::time_point& now, int polls, microseconds gap) {
  int waits = 0;
  for (int i = 0; i < polls; ++i) {
    now += gap;
    int wait_ms = pacer.Empty(now);
    if (wait_ms > 0) {
      ++waits;
      now += std::chrono::milliseconds(wait_ms);
    }
    pacer.Answered(now);
  }
  return waits;
}

TEST(IdlePacer, OnlyALoopThatSpinsOnEmptyPollsWaits) {
  struct Case {
    const char* loop;
    microseconds gap;
    int polls;
    int waits;
  };
  const Case cases[] = {
      {"a short run of quick polls", microseconds(2), IdlePacer::kRunBeforeWait, 0},
      {"a long run of quick polls", microseconds(2), IdlePacer::kRunBeforeWait + 50, 50},
      {"polls between frames of real work", microseconds(400), 1000, 0},
  };
  for (const Case& c : cases) {
    IdlePacer pacer;
    Clock::time_point now{};
    EXPECT_EQ(WaitsOver(pacer, now, c.polls, c.gap), c.waits) << c.loop;
  }
}

TEST(IdlePacer, AKeyOrAPauseStartsTheRunAgain) {
  IdlePacer pacer;
  Clock::time_point now{};
  ASSERT_EQ(WaitsOver(pacer, now, IdlePacer::kRunBeforeWait + 1, microseconds(2)), 1);
  // The wait itself is no gap: the polls after it go on waiting.
  EXPECT_EQ(WaitsOver(pacer, now, 10, microseconds(2)), 10);

  pacer.Input();
  EXPECT_EQ(WaitsOver(pacer, now, IdlePacer::kRunBeforeWait, microseconds(2)), 0) << "after a key";

  EXPECT_EQ(WaitsOver(pacer, now, 1, microseconds(2)), 1);
  EXPECT_EQ(WaitsOver(pacer, now, 1, microseconds(5000)), 0) << "after the program worked";
  EXPECT_EQ(WaitsOver(pacer, now, IdlePacer::kRunBeforeWait - 1, microseconds(2)), 0);
  EXPECT_EQ(WaitsOver(pacer, now, 1, microseconds(2)), 1);
}

}  // namespace
}  // namespace qv::host::present
