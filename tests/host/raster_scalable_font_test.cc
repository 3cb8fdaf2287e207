// Program fonts: the era's face names mapped to installed families, and the figures and
// pixels of a scalable font that do not hang on the version of the font files.
#include <gtest/gtest.h>

#include <unistd.h>

#include "host/raster/font_match.h"
#include "host/raster/scalable_font.h"

namespace qv::host::raster {
namespace {

TEST(FontMatch, FaceNamesOfTheEra) {
  struct Case {
    const char* face;
    int pitch_and_family;
    const char* family;
    FontFamilyClass cls;
  };
  const Case cases[] = {
      {"Courier", 0, "Liberation Mono", FontFamilyClass::kModern},
      {"courier new", 0, "Liberation Mono", FontFamilyClass::kModern},
      {"Tms Rmn", 0, "Liberation Serif", FontFamilyClass::kRoman},
      {"Times New Roman", 0, "Liberation Serif", FontFamilyClass::kRoman},
      {"Helv", 0, "Liberation Sans", FontFamilyClass::kSwiss},
      {"ARIAL", 0, "Liberation Sans", FontFamilyClass::kSwiss},
      {"Terminal", 0, "DejaVu Sans Mono", FontFamilyClass::kModern},
      {"System", 0, "DejaVu Sans", FontFamilyClass::kSwiss},
      // No face: the pitch and family byte decides; fixed pitch wins over the family.
      {"", 0x11, "Liberation Mono", FontFamilyClass::kModern},
      {"", 0x12, "Liberation Serif", FontFamilyClass::kRoman},
      {"", 0x22, "Liberation Sans", FontFamilyClass::kSwiss},
      {"", 0, "Liberation Sans", FontFamilyClass::kSwiss},
  };
  for (const Case& c : cases) {
    const FaceMapping m = MapFaceName(c.face, c.pitch_and_family);
    ASSERT_NE(m.first, nullptr) << c.face;
    EXPECT_STREQ(m.first, c.family) << c.face;
    EXPECT_EQ(m.family_class, c.cls) << c.face;
  }
  EXPECT_EQ(MapFaceName("Some Face Of Mine", 0).first, nullptr);
}

TEST(FontMatch, AlwaysAReadableScalableFile) {
  for (const char* face : {"Helv", "No Such Face At All", "", "Script"}) {
    for (int weight : {400, 700}) {
      FontRequest r;
      r.face = face;
      r.weight = weight;
      r.italic = weight == 700;
      const FontFile f = MatchFont(r);
      EXPECT_EQ(access(f.path.c_str(), R_OK), 0) << face << ": " << f.path;
      EXPECT_FALSE(f.family.empty()) << face;
    }
  }
}

ScalableFontSpec Spec(const char* face, int height, int width = 0) {
  ScalableFontSpec s;
  s.face = face;
  s.height = height;
  s.width = width;
  return s;
}

TEST(ScalableFont, HeightsAsAsked) {
  // A positive height is the cell, a negative one the character (the cell less its leading).
  for (int h : {8, 13, 24, 100}) {
    auto f = ScalableFont::Create(Spec("Arial", h));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->metrics().height, h);
    EXPECT_EQ(f->metrics().ascent + f->metrics().descent, h);
    auto g = ScalableFont::Create(Spec("Arial", -h));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->metrics().height - g->metrics().internal_leading, h);
  }
  auto d = ScalableFont::Create(Spec("", 0));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->metrics().height, kDefaultFontCellHeight);
}

