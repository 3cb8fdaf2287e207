// The drawing statements on tiny pictures: the pixels each one sets, its corners, clipping at
// the edges, line doubling, what the graphics position becomes, and GET and PUT.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "number_args.h"
#include "winrt/graphics.h"

namespace qv::winrt {
namespace {

namespace raster = host::raster;
constexpr double N = kNotGiven;

std::vector<engine::Arg> Args(std::initializer_list<double> values) {
  return NumberArgs(values);
}

// A picture of width x height in SCREEN 12 with a palette of its own, so that indices are
// the colour numbers.
Graphics Picture(int width, int height, int doubling = 0) {
  Graphics g;
  g.screen_mode = 12;
  g.line_doubling = doubling;
  g.SetProgramPalette(BuildProgramPalette(15, 12));
  g.NewPicture(width, height, true, 0);
  g.foreground = 7;
  return g;
}

std::string Pixels(const Graphics& g) {
  std::string out;
  const raster::IndexedSurface& s = g.window_pixels();
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      const int v = s.Get(x, y);
      out += v == 0 ? '.' : v < 10 ? static_cast<char>('0' + v) : static_cast<char>('a' + v - 10);
    }
    out += '\n';
  }
  return out;
}

TEST(GraphicsFigures, PixelsOfEachStatement) {
  const struct {
    const char* what;
    std::vector<std::vector<double>> lines;  // LINE operands each
    std::string picture;
  } cases[] = {
      {"a line leaves out its last pixel", {{0, 0, 0, 0, 5, 1, 4, 0, N}},
       "444...\n...44.\n......\n......\n"},
      {"B: one pixel beyond the second point", {{0, 1, 0, 0, 3, 2, N, 1, N}},
       ".7777.\n.7..7.\n.7..7.\n.7777.\n"},
      {"BF: the second point included", {{0, 1, 0, 0, 3, 2, 9, 2, N}},
       ".999..\n.999..\n.999..\n......\n"},
      {"BF with its corners the other way: the window system's rectangle", {{0, 3, 2, 0, 1, 0, 9, 2, N}},
       "......\n..9...\n......\n......\n"},
      {"clipped at the edges", {{0, -3, -3, 0, 8, 8, 5, 1, N}},
       "......\n......\n......\n......\n"},
      {"STEP from the first point, then on from the position",
       {{0, 1, 1, 1, 2, 0, 3, 0, N}, {0, N, N, 1, 0, 2, 6, 0, N}},
       "......\n.336..\n...6..\n......\n"},
  };
  for (const auto& c : cases) {
    Graphics g = Picture(6, 4);
    for (const auto& l : c.lines) {
      // step1 x1 y1 step2 x2 y2 colour box style
      std::vector<engine::Arg> a;
      for (double v : l) a.push_back(Args({v})[0]);
      ASSERT_EQ(g.Line(a), 0) << c.what;
    }
    EXPECT_EQ(Pixels(g), c.picture) << c.what;
  }
}

TEST(GraphicsFigures, BoxEndsAtTheCornerBeyondAndThePositionFollows) {
  Graphics g = Picture(16, 16);
  ASSERT_EQ(g.Line(Args({0, 0, 0, 0, 10, 10, N, 1, N})), 0);
  EXPECT_EQ(g.window_pixels().Get(11, 5), 7);
  EXPECT_EQ(g.window_pixels().Get(5, 11), 7);
  EXPECT_EQ(g.position().x, 11);
  EXPECT_EQ(g.position().y, 11);
  // LINE -(x, y) starts at the graphics position.
  ASSERT_EQ(g.Line(Args({0, N, N, 0, 15, 11, 3, 0, N})), 0);
  EXPECT_EQ(g.window_pixels().Get(12, 11), 3);
  EXPECT_EQ(g.window_pixels().Get(15, 11), 0);
}

TEST(GraphicsFigures, LineDoublingDrawsEveryRowTwiceAndReportsHalf) {
  Graphics g = Picture(8, 8, 1);
  ASSERT_EQ(g.Pset(Args({0, 2, 1, 5}), false), 0);
  EXPECT_EQ(g.window_pixels().Get(2, 2), 5);
  EXPECT_EQ(g.window_pixels().Get(2, 3), 5);
  EXPECT_EQ(g.window_pixels().Get(2, 1), 0);
  EXPECT_EQ(g.Point(Args({1})), 1);
  EXPECT_EQ(g.Point(Args({2, 1})), 5);
  ASSERT_EQ(g.Line(Args({0, 0, 2, 0, 4, 2, 6, 2, N})), 0);  // rows 4 and 5 of the window
  EXPECT_EQ(Pixels(g).substr(4 * 9, 3 * 9), "66666...\n66666...\n........\n");
}

