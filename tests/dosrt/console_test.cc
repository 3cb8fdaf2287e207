// The DOS runtime's console over the BIOS screen: the owed scroll, wraps, zones, LOCATE's
// limits, CLS, the cursor-control characters, the text attribute and the printer.
#include "dosrt/console.h"

#include <gtest/gtest.h>

#include <string>

#include "host/bios/text_screen.h"
#include "runtime/recorder.h"

namespace qv::dosrt {
namespace {

using runtime::testing::Recorder;

// Each test builds a fresh fixture, drives the console, and reads the effect back from the
// screen's cells and cursor, the console's own position and wrap state, and the text collected in
// the recorder's stream. The console counts rows and columns from 1 while the screen counts from
// 0, so the checks convert between the two. The screen and recorder are declared before the
// console because it is constructed from them.
struct Fixture {
  host::bios::TextScreen screen;
  Recorder out;
  Console console{screen, out};
  // Row [r] (1-based) of the screen, columns 1..80.
  std::string Row(int r) const {
    std::string text;
    for (int c = 0; c < 80; ++c) text.push_back(static_cast<char>(screen.At(r - 1, c).ch));
    return text;
  }
  host::bios::CursorPosition Cursor() const { return screen.GetCursor(); }  // 0-based
};

std::string Blank(int n) {
  return std::string(n, ' ');
}

TEST(DosConsole, TheBottomRightCellOwesItsScrollToTheNextCharacter) {
  Fixture f;
  f.console.Locate(1, 1, 1);
  f.console.PutString("first");
  f.console.Locate(25, 80, 1);
  f.console.PutString("z");
  EXPECT_EQ(f.console.wrap_state(), WrapState::kScrollOwed);
  EXPECT_EQ(f.Row(1).substr(0, 5), "first") << "nothing scrolled yet";
  EXPECT_EQ(f.Cursor(), (host::bios::CursorPosition{24, 79})) << "the cursor stays";
  f.console.PutString("y");
  EXPECT_EQ(f.Row(1), Blank(80)) << "scrolled";
  EXPECT_EQ(f.Row(24), Blank(79) + "z");
  EXPECT_EQ(f.Row(25), "y" + Blank(79));
  // The newline is recorded only when "y" forces the scroll, and the LOCATE calls leave no trace
  // in the stream.
  EXPECT_EQ(f.out.stream, "firstz\ny");
}

TEST(DosConsole, ANewLineAfterTheOwedCellOnlyCompletesTheScroll) {
  Fixture f;
  f.console.Locate(25, 1, 1);
  // Exactly 80 characters fill the bottom row, so the last one lands in column 80 and leaves the
  // scroll pending.
  f.console.PutString(std::string(80, 'w'));
  EXPECT_EQ(f.console.wrap_state(), WrapState::kScrollOwed);
  // The pending scroll uses up this newline: the row of "w" moves up once, to row 24. A second
  // scroll would put it in row 23 and leave an empty line before "v".
  f.console.PrintNewLine();
  EXPECT_EQ(f.Row(24), std::string(80, 'w'));
  EXPECT_EQ(f.Row(25), Blank(80));
  EXPECT_EQ(f.Cursor(), (host::bios::CursorPosition{24, 0}));
  f.console.PutString("v");
  EXPECT_EQ(f.Row(25), "v" + Blank(79)) << "no empty line between";
  EXPECT_EQ(f.out.stream, std::string(80, 'w') + "\nv");
}

TEST(DosConsole, ALineEndingAtTheRightColumnWrapsOnce) {
  Fixture f;
  // Above the bottom row there is room below, so the wrap moves the cursor at once and only the
  // state remembers it.
  f.console.PutString(std::string(80, 'a'));
  EXPECT_EQ(f.console.wrap_state(), WrapState::kWrapped);
  EXPECT_EQ(f.Cursor(), (host::bios::CursorPosition{1, 0}));
  // This newline is absorbed by the wrap, so "b" goes to row 2. The two after "b" both count,
  // which leaves row 3 empty and puts "c" in row 4.
  f.console.PrintNewLine();
  f.console.PutString("b");
  f.console.PrintNewLine();
  f.console.PrintNewLine();
  f.console.PutString("c");
  EXPECT_EQ(f.Row(2), "b" + Blank(79));
  EXPECT_EQ(f.Row(3), Blank(80));
  EXPECT_EQ(f.Row(4), "c" + Blank(79));
  EXPECT_EQ(f.out.stream, std::string(80, 'a') + "\nb\n\nc");
}

TEST(DosConsole, WrapsAndScrollsStayInsideTheScrollArea) {
  Fixture f;
  f.console.PutString("top");
  f.console.SetScrollArea(11, 3, 15, 5);  // columns 11..15, rows 3..5
  f.console.Locate(3, 11, 1);
  // Seventeen letters in a width of five: "abcde", "fghij" and "klmno" fill rows 3 to 5, then "p"
  // scrolls the area once and "abcde" is lost. After "q" the cursor is in column 13, which is 12
  // counted from 0.
  f.console.PutString("abcdefghijklmnopq");
  EXPECT_EQ(f.Row(1).substr(0, 3), "top");
  EXPECT_EQ(f.Row(3).substr(10, 5), "fghij");
  EXPECT_EQ(f.Row(4).substr(10, 5), "klmno");
  EXPECT_EQ(f.Row(5).substr(10, 5), "pq   ");
  EXPECT_EQ(f.Row(5).substr(0, 10), Blank(10));
  EXPECT_EQ(f.Cursor(), (host::bios::CursorPosition{4, 12}));
}

TEST(DosConsole, CommaZonesCountFromTheHardwareCursor) {
  struct Case {
    int column, expected;
  };
  // Zones start at 1, 15, 29 and so on up to 71. A column already on a start stays put, column 16
  // pads 13 blanks to 29, and beyond 71 no further start fits in the row, so 72 and 80 do not
  // move.
  const Case cases[] = {{1, 15},  {14, 15}, {15, 15}, {16, 29},
                        {70, 71}, {71, 71}, {72, 72}, {80, 80}};
  for (const Case& c : cases) {
    Fixture f;
    f.console.Locate(2, c.column, 1);
    f.console.AdvanceToZone();
    EXPECT_EQ(f.console.Pos(), c.expected) << "from column " << c.column;
    EXPECT_EQ(f.out.stream, Blank(c.expected - c.column)) << "from column " << c.column;
  }
  Fixture narrow;  // a zone the row never reaches ends the padding at the wrap
  narrow.console.SetScrollArea(1, 1, 20, 25);
  // The next zone would be column 29, but the area ends at 20: blanks fill columns 18 to 20, and
  // in the bottom row the last one leaves a scroll owed.
  narrow.console.Locate(25, 18, 1);
  narrow.console.AdvanceToZone();
  EXPECT_EQ(narrow.console.wrap_state(), WrapState::kScrollOwed);
  EXPECT_EQ(narrow.console.Pos(), 20);
}

TEST(DosConsole, LocateOutsideItsLimitsChangesNothing) {
  struct Case {
    int row, column;
    bool accepted;
  };
  // Scroll area columns 1..60, rows 1..20.
  const Case cases[] = {{21, 5, false}, {5, 61, false}, {-1, 5, false},
                        {5, -1, false}, {20, 60, true}, {1, 1, true}};
  for (const Case& c : cases) {
    Fixture f;
    f.console.SetScrollArea(1, 1, 60, 20);
    f.console.Locate(3, 4, 1);
    // Writing "x" moves the cursor from column 4 to 5, so a rejected LOCATE must still report row
    // 3, column 5.
    f.console.PutString("x");  // wrap state and cursor to see
    bool ok = f.console.Locate(c.row, c.column, 0);
    EXPECT_EQ(ok, c.accepted) << c.row << "," << c.column;
    if (c.accepted) {
      EXPECT_EQ(f.console.Csrlin(), c.row);
      EXPECT_EQ(f.console.Pos(), c.column);
      EXPECT_FALSE(f.screen.cursor_visible()) << "cursor 0 hides it";
    } else {
      EXPECT_EQ(f.console.Csrlin(), 3) << c.row << "," << c.column;
      EXPECT_EQ(f.console.Pos(), 5) << c.row << "," << c.column;
      EXPECT_TRUE(f.screen.cursor_visible()) << "not even the cursor shape changes";
    }
  }
}

TEST(DosConsole, CursorControlCharactersAndFormFeedWorkOnTheScrollArea) {
  struct Case {
    uint8_t ch;
    // The cursor movers stop at the edge of the area: 29 in column 5, 30 in row 3 and 31 in row 10
    // stay where they are. Codes 11 and 12 both go to the area's top left, row 3, column 5.
    int row, column, want_row, want_column;  // 1-based
  };
  // Scroll area: columns 5..30, rows 3..10.
  const Case cases[] = {
      {29, 6, 10, 6, 9},  {29, 6, 5, 6, 5},     {30, 6, 10, 5, 10}, {30, 3, 10, 3, 10},
      {31, 6, 10, 7, 10}, {31, 10, 10, 10, 10}, {11, 8, 20, 3, 5},  {12, 8, 20, 3, 5},
      {13, 6, 20, 7, 5},  {10, 10, 20, 10, 5},
  };
  for (const Case& c : cases) {
    Fixture f;
    // The filling reaches beyond the area on all sides, so the checks below can tell whether cells
    // outside it were touched.
    for (int r = 1; r <= 12; ++r) {
      f.console.Locate(r, 1, 1);
      f.console.PutString(std::string(40, '#'));
    }
    // The filling was recorded too; without clearing it the stream could not be compared with a
    // single newline or nothing.
    f.out.stream.clear();
    f.console.SetScrollArea(5, 3, 30, 10);
    f.console.Locate(c.row, c.column, 1);
    f.console.PutChar(c.ch);
    EXPECT_EQ(f.console.Csrlin(), c.want_row) << "char " << int(c.ch);
    EXPECT_EQ(f.console.Pos(), c.want_column) << "char " << int(c.ch);
    bool is_break = c.ch == 10 || c.ch == 13;
    EXPECT_EQ(f.out.stream, is_break ? "\n" : "") << "char " << int(c.ch);
    if (c.ch == 12) {
      // Columns 5 to 30 are the 26 blanks; the 4 marks to their left and 10 to their right lie
      // outside the area.
      EXPECT_EQ(f.Row(3).substr(0, 40), std::string(4, '#') + Blank(26) + std::string(10, '#'));
      EXPECT_EQ(f.Row(11).substr(0, 40), std::string(40, '#'));
    }
    if (c.ch == 10) {  // at the bottom: the area scrolled, the rest stayed
      EXPECT_EQ(f.Row(10).substr(0, 40), std::string(4, '#') + Blank(26) + std::string(10, '#'));
      EXPECT_EQ(f.Row(2).substr(0, 40), std::string(40, '#'));
    }
  }
}

TEST(DosConsole, ClsBlanksWithTheTextAttributeAndHomesToTheTopLeftCell) {
  Fixture f;
  f.console.SetColors(14, 1);
  f.console.Locate(25, 80, 1);
  f.console.PutString("z");  // owes a scroll
  f.console.Clear();
  EXPECT_EQ(f.Cursor(), (host::bios::CursorPosition{0, 0}));
  EXPECT_EQ(f.console.wrap_state(), WrapState::kNone) << "the cleared screen owes nothing";
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(f.Row(r), Blank(80)) << r;
  // Background 1 in the high half and foreground 14 in the low half give 0x1E, even in the corner
  // cell.
  EXPECT_EQ(f.screen.At(24, 79).attribute, 0x1E);
  // Had the owed scroll survived the clearing, this character would have triggered it.
  f.console.PutString("a");
  EXPECT_EQ(f.Row(1), "a" + Blank(79));
}

TEST(DosConsole, TextAttributesFromColourNumbers) {
  struct Case {
    int foreground, background;
    bool pixel_mode;
    uint8_t attribute;
  };
  // In text mode the background keeps three bits and foregrounds from 16 blink: 20 on 1 is 0x80 +
  // 0x10 + 4 = 0x94, and background 9 becomes 1. Foreground 32 gives 0x88 just as 40 does, so
  // masking its low four bits is not enough. In pixel mode the background keeps four bits: 15
  // gives 0xF1 and 17 becomes 1.
  const Case cases[] = {
      {7, 0, false, 0x07},  {20, 1, false, 0x94}, {12, 9, false, 0x1C}, {15, 7, false, 0x7F},
      {31, 0, false, 0x8F}, {32, 0, false, 0x88}, {40, 0, false, 0x88}, {8, 15, false, 0x78},
      {0, 16, false, 0x00}, {1, 15, true, 0xF1},  {1, 17, true, 0x11},  {16, 0, false, 0x80},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MakeTextAttribute(c.foreground, c.background, c.pixel_mode), c.attribute)
        << "COLOR " << c.foreground << ", " << c.background << (c.pixel_mode ? " pixel" : "");
}

TEST(DosConsole, ColourAppliesToTheCharactersWrittenAfterIt) {
  Fixture f;
  f.console.PutString("a");
  f.console.SetColors(20, 1);
  f.console.PutString("b");
  // The earlier cell keeps its attribute, since setting colours repaints nothing.
  EXPECT_EQ(f.screen.At(0, 0).attribute, 0x07);
  EXPECT_EQ(f.screen.At(0, 1).attribute, 0x94);
}

}  // namespace
}  // namespace qv::dosrt
