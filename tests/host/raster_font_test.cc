// PSF loading, the geometric box characters, the console font set and text drawing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/raster/box_glyphs.h"
#include "host/raster/cell_font.h"
#include "host/raster/font_set.h"
#include "host/raster/proportional_font.h"
#include "host/raster/system_fonts.h"
#include "host/raster/text.h"

namespace qv::host::raster {
namespace {

const std::string kDefault8x16 = std::string(kConsoleFontDir) + "/default8x16.psf.gz";

// --- building PSF files in memory ----------------------------------------------------------

void PutLe32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A PSF1 file of 8 x `height` glyphs; glyph n's rows are all n (so its bits tell which glyph
// was picked). `table` holds the 16-bit Unicode table entries when given.
std::vector<uint8_t> Psf1(int height, int count, const std::vector<uint16_t>& table = {}) {
  std::vector<uint8_t> b = {0x36, 0x04,
                            static_cast<uint8_t>((count == 512 ? 1 : 0) | (table.empty() ? 0 : 2)),
                            static_cast<uint8_t>(height)};
  for (int g = 0; g < count; ++g)
    for (int y = 0; y < height; ++y) b.push_back(static_cast<uint8_t>(g));
  for (uint16_t v : table) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  }
  return b;
}

// A PSF2 file of 10 x 3 glyphs (two bytes per row); glyph n's first byte of every row is n.
std::vector<uint8_t> Psf2(uint32_t count, const std::vector<uint8_t>& table) {
  std::vector<uint8_t> b;
  PutLe32(b, 0x864AB572);
  PutLe32(b, 0);
  PutLe32(b, 32);
  PutLe32(b, table.empty() ? 0 : 1);
  PutLe32(b, count);
  PutLe32(b, 6);   // bytes per glyph
  PutLe32(b, 3);   // height
  PutLe32(b, 10);  // width
  for (uint32_t g = 0; g < count; ++g)
    for (int y = 0; y < 3; ++y) {
      b.push_back(static_cast<uint8_t>(g));
      b.push_back(0xC0);  // columns 8 and 9
    }
  b.insert(b.end(), table.begin(), table.end());
  return b;
}

// Bits of a PSF row byte `v` (MSB leftmost) in CellFont order (bit 0 leftmost).
uint32_t Mirror8(uint8_t v) {
  uint32_t out = 0;
  for (int x = 0; x < 8; ++x)
    if (v & (0x80 >> x)) out |= 1u << x;
  return out;
}

TEST(RasterPsf, Psf1WithoutTableTakesGlyphNForCodeN) {
  const auto bytes = Psf1(4, 256);
  const FontLoadResult r = ParsePsf(bytes);
  ASSERT_TRUE(r.font) << r.error;
  EXPECT_EQ(r.font->width(), 8);
  EXPECT_EQ(r.font->height(), 4);
  EXPECT_EQ(r.font->GlyphCountPresent(), 256);
  EXPECT_EQ(r.font->Row(0x41, 3), Mirror8(0x41));
  EXPECT_TRUE(r.font->Pixel(0x80, 0, 0));  // 0x80: leftmost pixel only
  EXPECT_FALSE(r.font->Pixel(0x80, 1, 0));
  EXPECT_TRUE(r.font->Pixel(0x01, 7, 2));   // 0x01: rightmost pixel only
  EXPECT_FALSE(r.font->Pixel(0x01, 8, 2));  // outside the cell
}

TEST(RasterPsf, Psf1UnicodeTablePlacesGlyphsByCp437Code) {
  // 512 glyphs; glyph 1 is U+2500 (CP437 196), glyph 2 is 'A' and also listed as a sequence
  // for U+00C4 that must be ignored, glyph 3 is U+00C4 (CP437 142). All others unlisted.
  std::vector<uint16_t> table = {0xFFFF, 0x2500, 0xFFFF, 0x0041, 0xFFFE,
                                 0x00C4, 0x0308, 0xFFFF, 0x00C4, 0xFFFF};
  for (int g = 4; g < 512; ++g) table.push_back(0xFFFF);
  const auto bytes = Psf1(2, 512, table);
  const FontLoadResult r = ParsePsf(bytes);
  ASSERT_TRUE(r.font) << r.error;
  EXPECT_EQ(r.font->Row(196, 0), Mirror8(1));
  EXPECT_EQ(r.font->Row('A', 1), Mirror8(2));
  EXPECT_EQ(r.font->Row(142, 0), Mirror8(3));
  EXPECT_TRUE(r.font->HasGlyph(196));
  EXPECT_FALSE(r.font->HasGlyph('B'));
  EXPECT_EQ(r.font->Row('B', 0), 0u);
  EXPECT_EQ(r.font->GlyphCountPresent(), 6);  // and the blanks 0, 32 and 255
  EXPECT_TRUE(r.font->HasGlyph(32));
  EXPECT_EQ(r.font->Row(32, 0), 0u);
}

TEST(RasterPsf, Psf2WideGlyphsAndUtf8Table) {
  // Glyph 0: 'x'; glyph 1: U+2502 (CP437 179) written in UTF-8 and a sequence to skip;
  // glyph 2: U+03B2, which CP437 225 accepts in place of U+00DF.
  const std::vector<uint8_t> table = {'x', 0xFF, 0xE2, 0x94, 0x82, 0xFE,
                                      'q', 0xFF, 0xCE, 0xB2, 0xFF};
  const auto bytes = Psf2(3, table);
  const FontLoadResult r = ParsePsf(bytes);
  ASSERT_TRUE(r.font) << r.error;
  EXPECT_EQ(r.font->width(), 10);
  EXPECT_EQ(r.font->height(), 3);
  EXPECT_EQ(r.font->Row('x', 0), Mirror8(0) | (3u << 8));
  EXPECT_EQ(r.font->Row(179, 2), Mirror8(1) | (3u << 8));
  EXPECT_EQ(r.font->Row(225, 1), Mirror8(2) | (3u << 8));
  EXPECT_FALSE(r.font->HasGlyph('q'));
}

TEST(RasterPsf, MalformedFilesGiveErrors) {
  std::vector<uint8_t> truncated1 = Psf1(8, 256);
  truncated1.resize(truncated1.size() - 1);
  std::vector<uint8_t> zero_height = Psf1(8, 256);
  zero_height[3] = 0;
  std::vector<uint8_t> truncated2 = Psf2(4, {});
  truncated2.resize(40);
  std::vector<uint8_t> bad_char_size = Psf2(4, {});
  bad_char_size[20] = 7;
  std::vector<uint8_t> no_glyphs = Psf2(0, {});
  std::vector<uint8_t> too_wide = Psf2(1, {});
  too_wide[28] = 40;
  too_wide[20] = 15;  // consistent size for 40 x 3
  std::vector<uint8_t> huge_count = Psf2(1, {});
  huge_count[16] = 0xFF;
  huge_count[17] = 0xFF;
  huge_count[18] = 0xFF;
  huge_count[19] = 0x7F;
  std::vector<uint8_t> header_past_end = Psf2(1, {});
  header_past_end[8] = 0xFF;
  header_past_end[9] = 0xFF;
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"not a font", {'h', 'e', 'l', 'l', 'o', 0, 0, 0}},
      {"psf1 short", truncated1},
      {"psf1 height 0", zero_height},
      {"psf1 header only", {0x36, 0x04, 0, 16}},
      {"psf2 short", truncated2},
      {"psf2 char size", bad_char_size},
      {"psf2 no glyphs", no_glyphs},
      {"psf2 too wide", too_wide},
      {"psf2 huge count", huge_count},
      {"psf2 header size", header_past_end},
  };
  for (const auto& c : cases) {
    const FontLoadResult r = ParsePsf(c.bytes);
    EXPECT_FALSE(r.font) << c.name;
    EXPECT_FALSE(r.error.empty()) << c.name;
  }
}

