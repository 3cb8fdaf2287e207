// The graphics library's text: the Hershey file reader, the bitmap and stroked fonts'
// metrics, justification and direction as exact pixels, and one picture of the real fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "host/bgi/bitmap_font.h"
#include "host/bgi/graphics.h"
#include "host/bgi/stroked_font.h"
#include "host/raster/png_file.h"

namespace qv::host::bgi {
namespace {

std::string Picture(const Graphics& g, int w, int h) {
  std::string out;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) out += g.screen().Get(x, y) ? '#' : '.';
    out += '\n';
  }
  return out;
}

Graphics Vga() {
  Graphics g;
  EXPECT_EQ(g.Init(kVga, kVgaHigh), kOk);
  return g;
}

// The smallest rectangle around the drawn pixels: left, top, right, bottom (inclusive).
std::array<int, 4> Box(const Graphics& g) {
  std::array<int, 4> b{9999, 9999, -1, -1};
  for (int y = 0; y < g.screen().height(); ++y)
    for (int x = 0; x < g.screen().width(); ++x)
      if (g.screen().Get(x, y)) b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
  return b;
}

// Tests of the drawing read font 1 from a fixture: the records for space .. 'H', every glyph
// empty but 'H', a box 3 units wide and 4 high standing on the baseline, advance 4. The
// library reads each file once per path, so the tests of the installed fonts, which read
// them from their own folder, run beside these in one process.
class FixtureFont : public testing::Test {
 protected:
  void SetUp() override {
    static const std::string dir = [] {
      // One folder per process: the tests run as processes side by side, and one writing the
      // fixture while another reads it gave the reader half a font.
      std::string d = testing::TempDir() + "/bgi_text_fonts." + std::to_string(getpid());
      std::system(("mkdir -p " + d).c_str());
      std::ofstream f(d + "/rowmant.jhf");
      for (int c = 32; c < 'H'; ++c) f << "12345  1PT\n";
      f << "   72  6PTPNSNSRPRPN\n";  // left -2, right 2; (-2,-4) (1,-4) (1,0) (-2,0) (-2,-4)
      return d;
    }();
    setenv("QV_HERSHEY_DIR", dir.c_str(), 1);
  }
  void TearDown() override { unsetenv("QV_HERSHEY_DIR"); }
};

TEST(BgiStrokedFont, ParsesRecordsAcrossLinesAndRefusesBrokenOnes) {
  std::string error;
  // A record may go on over the next line; " R" lifts the pen.
  std::optional<StrokedFont> f = StrokedFont::Parse("    1  6MWRFR\n[ RNQVQ\n", &error);
  ASSERT_TRUE(f) << error;
  const StrokeGlyph& space = f->Glyph(' ');
  EXPECT_EQ(space.left, -5);
  EXPECT_EQ(space.right, 5);
  ASSERT_EQ(space.strokes.size(), 2u);
  EXPECT_EQ(space.strokes[0].size(), 2u);
  EXPECT_EQ(space.strokes[0][1].y, 9);
  EXPECT_EQ(space.strokes[1][0].x, -4);
  // Codes the file lacks draw as the first glyph.
  EXPECT_EQ(&f->Glyph(200), &f->Glyph(' '));
  EXPECT_EQ(&f->Glyph(7), &f->Glyph(' '));

  const struct {
    const char* text;
    const char* why;
  } broken[] = {
      {"", "no glyph"},
      {"    1", "cut short"},
      {"    1  x", "no count"},
      {"    1  0", "no count"},
      {"    1  3MWRF", "cut short"},
      {"    1  2MW\x01\x02", "cut short"},
  };
  for (const auto& b : broken) {
    SCOPED_TRACE(b.text);
    error.clear();
    EXPECT_FALSE(StrokedFont::Parse(b.text, &error));
    EXPECT_NE(error.find(b.why), std::string::npos) << error;
  }
  EXPECT_FALSE(StrokedFont::Load("/nonexistent/rowmant.jhf", &error));
  EXPECT_NE(error.find("/nonexistent/rowmant.jhf"), std::string::npos) << error;
}

