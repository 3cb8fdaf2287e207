// A graphics picture in terminal cells of two half blocks: the fit, the averaging and the
// bytes that change only what changed.
#include <gtest/gtest.h>

#include "host/present/half_blocks.h"

namespace qv::host::present {
namespace {

using raster::RgbSurface;
using raster::Xrgb;

TEST(HalfBlocks, FitKeepsTheScreensProportions) {
  const struct {
    int width, height, columns, rows, want_columns, want_rows;
  } cases[] = {
      {640, 480, 80, 24, 64, 24},    // 4:3 in a terminal that is too wide
      {640, 480, 200, 200, 200, 75},  // too high: the width decides
      {640, 350, 80, 24, 80, 21},
      {640, 200, 80, 24, 76, 24},    // 200 lines stand twice as high
      {640, 480, 1000, 1000, 640, 240},  // never more halves than pixels
      {4, 2, 80, 24, 4, 1},
      {640, 480, 0, 24, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.columns << "x"
                                    << c.rows);
    const HalfBlockGrid g = FitToCells(RgbSurface(c.width, c.height), c.columns, c.rows);
    EXPECT_EQ(g.columns, c.want_columns);
    EXPECT_EQ(g.rows, c.want_rows);
    EXPECT_EQ(g.upper.size(), static_cast<size_t>(c.want_columns * c.want_rows));
  }
}

TEST(HalfBlocks, EachHalfIsTheAverageOfItsPixels) {
  // 4 x 2 pixels (shown 4 high) in 2 x 1 cells: each half is 2 pixels of a row.
  RgbSurface p(4, 2, 0);
  p.Set(0, 0, Xrgb(100, 0, 0));  // upper left: one red pixel of two
  p.Set(3, 1, Xrgb(0, 0, 255));  // lower right: one blue pixel of two
  const HalfBlockGrid g = FitToCells(p, 2, 1);
  ASSERT_EQ(g.columns, 2);
  ASSERT_EQ(g.rows, 1);
  EXPECT_EQ(g.upper, (std::vector<uint32_t>{Xrgb(50, 0, 0), 0}));
  EXPECT_EQ(g.lower, (std::vector<uint32_t>{0, Xrgb(0, 0, 127)}));
}

TEST(HalfBlocks, UpdateWritesOnlyChangedCellsWithFewColourChanges) {
  HalfBlockGrid a{3, 1, {1, 1, 0x0A0B0C}, {2, 2, 0x0A0B0C}};
  // Everything when nothing is shown: one move, the colours once, three cells; the third is
  // one colour, a space on its background would need a new background anyway.
  EXPECT_EQ(HalfBlockUpdate(a, HalfBlockGrid{}, 10, 4),
            "\x1b[5;11H\x1b[38;2;0;0;1m\x1b[48;2;0;0;2m\u2580\u2580"
            "\x1b[38;2;10;11;12m\x1b[48;2;10;11;12m\u2580");
  EXPECT_EQ(HalfBlockUpdate(a, a, 0, 0), "");
  // One cell changed: a move to it and its cell only. Swapped colours reuse the ones set.
  HalfBlockGrid b = a;
  b.upper[1] = 2;
  b.lower[1] = 1;
  EXPECT_EQ(HalfBlockUpdate(b, a, 0, 0), "\x1b[1;2H\x1b[38;2;0;0;2m\x1b[48;2;0;0;1m\u2580");
  HalfBlockGrid c{2, 1, {1, 2}, {2, 1}};
  EXPECT_EQ(HalfBlockUpdate(c, HalfBlockGrid{}, 0, 0),
            "\x1b[1;1H\x1b[38;2;0;0;1m\x1b[48;2;0;0;2m\u2580\u2584");
  // The lines left after the end: no cursor moves, each line reset and ended.
  EXPECT_EQ(HalfBlockLines(HalfBlockGrid{1, 2, {1, 3}, {2, 3}}),
            "\x1b[38;2;0;0;1m\x1b[48;2;0;0;2m\u2580\x1b[0m\r\n"
            "\x1b[38;2;0;0;3m\x1b[48;2;0;0;3m\u2580\x1b[0m\r\n");
}

}  // namespace
}  // namespace qv::host::present