TEST(RasterPsf, LoadsPlainAndCompressedFilesAndReportsMissingOnes) {
  const auto path = std::filesystem::temp_directory_path() / "raster_font_test_plain.psf";
  {
    const auto bytes = Psf1(6, 256);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  const FontLoadResult plain = LoadPsfFile(path.string());
  std::filesystem::remove(path);
  ASSERT_TRUE(plain.font) << plain.error;
  EXPECT_EQ(plain.font->height(), 6);
  EXPECT_EQ(plain.font->name(), "raster_font_test_plain.psf");

  // A compressed file cut short.
  const auto cut = std::filesystem::temp_directory_path() / "raster_font_test_cut.psf.gz";
  std::filesystem::copy_file(kDefault8x16, cut, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 2);
  const FontLoadResult broken = LoadPsfFile(cut.string());
  std::filesystem::remove(cut);
  EXPECT_FALSE(broken.font);
  EXPECT_FALSE(broken.error.empty());

  const FontLoadResult missing = LoadPsfFile("/nonexistent/dir/font.psf.gz");
  EXPECT_FALSE(missing.font);
  EXPECT_NE(missing.error.find("/nonexistent/dir/font.psf.gz"), std::string::npos);

  const FontLoadResult vga = LoadPsfFile(kDefault8x16);
  ASSERT_TRUE(vga.font) << vga.error << " (console-data provides this font)";
  EXPECT_EQ(vga.font->width(), 8);
  EXPECT_EQ(vga.font->height(), 16);
  EXPECT_EQ(vga.font->GlyphCountPresent(), 256);
}

TEST(RasterPsf, InstalledVgaFontHasTheKnownPixelsOfA) {
  const FontLoadResult r = LoadPsfFile(kDefault8x16);
  ASSERT_TRUE(r.font) << r.error;
  const struct {
    int x, y;
    bool on;
  } cases[] = {
      {3, 2, true},  {2, 2, false}, {4, 2, false},  // the apex
      {0, 5, true},  {1, 5, true},  {2, 5, false},  {5, 5, true},  {6, 5, true},   {0, 7, true},
      {6, 7, true},  {7, 7, false},  // the bar
      {0, 11, true}, {6, 11, true}, {3, 11, false}, {3, 0, false}, {3, 12, false}, {7, 15, false},
  };
  for (const auto& c : cases) EXPECT_EQ(r.font->Pixel('A', c.x, c.y), c.on) << c.x << "," << c.y;
}

// --- geometric glyphs ------------------------------------------------------------------------

TEST(RasterBoxGlyphs, AtEightBySixteenTheyAreTheVgaGlyphs) {
  const FontLoadResult vga = LoadPsfFile(kDefault8x16);
  ASSERT_TRUE(vga.font) << vga.error;
  CellFont drawn(8, 16);
  DrawGeometricGlyphs(drawn);
  for (int code = kFirstGeometricCode; code <= kLastGeometricCode; ++code) {
    const auto c = static_cast<uint8_t>(code);
    EXPECT_TRUE(drawn.HasGlyph(c));
    for (int y = 0; y < 16; ++y) {
      EXPECT_EQ(drawn.Row(c, y), vga.font->Row(c, y)) << "code " << code << " row " << y;
    }
  }
}

// The pixels of one edge of a glyph, as a string of '#' and '.'.
std::string Edge(const CellFont& f, uint8_t code, char side) {
  std::string out;
  const int n = (side == 'l' || side == 'r') ? f.height() : f.width();
  for (int i = 0; i < n; ++i) {
    bool on = false;
    switch (side) {
      case 'l': on = f.Pixel(code, 0, i); break;
      case 'r': on = f.Pixel(code, f.width() - 1, i); break;
      case 't': on = f.Pixel(code, i, 0); break;
      default: on = f.Pixel(code, i, f.height() - 1); break;
    }
    out += on ? '#' : '.';
  }
  return out;
}

TEST(RasterBoxGlyphs, LinesJoinAcrossCellEdgesAtEveryCellSize) {
  // Which arms each box character has: u, d, l, r each 0, 1 (single) or 2 (double).
  const char* arms[40] = {"1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200",
                          "0220", "2020", "2010", "1020", "0110", "1001", "1011", "0111",
                          "1101", "0011", "1111", "1102", "2201", "2002", "0202", "2022",
                          "0222", "2202", "0022", "2222", "1022", "2011", "0122", "0211",
                          "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101"};
  const struct {
    int w, h;
  } sizes[] = {{8, 8}, {8, 14}, {8, 16}, {8, 9}, {6, 12}, {16, 28}, {16, 32}};
  for (const auto& size : sizes) {
    CellFont f(size.w, size.h);
    DrawGeometricGlyphs(f);
    const std::string blank_v(static_cast<std::size_t>(size.h), '.');
    const std::string blank_h(static_cast<std::size_t>(size.w), '.');
    // A horizontal arm's edge must look like the plain horizontal line of its kind, and so on.
    const std::string h_edge[3] = {blank_v, Edge(f, 196, 'l'), Edge(f, 205, 'l')};
    const std::string v_edge[3] = {blank_h, Edge(f, 179, 't'), Edge(f, 186, 't')};
    EXPECT_NE(h_edge[1], blank_v);
    EXPECT_NE(h_edge[1], h_edge[2]);
    EXPECT_NE(v_edge[1], v_edge[2]);
    for (int i = 0; i < 40; ++i) {
      const auto code = static_cast<uint8_t>(179 + i);
      const std::string where =
          std::to_string(size.w) + "x" + std::to_string(size.h) + " code " + std::to_string(code);
      EXPECT_EQ(Edge(f, code, 't'), v_edge[arms[i][0] - '0']) << where;
      EXPECT_EQ(Edge(f, code, 'b'), v_edge[arms[i][1] - '0']) << where;
      EXPECT_EQ(Edge(f, code, 'l'), h_edge[arms[i][2] - '0']) << where;
      EXPECT_EQ(Edge(f, code, 'r'), h_edge[arms[i][3] - '0']) << where;
    }
    // The half blocks meet the lines' row, and the two halves share no pixel.
    for (int x = 0; x < size.w; ++x)
      for (int y = 0; y < size.h; ++y) {
        EXPECT_NE(f.Pixel(220, x, y), f.Pixel(223, x, y)) << size.w << "x" << size.h;
        EXPECT_NE(f.Pixel(221, x, y), f.Pixel(222, x, y));
        EXPECT_TRUE(f.Pixel(219, x, y));
      }
  }
}

// --- the console font set ------------------------------------------------------------------

CellFont SyntheticFont(int w, int h, uint8_t marked_code) {
  CellFont f(w, h);
  for (int code = 0; code < 256; ++code) f.SetHasGlyph(static_cast<uint8_t>(code), true);
  f.SetRow(marked_code, 0, 1u);
  return f;
}

TEST(RasterFontSet, NearestHeightPrefersTheSmallerOfATie) {
  ConsoleFontSet set;
  EXPECT_EQ(set.Nearest(16), nullptr);
  EXPECT_TRUE(set.Add(SyntheticFont(8, 14, 'a')));
  EXPECT_TRUE(set.Add(SyntheticFont(8, 8, 'b')));
  EXPECT_TRUE(set.Add(SyntheticFont(8, 16, 'c')));
  EXPECT_FALSE(set.Add(SyntheticFont(9, 16, 'd')));  // one font per height: the first stays
  EXPECT_EQ(set.Heights(), (std::vector<int>{8, 14, 16}));
  const struct {
    int asked, got;
  } cases[] = {
      {-5, 8},  {0, 8},   {8, 8},   {10, 8},  {11, 8},   {12, 14},
      {14, 14}, {15, 14}, {16, 16}, {17, 16}, {100, 16},
  };
  for (const auto& c : cases) {
    const CellFont* f = set.Nearest(c.asked);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->height(), c.got) << "asked " << c.asked;
  }
  EXPECT_EQ(set.Nearest(16)->width(), 8);
}

