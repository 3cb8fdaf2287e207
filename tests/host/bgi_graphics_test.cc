// The graphics library: modes, viewport and clipping, current point, figures, fills and saved
// images, as exact pixels in a small viewport of the screen.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "host/bgi/graphics.h"

namespace qv::host::bgi {
namespace {

// The pixels of the absolute rectangle (0,0)-(w-1,h-1): '.' is 0, digits and letters above.
std::string Picture(const Graphics& g, int w, int h) {
  // Reads the screen in absolute coordinates, so a viewport left set by the test neither shifts
  // nor crops the picture. Colour 12 becomes 'c' and colour 15 'f'. A newline ends each row, the
  // last one too, so an expected picture must end with one.
  std::string out;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int v = g.screen().Get(x, y);
      out += v == 0 ? '.' : static_cast<char>(v < 10 ? '0' + v : 'a' + v - 10);
    }
    out += '\n';
  }
  return out;
}

// Gives each caller its own fresh 640 x 480 screen in 16 colours. The check is an EXPECT because
// the ASSERT macros only work in functions that return void.
Graphics Vga() {
  Graphics g;
  EXPECT_EQ(g.Init(kVga, kVgaHigh), kOk);
  return g;
}

// The first two columns describe the machine, the next two the request. An adapter accepts the
// drivers below it but not above, and its highest mode limits it further: an EGA capped at kEgaLow
// refuses kEgaHigh. Unknown numbers give their own errors, distinct from kNotDetected.
TEST(BgiModes, InitChoosesSizeAndColoursOrRefuses) {
  const struct {
    int adapter, highest, driver, mode, result, width, height, colours;
  } cases[] = {
      {kVga, kVgaHigh, kVga, kVgaHigh, kOk, 640, 480, 16},
      {kVga, kVgaHigh, kVga, kVgaMed, kOk, 640, 350, 16},
      {kVga, kVgaHigh, kEga, kEgaLow, kOk, 640, 200, 16},
      {kVga, kVgaHigh, kCga, kCgaHigh, kOk, 640, 200, 2},
      {kVga, kVgaHigh, kDetect, 0, kOk, 640, 480, 16},
      {kEga, kEgaHigh, kEga, kEgaHigh, kOk, 640, 350, 16},
      {kEga, kEgaHigh, kVga, kVgaHigh, kNotDetected, 0, 0, 0},
      {kEga, kEgaLow, kEga, kEgaHigh, kNotDetected, 0, 0, 0},
      {kCga, kCgaHigh, kEga, kEgaLow, kNotDetected, 0, 0, 0},
      {kVga, kVgaHigh, kVga, 3, kInvalidMode, 0, 0, 0},
      {kVga, kVgaHigh, 7, 0, kInvalidDriver, 0, 0, 0},
      {-2, 0, kDetect, 0, kNotDetected, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.adapter << "/" << c.highest << " -> " << c.driver << "/"
                                    << c.mode);
    Graphics g(c.adapter, c.highest);
    EXPECT_EQ(g.Init(c.driver, c.mode), c.result);
    EXPECT_EQ(g.Result(), c.result);
    EXPECT_EQ(g.active(), c.result == kOk);
    // A refused Init on a fresh object leaves the screen at 0 x 0, which is why the refused rows
    // list zeros.
    EXPECT_EQ(g.screen().width(), c.width);
    EXPECT_EQ(g.screen().height(), c.height);
    if (c.result == kOk) {
      // MaxColour is the highest colour number and not the count: 15 for 16 colours, 1 for the two
      // of kCgaHigh.
      EXPECT_EQ(g.MaxColour() + 1, c.colours);
      EXPECT_EQ(g.Colour(), c.colours - 1);  // drawing starts in the highest colour
    }
  }
}