TEST(BgiText, BitmapFontSizesAndUserSize) {
  Graphics g = Vga();
  const struct {
    int size, mx, dx, my, dy, width_of_m, height;
  } cases[] = {
      {1, 1, 1, 1, 1, 8, 8},   {2, 1, 1, 1, 1, 16, 16},  {10, 1, 1, 1, 1, 80, 80},
      {11, 1, 1, 1, 1, 80, 80}, {0, 8, 8, 16, 8, 8, 16}, {0, 8, 8, 14, 8, 8, 14},
      {0, 0, 0, 3, 1, 8, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " " << c.mx << "/" << c.dx);
    g.SetTextStyle(kDefaultFont, kHorizDir, c.size);
    if (c.size == 0) g.SetUserCharSize(c.mx, c.dx, c.my, c.dy);
    EXPECT_EQ(g.TextWidth("m"), c.width_of_m);
    EXPECT_EQ(g.TextWidth("mmm"), 3 * c.width_of_m);
    EXPECT_EQ(g.TextHeight("A"), c.height);
  }
}

TEST(BgiText, BitmapGlyphsAreScaledByNearestPixelAndTurnedForVerticalText) {
  const raster::CellFont& font = DefaultBitmapFont();
  ASSERT_TRUE(font.HasGlyph('A'));
  Graphics g = Vga();
  g.SetTextStyle(kDefaultFont, kHorizDir, 0);
  g.SetUserCharSize(1, 1, 2, 1);  // 8 wide, 16 high
  g.SetColour(5);
  g.OutTextXY(3, 2, "A");
  g.SetTextStyle(kDefaultFont, kVertDir, 1);
  g.OutTextXY(40, 30, "A");  // reads upwards: glyph column c on row 29 - c
  int mismatches = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const int on = font.Pixel('A', x, y) ? 5 : 0;
      mismatches += g.GetPixel(3 + x, 2 + 2 * y) != on;
      mismatches += g.GetPixel(3 + x, 3 + 2 * y) != on;
      mismatches += g.GetPixel(40 + y, 29 - x) != on;
    }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(FixtureFont, StrokedFixtureDrawnAtEachJustificationAndDirection) {
  Graphics g = Vga();
  g.SetTextStyle(kTriplexFont, kHorizDir, 4);
  ASSERT_EQ(g.TextResult(), kOk) << g.TextError();
  EXPECT_EQ(g.TextWidth("H"), 4);
  EXPECT_EQ(g.TextWidth("HH"), 8);
  EXPECT_EQ(g.TextHeight("H"), 4);
  g.OutTextXY(1, 1, "H");
  EXPECT_EQ(Picture(g, 7, 7),
            ".......\n"
            ".####..\n"
            ".#..#..\n"
            ".#..#..\n"
            ".#..#..\n"
            ".####..\n"
            ".......\n");

  const struct {
    int direction, horizontal, vertical, size;
    std::array<int, 4> box;
  } cases[] = {
      {kHorizDir, kLeftText, kTopText, 4, {20, 20, 23, 24}},
      {kHorizDir, kCenterText, kTopText, 4, {18, 20, 21, 24}},
      {kHorizDir, kRightText, kTopText, 4, {16, 20, 19, 24}},
      {kHorizDir, kLeftText, kCenterText, 4, {20, 18, 23, 22}},
      {kHorizDir, kLeftText, kBottomText, 4, {20, 16, 23, 20}},
      {kHorizDir, kLeftText, kTopText, 8, {20, 20, 26, 28}},
      {kVertDir, kLeftText, kTopText, 4, {20, 17, 24, 20}},
      {kVertDir, kRightText, kTopText, 4, {20, 21, 24, 24}},
      {kVertDir, kLeftText, kBottomText, 4, {16, 17, 20, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.direction << " " << c.horizontal << " " << c.vertical);
    g.ClearDevice();
    g.SetTextStyle(kTriplexFont, c.direction, c.size);
    g.SetTextJustify(c.horizontal, c.vertical);
    g.OutTextXY(20, 20, "H");
    EXPECT_EQ(Box(g), c.box);
  }
}

TEST_F(FixtureFont, OutTextMovesOnlyLeftJustifiedHorizontalText) {
  Graphics g = Vga();
  g.SetTextStyle(kTriplexFont, kHorizDir, 4);
  g.MoveTo(10, 10);
  g.OutText("HH");
  EXPECT_EQ(g.X(), 18);
  g.SetTextJustify(kCenterText, kTopText);
  g.OutText("H");
  EXPECT_EQ(g.X(), 18);
  g.SetTextJustify(kLeftText, kTopText);
  g.SetTextStyle(kTriplexFont, kVertDir, 4);
  g.OutText("H");
  EXPECT_EQ(g.X(), 18);
  EXPECT_EQ(g.Y(), 10);
  // Text is clipped to the viewport like every figure.
  g.ClearDevice();
  g.SetViewport(0, 0, 2, 2, true);
  g.SetTextStyle(kTriplexFont, kHorizDir, 4);
  g.OutTextXY(0, 0, "H");
  EXPECT_EQ(Box(g), (std::array<int, 4>{0, 0, 2, 2}));
}

TEST_F(FixtureFont, AMissingFontKeepsTheBitmapFontAndSaysWhy) {
  Graphics g = Vga();
  g.SetTextStyle(kSmallFont, kHorizDir, 2);  // the fixture folder has no rowmans.jhf
  EXPECT_EQ(g.TextResult(), kFontNotFound);
  EXPECT_NE(g.TextError().find("rowmans.jhf"), std::string::npos) << g.TextError();
  EXPECT_NE(g.TextError().find("hershey-fonts-data"), std::string::npos);
  EXPECT_EQ(g.text_settings().font, kDefaultFont);
  EXPECT_EQ(g.TextWidth("m"), 16);
  g.SetTextStyle(11, kHorizDir, 1);
  EXPECT_NE(g.TextResult(), kOk);
  EXPECT_EQ(g.text_settings().font, kDefaultFont);
  g.SetTextStyle(kTriplexFont, kHorizDir, 1);
  EXPECT_EQ(g.TextResult(), kOk);
}

// The installed Hershey fonts.
class InstalledFonts : public testing::Test {
 protected:
  void SetUp() override { unsetenv("QV_HERSHEY_DIR"); }
};

// Scaling to a wanted width of "m" and height of "A" hits them, as font selection relies on.
TEST_F(InstalledFonts, UserSizeHitsTheWantedCell) {
  for (int font : {kTriplexFont, kSmallFont, 3, 4, 5, 6, 7, 8, 9, 10}) {
    for (auto [w, h] : {std::pair{8, 8}, {8, 16}, {12, 20}, {30, 45}}) {
      SCOPED_TRACE(testing::Message() << "font " << font << " " << w << "x" << h);
      Graphics g = Vga();
      g.SetTextStyle(font, kHorizDir, 4);
      ASSERT_EQ(g.TextResult(), kOk) << g.TextError();
      g.SetUserCharSize(w, g.TextWidth("m"), h, g.TextHeight("A"));
      EXPECT_NEAR(g.TextWidth("m"), w, 1);
      EXPECT_NEAR(g.TextHeight("A"), h, 1);
    }
  }
  // The small font is small at its own size, triplex is not.
  Graphics g = Vga();
  g.SetTextStyle(kSmallFont, kHorizDir, 4);
  EXPECT_LT(g.TextHeight("A"), 12);
  g.SetTextStyle(kTriplexFont, kHorizDir, 4);
  EXPECT_GT(g.TextHeight("A"), 20);
}

// Every font at a few sizes and both directions; the picture beside the test was looked at.
TEST_F(InstalledFonts, PictureMatchesTheGoldenOne) {
  Graphics g(kVga, kVgaHigh);
  ASSERT_EQ(g.Init(kVga, kVgaMed), kOk);
  int y = 4;
  for (int font = 0; font <= kHighestFont; ++font) {
    g.SetColour(font == 0 ? 15 : font);
    g.SetTextStyle(font, kHorizDir, font == kSmallFont ? 6 : font == 0 ? 2 : 3);
    ASSERT_EQ(g.TextResult(), kOk) << g.TextError();
    g.OutTextXY(4, y, "Quorvel 1.52 Hg");
    y += g.TextHeight("A") + 4;
  }
  g.SetColour(14);
  g.SetTextStyle(kTriplexFont, kVertDir, 4);
  g.SetTextJustify(kCenterText, kCenterText);
  g.OutTextXY(600, 175, "Upwards");
  g.SetTextStyle(kSmallFont, kHorizDir, 0);
  g.SetUserCharSize(3, 1, 2, 1);
  g.SetTextJustify(kRightText, kBottomText);
  g.OutTextXY(560, 340, "small, user size 3:2");

  raster::RgbSurface got(g.screen().width(), g.screen().height());
  for (int yy = 0; yy < got.height(); ++yy)
    for (int xx = 0; xx < got.width(); ++xx) got.Set(xx, yy, g.ShownColour(g.screen().Get(xx, yy)));
  const std::string golden = std::string(QV_SOURCE_DIR) + "/tests/host/golden/bgi_stroked_text.png";
  const raster::PngReadResult want = raster::ReadPng(golden);
  if (!want.surface || !(*want.surface == got)) raster::WritePng("bgi_stroked_text.actual.png", got);
  ASSERT_TRUE(want.surface) << want.error;
  EXPECT_TRUE(*want.surface == got) << "see bgi_stroked_text.actual.png";
}

}  // namespace
}  // namespace qv::host::bgi