TEST(RasterFontSet, MissingGlyphsComeFromTheReferenceScaledToTheCell) {
  ConsoleFontSet set;
  CellFont reference(8, 16);
  for (int code = 0; code < 256; ++code) reference.SetHasGlyph(static_cast<uint8_t>(code), true);
  for (int y = 0; y < 16; ++y)
    reference.SetRow('X', y, 1u << (y / 2));  // a diagonal, 2 rows a step
  reference.SetRow('Y', 0, 0xFFu);
  ASSERT_TRUE(set.Add(reference));

  CellFont small(4, 8);  // has 'Y' of its own, lacks 'X'
  small.SetRow('Y', 3, 0x1u);
  small.SetHasGlyph('Y', true);
  small.SetRow(196, 0, 0xFu);  // a box glyph of the file is replaced by the drawn one
  small.SetHasGlyph(196, true);
  ASSERT_TRUE(set.Add(small));
  const CellFont* f = set.Nearest(8);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->width(), 4);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) {
      // cell pixel (x, y) shows reference pixel (2x, 2y), lit where 2x == 2y / 2
      EXPECT_EQ(f->Pixel('X', x, y), 2 * x == y) << x << "," << y;
    }
  EXPECT_TRUE(f->HasGlyph('X'));
  EXPECT_EQ(f->Row('Y', 0), 0u);
  EXPECT_EQ(f->Row('Y', 3), 1u);
  EXPECT_EQ(f->Row(196, 0), 0u);
  EXPECT_EQ(f->Row(196, BoxGeometryFor(4, 8).horizontal_y), 0xFu);
}

