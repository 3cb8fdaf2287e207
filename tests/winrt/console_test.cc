// The Windows runtime's console: wrapping, the wrap state, scrolling, zones, the control
// characters, CLS, LOCATE and the printer, seen in the text store and in the stream output.
#include "winrt/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace qv::winrt {
namespace {

// Records what the console draws as stream mode writes it.
struct Recorder final : ConsoleOutput {
  std::string stream, printer;
  int beeps = 0, scrolls = 0;
  void Scrolled() override { ++scrolls; }
  void DrawChar(uint8_t ch) override { stream.push_back(static_cast<char>(ch)); }
  void LineBreak() override { stream.push_back('\n'); }
  void Beep() override { ++beeps; }
  void PrinterByte(uint8_t b) override { printer.push_back(static_cast<char>(b)); }
};

struct Fixture {
  Recorder out;
  Console console{out};
  std::string Row(int r) const { return console.store().Row(r, 1, 80); }
  std::string Row(int r, int from, int to) const { return console.store().Row(r, from, to); }
};

std::string Blank(int n) {
  return std::string(n, ' ');
}

TEST(WinConsole, EightyCharactersAndANewLineMakeOneLineBreak) {
  Fixture f;
  std::string line(80, 'x');
  f.console.PutString(line);
  EXPECT_EQ(f.console.wrap_state(), 2);
  EXPECT_EQ(f.console.cursor_row(), 2);
  EXPECT_EQ(f.console.cursor_column(), 1);
  f.console.PrintNewLine();  // swallowed by the wrap
  f.console.PutString("y");
  f.console.PrintNewLine();
  EXPECT_EQ(f.Row(1), line);
  EXPECT_EQ(f.Row(2), "y" + Blank(79));
  EXPECT_EQ(f.console.cursor_row(), 3);
  EXPECT_EQ(f.out.stream, line + "\ny\n");
}

TEST(WinConsole, OneMoreCharacterAfterEightyOnTheBottomRowScrollsFirst) {
  Fixture f;
  f.console.Locate(25, 1, 1);
  f.console.PutString("top?");  // goes up with the scroll
  f.console.Locate(25, 1, 1);
  std::string line(80, 'b');
  f.console.PutString(line);
  EXPECT_EQ(f.Row(25), line) << "the wrap itself does not scroll";
  EXPECT_EQ(f.console.cursor_row(), 26);
  f.console.PutString("c");
  EXPECT_EQ(f.Row(24), line);
  EXPECT_EQ(f.Row(25), "c" + Blank(79));
  EXPECT_EQ(f.console.cursor_row(), 25);
  EXPECT_EQ(f.console.cursor_column(), 2);
  EXPECT_EQ(f.out.stream, "top?" + line + "\nc") << "the owed scroll makes no second break";
  EXPECT_EQ(f.out.scrolls, 1);
}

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
  };
  for (const Case& c : cases) {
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

TEST(WinConsole, CommaZonesPadFromTheCursorColumn) {
  struct Case {
    int column;    // cursor column before the comma
    int expected;  // cursor column after it
  };
  const Case cases[] = {{1, 15},  {14, 15}, {15, 15}, {16, 29}, {57, 57},
                        {58, 71}, {71, 71}, {72, 72}, {80, 80}};
  for (const Case& c : cases) {
    Fixture f;
    f.console.Locate(3, c.column, 0);
    f.console.AdvanceToZone();
    EXPECT_EQ(f.console.cursor_column(), c.expected) << "from column " << c.column;
    EXPECT_EQ(f.console.cursor_row(), 3) << "from column " << c.column;
    EXPECT_EQ(f.out.stream, Blank(c.expected - c.column)) << "from column " << c.column;
  }
}

TEST(WinConsole, AZoneBeyondANarrowScrollAreaStopsAtTheWrap) {
  Fixture f;
  f.console.SetScrollArea(1, 1, 20, 25);
  f.console.Locate(2, 18, 0);
  f.console.AdvanceToZone();  // zone 29 never comes on a 20-column row
  EXPECT_EQ(f.console.cursor_row(), 3);
  EXPECT_EQ(f.console.cursor_column(), 1);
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

TEST(WinConsole, ControlCharactersThatAreNotWrittenAndThoseThatAreDrawn) {
  Fixture f;
  f.console.PutString(
      std::string("a\x07"
                  "b\x1C"
                  "c\x08\x09",
                  7));
  EXPECT_EQ(f.out.beeps, 1);
  EXPECT_EQ(f.out.stream, "abc\x08\x09") << "28 is a blank on the screen only";
  EXPECT_EQ(f.Row(1, 1, 6), "ab c\x08\x09");
}

TEST(WinConsole, FormFeedClearsOnlyTheScrollAreaAndClsClearsEverything) {
  Fixture f;
  for (int r = 1; r <= 25; ++r) {
    f.console.Locate(r, 1, 0);
    f.console.PutString(std::string(79, '#'));
  }
  f.console.SetScrollArea(10, 5, 20, 8);
  f.console.PutChar(12);
  EXPECT_EQ(f.console.cursor_row(), 5);
  EXPECT_EQ(f.console.cursor_column(), 10);
  EXPECT_EQ(f.Row(4), std::string(79, '#') + " ");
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
    f.console.PutString(std::string(80, 'x'));
    if (std::string(how) == "cls")
      f.console.Clear();
    else
      f.console.Locate(1, 1, 0);
    EXPECT_EQ(f.console.wrap_state(), 0) << how;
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
  f.console.PutString("abc");
  EXPECT_EQ(f.Row(2, 9, 10), "ab");
  EXPECT_EQ(f.Row(3, 1, 2), "c ");
}

TEST(WinConsole, PrinterModeWritesBytesAndCountsThePrinterColumn) {
  Fixture f;
  f.console.SetPrinterMode(true);
  f.console.PutString("ab");
  f.console.AdvanceToZone();
  EXPECT_EQ(f.console.PrintColumn(), 15);
  f.console.PutString("c");
  f.console.PrintNewLine();
  EXPECT_EQ(f.console.PrintColumn(), 1);
  f.console.SetPrinterMode(false);
  EXPECT_EQ(f.out.printer, "ab" + Blank(12) + "c\r\n");
  EXPECT_EQ(f.out.stream, "") << "nothing reaches the screen";
  EXPECT_EQ(f.Row(1), Blank(80));
}

TEST(WinConsole, LocateOutsideTheStoreDrawsNothingOutsideIt) {
  Fixture f;
  f.console.Locate(0, 0, 0);
  f.console.PutString("ab");
  f.console.Locate(-5, 200, 0);
  f.console.PutString("cd");
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(f.Row(r), Blank(80)) << r;
}

}  // namespace
}  // namespace qv::winrt

