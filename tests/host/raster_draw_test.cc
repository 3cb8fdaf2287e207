// Lines, rectangles, ellipses, arcs and flood fill: exact pixels on tiny surfaces, at the edges
// and corners, and the properties every figure must keep.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "host/raster/draw.h"

namespace qv::host::raster {
namespace {

constexpr double kPi = std::numbers::pi;

// Turns a surface into text so that a failed comparison shows the shape. Values above 9 continue
// with the characters after '9', so 10 is ':', and the 8 to 12 of the xor test stay distinct.
std::string Picture(const IndexedSurface& s) {
  std::string out;
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      const int v = s.Get(x, y);
      out += v == 0 ? '.' : static_cast<char>('0' + v);
    }
    out += '\n';
  }
  return out;
}

// The reverse of Picture: rows separated by '\n', '.' is 0, digits are themselves.
IndexedSurface FromPicture(const std::string& picture) {
  // The picture needs at least one row, each as long as the first, and a '\n' after the last one
  // too: a row is stored only when its '\n' is met.
  std::vector<std::string> rows;
  std::string row;
  for (char c : picture) {
    if (c == '\n') {
      rows.push_back(row);
      row.clear();
    } else {
      row += c;
    }
  }
  IndexedSurface s(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      s.Set(x, y, static_cast<uint8_t>(c == '.' ? 0 : c - '0'));
    }
  return s;
}

int CountSet(const IndexedSurface& s) {
  int n = 0;
  for (uint8_t v : s.pixels()) n += v != 0;
  return n;
}

// The first two cases draw one line from either end and expect the same pixels. kOmitLast leaves
// out the point given second, so a line of one point draws nothing.
TEST(RasterLine, ExactPixelsIncludingBothEnds) {
  const struct {
    int x0, y0, x1, y1;
    LineEnds ends;
    const char* picture;
  } cases[] = {
      {0, 0, 5, 2, LineEnds::kBoth, "##....\n..##..\n....##\n"},
      {5, 2, 0, 0, LineEnds::kBoth, "##....\n..##..\n....##\n"},
      {0, 2, 5, 0, LineEnds::kBoth, "....##\n..##..\n##....\n"},
      {1, 0, 1, 2, LineEnds::kBoth, ".#....\n.#....\n.#....\n"},
      {3, 1, 3, 1, LineEnds::kBoth, "......\n...#..\n......\n"},
      {3, 1, 3, 1, LineEnds::kOmitLast, "......\n......\n......\n"},
      {0, 0, 3, 0, LineEnds::kOmitLast, "###...\n......\n......\n"},
      {5, 0, 3, 2, LineEnds::kOmitLast, ".....#\n....#.\n......\n"},
      // Lines that start or end outside are clipped, not moved.
      {-3, -3, 10, 10, LineEnds::kBoth, "#.....\n.#....\n..#...\n"},
      {-10, 1, 10, 1, LineEnds::kBoth, "......\n######\n......\n"},
      {6, 0, 6, 2, LineEnds::kBoth, "......\n......\n......\n"},
      {2, -5, 2, -1, LineEnds::kBoth, "......\n......\n......\n"},
      {-2000000, 0, 5, 0, LineEnds::kBoth, "......\n......\n......\n"},  // beyond the limit
  };
  for (const auto& c : cases) {
    IndexedSurface s(6, 3);
    DrawLine(s, c.x0, c.y0, c.x1, c.y1, uint8_t{1}, c.ends);
    std::string want = c.picture;
    // The table uses '#' to make the lines easy to see, while Picture writes value 1 as '1'.
    for (char& ch : want)
      if (ch == '#') ch = '1';
    EXPECT_EQ(Picture(s), want) << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
  }
}

