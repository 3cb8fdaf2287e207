// Surfaces, clipping, fills, copies and scrolling, pixel by pixel on tiny surfaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/raster/blit.h"
#include "host/raster/surface.h"

namespace qv::host::raster {
namespace {

// One character per pixel: '.' for 0, then '1'..'9', 'a'.. for larger values.
std::string Picture(const IndexedSurface& s) {
  std::string out;
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      // The pixel is widened to int before the arithmetic. 10 becomes 'a' and 13 becomes 'd'; 35
      // is the last value that stays within the letters.
      const int v = s.Get(x, y);
      out += v == 0 ? '.' : v < 10 ? static_cast<char>('0' + v) : static_cast<char>('a' + v - 10);
    }
    // Each row ends in a newline, so the string pins down the surface's shape as well as its
    // pixels.
    out += '\n';
  }
  return out;
}

// Numbering from 1 leaves 0, shown as '.', to mean a pixel nobody wrote. Up to 255 pixels get
// different values; beyond that the cast to uint8_t wraps. In Numbered(4, 4) the pixel at (1, 1)
// is 1 + 1 + 4 = 6.
IndexedSurface Numbered(int w, int h) {  // pixel value = 1 + x + y * w (small sizes only)
  IndexedSurface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Set(x, y, static_cast<uint8_t>(1 + x + y * w));
  return s;
}

