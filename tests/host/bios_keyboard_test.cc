// The BIOS keyboard buffer, the scan codes of typed characters and the tick clock.
#include <gtest/gtest.h>

#include "host/bios/keyboard.h"
#include "host/bios/tick_clock.h"

namespace qv::host::bios {
namespace {

// Each key word differs, 0x1E00 up to 0x1E0E, so the Take loop proves order as well as number. The
// refused sixteenth key must leave the waiting fifteen untouched, and Take on an empty buffer
// gives no value instead of a zero word.
TEST(BiosKeyboard, HoldsFifteenKeysInOrderAndLosesTheSixteenth) {
  KeyboardBuffer kb;
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(kb.Push(static_cast<uint16_t>(0x1E00 + i))) << i;
  EXPECT_FALSE(kb.Push(0x3B00)) << "a full buffer loses the key";
  EXPECT_EQ(kb.count(), 15);
  EXPECT_EQ(kb.Peek(), 0x1E00) << "peek does not take";
  EXPECT_EQ(kb.count(), 15);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(kb.Take(), 0x1E00 + i);
  EXPECT_FALSE(kb.Take().has_value());
  // The ring goes round: after emptying, 15 more fit again.
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(kb.Push(1));
}

// The scan code sits in the high byte and the character in the low one: 'a', 'A' and character 1
// share scan code 0x1E. Character 200 gets scan code 0.
TEST(BiosKeyboard, TypedCharactersCarryTheirKeysScanCode) {
  struct Case {
    uint8_t ch;
    uint16_t word;
  };
  const Case cases[] = {
      {'a', 0x1E61}, {'A', 0x1E41}, {'1', 0x0231}, {'!', 0x0221}, {'0', 0x0B30},
      {13, 0x1C0D},  {27, 0x011B},  {8, 0x0E08},   {9, 0x0F09},   {' ', 0x3920},
      {',', 0x332C}, {'"', 0x2822}, {1, 0x1E01},   {'/', 0x352F}, {200, 0x00C8},
  };
  for (const Case& c : cases) EXPECT_EQ(BiosWordForChar(c.ch), c.word) << "char " << int(c.ch);
  EXPECT_EQ(BiosWordForScan(75), 0x4B00);
}

// Parts of a tick are dropped: one second is 18.2 ticks and gives 18, ten seconds give 182.
TEST(BiosClock, CountsEighteenPointTwoTicksASecondFromMidnight) {
  EXPECT_EQ(TicksForMilliseconds(0), 0u);
  EXPECT_EQ(TicksForMilliseconds(1000), 18u);
  EXPECT_EQ(TicksForMilliseconds(10000), 182u);
  EXPECT_EQ(TicksForMilliseconds(86400000), kTicksPerDay);
  EXPECT_LT(TicksSinceMidnight(), kTicksPerDay);
}

}  // namespace
}  // namespace qv::host::bios