TEST(BgiModes, RefusedInitChangesNothingAndCloseStopsDrawing) {
  Graphics g = Vga();
  g.PutPixel(3, 3, 5);
  // The refusal must come before any state is touched: the old mode stays active with its 480
  // rows, and the pixel drawn earlier is still there.
  EXPECT_EQ(g.Init(kVga, 9), kInvalidMode);
  EXPECT_TRUE(g.active());
  EXPECT_EQ(g.MaxY(), 479);
  EXPECT_EQ(g.GetPixel(3, 3), 5);
  g.Close();
  EXPECT_FALSE(g.active());
  g.PutPixel(1, 1, 3);  // in text mode: nothing, no crash
  g.Bar(0, 0, 5, 5);
  EXPECT_EQ(g.GetPixel(1, 1), 0);
  // Detect is called without Init, so it has to answer from the adapter given to the constructor
  // alone.
  Graphics detect(kEga, kEgaHigh);
  int driver = 0, mode = 0;
  detect.Detect(driver, mode);
  EXPECT_EQ(driver, kEga);
  EXPECT_EQ(mode, kEgaHigh);
}

TEST(BgiPixels, ViewportOffsetsAndClips) {
  Graphics g = Vga();
  // The corners are inclusive, so this viewport is 4 wide and 3 high. Coordinates are relative to
  // its corner: (3, 2) lands on absolute (5, 3).
  g.SetViewport(2, 1, 5, 3, true);
  g.PutPixel(0, 0, 1);    // the viewport's corner
  g.PutPixel(3, 2, 2);    // its far corner
  g.PutPixel(-1, 0, 3);   // left of it: clipped
  g.PutPixel(4, 2, 3);    // right of it: clipped
  // 17 is 16 + 1, so colour 1 appears, at absolute (3, 2).
  g.PutPixel(1, 1, 17);   // colour numbers keep their low 4 bits
  EXPECT_EQ(Picture(g, 7, 5),
            ".......\n"
            "..1....\n"
            "...1...\n"
            ".....2.\n"
            ".......\n");
  EXPECT_EQ(g.GetPixel(0, 0), 1);
  EXPECT_EQ(g.GetPixel(-2, -1), 0);   // absolute (0, 0)
  EXPECT_EQ(g.GetPixel(-100, 5), 0);  // off the screen reads 0
  g.SetViewport(2, 1, 5, 3, false);
  g.PutPixel(-1, 0, 4);  // clipping off: drawn outside the viewport
  EXPECT_EQ(g.screen().Get(1, 1), 4);
  g.SetViewport(5, 5, 2, 2, true);  // inside out: refused
  EXPECT_EQ(g.viewport().left, 2);
  // The last column is 639, so a right edge of 640 is one too far. The refused call leaves the
  // previous right edge of 5 in place.
  g.SetViewport(0, 0, 640, 10, true);  // off the screen: refused
  EXPECT_EQ(g.viewport().right, 5);
}

TEST(BgiPixels, ScrollUpMovesTheRectangleAndFillsWhatItUncovers) {
  Graphics g = Vga();
  // Each row is filled with its own number plus one, so the picture shows which row every pixel
  // came from.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) g.PutPixel(x, y, y + 1);
  g.ScrollUp(1, 0, 3, 3, 1, 9);  // columns 1 to 3 only
  EXPECT_EQ(Picture(g, 5, 4), "12221\n23332\n34443\n49994\n");
  // The scroll rectangle is relative to the viewport: column 0 here is absolute column 2, the only
  // one that changes.
  g.SetViewport(2, 0, 10, 10, true);
  g.ScrollUp(0, 0, 0, 3, 10, 0);  // more rows than it has: the column is cleared
  EXPECT_EQ(Picture(g, 5, 4), "12.21\n23.32\n34.43\n49.94\n");
}