// Checks any slope without a stored picture: a line has one pixel per step along its longer axis,
// so 10,2 - 13,27 has max(3, 25) + 1 = 26.
TEST(RasterLine, EveryLineIsConnectedAndOnePixelPerStep) {
  const struct {
    int x0, y0, x1, y1;
  } cases[] = {
      {0, 0, 39, 29}, {39, 0, 0, 29},  {20, 15, 21, 0}, {0, 29, 39, 28}, {5, 5, 5, 25},
      {38, 3, 1, 3},  {10, 2, 13, 27}, {0, 0, 1, 1},    {17, 9, 30, 22}, {39, 29, 0, 0},
  };
  for (const auto& c : cases) {
    IndexedSurface s(40, 30);
    DrawLine(s, c.x0, c.y0, c.x1, c.y1, uint8_t{1});
    const std::string where = std::to_string(c.x0) + "," + std::to_string(c.y0) + " - " +
                              std::to_string(c.x1) + "," + std::to_string(c.y1);
    EXPECT_EQ(CountSet(s), std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0)) + 1) << where;
    EXPECT_EQ(s.Get(c.x0, c.y0), 1) << where;
    EXPECT_EQ(s.Get(c.x1, c.y1), 1) << where;
    // Walking from the start, each step moves to one of the 8 neighbours.
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        if (!s.Get(x, y)) continue;
        int neighbours = 0;
        // Counts the set pixels among the eight around this one. At 0,0 this looks at -1,-1, so it
        // relies on Get giving 0 outside the surface.
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && s.Get(x + dx, y + dy);
        // An end touches one other pixel and an inner pixel exactly two, which rules out gaps,
        // branches and doubled corners. A line of a single point would have no neighbour, so none
        // may be added to the table.
        const bool end = (x == c.x0 && y == c.y0) || (x == c.x1 && y == c.y1);
        EXPECT_EQ(neighbours, end ? 1 : 2) << where << " at " << x << "," << y;
      }
  }
}

// Right and bottom are exclusive: {1, 1, 5, 4} covers columns 1 to 4 and rows 1 to 3, and {3, 3,
// 3, 5} has no width and draws nothing. A side that lies outside is lost, not moved to the edge,
// so {-2, -2, 3, 3} shows only its right and bottom sides.
TEST(RasterRectOutline, BordersAtEdgesAndCorners) {
  const struct {
    Rect r;
    const char* picture;
  } cases[] = {
      {{1, 1, 5, 4}, "......\n.1111.\n.1..1.\n.1111.\n......\n"},
      {{0, 0, 6, 5}, "111111\n1....1\n1....1\n1....1\n111111\n"},
      {{2, 2, 3, 3}, "......\n......\n..1...\n......\n......\n"},
      {{3, 0, 4, 5}, "...1..\n...1..\n...1..\n...1..\n...1..\n"},
      {{-2, -2, 3, 3}, "..1...\n..1...\n111...\n......\n......\n"},
      {{4, 3, 9, 9}, "......\n......\n......\n....11\n....1.\n"},
      {{3, 3, 3, 5}, "......\n......\n......\n......\n......\n"},
  };
  for (const auto& c : cases) {
    IndexedSurface s(6, 5);
    DrawRectOutline(s, c.r, uint8_t{1});
    EXPECT_EQ(Picture(s), c.picture)
        << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
  }
}