namespace qv::winrt {
namespace {

// Whatever a program sets as its scroll area, printing ends and the store stays in bounds.
TEST(WinConsole, NonsenseScrollAreasNeitherHangNorWriteOutsideTheStore) {
  const CellRect areas[] = {{30, 1, 20, 25}, {1, 20, 80, 5}, {-5, -5, 200, 200}, {0, 0, 0, 0}};
  for (const CellRect& a : areas) {
    Fixture f;
    f.console.SetScrollArea(a.left, a.top, a.right, a.bottom);
    for (int i = 0; i < 30; ++i) {
      f.console.PutString("text");
      f.console.AdvanceToZone();
      f.console.PutString(std::string(100, 'x'));
      f.console.PrintNewLine();
    }
    f.console.PutChar(12);
    f.console.Clear();
    EXPECT_EQ(f.Row(1), Blank(80)) << a.left << "," << a.top << "," << a.right << "," << a.bottom;
  }
}

}  // namespace
}  // namespace qv::winrt

namespace qv::winrt {
namespace {

// Any sequence of console operations with any values keeps the console working: a fixed
// pseudo-random script of prints, control characters, LOCATEs and scroll areas.
TEST(WinConsole, AnyScriptOfOperationsKeepsTheStoreConsistent) {
  std::mt19937 rng(1234);
  auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Fixture f;
  for (int step = 0; step < 20000; ++step) {
    switch (any(0, 7)) {
      case 0: f.console.PutChar(static_cast<uint8_t>(any(0, 255))); break;
      case 1: f.console.PutString(std::string(any(0, 120), static_cast<char>(any(32, 126)))); break;
      case 2: f.console.PrintNewLine(); break;
      case 3: f.console.AdvanceToZone(); break;
      case 4: f.console.Locate(any(-3, 30), any(-3, 90), any(0, 1)); break;
      case 5: f.console.SetScrollArea(any(-2, 85), any(-2, 28), any(-2, 85), any(-2, 28)); break;
      case 6:
        f.console.StepLeft();
        f.console.StepRight();
        break;
      default:
        if (any(0, 50) == 0) f.console.Clear();
        break;
    }
  }
  f.console.SetScrollArea(1, 1, 80, 25);
  f.console.Clear();
  f.console.PutString("fine");
  EXPECT_EQ(f.Row(1).substr(0, 4), "fine");
}

}  // namespace
}  // namespace qv::winrt