TEST(BgiFigures, ExactPixels) {
  const struct {
    const char* name;
    // The drawing lambdas capture nothing, so they convert to plain function pointers.
    void (*draw)(Graphics&);
    const char* picture;
  } cases[] = {
      {"line, both ends", [](Graphics& g) { g.Line(0, 0, 5, 2); },
       "ff....\n"
       "..ff..\n"
       "....ff\n"},
      {"rectangle, corners in either order",
       [](Graphics& g) {
         g.SetColour(3);
         g.Rectangle(4, 2, 1, 0);
       },
       ".3333.\n"
       ".3..3.\n"
       ".3333.\n"},
      {"bar with a pattern, no outline",
       [](Graphics& g) {
         g.SetFillStyle(2, 4);  // lines: two rows set, two clear
         g.Bar(0, 0, 5, 3);
       },
       "444444\n"
       "444444\n"
       "......\n"},
      {"bar clipped by the viewport",
       [](Graphics& g) {
         g.SetViewport(1, 1, 3, 2, true);
         g.SetFillStyle(1, 2);
         // The ends lie far outside on every side, so what remains is exactly the viewport,
         // columns 1 to 3 of rows 1 and 2.
         g.Bar(-100, -100, 100000, 100000);
       },
       "......\n"
       ".222..\n"
       ".222..\n"},
      {"circle of radius 1",
       [](Graphics& g) {
         g.SetColour(1);
         g.Circle(2, 1, 1);
       },
       "..1...\n"
       ".1.1..\n"
       "..1...\n"},
      {"ellipse arc 90 to 180 is the upper left quarter",
       [](Graphics& g) {
         g.SetColour(5);
         // The arguments are centre, start and end angle, then the two radii. Angles run
         // anticlockwise from the right: 90 is the top at (3, 0), 180 the left end at (0, 2).
         g.Ellipse(3, 2, 90, 180, 3, 2);
       },
       "..55..\n"
       ".5....\n"
       "5.....\n"},
      {"end before start goes round through 0",
       [](Graphics& g) {
         g.SetColour(5);
         // Only the upper part of this half fits the picture. Its rightmost point is 3 + 3 = 6,
         // one column beyond the six shown, so the last row is empty, and the lower quarter falls
         // below row 2.
         g.Ellipse(3, 2, 270, 90, 3, 2);  // the right half
       },
       "...55.\n"
       ".....5\n"
       "......\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Graphics g = Vga();
    c.draw(g);
    EXPECT_EQ(Picture(g, 6, 3), c.picture);
  }
}

TEST(BgiFigures, CurrentPointMovesOnlyWithMovesAndRelativeLines) {
  Graphics g = Vga();
  g.MoveTo(10, 20);
  g.Line(0, 0, 5, 5);
  g.Rectangle(1, 1, 3, 3);
  g.Bar(1, 1, 3, 3);
  g.Circle(50, 50, 5);
  EXPECT_EQ(g.X(), 10);
  EXPECT_EQ(g.Y(), 20);
  g.MoveRel(-4, 2);
  EXPECT_EQ(g.X(), 6);
  EXPECT_EQ(g.Y(), 22);
  g.SetColour(2);
  // Draws from (6, 22) to (8, 22) and leaves the current point at the far end, where the LineTo
  // below starts.
  g.LineRel(2, 0);
  EXPECT_EQ(g.X(), 8);
  g.LineTo(8, 24);
  EXPECT_EQ(g.Y(), 24);
  for (int x = 6; x <= 8; ++x) EXPECT_EQ(g.GetPixel(x, 22), 2);
  EXPECT_EQ(g.GetPixel(8, 24), 2);
  g.SetViewport(100, 100, 200, 200, true);  // a new viewport moves to its corner
  EXPECT_EQ(g.X(), 0);
  EXPECT_EQ(g.Y(), 0);
}

TEST(BgiFigures, ArcReportsCentreAndEndPoints) {
  Graphics g = Vga();
  g.Ellipse(100, 50, 90, 180, 30, 10);
  const ArcCoords& a = g.LastArc();
  EXPECT_EQ(a.x, 100);
  EXPECT_EQ(a.y, 50);
  EXPECT_EQ(a.x_start, 100);
  EXPECT_EQ(a.y_start, 40);  // up is smaller y
  EXPECT_EQ(a.x_end, 70);
  EXPECT_EQ(a.y_end, 50);
  // The reported points are pixels of the arc.
  EXPECT_EQ(g.GetPixel(a.x_start, a.y_start), 15);
  EXPECT_EQ(g.GetPixel(a.x_end, a.y_end), 15);
}

TEST(BgiFigures, FarOffCoordinatesDrawNothingAndDoNotOverflow) {
  Graphics g = Vga();
  g.SetViewport(10, 10, 20, 20, true);
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // Taken exactly, this diagonal would cross the viewport, yet the count at the end expects no
  // pixel: a line with such ends is dropped whole.
  g.Line(kMax, kMax, kMin, kMin);
  g.Rectangle(kMin, kMin, kMax, kMax);
  g.Ellipse(kMax, 0, 0, 360, kMin, kMax);
  g.Ellipse(kMax, kMax, kMax, kMax, kMax, kMax);
  g.MoveTo(kMax, kMax);
  // Adding the offset to the current point would exceed the range of int, as would adding the
  // viewport's corner to kMax.
  g.LineRel(kMax, kMax);
  g.PutPixel(kMax, kMin, 3);
  std::vector<uint8_t> image(g.ImageSize(0, 0, 0, 0));
  ASSERT_TRUE(g.GetImage(0, 0, 0, 0, image));
  // The result is true although nothing is visible: clipping an image away entirely is not a
  // failure, unlike a buffer that is too short.
  EXPECT_TRUE(g.PutImage(kMax, kMax, image, PutOp::kCopy));
  // Counts over the whole screen, so a stray pixel outside the viewport would be found as well.
  int drawn = 0;
  for (uint8_t v : g.screen().pixels()) drawn += v != 0;
  EXPECT_EQ(drawn, 0);
}

TEST(BgiFill, FloodFillStopsAtTheBorderColourOnly) {
  Graphics g = Vga();
  g.SetColour(1);
  g.Rectangle(0, 0, 5, 4);
  g.PutPixel(2, 2, 3);  // another colour inside is filled over
  g.SetFillStyle(1, 2);
  g.FloodFill(2, 1, 1);
  EXPECT_EQ(Picture(g, 7, 5),
            "111111.\n"
            "122221.\n"
            "122221.\n"
            "122221.\n"
            "111111.\n");
  // If the fill spread from the border pixel, the outside would be painted, so (6, 0) is the pixel
  // to look at.
  g.FloodFill(0, 0, 1);  // a seed on the border fills nothing
  EXPECT_EQ(g.GetPixel(6, 0), 0);
}

TEST(BgiFill, PatternFillCannotLeakOrStopEarly) {
  Graphics g = Vga();
  g.SetColour(1);
  g.Rectangle(0, 0, 9, 3);
  // A pattern with clear bits paints colour 0, which is also what the fill started on.
  g.SetFillPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 1);
  // Set bits are painted in colour 1, the border colour, and clear bits in the colour of untouched
  // pixels. The screen alone therefore cannot tell the fill where it has been: trusting it would
  // stop the fill early or make it visit pixels again.
  g.FloodFill(4, 1, 1);
  EXPECT_EQ(Picture(g, 11, 4),
            "1111111111.\n"
            "11.1.1.1.1.\n"
            "1.1.1.1.11.\n"
            "1111111111.\n");
}