// Unlike a Rect, both corners belong to the figure: 0,0 - 6,6 is seven pixels wide with its centre
// on pixel 3,3, and 0,0 - 3,3 is four wide with its centre between pixels. A box one pixel wide or
// high becomes a straight line.
TEST(RasterEllipse, ExactShapes) {
  const struct {
    int x0, y0, x1, y1;
    const char* picture;
  } cases[] = {
      {0, 0, 6, 6, "..111..\n.1...1.\n1.....1\n1.....1\n1.....1\n.1...1.\n..111..\n"},
      {0, 0, 3, 3, ".11....\n1..1...\n1..1...\n.11....\n.......\n.......\n.......\n"},
      {0, 1, 6, 3, ".......\n.11111.\n1.....1\n.11111.\n.......\n.......\n.......\n"},
      {3, 0, 3, 4, "...1...\n...1...\n...1...\n...1...\n...1...\n.......\n.......\n"},
      {1, 5, 5, 5, ".......\n.......\n.......\n.......\n.......\n.11111.\n.......\n"},
      {4, 4, 4, 4, ".......\n.......\n.......\n.......\n....1..\n.......\n.......\n"},
      {6, 6, 0, 0,  // corners given the other way round
       "..111..\n.1...1.\n1.....1\n1.....1\n1.....1\n.1...1.\n..111..\n"},
  };
  for (const auto& c : cases) {
    IndexedSurface s(7, 7);
    DrawEllipse(s, c.x0, c.y0, c.x1, c.y1, uint8_t{1});
    EXPECT_EQ(Picture(s), c.picture) << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
  }
}

// Covers larger and very flat boxes by properties instead of pictures: the outline mirrors on both
// axes, the fill includes every outline pixel, and nothing is filled outside the box.
TEST(RasterEllipse, LargerEllipsesAreSymmetricAndFillCoversTheOutline) {
  const struct {
    int x0, y0, x1, y1;
  } cases[] = {{0, 0, 39, 29}, {2, 3, 37, 12}, {10, 0, 17, 29}, {5, 5, 30, 24}, {0, 14, 39, 15}};
  for (const auto& c : cases) {
    IndexedSurface outline(40, 30);
    IndexedSurface filled(40, 30);
    DrawEllipse(outline, c.x0, c.y0, c.x1, c.y1, uint8_t{1});
    FillEllipse(filled, c.x0, c.y0, c.x1, c.y1, uint8_t{1});
    const std::string where = std::to_string(c.x0) + "," + std::to_string(c.y0) + " - " +
                              std::to_string(c.x1) + "," + std::to_string(c.y1);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        const uint8_t v = outline.Get(x, y);
        // The mirror of column x is x0 + x1 - x, so in the box from 2 to 37 column 2 pairs with
        // 37. For columns outside the box it can leave the surface, as 10 + 17 - 39 = -12, where
        // Get has to give 0.
        EXPECT_EQ(v, outline.Get(c.x0 + c.x1 - x, y)) << where << " at " << x << "," << y;
        EXPECT_EQ(v, outline.Get(x, c.y0 + c.y1 - y)) << where << " at " << x << "," << y;
        if (v) {
          EXPECT_EQ(filled.Get(x, y), 1) << where << " at " << x << "," << y;
        }
        const bool in_box = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
        if (!in_box) {
          EXPECT_EQ(filled.Get(x, y), 0) << where << " at " << x << "," << y;
        }
      }
    // The extreme points of the box are on the outline.
    EXPECT_EQ(outline.Get(c.x0, (c.y0 + c.y1) / 2), 1) << where;
    // For an even width the middle lies between two pixels and the division picks the left one, 19
    // for 0 to 39; the symmetry check above already covers its partner.
    EXPECT_EQ(outline.Get((c.x0 + c.x1) / 2, c.y0), 1) << where;
    EXPECT_EQ(outline.Get((c.x0 + c.x1) / 2, c.y1), 1) << where;
  }
  // Partly outside: clipped, no crash. The circle of radius 3 round (0, 0) shows its quarter.
  IndexedSurface s(8, 8);
  DrawEllipse(s, -3, -3, 3, 3, uint8_t{1});
  EXPECT_EQ(Picture(s),
            "...1....\n...1....\n..1.....\n11......\n........\n........\n........\n"
            "........\n");
  // Only the upper left quarter of this disc is on the surface. Pixel 4,4 is the corner of the
  // box, about 4.9 from the centre and so outside the radius of 4.
  FillEllipse(s, 4, 4, 11, 11, uint8_t{2});  // centre 7.5, 7.5
  EXPECT_EQ(s.Get(7, 7), 2);
  EXPECT_EQ(s.Get(4, 4), 0);
  DrawEllipse(s, 0, 0, 200000, 200000, uint8_t{3});  // too large: nothing
  // One side that is too long is enough to refuse the figure, even though this box overlaps the
  // surface. Value 3 is used nowhere else here, so any pixel holding it would come from these two
  // calls.
  FillEllipse(s, -5, -5, 100000, 12, uint8_t{3});
  for (uint8_t v : s.pixels()) EXPECT_NE(v, 3);
}

