// Emulated user windows on the text screen: the box and where it lies, the console moved to
// the selected window and back, the text beneath given back, and the errors.
#include "dosrt/user_windows.h"

#include <gtest/gtest.h>

#include <string>

#include "dosrt/ui_text_cells.h"
#include "runtime/recorder.h"

namespace qv::dosrt {
namespace {

namespace bios = host::bios;

struct Fixture {
  bios::TextScreen screen;
  runtime::testing::Recorder out;
  Console console{screen, out};
  TextCellUi ui{screen};
  UserWindows windows;
  std::string Row(int r, int from, int n) const {  // 0-based
    std::string text;
    for (int c = from; c < from + n; ++c) text.push_back(static_cast<char>(screen.At(r, c).ch));
    return text;
  }
};

TEST(UserWindows, BoxSitsAroundTheWindowAndTheConsoleMovesIntoIt) {
  Fixture f;
  f.console.SetScrollArea(1, 1, 80, 25);
  ASSERT_EQ(f.windows.Create(f.ui, f.console, 1, 14, 1, 10, 3, 4, 2), 0);
  // Columns 10 to 13 and rows 3 and 4 inside; the frame one cell around them.
  EXPECT_EQ(f.Row(1, 8, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(f.Row(2, 8, 6), "\xB3    \xB3");
  EXPECT_EQ(f.Row(4, 8, 6), "\xC0\xC4\xC4\xC4\xC4\xD9");
  EXPECT_EQ(f.screen.At(2, 8).attribute, 0x1E);  // frame colour on the window's colour
  EXPECT_EQ(f.windows.selected(), 0);  // not selected by being made
  ASSERT_EQ(f.windows.Select(f.console, 1), 0);
  ASSERT_TRUE(f.console.Locate(1, 1, 1));
  f.console.PutString("abcdef");  // wraps inside the window's scroll area
  EXPECT_EQ(f.Row(2, 9, 4), "abcd");
  EXPECT_EQ(f.Row(3, 9, 2), "ef");
  EXPECT_EQ(f.console.Csrlin(), 2);
  EXPECT_EQ(f.console.Pos(), 3);
  EXPECT_FALSE(f.windows.Destroy(f.ui, 1));  // the selected window stays
  ASSERT_EQ(f.windows.Select(f.console, 0), 0);
  EXPECT_EQ(f.console.scroll_area().right, 80);
  // The window's cursor comes back with it.
  ASSERT_EQ(f.windows.Select(f.console, 1), 0);
  EXPECT_EQ(f.console.Csrlin(), 2);
  EXPECT_EQ(f.console.Pos(), 3);
  ASSERT_EQ(f.windows.Select(f.console, 0), 0);
}

TEST(UserWindows, DestroyGivesBackTheTextBeneath) {
  Fixture f;
  for (int r = 0; r < 25; ++r) {
    f.screen.SetCursor(r, 0);
    f.screen.WriteCharAttribute(static_cast<uint8_t>('a' + r), 0x17, 80);
  }
  const bios::TextScreen before = f.screen;
  // A window at column 1 is 3 cells wider than asked and starts at its own column.
  ASSERT_EQ(f.windows.Create(f.ui, f.console, 2, 15, 4, 1, 1, 5, 2), 0);
  EXPECT_EQ(f.windows.outer(2).x, 0);
  EXPECT_EQ(f.windows.outer(2).width, 8);
  EXPECT_TRUE(f.windows.Destroy(f.ui, 2));
  EXPECT_FALSE(f.windows.exists(2));
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) ASSERT_EQ(f.screen.At(r, c), before.At(r, c)) << r << "," << c;
}

TEST(UserWindows, NumbersOutsideTheTableAreErrors) {
  Fixture f;
  EXPECT_EQ(f.windows.Create(f.ui, f.console, 0, 15, 1, 5, 5, 5, 5), 1049);
  EXPECT_EQ(f.windows.Create(f.ui, f.console, 10, 15, 1, 5, 5, 5, 5), 1049);
  EXPECT_EQ(f.windows.Select(f.console, 4), 1051);
  EXPECT_EQ(f.windows.Select(f.console, 12), 1051);
  EXPECT_FALSE(f.windows.Destroy(f.ui, 4));
  EXPECT_EQ(f.windows.Select(f.console, 0), 0);
}

}  // namespace
}  // namespace qv::dosrt