TEST(BgiFill, FloodFillIsClippedByTheViewport) {
  Graphics g = Vga();
  g.SetViewport(0, 0, 3, 1, true);
  g.SetFillStyle(1, 6);
  // No pixel has the border colour 15, so only the viewport's edges can stop this fill.
  g.FloodFill(1, 1, 15);
  g.SetViewport(0, 0, 639, 479, true);
  EXPECT_EQ(Picture(g, 5, 3),
            "6666.\n"
            "6666.\n"
            ".....\n");
  g.FloodFill(700, 1, 15);  // outside: nothing
  EXPECT_EQ(g.GetPixel(4, 0), 0);
}

TEST(BgiImage, SizeFollowsThePlanes) {
  Graphics g = Vga();
  // The size is a 4-byte header plus rows x planes x bytes per row, with 8 pixels to a byte,
  // rounded up. One pixel still takes a whole byte in each of the 4 planes.
  EXPECT_EQ(g.ImageSize(0, 0, 0, 0), 4u + 4u);
  EXPECT_EQ(g.ImageSize(8, 1, 0, 0), 4u + 2u * 4u * 2u);  // 9 x 2, corners in either order
  EXPECT_EQ(g.ImageSize(0, 0, 639, 479), 4u + 480u * 4u * 80u);
  Graphics cga;
  ASSERT_EQ(cga.Init(kCga, kCgaHigh), kOk);
  // The two-colour mode has a single plane, so the same 9 x 2 rectangle needs 4 bytes of pixels
  // instead of 16.
  EXPECT_EQ(cga.ImageSize(0, 0, 8, 1), 4u + 2u * 1u * 2u);
}