// Angles run counterclockwise from the right, and an arc includes the pixels at both its ends.
// Negative angles wrap, so -pi/2 starts at the bottom.
TEST(RasterArc, QuartersAndTheirComplements) {
  // The circle of ExactShapes (centre 3,3): start 0, end pi/2 is its upper right quarter.
  IndexedSurface quarter(7, 7);
  DrawArc(quarter, 0, 0, 6, 6, 0.0, kPi / 2, uint8_t{1});
  EXPECT_EQ(Picture(quarter), "...11..\n.....1.\n......1\n......1\n.......\n.......\n.......\n");
  const struct {
    double start, end;
    const char* picture;
  } cases[] = {
      {kPi / 2, kPi, "..11...\n.1.....\n1......\n1......\n.......\n.......\n.......\n"},
      {kPi, 3 * kPi / 2, ".......\n.......\n.......\n1......\n1......\n.1.....\n..11...\n"},
      {-kPi / 2, 0.0, ".......\n.......\n.......\n......1\n......1\n.....1.\n...11..\n"},
      {0.0, 2 * kPi, "..111..\n.1...1.\n1.....1\n1.....1\n1.....1\n.1...1.\n..111..\n"},
      {1.0, 1.0, "..111..\n.1...1.\n1.....1\n1.....1\n1.....1\n.1...1.\n..111..\n"},
      {0.0, 6.2832, "..111..\n.1...1.\n1.....1\n1.....1\n1.....1\n.1...1.\n..111..\n"},
  };
  // Equal angles give the whole ellipse, not a single point. So does 6.2832, which is slightly
  // more than 2 pi and must not wrap round to a sliver at the start.
  for (const auto& c : cases) {
    IndexedSurface s(7, 7);
    DrawArc(s, 0, 0, 6, 6, c.start, c.end, uint8_t{1});
    EXPECT_EQ(Picture(s), c.picture) << c.start << " .. " << c.end;
  }
  // From pi/2 the long way round to 0 is everything but the inside of the first quarter.
  IndexedSurface rest(7, 7);
  DrawArc(rest, 0, 0, 6, 6, kPi / 2, 0.0, uint8_t{2});
  IndexedSurface whole(7, 7);
  DrawEllipse(whole, 0, 0, 6, 6, uint8_t{1});
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) {
      const bool q = quarter.Get(x, y) != 0;
      const bool r = rest.Get(x, y) != 0;
      EXPECT_EQ(q || r, whole.Get(x, y) != 0) << x << "," << y;
      // Pixel 6,3 lies at angle 0 and 3,0 at pi/2, the two ends that both arcs share. Any other
      // pixel of the ellipse must belong to exactly one of them, so the arcs neither overlap nor
      // leave a gap.
      const bool end_point = (x == 6 && y == 3) || (x == 3 && y == 0);
      EXPECT_EQ(q && r, end_point) << x << "," << y;
    }
}

