// The console fonts read on first use give exactly what reading them all at once gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/raster/font_set.h"
#include "host/raster/installed_fonts.h"
#include "temp_tree.h"

namespace qv::host::raster {
namespace {

void ExpectSameFont(const CellFont& a, const CellFont& b, int asked) {
  ASSERT_EQ(a.width(), b.width()) << "asked " << asked;
  ASSERT_EQ(a.height(), b.height()) << "asked " << asked;
  EXPECT_EQ(a.name(), b.name()) << "asked " << asked;
  for (int code = 0; code < CellFont::kGlyphCount; ++code) {
    const auto c = static_cast<uint8_t>(code);
    ASSERT_EQ(a.HasGlyph(c), b.HasGlyph(c)) << "asked " << asked << " code " << code;
    for (int y = 0; y < a.height(); ++y)
      ASSERT_EQ(a.Row(c, y), b.Row(c, y)) << "asked " << asked << " code " << code << " y " << y;
  }
}

// Every height asked, in an order that reaches the small and large fonts before 16, gives the
// eager set's font; fonts given out early stay valid and unchanged as later heights load.
void ExpectSameAsLoadInstalled(const std::string& dir) {
  const ConsoleFontSet eager = ConsoleFontSet::LoadInstalled(dir);
  InstalledConsoleFonts lazy(dir);
  std::vector<int> asked = {9, 40, 1, 70};
  for (int h = 0; h <= 66; ++h) asked.push_back(h);
  std::vector<std::pair<int, const CellFont*>> given;
  for (int h : asked) {
    const CellFont* want = eager.Nearest(h);
    const CellFont* got = lazy.Nearest(h);
    const int height = lazy.NearestHeight(h);
    if (want == nullptr) {
      EXPECT_EQ(got, nullptr) << "asked " << h;
      EXPECT_EQ(height, 0) << "asked " << h;
      continue;
    }
    ASSERT_NE(got, nullptr) << "asked " << h;
    EXPECT_EQ(height, want->height()) << "asked " << h;
    ExpectSameFont(*got, *want, h);
    given.emplace_back(h, got);
  }
  for (const auto& [h, font] : given) ExpectSameFont(*font, *eager.Nearest(h), h);
}

TEST(RasterInstalledFonts, TheInstalledFontsAsLoadInstalledGivesThem) {
  ASSERT_FALSE(ConsoleFontSet::LoadInstalled().IsEmpty()) << "no fonts in " << kConsoleFontDir;
  ExpectSameAsLoadInstalled(kConsoleFontDir);
  // With sound files the headers alone tell the heights the window's font menu offers.
  const ConsoleFontSet eager = ConsoleFontSet::LoadInstalled();
  InstalledConsoleFonts headers_only;
  for (int h = 0; h <= 66; ++h)
    EXPECT_EQ(headers_only.NearestHeight(h), eager.Nearest(h)->height()) << "asked " << h;
}

TEST(RasterInstalledFonts, MissingAndBrokenFilesAreSkippedAsLoadInstalledSkipsThem) {
  test_support::TempTree tree("qvfonts");
  // No fonts at all: nothing, as the eager set.
  InstalledConsoleFonts none(tree.Host("nothing"));
  EXPECT_EQ(none.NearestHeight(16), 0);
  EXPECT_EQ(none.Nearest(16), nullptr);

  // A sound 8 x 16 file, an 8 x 14 one, and an 8 x 8 one whose header is sound but whose
  // glyphs are cut short; one more that is not a font at all.
  auto psf1 = [](int height, int glyph_bytes) {
    std::string b = {0x36, 0x04, 0x00, static_cast<char>(height)};
    for (int i = 0; i < glyph_bytes; ++i) b.push_back(static_cast<char>(i * 7));
    return b;
  };
  tree.Touch("default8x16.psf", psf1(16, 256 * 16));
  tree.Touch("Uni2-VGA14.psf", psf1(14, 256 * 14));
  tree.Touch("Uni2-VGA8.psf", psf1(8, 100));
  tree.Touch("default8x9.psf", "not a font");
  ExpectSameAsLoadInstalled(tree.top());

  InstalledConsoleFonts fonts(tree.top());
  // The header alone cannot tell the short file; once read it is gone and 8 gets 14.
  EXPECT_EQ(fonts.NearestHeight(8), 8);
  ASSERT_NE(fonts.Nearest(8), nullptr);
  EXPECT_EQ(fonts.Nearest(8)->height(), 14);
  EXPECT_EQ(fonts.NearestHeight(8), 14);
}

}  // namespace
}  // namespace qv::host::raster