TEST(GraphicsFigures, CircleWithNegativeAnglesDrawsRadiusLines) {
  Graphics g = Picture(21, 21);
  // A quarter from 0 to pi/2 with both radius lines: along the row and the column of the
  // centre, out to the arc.
  ASSERT_EQ(g.Circle(Args({0, 10, 10, 8, 2, -0.0001, -1.5708, 1})), 0);
  for (int x = 11; x <= 17; ++x) EXPECT_EQ(g.window_pixels().Get(x, 10), 2) << x;
  for (int y = 3; y <= 9; ++y) EXPECT_EQ(g.window_pixels().Get(10, y), 2) << y;
  EXPECT_EQ(g.window_pixels().Get(3, 10), 0);  // the left of the circle is not drawn
  EXPECT_EQ(g.position().x, 10);
  Graphics plain = Picture(21, 21);
  ASSERT_EQ(plain.Circle(Args({0, 10, 10, 8, 2, 0.0001, 1.5708, 1})), 0);
  EXPECT_EQ(plain.window_pixels().Get(12, 10), 0);  // no radius line
  EXPECT_EQ(plain.window_pixels().Get(10, 2), 2);   // the arc's top
}

TEST(GraphicsFigures, PaintStopsAtItsBorderAndLeaksThroughAGap) {
  Graphics g = Picture(10, 6);
  ASSERT_EQ(g.Line(Args({0, 1, 1, 0, 6, 3, 4, 1, N})), 0);  // a box 1..7 x 1..4
  ASSERT_EQ(g.Paint(Args({0, 3, 2, 1, 4, N})), 0);
  EXPECT_EQ(Pixels(g),
            "..........\n.4444444..\n.4111114..\n.4111114..\n.4444444..\n..........\n");
  ASSERT_EQ(g.Pset(Args({0, 7, 2, 0}), false), 0);  // a gap in the right side
  ASSERT_EQ(g.Paint(Args({0, 3, 2, 5, 4, N})), 0);
  EXPECT_EQ(g.window_pixels().Get(9, 5), 5);
  EXPECT_EQ(g.window_pixels().Get(1, 1), 4);
  // A seed on the border paints nothing.
  ASSERT_EQ(g.Paint(Args({0, 1, 1, 6, 4, N})), 0);
  EXPECT_EQ(g.window_pixels().Get(1, 1), 4);
}

TEST(GraphicsFigures, TextModeRefusesEveryFigure) {
  Graphics g;
  std::vector<uint8_t> bytes(64);
  EXPECT_EQ(g.Line(Args({0, 0, 0, 0, 1, 1, N, 0, N})), kErrTextMode);
  EXPECT_EQ(g.Circle(Args({0, 1, 1, 1, N, N, N, N})), kErrTextMode);
  EXPECT_EQ(g.Pset(Args({0, 1, 1, N}), true), kErrTextMode);
  EXPECT_EQ(g.Paint(Args({0, 1, 1, N, N, N})), kErrTextMode);
  EXPECT_EQ(g.Get(Args({0, 0, 0, 0, 1, 1, 0}), bytes, true), kErrTextMode);
  EXPECT_EQ(g.Put(Args({0, 0, 0, 0, 0}), bytes, true), kErrTextMode);
}

