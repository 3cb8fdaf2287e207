// Colour numbers to palette indices, palette codes to colours, and the program palettes SCREEN
// makes.
#include <gtest/gtest.h>

#include "winrt/colours.h"

namespace qv::winrt {
namespace {

namespace raster = host::raster;

// Checks the steps from a colour number to the colour shown. ColourIndex turns a number into a
// palette index under a ColourMapping, ColourNumberOfIndex goes back, and PaletteColour gives the
// colours that BuildProgramPalette stores in its entries. The number and code tests use literal
// tables; the palette tests compare built palettes with PaletteColour or the system palette. No
// state passes from one test to another.
TEST(ColourIndex, NumbersPerModeAndPalette) {
  // The first field is the screen mode. In mode 2 the positive numbers tried all share one index:
  // 19 here, or 15 once the second field is set.
  const ColourMapping text{0, false, 15}, mono{2, false, 15}, mono_palette{2, true, 15};
  // Here wide differs from text in the last field alone, yet number 8 moves from index 12 to 248,
  // which is 8 + 240.
  const ColourMapping own{12, true, 255}, wide{0, false, 255};
  const struct {
    ColourMapping mapping;
    int n;
    int index;
  } cases[] = {
      {text, 0, 0},    {text, 1, 4},     {text, 7, 7},    {text, 8, 12},  {text, 9, 16},
      {text, 14, 15},  {text, 15, 19},   {text, 16, 0},   {text, -1, 0},  {mono, 0, 0},
      {mono, -5, 0},   {mono, 1, 19},    {mono, 200, 19}, {mono_palette, 3, 15},
      {own, 200, 200}, {own, 300, 44},   {wide, 7, 7},    {wide, 8, 248}, {wide, 15, 255},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ColourIndex(c.n, c.mapping), c.index)
        << "mode " << c.mapping.screen_mode << " n " << c.n;
  // The top byte 01 marks a palette index in the Windows COLORREF form; the low byte is 15, the
  // index of number 14.
  EXPECT_EQ(ColourRef(14, text), 0x0100000Fu);
}

TEST(ColourIndex, PointNamesTheNumberOfAnIndex) {
  const ColourMapping text{12, false, 15};
  for (int n = 0; n < 16; ++n) EXPECT_EQ(ColourNumberOfIndex(ColourIndex(n, text), text), n);
  EXPECT_EQ(ColourNumberOfIndex(100, text), 0);
}

// A code's colour depends on the mode: 1 is {0, 0, 192} in mode 12 but {0, 0, 128} in mode 9. Code
// 257 acts as 1, and code -1 gives black.
TEST(PaletteColour, SixteenColourModesAndTheEgaCodes) {
  const struct {
    int code, mode;
    raster::Rgb rgb;
  } cases[] = {
      {0, 12, {0, 0, 0}},       {1, 12, {0, 0, 192}},     {8, 8, {96, 96, 96}},
      {15, 0, {255, 255, 255}}, {7, 1000, {192, 192, 192}}, {16, 12, {0, 0, 0}},
      {31, 12, {255, 255, 255}}, {32, 12, {0, 0, 255}},  {40, 12, {255, 0, 0}},
      {255, 12, {0, 0, 0}},     {256 + 1, 12, {0, 0, 192}},
      {1, 9, {0, 0, 128}},      {7, 9, {128, 128, 128}},  {17, 9, {0, 0, 168}},
      {36, 9, {144, 0, 0}},     {56, 9, {159, 159, 159}}, {63, 9, {255, 255, 255}},
      {3, 5, {0, 0, 0}},        {-1, 12, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    const raster::Rgb got = PaletteColour(c.code, c.mode);
    EXPECT_EQ(got, c.rgb) << "code " << c.code << " mode " << c.mode << ": " << int{got.r} << ","
                          << int{got.g} << "," << int{got.b};
  }
}

TEST(ProgramPalette, SizesStaticEntriesAndWhatMayChange) {
  const raster::Palette sixteen = BuildProgramPalette(15, 12);
  EXPECT_EQ(sixteen.size(), 16);
  for (int i = 0; i < 16; ++i) {
    EXPECT_TRUE(sixteen.Entry(i).reserved) << i;
    EXPECT_EQ(sixteen.Entry(i).colour, PaletteColour(i, 12)) << i;
  }
  // Mode 9 takes codes 48 and up for its bright half.
  const raster::Palette ega = BuildProgramPalette(15, 9);
  EXPECT_EQ(ega.Entry(7).colour, PaletteColour(7, 9));
  // Index 8 takes code 8 + 48 = 56.
  EXPECT_EQ(ega.Entry(8).colour, PaletteColour(56, 9));
  // 256 entries: the static colours at both ends, fixed; the room between them animatable.
  const raster::Palette full = BuildProgramPalette(255, 12);
  const raster::Palette system = raster::SystemPalette(256);
  EXPECT_EQ(full.size(), 256);
  for (int i : {0, 9, 246, 255}) {
    EXPECT_EQ(full.Entry(i).colour, system.Entry(i).colour) << i;
    EXPECT_FALSE(full.Entry(i).reserved) << i;
  }
  EXPECT_TRUE(full.Entry(10).reserved);
  EXPECT_EQ(full.Entry(40).colour, PaletteColour(40, 12));
  EXPECT_EQ(BuildProgramPalette(63, 12).size(), 64);
}

TEST(DisplayDefaultPalette, StaticColoursAtBothPlaces) {
  const raster::Palette p = DisplayDefaultPalette();
  // The shift of 236 maps 10..19 onto 246..255, so the ten upper static entries can be reached by
  // either index.
  for (int i = 10; i < 20; ++i) EXPECT_EQ(p.Entry(i), p.Entry(i + 236)) << i;
  EXPECT_EQ(p.Entry(19).colour, (raster::Rgb{255, 255, 255}));
  EXPECT_EQ(p.Entry(100).colour, (raster::Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace qv::winrt