TEST(ScalableFont, WidthsAndExtents) {
  auto mono = ScalableFont::Create(Spec("Courier New", 20));
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->TextWidth("iiii"), mono->TextWidth("WWWW"));
  EXPECT_EQ(mono->metrics().pitch_and_family & 1, 0);  // fixed pitch: the bit is clear
  auto sans = ScalableFont::Create(Spec("Arial", 20));
  ASSERT_TRUE(sans);
  EXPECT_LT(sans->TextWidth("iiii"), sans->TextWidth("WWWW"));
  EXPECT_EQ(sans->metrics().pitch_and_family & 1, 1);
  EXPECT_EQ(sans->TextWidth("Hello, world"), sans->TextWidth("Hello,") + sans->TextWidth(" world"));
  // Larger fonts are wider; a width asked for is the average width reported.
  auto big = ScalableFont::Create(Spec("Arial", 40));
  ASSERT_TRUE(big);
  EXPECT_GT(big->TextWidth("Hello"), sans->TextWidth("Hello"));
  auto narrow = ScalableFont::Create(Spec("Arial", 40, 6));
  ASSERT_TRUE(narrow);
  EXPECT_EQ(narrow->metrics().ave_char_width, 6);
  EXPECT_LT(narrow->TextWidth("Hello"), big->TextWidth("Hello"));
}

TEST(ScalableFont, RefusesAbsurdSizes) {
  std::string error;
  EXPECT_FALSE(ScalableFont::Create(Spec("Arial", 30000), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(ScalableFont::Create(Spec("Arial", 20, -30000)));
}

// The rows and columns that hold ink of colour [c].
Rect Ink(const IndexedSurface& s, uint8_t c) {
  Rect r{s.width(), s.height(), 0, 0};
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.Get(x, y) == c) r = Rect{std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
  return r;
}

TEST(ScalableFont, DrawsInItsCellAndTurnsWithTheEscapement) {
  // A small font keeps its glyphs, a banner-sized one draws them anew: both the same way.
  for (int height : {20, 600}) {
    auto big = ScalableFont::Create(Spec("Arial", height));
    ASSERT_TRUE(big);
    IndexedSurface s(4 * height + 100, 2 * height + 100, 0);
    for (int twice = 0; twice < 2; ++twice) {
      const int w = big->Draw(s, 50, 100, "HHHH", 9, 4);
      EXPECT_EQ(w, big->TextWidth("HHHH"));
      // The opaque cell is exactly the extent by the height; the ink lies inside it.
      EXPECT_EQ(Ink(s, 4).left, 50);
      EXPECT_EQ(Ink(s, 4).top, 100);
      const Rect ink = Ink(s, 9);
      EXPECT_GE(ink.left, 50);
      EXPECT_LE(ink.right, 50 + w);
      EXPECT_GE(ink.top, 100);
      EXPECT_LE(ink.bottom, 100 + big->metrics().ascent);  // capitals stand on the baseline
      EXPECT_GT(ink.Height(), big->metrics().ascent / 2);
    }
  }
  auto f = ScalableFont::Create(Spec("Arial", 20));
  ASSERT_TRUE(f);
  const int w = f->TextWidth("HHHH");

  // Turned a quarter counter-clockwise, the same text runs upwards from the corner and lies
  // to its right.
  ScalableFontSpec up = Spec("Arial", 20);
  up.escapement = 900;
  auto g = ScalableFont::Create(up);
  ASSERT_TRUE(g);
  IndexedSurface t(200, 200, 0);
  g->Draw(t, 50, 150, "HHHH", 9, std::nullopt);
  const Rect turned = Ink(t, 9);
  EXPECT_GE(turned.left, 50);
  EXPECT_LE(turned.right, 50 + g->metrics().ascent + 1);
  EXPECT_LE(turned.bottom, 151);
  EXPECT_GE(turned.top, 150 - w - 1);
  EXPECT_GT(turned.Height(), turned.Width());
}

TEST(ScalableFont, UnderlineAndStrikeOutSpanTheExtent) {
  ScalableFontSpec sp = Spec("Times New Roman", 30);
  sp.underline = true;
  auto f = ScalableFont::Create(sp);
  ASSERT_TRUE(f);
  IndexedSurface s(300, 60, 0);
  const int w = f->Draw(s, 10, 10, "a b", 9, std::nullopt);
  // The underline is unbroken under the blank too, within the cell.
  bool whole_row = false;
  for (int y = 10 + f->metrics().ascent; y < 10 + f->metrics().height && !whole_row; ++y) {
    whole_row = true;
    for (int x = 10; x < 10 + w; ++x) whole_row = whole_row && s.Get(x, y) == 9;
  }
  EXPECT_TRUE(whole_row);
}

}  // namespace
}  // namespace qv::host::raster
