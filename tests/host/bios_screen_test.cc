// The BIOS text screen: writes, scrolls of windows with clipping, the cursor and teletype.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/bios/text_screen.h"

namespace qv::host::bios {
namespace {

// Both column bounds are inclusive, so 76 to 79 yields four characters, and the defaults give the
// whole row of 80.
std::string RowText(const TextScreen& s, int row, int from = 0, int to = kScreenColumns - 1) {
  std::string text;
  for (int c = from; c <= to; ++c) text.push_back(static_cast<char>(s.At(row, c).ch));
  return text;
}

// Puts "R<row>" at the start of every row so that moves are visible.
void LabelRows(TextScreen& s) {
  for (int r = 0; r < kScreenRows; ++r) {
    s.SetCursor(r, 0);
    std::string label = std::to_string(r);
    // WriteCharAttribute leaves the cursor where it is, so the cursor is set again for each digit.
    // Rows from 10 on fill two columns.
    for (size_t i = 0; i < label.size(); ++i) {
      s.SetCursor(r, static_cast<int>(i));
      s.WriteCharAttribute(static_cast<uint8_t>(label[i]), 0x07);
    }
  }
}

// Five copies are asked for at column 77, but only columns 77, 78 and 79 exist, so three are drawn
// and the other two are dropped.
TEST(BiosScreen, WriteCharAttributeRepeatsWithoutMovingAndStopsAtTheEdge) {
  TextScreen s;
  s.SetCursor(3, 77);
  s.WriteCharAttribute('x', 0x1E, 5);
  EXPECT_EQ(RowText(s, 3, 76, 79), " xxx");
  EXPECT_EQ(s.At(3, 77).attribute, 0x1E);
  EXPECT_EQ(s.At(4, 0), Cell{}) << "the write does not run on into the next row";
  EXPECT_EQ(s.GetCursor(), (CursorPosition{3, 77}));
}

TEST(BiosScreen, PositionsOffTheScreenReadBlankAndTakeNoWrites) {
  TextScreen s;
  s.SetCursor(-1, 5);  // the BIOS keeps bytes: row 255
  EXPECT_EQ(s.GetCursor(), (CursorPosition{255, 5}));
  s.WriteCharAttribute('x', 0x70);
  for (int r = 0; r < kScreenRows; ++r) EXPECT_EQ(RowText(s, r), std::string(80, ' '));
  EXPECT_EQ(s.At(25, 0), Cell{});
  EXPECT_EQ(s.At(0, 80), Cell{});
}

// Before the scroll, rows 2 to 4 begin "22", "33" and "44": the label in column 0 and the mark in
// column 1. Only the mark lies in the window, so scrolling up by 1 turns row 2 into "23" and
// leaves row 4 as "4" with a blank. A count of 0, or one above the window's height of 3, blanks
// the whole window.
TEST(BiosScreen, ScrollUpAndDownMoveOnlyTheWindowAndFillWithTheAttribute) {
  struct Case {
    const char* name;
    bool up;
    int lines;
    std::string row2, row3, row4;  // columns 0..3 after the scroll
    uint8_t fill_row_attribute;    // attribute at the uncovered cell (row 4 up, row 2 down)
  };
  const Case cases[] = {
      {"up 1", true, 1, "23  ", "34  ", "4   ", 0x4F},
      {"up 0 clears", true, 0, "2   ", "3   ", "4   ", 0x4F},
      {"up too many clears", true, 9, "2   ", "3   ", "4   ", 0x4F},
      {"down 1", false, 1, "2   ", "32  ", "43  ", 0x4F},
  };
  for (const Case& c : cases) {
    TextScreen s;
    LabelRows(s);
    for (int r = 2; r <= 4; ++r) {  // a second mark in column 1 of rows 2..4
      s.SetCursor(r, 1);
      s.WriteCharAttribute(static_cast<uint8_t>('0' + r), 0x07);
    }
    CellWindow w{2, 1, 4, 2};  // rows 2..4, columns 1..2
    if (c.up)
      s.ScrollUp(w, c.lines, 0x4F);
    else
      s.ScrollDown(w, c.lines, 0x4F);
    EXPECT_EQ(RowText(s, 2, 0, 3), c.row2) << c.name;
    EXPECT_EQ(RowText(s, 3, 0, 3), c.row3) << c.name;
    EXPECT_EQ(RowText(s, 4, 0, 3), c.row4) << c.name;
    // Scrolling up frees the bottom row of the window, scrolling down the top one, and the fill
    // attribute must show up there.
    int uncovered = c.up ? 4 : 2;
    EXPECT_EQ(s.At(uncovered, 1).attribute, c.fill_row_attribute) << c.name;
    EXPECT_EQ(s.At(uncovered, 3).attribute, 0x07) << c.name << ": outside the window";
    EXPECT_EQ(RowText(s, 1, 0, 1), "1 ") << c.name << ": rows outside untouched";
  }
}

// Scrolls of whole rows move rows, not cells; after many of them, up and down, over bands of
// rows and the whole screen, mixed with writes, every cell must hold what moving the cells one
// by one would have put there.
TEST(BiosScreen, WholeRowScrollsAgreeWithMovingEveryCell) {
  using Model = std::vector<std::vector<Cell>>;
  Model model(kScreenRows, std::vector<Cell>(kScreenColumns));
  TextScreen s;
  // Scrolls the model cell by cell and the screen by its own method with the same arguments, so
  // both stay in step.
  auto scroll = [&](CellWindow w, int lines, bool up, uint8_t fill) {
    int height = w.bottom - w.top + 1;
    // Same rule as on the screen: a count of zero or beyond the band's height clears the band.
    if (lines <= 0 || lines > height) lines = height;
    // The rows are read from a copy, because moving them in place would overwrite rows that are
    // still to be read.
    Model before = model;
    for (int r = w.top; r <= w.bottom; ++r) {
      // With a band from row 5 scrolled up by 2, row 5 takes row 7; a source row outside the band
      // means a filled row instead.
      int from = up ? r + lines : r - lines;
      bool kept = from >= w.top && from <= w.bottom;
      for (int c = 0; c < kScreenColumns; ++c)
        model[r][c] = kept ? before[from][c] : Cell{' ', fill};
    }
    if (up)
      s.ScrollUp(w, lines, fill);
    else
      s.ScrollDown(w, lines, fill);
  };
  // The fixed seed makes each run of a build repeat the same steps, so a mismatch can be
  // reproduced.
  uint32_t seed = 12345;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    // The upper bits are used because the low bits of such a generator repeat after very few
    // steps.
    return (seed >> 16) % n;
  };
  for (int step = 0; step < 400; ++step) {
    // The column is at most 69 and the text at most four characters ("s399"), so it ends by column
    // 72 and the model needs no rule for the right edge.
    int row = static_cast<int>(next(kScreenRows)), column = static_cast<int>(next(70));
    std::string text = "s" + std::to_string(step);
    uint8_t attribute = static_cast<uint8_t>(next(256));
    s.SetCursor(row, column);
    s.WriteText(text, attribute);
    for (size_t k = 0; k < text.size(); ++k)
      model[row][column + k] = Cell{static_cast<uint8_t>(text[k]), attribute};
    // Every third step scrolls the whole screen. The others pick a band whose bottom is never
    // above its top, since top is at most the last row and the drawn offset is at least 0.
    int top = step % 3 == 0 ? 0 : static_cast<int>(next(kScreenRows));
    int bottom = step % 3 == 0 ? kScreenRows - 1 : top + static_cast<int>(next(kScreenRows - top));
    // Every fifth step draws 0 to 3 lines, which brings in clearing and longer moves; the rest
    // scroll by one.
    int lines = step % 5 == 0 ? static_cast<int>(next(4)) : 1;
    scroll(CellWindow{top, 0, bottom, kScreenColumns - 1}, lines, next(4) != 0,
           static_cast<uint8_t>(next(256)));
  }
  for (int r = 0; r < kScreenRows; ++r)
    for (int c = 0; c < kScreenColumns; ++c)
      ASSERT_EQ(s.At(r, c), model[r][c]) << "row " << r << " column " << c;
}

// The window from row 23 to 40 is cut to rows 23 and 24, so the label of row 24 moves up to 23 and
// row 24 goes blank. Row 22 stays as it was.
TEST(BiosScreen, ScrollWindowsAreClippedToTheScreen) {
  TextScreen s;
  LabelRows(s);
  s.ScrollUp(CellWindow{23, 0, 40, 200}, 1, 0x07);  // reaches below and right of the screen
  EXPECT_EQ(RowText(s, 23, 0, 2), "24 ");
  EXPECT_EQ(RowText(s, 24, 0, 2), "   ");
  EXPECT_EQ(RowText(s, 22, 0, 2), "22 ");
  s.ScrollUp(CellWindow{30, 0, 40, 10}, 1, 0x07);  // entirely off the screen: nothing
  EXPECT_EQ(RowText(s, 22, 0, 2), "22 ");
}

TEST(BiosScreen, TeletypeWrapsAtTheRightEdgeAndScrollsTheWholeScreenAtTheBottom) {
  TextScreen s;
  LabelRows(s);
  // The 'z' is drawn in the last cell first; only then does the cursor wrap and the screen scroll,
  // which carries the 'z' up to row 23.
  s.SetCursor(24, 79);
  EXPECT_FALSE(s.Teletype('z'));
  EXPECT_EQ(s.GetCursor(), (CursorPosition{24, 0})) << "wrapped onto a new bottom row";
  EXPECT_EQ(s.At(23, 79).ch, 'z') << "the screen scrolled up";
  EXPECT_EQ(RowText(s, 0, 0, 1), "1 ");
  EXPECT_TRUE(s.Teletype(7)) << "the bell is reported, not drawn";
  // Character 8 moves the cursor back from column 1 to 0, so the 'b' lands on the 'a'.
  s.Teletype('a');
  s.Teletype(8);
  s.Teletype('b');
  EXPECT_EQ(s.At(24, 0).ch, 'b');
  s.Teletype(13);
  EXPECT_EQ(s.GetCursor().column, 0);
}

// Visibility follows the shape set last, so setting the normal shape again is all it takes to
// bring the cursor back.
TEST(BiosScreen, CursorShapeHidesWithBitFive) {
  TextScreen s;
  EXPECT_TRUE(s.cursor_visible());
  s.SetCursorShape(TextScreen::kHiddenCursorStart, 0);
  EXPECT_FALSE(s.cursor_visible());
  s.SetCursorShape(TextScreen::kNormalCursorStart, TextScreen::kNormalCursorEnd);
  EXPECT_TRUE(s.cursor_visible());
}

}  // namespace
}  // namespace qv::host::bios
