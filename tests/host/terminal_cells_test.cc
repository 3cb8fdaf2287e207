// BIOS cells to what the terminal shows: glyphs, colours, bright, blink; only changes drawn.
#include <gtest/gtest.h>

#include <string>

#include "host/present/terminal_cells.h"

namespace qv::host::present {
namespace {

TEST(TerminalCells, AttributesBecomeTerminalColours) {
  struct Case {
    uint8_t attribute;
    bool sixteen;
    int fg, bg;
    bool bold, blink;
  };
  // PC colours: 1 blue, 2 green, 4 red; terminal colours: 1 red, 2 green, 4 blue.
  const Case cases[] = {
      {0x07, true, 7, 0, false, false},   // light grey on black
      {0x1F, true, 15, 4, false, false},  // white on blue
      {0x4E, true, 11, 1, false, false},  // yellow (bright brown) on red
      {0x9C, true, 9, 4, false, true},    // COLOR 28, 1: blinking bright red on blue
      {0x94, true, 1, 4, false, true},    // COLOR 20, 1: blinking red on blue
      {0x19, true, 12, 4, false, false},  // COLOR 9, 1: bright blue on blue
      {0x03, true, 6, 0, false, false},   // cyan
      {0x06, true, 3, 0, false, false},   // brown
      {0x08, true, 8, 0, false, false},   // dark grey is bright black
      {0x70, true, 0, 7, false, false},   // inverse
      {0x1F, false, 7, 4, true, false},   // eight colours: bright is bold
      {0x4E, false, 3, 1, true, false},
      {0x94, false, 1, 4, false, true},
  };
  for (const Case& c : cases) {
    CellLook look = LookFor(bios::Cell{'A', c.attribute}, c.sixteen);
    std::string what = "attribute " + std::to_string(c.attribute) +
                       (c.sixteen ? " (16 colours)" : " (8 colours)");
    EXPECT_EQ(look.foreground, c.fg) << what;
    EXPECT_EQ(look.background, c.bg) << what;
    EXPECT_EQ(look.bold, c.bold) << what;
    EXPECT_EQ(look.blink, c.blink) << what;
    EXPECT_EQ(look.pair, ColourPairFor(c.fg, c.bg, c.sixteen)) << what;
  }
}

TEST(TerminalCells, EveryColourCombinationHasItsOwnPairWithinTheCount) {
  for (bool sixteen : {true, false}) {
    std::vector<bool> used(static_cast<size_t>(ColourPairCount(sixteen) + 1), false);
    for (int attribute = 0; attribute < 256; ++attribute) {
      CellLook look = LookFor(bios::Cell{' ', static_cast<uint8_t>(attribute)}, sixteen);
      ASSERT_GE(look.pair, 1) << attribute;
      ASSERT_LE(look.pair, ColourPairCount(sixteen)) << attribute;
      used[static_cast<size_t>(look.pair)] = true;
    }
    // All pairs are reached, so no two colour combinations share one.
    for (int pair = 1; pair <= ColourPairCount(sixteen); ++pair)
      EXPECT_TRUE(used[static_cast<size_t>(pair)]) << "pair " << pair << " sixteen " << sixteen;
  }
}

TEST(TerminalCells, CharactersShowTheirPcPictures) {
  struct Case {
    uint8_t ch;
    char32_t glyph;
  };
  const Case cases[] = {
      {'A', U'A'},       {0, U' '},         {255, U' '},       {1, U'\u263A'},
      {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xB3, U'\u2502'}, {0xDB, U'\u2588'},
      {0xB0, U'\u2591'}, {0x82, U'\u00E9'}, {0xE1, U'\u00DF'}, {0x7F, U'\u2302'},
  };
  for (const Case& c : cases) EXPECT_EQ(GlyphFor(c.ch), c.glyph) << "char " << int(c.ch);

  std::string utf8;
  AppendUtf8(U'A', utf8);
  AppendUtf8(U'\u00E9', utf8);
  AppendUtf8(U'\u2554', utf8);
  AppendUtf8(U'\U0001F600', utf8);
  EXPECT_EQ(utf8, "A\xc3\xa9\xe2\x95\x94\xf0\x9f\x98\x80");
}

TEST(TerminalCells, OnlyChangedCellsAreDrawnAgain) {
  bios::TextScreen screen;
  ShownCells shown;
  EXPECT_EQ(shown.Update(FrameOf(screen)).size(), 2000u) << "the first picture draws all";
  EXPECT_TRUE(shown.Update(FrameOf(screen)).empty()) << "nothing changed";

  screen.SetCursor(3, 10);
  screen.WriteCharAttribute('x', 0x1E, 3);  // three cells at row 3, columns 10..12
  screen.SetCursor(24, 79);
  screen.WriteCharAttribute('y', 0x07);     // the bottom-right cell
  EXPECT_EQ(shown.Update(FrameOf(screen)), (std::vector<int>{250, 251, 252, 1999}));

  // The same character in another colour is a change; rewriting the same cell is none.
  screen.SetCursor(3, 10);
  screen.WriteCharAttribute('x', 0x1F);
  screen.SetCursor(3, 11);
  screen.WriteCharAttribute('x', 0x1E);
  EXPECT_EQ(shown.Update(FrameOf(screen)), std::vector<int>{250});

  shown.Invalidate();
  EXPECT_EQ(shown.Update(FrameOf(screen)).size(), 2000u) << "after a resize everything";
}

}  // namespace
}  // namespace qv::host::present
