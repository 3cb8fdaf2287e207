// What both consoles do alike: one line break per wrap, the print zones, the printer column,
// the control characters, and staying sound whatever a program does to the scroll area.
#include <random>

#include "runtime/consoles.h"

namespace qv::runtime::testing {
namespace {

template <typename C>
class SharedConsole : public ::testing::Test {
 protected:
  C c;
};
TYPED_TEST_SUITE(SharedConsole, BothConsoles, ConsoleNames);

TYPED_TEST(SharedConsole, EightyCharactersWrapOnceAndTheNewLineOnlyCompletesTheWrap) {
  auto& c = this->c;
  std::string line(80, 'x');
  c.console.PutString(line);
  EXPECT_EQ(c.console.wrap_state(), WrapState::kWrapped);
  EXPECT_EQ(c.CursorRow(), 2);
  EXPECT_EQ(c.CursorColumn(), 1);
  c.console.PrintNewLine();  // swallowed by the wrap
  EXPECT_EQ(c.console.wrap_state(), WrapState::kNone);
  c.console.PutString("y");
  c.console.PrintNewLine();
  EXPECT_EQ(c.Row(1), line);
  EXPECT_EQ(c.Row(2), "y" + Blank(79));
  EXPECT_EQ(c.CursorRow(), 3);
  EXPECT_EQ(c.out.stream, line + "\ny\n");
}

TYPED_TEST(SharedConsole, CommaZonesPadToTheNextZoneAndNotPastTheLast) {
  struct Case {
    int column;    // cursor column before the comma
    int expected;  // after it
  };
  const Case cases[] = {{1, 15},  {14, 15}, {15, 15}, {16, 29}, {57, 57},
                        {58, 71}, {71, 71}, {72, 72}, {80, 80}};
  for (const Case& k : cases) {
    TypeParam c;
    c.console.Locate(3, k.column, 0);
    c.console.AdvanceToZone();
    EXPECT_EQ(c.CursorColumn(), k.expected) << "from column " << k.column;
    EXPECT_EQ(c.out.stream, Blank(k.expected - k.column)) << "from column " << k.column;
  }
}

TYPED_TEST(SharedConsole, PrinterModeWritesBytesAndCountsThePrinterColumn) {
  auto& c = this->c;
  c.console.SetPrinterMode(true);
  c.console.PutString("ab");
  c.console.AdvanceToZone();
  EXPECT_EQ(c.console.PrintColumn(), 15);
  c.console.PutChar('c');
  c.console.PrintNewLine();
  EXPECT_EQ(c.console.PrintColumn(), 1);
  c.console.AdvanceToZone();
  c.console.SetPrinterMode(false);
  EXPECT_EQ(c.out.printer, "ab" + Blank(12) + "c\r\n" + Blank(14));
  EXPECT_EQ(c.out.stream, "") << "nothing reaches the screen";
  EXPECT_EQ(c.Row(1), Blank(80));
  EXPECT_EQ(c.console.PrintColumn(), 1) << "the screen's column again";
}

TYPED_TEST(SharedConsole, ControlCharactersThatAreNotWrittenAndThoseThatAreDrawn) {
  auto& c = this->c;
  c.console.PutString(std::string("a\x07" "b\x1C" "c\x08\x09", 7));
  EXPECT_EQ(c.out.beeps, 1) << "7 sounds";
  EXPECT_EQ(c.out.stream, "abc\x08\x09") << "28 is a blank on the screen only";
  EXPECT_EQ(c.Row(1).substr(0, 6), "ab c\x08\x09") << "8 and 9 are drawn";
}

// Whatever a program sets as its scroll area, printing ends; nothing is written off the screen.
TYPED_TEST(SharedConsole, NonsenseScrollAreasNeitherHangNorWriteOutsideTheScreen) {
  const CellRect areas[] = {{30, 1, 20, 25}, {1, 20, 80, 5}, {-5, -5, 200, 200}, {0, 0, 0, 0}};
  for (const CellRect& a : areas) {
    TypeParam c;
    c.console.SetScrollArea(a.left, a.top, a.right, a.bottom);
    for (int i = 0; i < 30; ++i) {
      c.console.PutString("text");
      c.console.AdvanceToZone();
      c.console.PutString(std::string(100, 'x'));
      c.console.PrintNewLine();
    }
    c.console.PutChar(12);
    c.console.Clear();
    EXPECT_EQ(c.Row(1), Blank(80)) << a.left << "," << a.top << "," << a.right << "," << a.bottom;
  }
}

// Any sequence of console operations with any values keeps the console working: a fixed
// pseudo-random script of prints, control characters, LOCATEs, scroll areas and steps.
TYPED_TEST(SharedConsole, AnyScriptOfOperationsKeepsTheConsoleWorking) {
  auto& c = this->c;
  std::mt19937 rng(1234);
  auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int step = 0; step < 20000; ++step) {
    switch (any(0, 7)) {
      case 0: c.console.PutChar(static_cast<uint8_t>(any(0, 255))); break;
      case 1: c.console.PutString(std::string(any(0, 120), static_cast<char>(any(32, 126)))); break;
      case 2: c.console.PrintNewLine(); break;
      case 3: c.console.AdvanceToZone(); break;
      case 4: c.console.Locate(any(-3, 30), any(-3, 90), any(0, 1)); break;
      case 5: c.console.SetScrollArea(any(-2, 85), any(-2, 28), any(-2, 85), any(-2, 28)); break;
      case 6:
        c.console.StepLeft();
        c.console.StepRight();
        break;
      default:
        if (any(0, 50) == 0) c.console.Clear();
        break;
    }
  }
  c.console.SetScrollArea(1, 1, 80, 25);
  c.console.Clear();
  c.console.PutString("fine");
  EXPECT_EQ(c.Row(1).substr(0, 4), "fine");
}

}  // namespace
}  // namespace qv::runtime::testing
