// Scroll bars: what a click on each part of a bar means, and the position a
// dragged thumb stands for.
#include <gtest/gtest.h>

#include "host/win/scroll_bar.h"

namespace qv::host::win {
namespace {

TEST(ScrollBar, PartsOfAVerticalBar) {
  ScrollBar bar;
  bar.rect = raster::Rect{100, 0, 117, 217};  // 217 high: 17 + 183 of shaft + 17
  bar.range = 1000;
  bar.position = 500;  // the thumb's top at 17 + (217 - 51) / 2 = 100
  struct Case {
    int y;
    BarPart part;
  };
  const Case cases[] = {
      {0, BarPart::kLineUp},    {16, BarPart::kLineUp},   {17, BarPart::kPageUp},
      {99, BarPart::kPageUp},   {100, BarPart::kThumb},   {116, BarPart::kThumb},
      {117, BarPart::kPageDown}, {199, BarPart::kPageDown}, {200, BarPart::kLineDown},
      {216, BarPart::kLineDown}, {217, BarPart::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(bar.Hit(108, c.y), c.part) << "y=" << c.y;
  EXPECT_EQ(bar.Hit(99, 50), BarPart::kNone);
  // Dragged to either end of the shaft, or beyond it, the thumb stands for 0 and the range.
  EXPECT_EQ(bar.PositionAt(108, 0), 0);
  EXPECT_EQ(bar.PositionAt(108, 25), 0);
  EXPECT_EQ(bar.PositionAt(108, 108), 500);
  EXPECT_EQ(bar.PositionAt(108, 400), 1000);
  // Without a range there is no thumb: only the arrows answer.
  bar.range = 0;
  EXPECT_EQ(bar.Hit(108, 100), BarPart::kNone);
  EXPECT_EQ(bar.Hit(108, 5), BarPart::kLineUp);
}

}  // namespace
}  // namespace qv::host::win