// The start and end are given as points, and only their direction from the centre counts: 20,3 and
// 3,-20 lie far outside the box yet act as right and up. The quarter they select matches the one
// DrawArc gives for 0 to pi/2.
TEST(RasterArc, ThroughRaysOfTheWindowSystemsBoundingBox) {
  // The box (0, 0, 7, 7) holds the ellipse of the inclusive box (0, 0)-(6, 6), centre (3, 3).
  IndexedSurface whole(7, 7), same(7, 7), quarter(7, 7);
  DrawEllipse(whole, 0, 0, 6, 6, 1);
  DrawArcThrough(same, Rect{0, 0, 7, 7}, 20, 3, 20, 3, 1);  // one ray: the whole ellipse
  EXPECT_EQ(Picture(same), Picture(whole));
  // From the ray to the right to the ray upwards: the upper right quarter only.
  DrawArcThrough(quarter, Rect{0, 0, 7, 7}, 20, 3, 3, -20, 1);
  EXPECT_EQ(Picture(quarter),
            "...11..\n"
            ".....1.\n"
            "......1\n"
            "......1\n"
            ".......\n"
            ".......\n"
            ".......\n");
  // ... which is the whole ellipse's upper right quarter, both axis pixels included.
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(quarter.Get(x, y), x >= 3 && y <= 3 ? whole.Get(x, y) : 0) << x << "," << y;
  IndexedSurface none(7, 7);
  DrawArcThrough(none, Rect{3, 3, 3, 9}, 0, 0, 1, 1, 1);  // an empty box draws nothing
  EXPECT_EQ(CountSet(none), 0);
}

// Rows grow downwards, so a point above the centre has a negative y and still lies at pi/2.
// Results stay in the range from 0 to 2 pi: straight down is 3 pi/2, not -pi/2.
TEST(RasterArc, DirectionsAreCounterClockwiseWithYDown) {
  const struct {
    double x, y, want;
  } cases[] = {{5, 0, 0.0}, {0, -5, kPi / 2}, {-5, 0, kPi}, {0, 5, 3 * kPi / 2}, {3, -3, kPi / 4}};
  for (const auto& c : cases)
    EXPECT_NEAR(DirectionOf(0, 0, c.x, c.y), c.want, 1e-12) << c.x << "," << c.y;
}

// The colour argument changes its meaning with the mode. With kBorder it is the value that stops
// the fill, and other values are painted over; with kSurface it is the only value that gets
// replaced. A seed that is outside the surface, on the border or not of the surface value makes
// FloodFill return false.
TEST(RasterFloodFill, FillsInsideABorderAndNotAcrossIt) {
  // A closed box whose inside winds down, across and up round an inner wall.
  const IndexedSurface start = FromPicture(
      "........\n"
      ".111111.\n"
      ".1.1..1.\n"
      ".1.1.11.\n"
      ".1.1..1.\n"
      ".1.11.1.\n"
      ".1....1.\n"
      ".111111.\n");
  const struct {
    int x, y;
    FloodMode mode;
    uint8_t colour;
    bool ok;
    const char* picture;
  } cases[] = {
      {2, 2, FloodMode::kBorder, 1, true,  // the whole winding inside
       "........\n.111111.\n.121221.\n.121211.\n.121221.\n.121121.\n.122221.\n.111111.\n"},
      {5, 2, FloodMode::kBorder, 1, true,  // the same area from its other end
       "........\n.111111.\n.121221.\n.121211.\n.121221.\n.121121.\n.122221.\n.111111.\n"},
      {0, 0, FloodMode::kBorder, 1, true,  // the ring outside, not a pixel inside
       "22222222\n21111112\n21.1..12\n21.1.112\n21.1..12\n21.11.12\n21....12\n21111112\n"},
      {1, 1, FloodMode::kBorder, 1, false, nullptr},  // a border pixel
      {8, 0, FloodMode::kBorder, 1, false, nullptr},  // outside the surface
      {-1, 3, FloodMode::kBorder, 1, false, nullptr},
      {3, 4, FloodMode::kSurface, 1, true,  // the walls themselves, inner wall included
       "........\n.222222.\n.2.2..2.\n.2.2.22.\n.2.2..2.\n.2.22.2.\n.2....2.\n.222222.\n"},
      {4, 4, FloodMode::kSurface, 1, false, nullptr},  // seed is not of that value
  };
  for (const auto& c : cases) {
    // Each case needs a fresh copy, because a successful fill changes the picture.
    IndexedSurface s = start;
    EXPECT_EQ(FloodFill(s, c.x, c.y, c.colour, uint8_t{2}, c.mode), c.ok) << c.x << "," << c.y;
    // A refused fill must leave the surface as it was, hence the comparison with the untouched
    // start.
    EXPECT_EQ(Picture(s), c.ok ? std::string(c.picture) : Picture(start)) << c.x << "," << c.y;
  }
}