TEST(GraphicsImages, GetAndPutAgreeAndNeverPassTheArray) {
  Graphics g = Picture(8, 4);
  ASSERT_EQ(g.Line(Args({0, 0, 0, 0, 2, 1, 5, 2, N})), 0);
  ASSERT_EQ(g.Pset(Args({0, 1, 1, 10}), false), 0);
  // 3 x 2 pixels: rows of 4 bytes (even), 6 + 8 bytes.
  EXPECT_EQ(ImageBytes(3, 2), 14);
  std::vector<uint8_t> small(13), image(14, 0xEE);
  EXPECT_EQ(g.Get(Args({0, 0, 0, 0, 2, 1, 0}), small, true), kErrGetArray);
  EXPECT_EQ(g.Get(Args({0, 0, 0, 0, 2, 1, 0}), image, false), kErrGetArray);
  ASSERT_EQ(g.Get(Args({0, 0, 0, 0, 2, 1, 0}), image, true), 0);
  EXPECT_EQ(image, (std::vector<uint8_t>{0, 8, 0, 3, 0, 2, 5, 5, 5, 0, 5, 10, 5, 0}));

  const struct {
    int action;
    uint8_t under, at_edge, at_centre;
  } actions[] = {
      {0, 3, 5, 10},  // PSET
      {1, 3, 250, 245},  // PRESET: the inverted indices
      {2, 3, 1, 2},   // AND
      {3, 3, 7, 11},  // OR
      {4, 3, 6, 9},   // XOR
      {9, 3, 6, 9},   // any other action is XOR
  };
  for (const auto& a : actions) {
    Graphics d = Picture(8, 4);
    ASSERT_EQ(d.Line(Args({0, 4, 2, 0, 7, 3, static_cast<double>(a.under), 2, N})), 0);
    ASSERT_EQ(d.Put(Args({0, 4, 2, 0, static_cast<double>(a.action)}), image, true), 0);
    EXPECT_EQ(d.window_pixels().Get(4, 2), a.at_edge) << a.action;
    EXPECT_EQ(d.window_pixels().Get(5, 3), a.at_centre) << a.action;
    EXPECT_EQ(d.window_pixels().Get(7, 3), a.under) << a.action;  // beside the image
  }
  // An image that says it is bigger than its array is refused; one of width 0 draws nothing.
  std::vector<uint8_t> liar = image;
  liar[5] = 3;
  Graphics d = Picture(8, 4);
  EXPECT_EQ(d.Put(Args({0, 0, 0, 0, 0}), liar, true), kErrPutArray);
  EXPECT_EQ(d.Put(Args({0, 0, 0, 0, 0}), std::span<const uint8_t>(image).first(5), true),
            kErrPutArray);
  std::vector<uint8_t> empty = {0, 8, 0, 0, 0, 2};
  EXPECT_EQ(d.Put(Args({0, 0, 0, 0, 0}), empty, true), 0);
  EXPECT_EQ(Pixels(d), "........\n........\n........\n........\n");
  // An image wider than any surface: what can be seen of it is put.
  std::vector<uint8_t> wide(6 + 20000, 4);
  wide[2] = 20000 >> 8;
  wide[3] = 20000 & 0xFF;
  wide[4] = 0;
  wide[5] = 1;
  EXPECT_EQ(d.Put(Args({0, 0, 1, 0, 0}), wide, true), 0);
  EXPECT_EQ(d.window_pixels().Get(7, 1), 4);
  // PUT clips at the picture's edges.
  EXPECT_EQ(d.Put(Args({0, 6, 3, 0, 0}), image, true), 0);
  EXPECT_EQ(d.window_pixels().Get(7, 3), 5);
}

TEST(GraphicsPoint, ReadsNumbersBackWithAndWithoutAPalette) {
  Graphics g;
  g.screen_mode = 12;
  g.NewPicture(4, 4, false, 0);
  g.foreground = g.Colour(7);
  ASSERT_EQ(g.Pset(Args({0, 1, 1, 12}), false), 0);
  EXPECT_EQ(g.window_pixels().Get(1, 1), 13);  // the default palette's red
  EXPECT_EQ(g.Point(Args({1, 1})), 12);
  EXPECT_EQ(g.Point(Args({0, 0})), 0);
  EXPECT_EQ(g.Point(Args({4, 0})), -1);
  EXPECT_EQ(g.Point(Args({0})), 1);
}

TEST(GraphicsPalette, AnimationChangesWhatPixelsShowNotThePixels) {
  Graphics g = Picture(4, 4);
  ASSERT_EQ(g.Pset(Args({0, 1, 1, 3}), false), 0);
  g.TakePaletteChanged();
  g.AnimateEntry(3, raster::Rgb{1, 2, 3});
  EXPECT_TRUE(g.TakePaletteChanged());
  EXPECT_EQ(g.window_pixels().Get(1, 1), 3);
  EXPECT_EQ(g.palette().ToXrgb(3), raster::Xrgb(1, 2, 3));
  EXPECT_EQ(g.Point(Args({1, 1})), 3);
}

TEST(GraphicsPicture, RepaintFromTheBackingBitmapAndResize) {
  Graphics g = Picture(4, 3);
  ASSERT_EQ(g.Line(Args({0, 0, 0, 0, 3, 2, 2, 2, N})), 0);
  g.TakeDirty();
  g.RepaintFromBacking(raster::Rect{1, 1, 3, 2});
  EXPECT_EQ(g.TakeDirty(), (raster::Rect{1, 1, 3, 2}));
  g.ResizePicture(6, 2, 0);
  EXPECT_EQ(Pixels(g), "2222..\n2222..\n");
  ASSERT_NE(g.backing(), nullptr);
  EXPECT_EQ(*g.backing(), g.window_pixels());
}

}  // namespace
}  // namespace qv::winrt
