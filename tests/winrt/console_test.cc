// The Windows runtime's console: wrapping, the wrap state, scrolling, zones, the control
// characters, CLS, LOCATE and the printer, seen in the text store and in the stream output.
#include "winrt/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/recorder.h"

namespace qv::winrt {
namespace {

using runtime::testing::Recorder;

// Drives a Console and compares two views of the result: the text store, read back row by row, and
// the stream text that a Recorder collects. Each test builds a new Fixture, places the cursor with
// Locate, prints, then checks rows, cursor and wrap state. Rows and columns count from 1. The
// Recorder is declared before the Console because members are built in that order and the Console
// is constructed from it. Much of the checking concerns the wrap: a full row moves the cursor on
// at once, but a scroll this calls for waits until more output comes.
struct Fixture {
  Recorder out;
  Console console{out};
  std::string Row(int r) const { return console.store().Row(r, 1, 80); }
  std::string Row(int r, int from, int to) const { return console.store().Row(r, from, to); }
};

std::string Blank(int n) {
  return std::string(n, ' ');
}

TEST(WinConsole, OneMoreCharacterAfterEightyOnTheBottomRowScrollsFirst) {
  Fixture f;
  f.console.Locate(25, 1, 1);
  f.console.PutString("top?");  // goes up with the scroll
  f.console.Locate(25, 1, 1);
  std::string line(80, 'b');
  f.console.PutString(line);
  EXPECT_EQ(f.Row(25), line) << "the wrap itself does not scroll";
  // Row 26 lies below the 25-row store: the cursor has wrapped, but the scroll is still owed. The
  // next character pays it and lands on row 25, which leaves the cursor at column 2.
  EXPECT_EQ(f.console.cursor_row(), 26);
  f.console.PutString("c");
  EXPECT_EQ(f.Row(24), line);
  EXPECT_EQ(f.Row(25), "c" + Blank(79));
  EXPECT_EQ(f.console.cursor_row(), 25);
  EXPECT_EQ(f.console.cursor_column(), 2);
  EXPECT_EQ(f.out.stream, "top?" + line + "\nc") << "the owed scroll makes no second break";
  EXPECT_EQ(f.out.scrolls, 1);
}

// The first new line only finishes the wrap that the 80th character began, so it adds one break
// and not two. The second one counts in full, which puts the b row at 23, an empty row at 24 and
// the d at 25.
TEST(WinConsole, EmptyLinesAfterAWrapOnTheBottomRowAreKept) {
  Fixture f;
  f.console.Locate(25, 1, 1);
  f.console.PutString(std::string(80, 'b'));
  f.console.PrintNewLine();  // completes the wrap
  f.console.PutString("");
  f.console.PrintNewLine();  // an empty line of its own
  f.console.PutString("d");
  EXPECT_EQ(f.Row(23), std::string(80, 'b'));
  EXPECT_EQ(f.Row(24), Blank(80));
  EXPECT_EQ(f.Row(25), "d" + Blank(79));
  EXPECT_EQ(f.out.stream, std::string(80, 'b') + "\n\nd");
}

// Printing in one piece and character by character must leave the same console.
TEST(WinConsole, StringsEndAsTheirCharactersWouldWherererTheyStart) {
  struct Case {
    int row, column;
    std::string text;
  };
  // The starts and lengths sit around the right edge. From column 76, four characters end at 79
  // and five fill column 80 exactly; from column 77 the fifth spills onto the next row. The 200
  // characters on the bottom row wrap twice and leave 40 on the last row.
  const Case cases[] = {
      {1, 1, "hello"},
      {3, 76, "abcd"},
      {3, 76, "abcde"},
      {3, 77, "abcde"},
      {25, 78, "xyz"},
      {25, 80, "z"},
      {5, 1, std::string(80, 'q')},
      {5, 1, std::string(81, 'q')},
      {7, 90, "beyond"},
      {25, 1, std::string(200, 'r')},
      {2, 2, "tab\there"},
      // A control code anywhere in a long string (the check reads eight bytes at a time)
      // makes it go character by character; codes of 128 and up are plain.
      {4, 1, "abcdefghijklmno\x1dZ"},
      {4, 1, "abcdefgh\rnext line"},
      {8, 1, "12345678\x1e"},
      {6, 1, "\xe9\xff\xa0\x80 high bytes 12345"},
  };
  for (const Case& c : cases) {
    // Two separate consoles are needed, since each keeps its own cursor, wrap state and stream.
    // They get the same Locate, so a difference can come only from PutString against PutChar.
    Fixture whole, single;
    whole.console.Locate(c.row, c.column, 0);
    single.console.Locate(c.row, c.column, 0);
    whole.console.PutString(c.text);
    for (char ch : c.text) single.console.PutChar(static_cast<uint8_t>(ch));
    std::string name =
        c.text.substr(0, 8) + " at " + std::to_string(c.row) + "," + std::to_string(c.column);
    EXPECT_EQ(whole.console.cursor_row(), single.console.cursor_row()) << name;
    EXPECT_EQ(whole.console.cursor_column(), single.console.cursor_column()) << name;
    EXPECT_EQ(whole.console.wrap_state(), single.console.wrap_state()) << name;
    EXPECT_EQ(whole.out.stream, single.out.stream) << name;
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(whole.Row(r), single.Row(r)) << name << " row " << r;
  }
}

TEST(WinConsole, AZoneBeyondANarrowScrollAreaStopsAtTheWrap) {
  Fixture f;
  // The arguments are left, top, right and bottom, so this area is columns 1 to 20 of rows 1 to
  // 25.
  f.console.SetScrollArea(1, 1, 20, 25);
  f.console.Locate(2, 18, 0);
  f.console.AdvanceToZone();  // zone 29 never comes on a 20-column row
  EXPECT_EQ(f.console.cursor_row(), 3);
  EXPECT_EQ(f.console.cursor_column(), 1);
  // The three blanks fill columns 18, 19 and 20. The advance must end at the wrap that follows, as
  // it would otherwise go on looking for column 29 row after row.
  EXPECT_EQ(f.out.stream, "   \n");
}

TEST(WinConsole, CursorControlCharactersStayInsideTheScrollArea) {
  struct Case {
    uint8_t ch;
    int row, column;  // cursor before
    int want_row, want_column;
  };
  // Scroll area: columns 5..30, rows 3..10.
  const Case cases[] = {
      {29, 6, 10, 6, 9},  {29, 6, 5, 6, 5},      // left; at the left column nothing
      {30, 6, 10, 5, 10}, {30, 3, 10, 3, 10},    // up; at the top row nothing
      {31, 6, 10, 7, 10}, {31, 10, 10, 10, 10},  // down; at the bottom row nothing
      {11, 8, 20, 3, 5},                         // home to the area's top-left
  };
  for (const Case& c : cases) {
    Fixture f;
    f.console.SetScrollArea(5, 3, 30, 10);
    f.console.Locate(c.row, c.column, 0);
    f.console.PutChar(c.ch);
    EXPECT_EQ(f.console.cursor_row(), c.want_row) << "char " << int(c.ch);
    EXPECT_EQ(f.console.cursor_column(), c.want_column) << "char " << int(c.ch);
    EXPECT_EQ(f.out.stream, "") << "char " << int(c.ch) << " is not written";
  }
}

TEST(WinConsole, FormFeedClearsOnlyTheScrollAreaAndClsClearsEverything) {
  Fixture f;
  for (int r = 1; r <= 25; ++r) {
    f.console.Locate(r, 1, 0);
    // Writing 79 characters rather than 80 keeps each row from wrapping, so row 25 causes no
    // scroll. It also explains the blank at the end of each expected row.
    f.console.PutString(std::string(79, '#'));
  }
  f.console.SetScrollArea(10, 5, 20, 8);
  f.console.PutChar(12);
  EXPECT_EQ(f.console.cursor_row(), 5);
  EXPECT_EQ(f.console.cursor_column(), 10);
  EXPECT_EQ(f.Row(4), std::string(79, '#') + " ");
  // Columns 10 to 20 are 11 cells, so the row is 9 marks, 11 blanks, 59 marks and the unwritten
  // last column: 80 in all.
  EXPECT_EQ(f.Row(5), std::string(9, '#') + Blank(11) + std::string(59, '#') + " ");
  EXPECT_EQ(f.Row(8), f.Row(5));
  EXPECT_EQ(f.Row(9), f.Row(4));
  f.console.Clear();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(f.Row(r), Blank(80)) << r;
  EXPECT_EQ(f.console.cursor_row(), 1);
  EXPECT_EQ(f.console.cursor_column(), 1);
}

TEST(WinConsole, ClsAndLocateEndTheWrapSoTheNextNewLineCounts) {
  for (const char* how : {"cls", "locate"}) {
    Fixture f;
    // The full row leaves a wrap pending, and a new line straight after it would be absorbed.
    // Clear and Locate both drop that state, so the new line below really moves from row 1 to row
    // 2.
    f.console.PutString(std::string(80, 'x'));
    if (std::string(how) == "cls")
      f.console.Clear();
    else
      f.console.Locate(1, 1, 0);
    EXPECT_EQ(f.console.wrap_state(), WrapState::kNone) << how;
    f.console.PrintNewLine();
    EXPECT_EQ(f.console.cursor_row(), 2) << how;
  }
}

TEST(WinConsole, NewLinesScrollOnlyTheScrollAreaAndStartAtItsLeftColumn) {
  Fixture f;
  f.console.Locate(1, 1, 0);
  f.console.PutString("header");
  f.console.SetScrollArea(3, 2, 40, 4);
  f.console.Locate(2, 3, 0);
  // The area has three rows, 2 to 4, so the new lines after "three" and "four" each scroll it by
  // one. "one" and "two" leave at the top, "three" ends on row 2, "four" on row 3, and row 4 is
  // empty.
  for (const char* s : {"one", "two", "three", "four"}) {
    f.console.PutString(s);
    f.console.PrintNewLine();
  }
  EXPECT_EQ(f.Row(1, 1, 8), "header  ");
  EXPECT_EQ(f.Row(2, 1, 8), "  three ");
  EXPECT_EQ(f.Row(3, 1, 8), "  four  ");
  EXPECT_EQ(f.Row(4, 1, 8), Blank(8));
  EXPECT_EQ(f.console.cursor_row(), 4);
  EXPECT_EQ(f.console.cursor_column(), 3);
}

TEST(WinConsole, TheAutomaticWrapGoesToColumnOneEvenInsideAScrollArea) {
  Fixture f;
  f.console.SetScrollArea(5, 1, 10, 25);
  f.console.Locate(2, 9, 0);
  // Only "ab" fits in columns 9 and 10. The "c" then goes to column 1, outside the area, unlike
  // the text after PrintNewLine, which starts at the area's left column.
  f.console.PutString("abc");
  EXPECT_EQ(f.Row(2, 9, 10), "ab");
  EXPECT_EQ(f.Row(3, 1, 2), "c ");
}

TEST(WinConsole, LocateOutsideTheStoreDrawsNothingOutsideIt) {
  Fixture f;
  // Positions before the first row or column, or past the last, are accepted by Locate. The
  // printing that follows must leave the store untouched.
  f.console.Locate(0, 0, 0);
  f.console.PutString("ab");
  f.console.Locate(-5, 200, 0);
  f.console.PutString("cd");
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(f.Row(r), Blank(80)) << r;
}

}  // namespace
}  // namespace qv::winrt
