// Keys of the DOS screen's window as the BIOS words a PC keyboard puts into its buffer.
#include <gtest/gtest.h>

#include "host/present/sdl_bios_keys.h"

namespace qv::host::present {
namespace {

TEST(SdlBiosKeys, KeysWithoutTextAreDecidedByPositionAndModifiers) {
  const KeyModifiers none{}, shift{true, false, false}, ctrl{false, true, false},
      alt{false, false, true};
  const struct {
    int scancode;
    KeyModifiers mods;
    uint16_t word;
  } cases[] = {
      {58, none, 0x3B00},  {58, shift, 0x5400}, {58, ctrl, 0x5E00}, {58, alt, 0x6800},
      {67, none, 0x4400}, {68, none, 0x8500},  {82, none, 0x4800},  {80, none, 0x4B00}, {80, ctrl, 0x7300},
      {79, none, 0x4D00},  {76, none, 0x5300},  {40, none, 0x1C0D}, {88, none, 0x1C0D},
      {41, none, 0x011B},  {42, none, 0x0E08},  {43, none, 0x0F09}, {43, shift, 0x0F00},
      {4, alt, 0x1E00},    {30, alt, 0x7800},   {39, alt, 0x8100},  {4, ctrl, 0x1E01},
      {29, ctrl, 0x2C1A},  {49, ctrl, 0x2B1C},  {4, none, 0},       {4, shift, 0},
      {44, none, 0},       {30, none, 0},       {224, none, 0},     {0, none, 0},
      {-5, alt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scancode " << c.scancode << " shift " << c.mods.shift
                                    << " ctrl " << c.mods.ctrl << " alt " << c.mods.alt);
    EXPECT_EQ(BiosWordOfKey(c.scancode, c.mods), c.word);
  }
}

TEST(SdlBiosKeys, TextInputBecomesTypedCharactersInCp437) {
  // "é" is CP437 130 (typed by no US key: scan code 0); the snowman is not in CP437.
  EXPECT_EQ(BiosWordsOfText("aA1 \xC3\xA9\xE2\x98\x83z"),
            (std::vector<uint16_t>{0x1E61, 0x1E41, 0x0231, 0x3920, 0x0082, 0x2C7A}));
  EXPECT_TRUE(BiosWordsOfText("").empty());
  EXPECT_TRUE(BiosWordsOfText("\xE2\x98").empty());  // a character cut short is dropped
}

}  // namespace
}  // namespace qv::host::present
