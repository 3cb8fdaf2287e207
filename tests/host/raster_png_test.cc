// PNG writing and reading, and one golden picture of the console's text and line characters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/raster/blit.h"
#include "host/raster/font_set.h"
#include "host/raster/png_file.h"
#include "host/raster/text.h"

namespace qv::host::raster {
namespace {

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("raster_png_test_" + name)).string();
}

TEST(RasterPng, RgbSurfaceRoundTripsExactly) {
  RgbSurface s(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      s.Set(x, y,
            Xrgb(static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60),
                 static_cast<uint8_t>(255 - x * y)));
  const std::string path = TempPath("rgb.png");
  ASSERT_EQ(WritePng(path, s), "");
  const PngReadResult back = ReadPng(path);
  std::filesystem::remove(path);
  ASSERT_TRUE(back.surface) << back.error;
  EXPECT_EQ(*back.surface, s);
}

TEST(RasterPng, IndexedSurfaceIsWrittenAsTheColoursItShows) {
  Palette pal = DefaultPalette();
  IndexedSurface s(3, 2, 0);
  s.Set(1, 0, 13);
  s.Set(2, 1, 19);
  s.Set(0, 1, 250);  // beyond the 20 entries: shows entry 0
  const std::string path = TempPath("indexed.png");
  ASSERT_EQ(WritePng(path, s, pal), "");
  const PngReadResult back = ReadPng(path);
  std::filesystem::remove(path);
  ASSERT_TRUE(back.surface) << back.error;
  ASSERT_EQ(back.surface->width(), 3);
  ASSERT_EQ(back.surface->height(), 2);
  EXPECT_EQ(back.surface->Get(1, 0), 0xFF0000u);
  EXPECT_EQ(back.surface->Get(2, 1), 0xFFFFFFu);
  EXPECT_EQ(back.surface->Get(0, 1), 0x000000u);
  EXPECT_EQ(back.surface->Get(0, 0), 0x000000u);
}

TEST(RasterPng, FailuresAreReported) {
  const std::string not_png = TempPath("not.png");
  {
    std::ofstream out(not_png);
    out << "this is not a picture";
  }
  const std::string truncated = TempPath("truncated.png");
  {
    RgbSurface s(16, 16, 0x00FF00u);
    ASSERT_EQ(WritePng(truncated, s), "");
    std::filesystem::resize_file(truncated, 40);
  }
  for (const std::string& path : {not_png, truncated, std::string("/nonexistent/x.png")}) {
    const PngReadResult r = ReadPng(path);
    EXPECT_FALSE(r.surface) << path;
    EXPECT_FALSE(r.error.empty()) << path;
  }
  std::filesystem::remove(not_png);
  std::filesystem::remove(truncated);
  EXPECT_NE(WritePng("/nonexistent/dir/x.png", RgbSurface(2, 2)), "");
  EXPECT_NE(WritePng(TempPath("empty.png"), RgbSurface()), "");
  EXPECT_FALSE(std::filesystem::exists(TempPath("empty.png")));
}

// Two rows of a double-line box in the 14-pixel console font, a single-line row in the 8-pixel
// font drawn transparently, and a strip of the 20 static colours, on an 8-bit surface through the
// default palette. The picture beside this test was checked by eye; a mismatch leaves the new
// picture in the test's working directory.
TEST(RasterPng, ConsoleTextMatchesTheGoldenPicture) {
  const ConsoleFontSet fonts = ConsoleFontSet::LoadInstalled();
  ASSERT_FALSE(fonts.IsEmpty());
  const CellFont* f14 = fonts.Nearest(14);
  const CellFont* f8 = fonts.Nearest(8);
  ASSERT_TRUE(f14 && f14->height() == 14 && f14->width() == 8);
  ASSERT_TRUE(f8 && f8->height() == 8 && f8->width() == 8);

  IndexedSurface s(40, 40, 0);
  DrawText(s, 0, 0, "\xC9\xCD\xCB\xCD\xBB", *f14, uint8_t{19}, uint8_t{4});
  DrawText(s, 0, 14, "\xC8\xCD\xCA\xCD\xBC", *f14, uint8_t{15}, uint8_t{4});
  // Transparent text half over green, cut by the right edge one pixel into its last cell.
  FillRect(s, Rect{0, 28, 20, 36}, uint8_t{2});
  DrawText(s, -1, 28,
           "\xDA\xC4\xC2"
           "Ab",
           *f8, uint8_t{14}, uint8_t{0}, TextBackground::kTransparent);
  for (int i = 0; i < 20; ++i) FillRect(s, Rect{i * 2, 36, i * 2 + 2, 40}, static_cast<uint8_t>(i));

  const std::string golden =
      std::string(QV_SOURCE_DIR) + "/tests/host/golden/raster_console_text.png";
  const PngReadResult want = ReadPng(golden);
  const RgbSurface got = ToRgb(s, DefaultPalette());
  if (!want.surface || !(*want.surface == got)) {
    WritePng("raster_console_text.actual.png", got);
  }
  ASSERT_TRUE(want.surface) << want.error;
  EXPECT_TRUE(*want.surface == got) << "see raster_console_text.actual.png";
}

}  // namespace
}  // namespace qv::host::raster
