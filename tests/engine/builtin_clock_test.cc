/*
 * Checks that TimeText and DateText give fixed-width HH:MM:SS and MM/DD/YYYY texts, with zeros
 * filling the two-digit parts but a blank filling a three-digit year, as in "02/09/ 999".
 */
#include "engine/builtin_clock.h"

#include <gtest/gtest.h>

namespace qv::engine {
namespace {

TEST(Clock, TimeAndDateTexts) {
  const struct {
    LocalClock t;
    const char* time;
    const char* date;
  } cases[] = {
      {{1993, 7, 3, 9, 5, 3}, "09:05:03", "07/03/1993"},
      {{2026, 12, 31, 23, 59, 59}, "23:59:59", "12/31/2026"},
      {{2000, 1, 1, 0, 0, 0}, "00:00:00", "01/01/2000"},
      {{999, 2, 9, 12, 0, 7}, "12:00:07", "02/09/ 999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeText(c.t), c.time) << c.time;
    EXPECT_EQ(DateText(c.t), c.date) << c.date;
  }
}

}  // namespace
}  // namespace qv::engine