TEST(RasterFontSet, ScaleFontRepeatsRowsAndColumns) {
  CellFont f(4, 2);
  f.SetRow('q', 0, 0b1001);
  f.SetRow('q', 1, 0b0110);
  f.SetHasGlyph('q', true);
  f.set_name("tiny");
  const CellFont tall = ScaleFont(f, 4, 4);
  const CellFont wide = ScaleFont(f, 8, 2);
  const CellFont small = ScaleFont(f, 2, 1);
  EXPECT_EQ(tall.name(), "tiny");
  EXPECT_TRUE(tall.HasGlyph('q'));
  EXPECT_FALSE(tall.HasGlyph('r'));
  const uint32_t tall_rows[4] = {0b1001, 0b1001, 0b0110, 0b0110};
  for (int y = 0; y < 4; ++y) EXPECT_EQ(tall.Row('q', y), tall_rows[y]) << y;
  EXPECT_EQ(wide.Row('q', 0), 0b11000011u);
  EXPECT_EQ(wide.Row('q', 1), 0b00111100u);
  EXPECT_EQ(small.Row('q', 0), 0b01u);  // columns 0 and 2 of row 0
}

TEST(RasterFontSet, InstalledFontsCoverAllOfCp437AndTheirLinesJoin) {
  std::vector<std::string> errors;
  const ConsoleFontSet set = ConsoleFontSet::LoadInstalled(kConsoleFontDir, &errors);
  ASSERT_FALSE(set.IsEmpty()) << "no console fonts under " << kConsoleFontDir;
  const std::vector<int> heights = set.Heights();
  for (int h : {8, 9, 14, 16}) {
    EXPECT_NE(std::find(heights.begin(), heights.end(), h), heights.end()) << "height " << h;
  }
  for (int h : heights) {
    const CellFont* f = set.Nearest(h);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->height(), h);
    EXPECT_EQ(f->GlyphCountPresent(), 256) << f->name();
  }
  // 196 next to 196 and 197, 179 above 179 and 197: the edges that touch are the same pixels.
  for (int h : {8, 14, 16}) {
    const CellFont* f = set.Nearest(h);
    ASSERT_NE(f, nullptr);
    const int w = f->width();
    const int row = BoxGeometryFor(w, h).horizontal_y;
    const int col = BoxGeometryFor(w, h).vertical_x;
    EXPECT_TRUE(f->Pixel(196, 0, row) && f->Pixel(196, w - 1, row)) << h;
    EXPECT_TRUE(f->Pixel(179, col, 0) && f->Pixel(179, col, h - 1)) << h;
    for (int y = 0; y < h; ++y) {
      EXPECT_EQ(f->Pixel(196, w - 1, y), f->Pixel(196, 0, y)) << h << " row " << y;
      EXPECT_EQ(f->Pixel(196, w - 1, y), f->Pixel(197, 0, y)) << h << " row " << y;
      EXPECT_EQ(f->Pixel(197, w - 1, y), f->Pixel(196, 0, y)) << h << " row " << y;
    }
    for (int x = 0; x < w; ++x) {
      EXPECT_EQ(f->Pixel(179, x, h - 1), f->Pixel(179, x, 0)) << h << " column " << x;
      EXPECT_EQ(f->Pixel(179, x, h - 1), f->Pixel(197, x, 0)) << h << " column " << x;
      EXPECT_EQ(f->Pixel(197, x, h - 1), f->Pixel(179, x, 0)) << h << " column " << x;
    }
  }
  // 'A' in the 16-pixel font is the file's own glyph, not a scaled copy.
  EXPECT_TRUE(set.Nearest(16)->Pixel('A', 3, 2));
  EXPECT_FALSE(set.Nearest(16)->Pixel('A', 3, 1));

  std::vector<std::string> none_errors;
  EXPECT_TRUE(ConsoleFontSet::LoadInstalled("/nonexistent/fonts", &none_errors).IsEmpty());
  EXPECT_FALSE(none_errors.empty());
}