TEST(RasterSurface, AccessIsCheckedOnEverySide) {
  // The fill is 3, so a Get that answers 0 outside the surface cannot be mistaken for one that
  // read some pixel inside.
  IndexedSurface s(8, 8, 3);
  const struct {
    int x, y;
    bool inside;
  } cases[] = {
      {0, 0, true},   {7, 0, true},  {0, 7, true},  {7, 7, true},  {-1, 0, false},
      {0, -1, false}, {8, 0, false}, {0, 8, false}, {8, 8, false}, {-100000, 100000, false},
  };
  for (const auto& c : cases) {
    // Set reports whether it wrote. The Get after it must agree: 9 where the write was accepted, 0
    // where the position lies outside.
    EXPECT_EQ(s.Set(c.x, c.y, 9), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(s.Get(c.x, c.y), c.inside ? 9 : 0) << c.x << "," << c.y;
  }
  EXPECT_EQ(s.Get(3, 3), 3);  // untouched pixel keeps the fill
}

TEST(RasterSurface, BadSizesGiveEmptySurfaces) {
  const struct { int w, h; } cases[] = {{0, 5}, {5, 0}, {-3, 4}, {kMaxSurfaceSidePx + 1, 1}};
  for (const auto& c : cases) {
    // A size with a zero, negative or too large side is not an error to the caller: the surface
    // comes out empty, and every access below must cope with that.
    RgbSurface s(c.w, c.h);
    EXPECT_TRUE(s.IsEmpty()) << c.w << "x" << c.h;
    EXPECT_FALSE(s.Set(0, 0, 1));
    FillRect(s, Rect{0, 0, 10, 10}, 5u);  // must not write anywhere
    EXPECT_EQ(s.Get(0, 0), 0u);
  }
}

TEST(RasterSurface, ClipLimitsEveryWriteButNotReads) {
  IndexedSurface s(6, 4, 1);
  // Right and bottom are exclusive: this clip lets through columns 2 to 4 of rows 1 and 2, the
  // block of 7s in the picture.
  s.SetClip(Rect{2, 1, 5, 3});
  FillRect(s, s.Bounds(), 7);  // a plain number for an indexed pixel
  // (0, 0) is on the surface but outside the clip, so the write is refused, while Picture still
  // reads the 1 that stands there.
  EXPECT_FALSE(s.Set(0, 0, 9));
  EXPECT_EQ(Picture(s),
            "111111\n"
            "117771\n"
            "117771\n"
            "111111\n");
  // A new clip replaces the old one and is not intersected with it; otherwise the narrow clip set
  // above could never widen to the full bounds again.
  s.SetClip(Rect{-10, -10, 100, 100});  // limited to the surface
  EXPECT_EQ(s.clip(), s.Bounds());
}

TEST(RasterSurface, FillRectClipsAtEdgesAndCorners) {
  const struct {
    Rect r;
    const char* picture;
  } cases[] = {
      {{-2, -2, 1, 1}, "1...\n....\n....\n"}, {{3, 2, 9, 9}, "....\n....\n...1\n"},
      {{-5, 1, 50, 2}, "....\n1111\n....\n"}, {{2, 0, 2, 3}, "....\n....\n....\n"},  // empty
      {{3, 3, 1, 1}, "....\n....\n....\n"},                                          // inverted
  };
  for (const auto& c : cases) {
    // A fresh surface for each case, so that one fill cannot hide what the next one missed.
    IndexedSurface s(4, 3);
    FillRect(s, c.r, uint8_t{1});
    EXPECT_EQ(Picture(s), c.picture)
        << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
  }
}

// Whatever is cut from the left or top of the source must shift the destination by as much. With
// the corner at (-2, -1), destination (0, 0) takes source (2, 1), which is 6; with a source
// starting at (-1, -1), the 1 lands on (1, 1).
TEST(RasterBlit, CopyClipsSourceAndDestination) {
  const IndexedSurface src = Numbered(3, 3);  // 1..9
  const struct {
    Rect from;
    int x, y;
    const char* picture;
  } cases[] = {
      {{0, 0, 3, 3}, 0, 0, "123.\n456.\n789.\n....\n"},
      {{0, 0, 3, 3}, 2, 2, "....\n....\n..12\n..45\n"},
      {{0, 0, 3, 3}, -2, -1, "6...\n9...\n....\n....\n"},
      {{-1, -1, 2, 2}, 0, 0, "....\n.12.\n.45.\n....\n"},  // source reaches beyond its surface
      {{1, 1, 9, 9}, 3, 3, "....\n....\n....\n...5\n"},
      {{0, 0, 3, 3}, 4, 0, "....\n....\n....\n....\n"},
  };
  for (const auto& c : cases) {
    IndexedSurface dst(4, 4);
    CopyRect(src, c.from, dst, c.x, c.y);
    EXPECT_EQ(Picture(dst), c.picture) << c.x << "," << c.y;
  }
}

TEST(RasterBlit, OverlappingCopyWithinOneSurfaceMovesIntact) {
  IndexedSurface s = Numbered(4, 1);  // 1 2 3 4
  // Source and destination share pixels 1 and 2. Copying left to right in place would read pixels
  // already overwritten and give 1111.
  CopyRect(s, Rect{0, 0, 3, 1}, s, 1, 0);
  EXPECT_EQ(Picture(s), "1123\n");
  s = Numbered(4, 1);
  // The opposite direction: here a walk from right to left would spread the 4 and give 4444, so no
  // single fixed order serves both moves.
  CopyRect(s, Rect{1, 0, 4, 1}, s, 0, 0);
  EXPECT_EQ(Picture(s), "2344\n");
}

// The same hazard between rows. Moving down by one from the top row on would repeat 123 in every
// row; moving up by one from the bottom row on would repeat abc.
TEST(RasterBlit, OverlappingRowsWithinOneSurfaceMoveIntact) {
  // Numbered(3, 4) is 1..12 shown as 1..9, a..c; rows moved down and up by one and by two.
  const struct {
    Rect from;
    int x, y;
    const char* picture;
  } cases[] = {
      {Rect{0, 0, 3, 3}, 0, 1, "123\n123\n456\n789\n"},
      {Rect{0, 1, 3, 4}, 0, 0, "456\n789\nabc\nabc\n"},
      {Rect{0, 0, 2, 2}, 1, 2, "123\n456\n712\na45\n"},
      {Rect{1, 2, 3, 4}, 0, 0, "893\nbc6\n789\nabc\n"},
  };
  for (const auto& c : cases) {
    IndexedSurface s = Numbered(3, 4);
    CopyRect(s, c.from, s, c.x, c.y);
    EXPECT_EQ(Picture(s), c.picture) << c.x << "," << c.y;
  }
  // On XRGB a plain copy clears the unused top byte, as every other copy does.
  RgbSurface rgb(2, 2, 0xFF010203u);
  CopyRect(rgb, Rect{0, 0, 2, 1}, rgb, 0, 1);
  EXPECT_EQ(rgb.Get(0, 1), 0x00010203u);
  EXPECT_EQ(rgb.Get(0, 0), 0xFF010203u);
}

// The low four bits of source 0x0C (1100) and destination 0x0A (1010) meet in all four
// combinations, so one pixel shows the whole truth table of an operation. SRCERASE, source and not
// destination, gives 0x0C & 0xF5 = 0x04.
TEST(RasterBlit, RasterOperationsCombineBits) {
  const struct {
    uint8_t rop;
    uint8_t pattern;
    uint8_t want;
  } cases[] = {
      {Rop3Code(0x00CC0020), 0, 0x0C},  // SRCCOPY
      {Rop3Code(0x00660046), 0, 0x06},  // SRCINVERT: 0x0C ^ 0x0A
      {kRopSrcAnd, 0, 0x08},           {kRopSrcPaint, 0, 0x0E},     {kRopNotSrcCopy, 0, 0xF3},
      {kRopSrcErase, 0, 0x04},         {kRopNotSrcErase, 0, 0xF1},  {kRopMergePaint, 0, 0xFB},
      {kRopDstInvert, 0, 0xF5},        {kRopBlackness, 0, 0x00},    {kRopWhiteness, 0, 0xFF},
      {kRopPatCopy, 0x30, 0x30},       {kRopPatInvert, 0x30, 0x3A}, {kRopMergeCopy, 0x3F, 0x0C},
  };
  for (const auto& c : cases) {
    IndexedSurface src(1, 1, 0x0C);
    IndexedSurface dst(1, 1, 0x0A);
    CopyRect(src, src.Bounds(), dst, 0, 0, c.rop, c.pattern);
    EXPECT_EQ(dst.Get(0, 0), c.want) << "rop " << int{c.rop};
  }
  // On XRGB the unused top byte stays clear even for operations that invert.
  RgbSurface src(1, 1, 0x00112233u);
  RgbSurface dst(1, 1, 0u);
  // Inverting 0x00112233 gives 0xFFEEDDCC; the top byte must then be cleared, or equal colours
  // would compare as different pixels.
  CopyRect(src, src.Bounds(), dst, 0, 0, kRopNotSrcCopy);
  EXPECT_EQ(dst.Get(0, 0), 0x00EEDDCCu);
}

TEST(RasterBlit, IndexedToRgbGoesThroughThePalette) {
  // Entries 0 and 3 are never set. The check on the last pixel relies on entry 0 being black from
  // the start.
  Palette pal(4);
  pal.SetEntry(1, Rgb{10, 20, 30});
  pal.SetEntry(2, Rgb{255, 0, 0}, true);
  IndexedSurface src(3, 1);
  src.Set(0, 0, 1);
  src.Set(1, 0, 2);
  src.Set(2, 0, 200);  // beyond the palette: entry 0
  RgbSurface dst(4, 1, 0xABCDEFu);
  // The copy starts at column 1, so column 0 must keep the old destination colour.
  CopyRect(src, src.Bounds(), dst, 1, 0, pal);
  EXPECT_EQ(dst.Get(0, 0), 0xABCDEFu);
  EXPECT_EQ(dst.Get(1, 0), Xrgb(10, 20, 30));
  EXPECT_EQ(dst.Get(2, 0), Xrgb(255, 0, 0));
  EXPECT_EQ(dst.Get(3, 0), Xrgb(0, 0, 0));
}

// Pixels pushed out of the area are lost and nothing outside it changes. For (1, 1) only the 6
// stays inside, moving to (2, 2); the other three pixels of the area take the fill.
TEST(RasterBlit, ScrollMovesInsideTheAreaAndFillsTheUncoveredStrip) {
  // Numbered(4, 4) is 1..16, shown as 1..9, a..g; the area holds 6 7 / a b; fill 13 ('d').
  const struct {
    int dx, dy;
    const char* picture;
  } cases[] = {
      {0, -1, "1234\n5ab8\n9ddc\ndefg\n"}, {0, 1, "1234\n5dd8\n967c\ndefg\n"},
      {-1, 0, "1234\n57d8\n9bdc\ndefg\n"}, {1, 1, "1234\n5dd8\n9d6c\ndefg\n"},
      {0, -5, "1234\n5dd8\n9ddc\ndefg\n"},  // further than the area is high: all fill
  };
  for (const auto& c : cases) {
    IndexedSurface s = Numbered(4, 4);
    ScrollRect(s, Rect{1, 1, 3, 3}, c.dx, c.dy, uint8_t{13});
    EXPECT_EQ(Picture(s), c.picture) << c.dx << "," << c.dy;
  }
}

TEST(RasterBlit, ScrollOfAWholeSmallSurfaceKeepsItsEdges) {
  RgbSurface s(3, 3);
  for (int y = 0; y < 3; ++y) FillRect(s, Rect{0, y, 3, y + 1}, static_cast<uint32_t>(y + 1));
  // The area is cut to the surface before anything moves. The uncovered strip is therefore row 2
  // of the surface, not row 49 of the rectangle as passed.
  ScrollRect(s, Rect{-5, -5, 50, 50}, 0, -1, 0xFFu);
  const uint32_t want[3] = {2, 3, 0xFF};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(s.Get(x, y), want[y]) << x << "," << y;
}

// Each destination pixel takes the source pixel at its scaled offset, rounded down. From 3 to 2
// pixels, offset 1 maps to 1 * 3 / 2 = 1, giving 1 2; from 4 to 2 it maps to 2, giving 1 3. A
// negative size extends left or up from the corner, and the picture is mirrored when just one of
// the two sizes on an axis is negative. Destination pixels whose source lies past the edge stay
// untouched.
TEST(RasterBlit, StretchScalesByNearestPixelAndMirrorsOnSignChange) {
  const IndexedSurface src = Numbered(4, 2);  // 1 2 3 4 / 5 6 7 8
  const struct {
    int sx, sy, sw, sh, dx, dy, dw, dh;
    const char* picture;
  } cases[] = {
      {0, 0, 2, 2, 0, 0, 4, 4, "1122..\n1122..\n5566..\n5566..\n"},      // enlarge
      {0, 0, 4, 1, 0, 0, 2, 1, "13....\n......\n......\n......\n"},      // shrink drops
      {0, 0, 3, 1, 1, 1, 2, 1, "......\n.12...\n......\n......\n"},      // 3 to 2
      {0, 0, 4, 2, 4, 0, -4, 2, "4321..\n8765..\n......\n......\n"},     // mirrored in x
      {0, 0, 4, 2, 0, 2, 4, -2, "5678..\n1234..\n......\n......\n"},     // mirrored in y
      {4, 2, -4, -2, 0, 0, -4, -2, "......\n......\n......\n......\n"},  // all left of 0
      {0, 0, 4, 2, 3, 3, 8, 4, "......\n......\n......\n...112\n"},      // clipped
      {2, 0, 4, 2, 0, 0, 4, 2, "34....\n78....\n......\n......\n"},      // source past edge
      {0, 0, 0, 2, 0, 0, 4, 4, "......\n......\n......\n......\n"},      // empty source
  };
  for (const auto& c : cases) {
    IndexedSurface dst(6, 4);
    StretchRect(src, c.sx, c.sy, c.sw, c.sh, dst, c.dx, c.dy, c.dw, c.dh);
    EXPECT_EQ(Picture(dst), c.picture)
        << c.sx << "," << c.sy << " " << c.sw << "x" << c.sh << " -> " << c.dx << "," << c.dy << " "
        << c.dw << "x" << c.dh;
  }
  // Both sizes negative cover the pixels before their corners, unmirrored.
  IndexedSurface dst(6, 4);
  StretchRect(src, 4, 2, -4, -2, dst, 4, 2, -4, -2);
  EXPECT_EQ(Picture(dst), "1234..\n5678..\n......\n......\n");
}

TEST(RasterBlit, StretchWithinOneSurfaceAndWithARasterOperation) {
  IndexedSurface s = Numbered(4, 1);  // 1 2 3 4
  // Pixels 0 and 1 are both source and destination. Writing in place from the left would overwrite
  // the 2 before it is read and give 1111 instead of 1122.
  StretchRect(s, 0, 0, 2, 1, s, 0, 0, 4, 1);
  EXPECT_EQ(Picture(s), "1122\n");
  IndexedSurface x(2, 1, 0x0F);
  const IndexedSurface one(1, 1, 0x05);
  StretchRect(one, 0, 0, 1, 1, x, 0, 0, 2, 1, kRopSrcInvert);
  EXPECT_EQ(x.Get(0, 0), 0x0A);
  EXPECT_EQ(x.Get(1, 0), 0x0A);
}

TEST(RasterBlit, PatternRectCombinesWithTheDestination) {
  // Numbered(4, 3) is 1..12; the rectangle holds 6 7 / 10 11; the pattern is 3.
  const struct {
    uint8_t rop;
    const char* picture;
  } cases[] = {
      {kRopPatCopy, "1234\n5338\n933c\n"},
      {kRopPatInvert, "1234\n5548\n998c\n"},
      {kRopBlackness, "1234\n5..8\n9..c\n"},
  };
  for (const auto& c : cases) {
    IndexedSurface s = Numbered(4, 3);
    PatternRect(s, Rect{1, 1, 3, 3}, c.rop, uint8_t{3});
    EXPECT_EQ(Picture(s), c.picture) << "rop " << int{c.rop};
  }
  IndexedSurface inverted = Numbered(4, 3);
  // Clipping leaves pixels 0 and 1 of the top row: 1 turns into 0xFE and 2 into 0xFD. Column 2 is
  // the exclusive right edge and keeps its 3.
  PatternRect(inverted, Rect{-1, -1, 2, 1}, kRopDstInvert, uint8_t{0});
  EXPECT_EQ(inverted.Get(0, 0), 0xFE);
  EXPECT_EQ(inverted.Get(1, 0), 0xFD);
  EXPECT_EQ(inverted.Get(2, 0), 3);
  RgbSurface rgb(2, 1, 0x00123456u);
  PatternRect(rgb, rgb.Bounds(), kRopDstInvert, 0u);
  EXPECT_EQ(rgb.Get(1, 0), 0x00EDCBA9u);
  // Inverting twice restores the pixel only because its top byte was clear to begin with.
  PatternRect(rgb, rgb.Bounds(), kRopDstInvert, 0u);  // twice: back as it was
  EXPECT_EQ(rgb.Get(0, 0), 0x00123456u);
}

}  // namespace
}  // namespace qv::host::raster