TEST(BgiImage, GetAndPutWithEachOperation) {
  const struct {
    // With image 3 and screen 5: 3 xor 5 = 6, 3 or 5 = 7, 3 and 5 = 1. kNot ignores the screen and
    // stores the image inverted in 4 bits, 15 - 3 = 12.
    PutOp op;
    int result;  // image pixel 3 onto screen pixel 5
  } cases[] = {
      {PutOp::kCopy, 3}, {PutOp::kXor, 6}, {PutOp::kOr, 7}, {PutOp::kAnd, 1}, {PutOp::kNot, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.op));
    Graphics g = Vga();
    // Ten pixels need two bytes per plane, which leaves six unused bits in the second. The check
    // at x = 10 shows that they are not drawn, even when kNot inverts the image.
    for (int x = 0; x < 10; ++x) g.PutPixel(x, 0, x == 9 ? 9 : 3);
    std::vector<uint8_t> image(g.ImageSize(0, 0, 9, 0));
    ASSERT_TRUE(g.GetImage(0, 0, 9, 0, image));
    EXPECT_EQ(image[0], 9);  // width - 1
    EXPECT_EQ(image[2], 0);  // height - 1
    for (int x = 0; x < 10; ++x) g.PutPixel(x, 5, 5);
    ASSERT_TRUE(g.PutImage(0, 5, image, c.op));
    EXPECT_EQ(g.GetPixel(0, 5), c.result);
    EXPECT_EQ(g.GetPixel(8, 5), c.result);
    EXPECT_EQ(g.GetPixel(10, 5), 0);  // nothing beyond the image
  }
}

TEST(BgiImage, PutIsClippedAndShortBuffersAreRefused) {
  Graphics g = Vga();
  g.SetFillStyle(1, 7);
  g.Bar(0, 0, 2, 1);
  std::vector<uint8_t> image(g.ImageSize(0, 0, 2, 1));
  // The filler value shows whether a refused GetImage wrote anything before it noticed the missing
  // byte.
  std::vector<uint8_t> short_buffer(image.size() - 1, 0xEE);
  EXPECT_FALSE(g.GetImage(0, 0, 2, 1, short_buffer));
  EXPECT_EQ(short_buffer[0], 0xEE);
  ASSERT_TRUE(g.GetImage(0, 0, 2, 1, image));
  EXPECT_FALSE(g.PutImage(0, 0, std::span<const uint8_t>(image).first(image.size() - 1),
                          PutOp::kCopy));
  g.SetViewport(0, 3, 3, 4, true);
  // Relative (2, 1) is absolute (2, 4). Of the 3 x 2 image only columns 2 and 3 of its top row
  // fit; column 4 and row 5 are cut off.
  ASSERT_TRUE(g.PutImage(2, 1, image, PutOp::kCopy));
  g.SetViewport(0, 0, 639, 479, true);
  EXPECT_EQ(Picture(g, 6, 6),
            "777...\n"
            "777...\n"
            "......\n"
            "......\n"
            "..77..\n"
            "......\n");
}

TEST(BgiPalette, RegistersChooseTheShownColours) {
  Graphics ega(kEga, kEgaHigh);
  ASSERT_EQ(ega.Init(kEga, kEgaHigh), kOk);
  EXPECT_EQ(ega.ShownColour(6), 0xAA5500u);   // brown
  EXPECT_EQ(ega.ShownColour(15), 0xFFFFFFu);
  ega.SetPalette(1, 4);  // colour 1 shows red
  EXPECT_EQ(ega.ShownColour(1), 0xAA0000u);
  ega.SetBkColour(1);
  // Colour 0 shows the standard blue of number 1, not the red that colour 1 was just given: the
  // background number is not looked up through the changed palette entry.
  EXPECT_EQ(ega.ShownColour(0), 0x0000AAu);
  EXPECT_EQ(ega.BkColour(), 1);

  Graphics vga = Vga();
  vga.SetPalette(1, 1);
  // The components run from 0 to 63 and are scaled to a full byte when shown, so 63 becomes 0xFF.
  // The palette entry set above connects colour 1 to this register.
  vga.SetRgbPalette(1, 0, 0, 63);
  EXPECT_EQ(vga.ShownColour(1), 0x0000FFu);
  vga.SetRgbPalette(300, 1, 1, 1);  // beyond the registers: ignored
}

}  // namespace
}  // namespace qv::host::bgi