// --- text ----------------------------------------------------------------------------------

// A 3 x 2 font whose 'a' is "#.#" over ".#." and whose 'b' is solid.
CellFont TinyFont() {
  CellFont f(3, 2);
  f.SetRow('a', 0, 0b101);
  f.SetRow('a', 1, 0b010);
  f.SetRow('b', 0, 0b111);
  f.SetRow('b', 1, 0b111);
  return f;
}

std::string Picture(const IndexedSurface& s) {
  std::string out;
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) out += static_cast<char>('0' + s.Get(x, y));
    out += '\n';
  }
  return out;
}

TEST(RasterText, OpaqueAndTransparentBackgrounds) {
  const CellFont font = TinyFont();
  const struct {
    TextBackground mode;
    int x, y;
    const char* picture;
    int end_x;
  } cases[] = {
      {TextBackground::kOpaque, 1, 1, "5555555\n5212222\n5121222\n5555555\n", 7},
      {TextBackground::kTransparent, 1, 1, "5555555\n5252222\n5525222\n5555555\n", 7},
      {TextBackground::kOpaque, -2, 0, "2222555\n1222555\n5555555\n5555555\n", 4},
      {TextBackground::kOpaque, 5, 3, "5555555\n5555555\n5555555\n5555521\n", 11},
      {TextBackground::kOpaque, 0, -2, "5555555\n5555555\n5555555\n5555555\n", 6},
  };
  for (const auto& c : cases) {
    IndexedSurface s(7, 4, 5);
    const int end = DrawText(s, c.x, c.y, "ab", font, uint8_t{2}, uint8_t{1}, c.mode);
    EXPECT_EQ(Picture(s), c.picture) << c.x << "," << c.y;
    EXPECT_EQ(end, c.end_x);
  }
}