TEST(RasterFloodFill, StopsAtDiagonalsAndAtTheClip) {
  IndexedSurface s = FromPicture(
      "...1....\n"
      "..1.....\n"
      ".1......\n"
      "1.......\n");
  // The fill spreads only sideways, up and down. If it also moved diagonally, it would slip from
  // 2,0 to 3,1 between the border pixels 3,0 and 2,1.
  ASSERT_TRUE(FloodFill(s, 0, 0, uint8_t{1}, uint8_t{2}));
  EXPECT_EQ(Picture(s), "2221....\n221.....\n21......\n1.......\n");

  IndexedSurface c(6, 4);
  // The clip holds columns 1 to 3 and rows 1 to 2. Value 9 does not occur on this surface, so the
  // clip alone has to stop the fill.
  c.SetClip(Rect{1, 1, 4, 3});
  EXPECT_FALSE(FloodFill(c, 0, 0, uint8_t{9}, uint8_t{5}));  // seed outside the clip
  ASSERT_TRUE(FloodFill(c, 2, 2, uint8_t{9}, uint8_t{5}));
  EXPECT_EQ(Picture(c), "......\n.555..\n.555..\n......\n");

  // Filling with the value being replaced ends and changes nothing.
  IndexedSurface same(5, 5, 3);
  // A filled pixel still matches the value being replaced here, so a fill that relied on the
  // colour change to know where it had been would never finish.
  EXPECT_TRUE(FloodFill(same, 2, 2, uint8_t{3}, uint8_t{3}, FloodMode::kSurface));
  for (uint8_t v : same.pixels()) EXPECT_EQ(v, 3);
  // A whole surface without border.
  RgbSurface big(40, 30);
  // The seed is the last pixel, so the fill has to spread left and up to reach the rest.
  EXPECT_TRUE(FloodFill(big, 39, 29, 0xFFFFFFu, 0x00FF00u));
  for (uint32_t v : big.pixels()) EXPECT_EQ(v, 0x00FF00u);
}

// Pen 1100 on destination 1010 meets all four pairs of bits, so the low half of the result spells
// out the operation and equals the code less one: code 5 gives 4, code 8 gives 7. The high half,
// where both are 0, is F when the lowest bit is set. Codes out of range, 0 and 99, act like
// kR2CopyPen.
TEST(RasterDrawMode, BinaryRasterOperations) {
  const struct {
    uint8_t code;
    uint8_t want;
  } cases[] = {
      // pen 0x0C on destination 0x0A
      {kR2Black, 0x00},    {2, 0xF1},
      {3, 0x02},           {4, 0xF3},
      {5, 0x04},           {kR2Not, 0xF5},
      {kR2XorPen, 0x06},   {8, 0xF7},
      {kR2MaskPen, 0x08},  {kR2NotXorPen, 0xF9},
      {kR2Nop, 0x0A},      {12, 0xFB},
      {kR2CopyPen, 0x0C},  {14, 0xFD},
      {kR2MergePen, 0x0E}, {kR2White, 0xFF},
      {0, 0x0C},           {99, 0x0C},
  };
  for (const auto& c : cases) {
    IndexedSurface s(3, 1, 0x0A);
    // The line covers two of the three pixels, so the last one shows that the operation does not
    // reach past the line.
    DrawLine(s, 0, 0, 1, 0, uint8_t{0x0C}, LineEnds::kBoth, c.code);
    EXPECT_EQ(s.Get(0, 0), c.want) << "code " << int{c.code};
    EXPECT_EQ(s.Get(1, 0), c.want) << "code " << int{c.code};
    EXPECT_EQ(s.Get(2, 0), 0x0A) << "code " << int{c.code};
  }
  RgbSurface rgb(1, 1, 0x00102030u);
  DrawLine(rgb, 0, 0, 0, 0, 0u, LineEnds::kBoth, kR2Not);
  EXPECT_EQ(rgb.Get(0, 0), 0x00EFDFCFu);  // the top byte stays clear
}

