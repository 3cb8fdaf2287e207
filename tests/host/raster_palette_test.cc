// The static colours, device palettes, animation and nearest-colour matching.
#include <gtest/gtest.h>

#include "host/raster/blit.h"
#include "host/raster/palette.h"

namespace qv::host::raster {
namespace {

TEST(RasterPalette, DefaultPaletteHoldsTheTwentyStaticColours) {
  const Palette p = DefaultPalette();
  ASSERT_EQ(p.size(), 20);
  const struct {
    int index;
    uint32_t xrgb;
  } cases[] = {
      {0, 0x000000},  {1, 0x800000},  {4, 0x000080},  {7, 0xC0C0C0},  {8, 0xC0DCC0},
      {9, 0xA6CAF0},  {10, 0xFFFBF0}, {11, 0xA0A0A4}, {12, 0x808080}, {13, 0xFF0000},
      {16, 0x0000FF}, {18, 0x00FFFF}, {19, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(p.ToXrgb(static_cast<uint8_t>(c.index)), c.xrgb) << c.index;
    // Animate changes reserved entries only, so an unreserved static colour stays fixed.
    EXPECT_FALSE(p.Entry(c.index).reserved) << c.index;
  }
  // The 16 console colour numbers land on the right colours through their default indices.
  const int index_of_colour[16] = {0, 4, 2, 6, 1, 5, 3, 7, 12, 16, 14, 18, 13, 17, 15, 19};
  // Colour 1 goes through index 4 to 0x000080. Colours 8 to 15 use indices 12 to 19, so indices 8
  // to 11 have no console number.
  const uint32_t vga[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                            0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                            0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  for (int n = 0; n < 16; ++n) {
    EXPECT_EQ(p.ToXrgb(static_cast<uint8_t>(index_of_colour[n])), vga[n]) << "colour " << n;
  }
}

TEST(RasterPalette, SystemPaletteKeepsStaticColoursAtBothEnds) {
  const Palette p = SystemPalette(256);
  ASSERT_EQ(p.size(), 256);
  // Static colours 0 to 9 keep their index and 10 to 19 move up by 236, so red, 13 in the default
  // palette, is 249 here.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(p.Entry(i).colour, kStaticColours[i]) << i;
    EXPECT_EQ(p.Entry(246 + i).colour, kStaticColours[10 + i]) << i;
  }
  // The entries just inside the two static blocks are black; a block one entry too long would show
  // here.
  EXPECT_EQ(p.Entry(10).colour, (Rgb{0, 0, 0}));
  EXPECT_EQ(p.Entry(245).colour, (Rgb{0, 0, 0}));
  // Colour number 15 of a 256-colour display is index 19 + 236.
  EXPECT_EQ(p.ToXrgb(255), 0xFFFFFFu);
}

TEST(RasterPalette, IndicesBeyondTheSizeShowEntryZero) {
  Palette p(16);
  // A colour other than black tells the fallback to entry 0 from an entry that was never set.
  p.SetEntry(0, Rgb{1, 2, 3});
  EXPECT_EQ(p.ToXrgb(16), Xrgb(1, 2, 3));
  EXPECT_EQ(p.ToXrgb(255), Xrgb(1, 2, 3));
  // Reads past the end fall back to entry 0 but writes are refused, so entry 0 keeps its colour
  // below.
  EXPECT_FALSE(p.SetEntry(16, Rgb{9, 9, 9}));
  EXPECT_FALSE(p.SetEntry(-1, Rgb{9, 9, 9}));
  EXPECT_EQ(p.Entry(300).colour, (Rgb{1, 2, 3}));
  // Sizes are clamped to 1 .. 256, which leaves an entry 0 to fall back on.
  EXPECT_EQ(Palette(0).size(), 1);
  EXPECT_EQ(Palette(1000).size(), 256);
}

TEST(RasterPalette, AnimationChangesOnlyReservedEntriesAndEveryPixelFollows) {
  Palette p(16);
  p.SetEntry(3, Rgb{0, 0, 192}, true);
  p.SetEntry(4, Rgb{0, 192, 0}, false);
  IndexedSurface pic(4, 2, 3);
  pic.Set(0, 0, 4);

  RgbSurface before = ToRgb(pic, p);
  EXPECT_EQ(before.Get(3, 1), Xrgb(0, 0, 192));

  // The generation differs after a successful animation, which tells a holder of converted pixels
  // that they are out of date.
  const uint32_t generation = p.generation();
  EXPECT_TRUE(p.Animate(3, Rgb{255, 255, 0}));
  EXPECT_NE(p.generation(), generation);
  EXPECT_FALSE(p.Animate(4, Rgb{255, 255, 255}));  // not reserved: unchanged
  EXPECT_FALSE(p.Animate(99, Rgb{255, 255, 255}));

  const RgbSurface after = ToRgb(pic, p);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      // Pixel (0, 0) holds index 4, whose animation was refused; the other seven hold 3 and turn
      // yellow without being rewritten.
      const uint32_t want = (x == 0 && y == 0) ? Xrgb(0, 192, 0) : Xrgb(255, 255, 0);
      EXPECT_EQ(after.Get(x, y), want) << x << "," << y;
    }
  EXPECT_EQ(before.Get(3, 1), Xrgb(0, 0, 192));  // a converted copy does not change later
}

TEST(RasterPalette, NearestEntryUsesSumOfDifferencesAndPrefersTheLater) {
  Palette p(4);
  p.SetEntry(0, Rgb{0, 0, 0});
  p.SetEntry(1, Rgb{100, 0, 0});
  p.SetEntry(2, Rgb{0, 100, 0});
  p.SetEntry(3, Rgb{100, 0, 0});  // same as entry 1
  // Both ends of the range count. From {90, 0, 0}, entries 1 and 3 are each 10 away, so 3 wins
  // when last is 3 and 1 wins when last is 2. {10, 10, 0} is 20 from entry 0 and 100 from the
  // others.
  const struct {
    Rgb colour;
    int first, last, want;
  } cases[] = {
      {{90, 0, 0}, 0, 3, 3},  // tie between 1 and 3: the later
      {{90, 0, 0}, 0, 2, 1},   {{10, 10, 0}, 0, 3, 0},
      {{50, 50, 0}, 0, 3, 3},   // 1, 2 and 3 all at 100
      {{0, 90, 0}, -5, 99, 2},  // range limited to the palette
      {{0, 0, 0}, 3, 2, -1},    // empty range
  };
  for (const auto& c : cases) {
    EXPECT_EQ(p.NearestEntry(c.colour, c.first, c.last), c.want)
        << int{c.colour.r} << "," << int{c.colour.g} << " in " << c.first << ".." << c.last;
  }
}

}  // namespace
}  // namespace qv::host::raster