TEST(RasterText, HonoursTheClipAndDrawsAnyByte) {
  CellFont font = TinyFont();
  font.SetRow(0xFF, 0, 0b001);
  IndexedSurface s(6, 2, 0);
  s.SetClip(Rect{1, 0, 5, 2});
  DrawText(s, 0, 0, std::string_view("b\xff", 2), font, uint8_t{3}, uint8_t{1});
  EXPECT_EQ(Picture(s), "033310\n033110\n");
}

TEST(RasterText, RealFontOnAnRgbSurface) {
  const FontLoadResult r = LoadPsfFile(kDefault8x16);
  ASSERT_TRUE(r.font) << r.error;
  RgbSurface s(10, 16, 0x123456u);
  const int end = DrawText(s, 1, 0, "A", *r.font, 0xFFFFFFu, 0x000080u);
  EXPECT_EQ(end, 9);
  EXPECT_EQ(s.Get(0, 0), 0x123456u);  // left of the cell
  EXPECT_EQ(s.Get(9, 7), 0x123456u);  // right of the cell
  EXPECT_EQ(s.Get(4, 2), 0xFFFFFFu);  // the apex, one pixel in
  EXPECT_EQ(s.Get(3, 2), 0x000080u);
  EXPECT_EQ(s.Get(1, 7), 0xFFFFFFu);  // the bar
  EXPECT_EQ(s.Get(8, 7), 0x000080u);
  EXPECT_EQ(s.Get(1, 15), 0x000080u);
}

// --- ANSI fonts and the proportional system font --------------------------------------------

TEST(RasterAnsi, TheSameFileGivesEachCharacterUnderItsAnsiCode) {
  const FontLoadResult oem = LoadPsfFile(kDefault8x16);
  const FontLoadResult ansi = LoadPsfFile(kDefault8x16, AnsiToUnicode());
  ASSERT_TRUE(oem.font && ansi.font) << oem.error << ansi.error;
  const struct {
    uint8_t ansi_code, oem_code;
  } cases[] = {
      {'A', 'A'},   {0xC4, 0x8E}, {0xE9, 0x82}, {0xFC, 0x81}, {0xDF, 0xE1},
      {0xB5, 0xE6}, {0xB0, 0xF8}, {0xA3, 0x9C}, {0xF7, 0xF6}, {0xBD, 0xAB},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(ansi.font->HasGlyph(c.ansi_code)) << int{c.ansi_code};
    for (int y = 0; y < 16; ++y) {
      EXPECT_EQ(ansi.font->Row(c.ansi_code, y), oem.font->Row(c.oem_code, y))
          << "ANSI " << int{c.ansi_code} << " row " << y;
    }
  }
  // Code page 1252's holes and the control codes show nothing.
  for (uint8_t code : {uint8_t{0x81}, uint8_t{0x8D}, uint8_t{0x01}, uint8_t{0x1F}}) {
    EXPECT_TRUE(ansi.font->HasGlyph(code)) << int{code};
    for (int y = 0; y < 16; ++y) EXPECT_EQ(ansi.font->Row(code, y), 0u) << int{code};
  }
}