// A pixel visited twice would be undone by xor, so a figure may not draw shared corners,
// coinciding sides or the meeting halves of an ellipse again. The small rectangles are the hard
// cases: in 2x2 every pixel is a corner, and in 1x3 and 3x1 opposite sides fall together.
TEST(RasterDrawMode, EveryFigureTouchesEachPixelOnceSoXorTwiceRestores) {
  IndexedSurface base(12, 10);
  // The values stay between 0 and 4, so xor with 8 sets a bit that is clear everywhere and changes
  // each pixel it touches.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) base.Set(x, y, static_cast<uint8_t>((x * 7 + y * 3) % 5));
  using Figure = void (*)(IndexedSurface&, uint8_t);
  // The lambdas capture nothing, so they convert to the plain function pointer and all figures fit
  // one table.
  const struct {
    const char* name;
    Figure draw;
  } figures[] = {
      {"line", [](IndexedSurface& s,
                  uint8_t m) { DrawLine(s, 1, 9, 11, 0, uint8_t{8}, LineEnds::kBoth, m); }},
      {"rect",
       [](IndexedSurface& s, uint8_t m) {
         DrawRectOutline(s, Rect{1, 1, 9, 8}, uint8_t{8}, m);
       }},
      {"2x2",
       [](IndexedSurface& s, uint8_t m) {
         DrawRectOutline(s, Rect{4, 4, 6, 6}, uint8_t{8}, m);
       }},
      {"1x3",
       [](IndexedSurface& s, uint8_t m) {
         DrawRectOutline(s, Rect{7, 2, 8, 5}, uint8_t{8}, m);
       }},
      {"3x1",
       [](IndexedSurface& s, uint8_t m) {
         DrawRectOutline(s, Rect{2, 9, 5, 10}, uint8_t{8}, m);
       }},
      {"ellipse", [](IndexedSurface& s, uint8_t m) { DrawEllipse(s, 0, 0, 11, 9, uint8_t{8}, m); }},
      {"thin", [](IndexedSurface& s, uint8_t m) { DrawEllipse(s, 2, 4, 10, 5, uint8_t{8}, m); }},
      {"filled", [](IndexedSurface& s, uint8_t m) { FillEllipse(s, 1, 1, 10, 8, uint8_t{8}, m); }},
      {"arc",
       [](IndexedSurface& s, uint8_t m) { DrawArc(s, 0, 0, 11, 9, 1.0, 5.0, uint8_t{8}, m); }},
  };
  for (const auto& f : figures) {
    IndexedSurface once(12, 10);
    f.draw(once, kR2XorPen);  // on zeros: every pixel drawn an odd number of times shows 8
    IndexedSurface painted(12, 10);
    f.draw(painted, kR2CopyPen);
    // Copying shows each pixel the figure reaches, however often it is drawn; xor loses those
    // drawn an even number of times. Equal pictures therefore mean that no pixel was drawn twice.
    EXPECT_EQ(Picture(once), Picture(painted)) << f.name;
    IndexedSurface s = base;
    f.draw(s, kR2XorPen);
    // Without this check a figure that drew nothing would pass the restore check below.
    EXPECT_NE(Picture(s), Picture(base)) << f.name;
    f.draw(s, kR2XorPen);
    EXPECT_EQ(Picture(s), Picture(base)) << f.name;
  }
}

}  // namespace
}  // namespace qv::host::raster