TEST(RasterProportional, GlyphsKeepTheirInkPlusOneColumn) {
  CellFont cell(8, 2);
  cell.SetRow('i', 0, 0b00011100);  // ink in columns 2 .. 4
  cell.SetRow('i', 1, 0b00000100);
  cell.SetRow('w', 0, 0b11111111);
  const ProportionalFont plain(cell, false);
  const ProportionalFont bold(cell, true);
  const struct {
    const ProportionalFont* font;
    uint8_t code;
    int advance;
    const char* rows;
  } cases[] = {
      {&plain, 'i', 4, "###.|#..."},   // 3 inked columns and a blank one
      {&bold, 'i', 5, "####.|##..."},  // every stroke one pixel wider
      {&plain, 'w', 9, "########.|........."},
      {&bold, 'w', 10, "#########.|.........."},
      {&plain, ' ', 4, "....|...."},  // blank: half a cell
      {&bold, 0, 4, "....|...."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.font->Advance(c.code), c.advance) << c.code << (c.font->bold() ? " bold" : "");
    std::string rows;
    for (int y = 0; y < 2; ++y) {
      if (y) rows += '|';
      for (int x = 0; x < c.font->Advance(c.code); ++x)
        rows += c.font->Pixel(c.code, x, y) ? '#' : '.';
    }
    EXPECT_EQ(rows, c.rows) << c.code << (c.font->bold() ? " bold" : "");
    EXPECT_FALSE(c.font->Pixel(c.code, c.advance, 0));
    EXPECT_FALSE(c.font->Pixel(c.code, -1, 0));
  }
  EXPECT_EQ(plain.TextWidth("iw i"), 4 + 9 + 4 + 4);
  EXPECT_EQ(bold.MaxWidth(), 10);

  IndexedSurface s(12, 2, 5);
  EXPECT_EQ(DrawText(s, 1, 0, "ii", plain, uint8_t{1}, uint8_t{0}), 9);
  EXPECT_EQ(Picture(s), "511101110555\n510001000555\n");
  IndexedSurface t(12, 2, 5);
  EXPECT_EQ(DrawText(t, -2, 1, "ii", plain, uint8_t{1}, uint8_t{0}, TextBackground::kTransparent),
            6);
  EXPECT_EQ(Picture(t), "555555555555\n151115555555\n");  // first row only, cut at x 0
}

TEST(RasterSystemFonts, LoadFromTheConsoleFonts) {
  std::vector<std::string> errors;
  const std::optional<SystemFonts> fonts = LoadSystemFonts(kConsoleFontDir, &errors);
  ASSERT_TRUE(fonts) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(fonts->fixed.width(), 8);
  EXPECT_EQ(fonts->fixed.height(), 16);
  EXPECT_EQ(fonts->proportional.height(), 16);
  for (int code = 0x20; code < 0x7F; ++code) {
    EXPECT_TRUE(fonts->fixed.HasGlyph(static_cast<uint8_t>(code))) << code;
  }
  for (int code = 0xA0; code < 0x100; ++code) {
    EXPECT_TRUE(fonts->fixed.HasGlyph(static_cast<uint8_t>(code))) << code;
  }
  // The ANSI font has letters where the OEM font has lines: 0xC4 is A-umlaut, not a box edge.
  uint32_t top_ink = 0;  // the horizontal line 196 of CP437 has none above its middle
  for (int y = 0; y < 5; ++y) top_ink |= fonts->fixed.Row(0xC4, y);
  EXPECT_NE(top_ink, 0u);
  const ProportionalFont& p = fonts->proportional;
  EXPECT_LT(p.Advance('i'), p.Advance('W'));
  EXPECT_LT(p.Advance('.'), p.Advance('m'));
  EXPECT_GT(p.AverageWidth(), 4);
  EXPECT_LE(p.MaxWidth(), 10);
  // Text starts at its first inked column: the 'H' of a caption touches its start x.
  RgbSurface s(40, 16, 0u);
  DrawText(s, 3, 0, "Hi", p, 0xFFFFFFu, 0u);
  bool touches = false;
  for (int y = 0; y < 16; ++y) touches = touches || s.Get(3, y) != 0;
  EXPECT_TRUE(touches);

  EXPECT_FALSE(LoadSystemFonts("/nonexistent/fonts"));
}

}  // namespace
}  // namespace qv::host::raster
