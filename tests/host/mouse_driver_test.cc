// The mouse driver state: reset, the show counter, positions, buttons and the text pointer.
#include <gtest/gtest.h>

#include "host/bios/mouse.h"

namespace qv::host::bios {
namespace {

TEST(MouseDriver, ResetAnswersOnlyWhenAMouseIsThere) {
  MouseDriver none;
  // An arbitrary value that Reset would not produce, so that an unwanted write shows up.
  int buttons = -5;
  EXPECT_EQ(none.Reset(&buttons), 0);
  EXPECT_EQ(buttons, -5) << "no answer, nothing written";
  none.Show();
  EXPECT_FALSE(none.pointer_visible());

  MouseDriver mouse;
  mouse.SetInstalled(true, 2);
  // These three calls move the state away from its defaults; otherwise the checks after Reset
  // would pass even if it restored nothing.
  mouse.MoveTo(10, 10);
  mouse.SetButtons(3);
  mouse.DefineTextPointer(0xFFFF, 0xFF00);
  EXPECT_EQ(mouse.Reset(&buttons), -1);
  EXPECT_EQ(buttons, 2);
  EXPECT_EQ(mouse.x(), 320) << "reset puts the pointer in the middle";
  EXPECT_EQ(mouse.y(), 100);
  EXPECT_EQ(mouse.buttons(), 0);
  EXPECT_EQ(mouse.text_screen_mask(), MouseDriver::kDefaultScreenMask);
  EXPECT_FALSE(mouse.pointer_visible()) << "reset hides the pointer";
}

// Seen as a counter that shows the pointer at 0, the calls run: Reset -1, Show 0, Show still 0,
// Hide -1, Hide -2, Show -1, Show 0.
TEST(MouseDriver, ShowsOnlyWhenShowsHaveUndoneEveryHide) {
  MouseDriver mouse;
  mouse.SetInstalled(true);
  mouse.Reset();
  mouse.Show();
  EXPECT_TRUE(mouse.pointer_visible());
  mouse.Show();
  mouse.Hide();
  EXPECT_FALSE(mouse.pointer_visible()) << "shows never count above zero";
  mouse.Hide();
  mouse.Show();
  EXPECT_FALSE(mouse.pointer_visible()) << "two hides need two shows";
  mouse.Show();
  EXPECT_TRUE(mouse.pointer_visible());
}

// Positions are pixels on a 640 x 200 screen of 80 x 25 cells, 8 pixels each way. Out of range
// values are held at the nearest edge, not refused.
TEST(MouseDriver, PositionsStayOnTheScreenAndNameTheirCell) {
  struct Case {
    int x, y;
    int want_x, want_y, row, column;
  };
  // In the last case x is 87, the final pixel of column 10 (87 / 8 = 10, remainder 7), so the
  // column rounds down. 5000,900 is held at 639,199, which is column 79 and row 24.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},          {8 * 79, 8 * 24, 632, 192, 24, 79},
      {-5, -1, 0, 0, 0, 0},        {5000, 900, 639, 199, 24, 79},
      {8 * 10 + 7, 8 * 3, 87, 24, 3, 10},
  };
  for (const Case& c : cases) {
    MouseDriver mouse;
    mouse.SetInstalled(true);
    mouse.MoveTo(c.x, c.y);
    EXPECT_EQ(mouse.x(), c.want_x) << c.x << "," << c.y;
    EXPECT_EQ(mouse.y(), c.want_y) << c.x << "," << c.y;
    EXPECT_EQ(mouse.pointer_row(), c.row) << c.x << "," << c.y;
    EXPECT_EQ(mouse.pointer_column(), c.column) << c.x << "," << c.y;
  }
}

// The cell is treated as one 16-bit word with the attribute in the high byte: the screen mask is
// ANDed in, then the cursor mask is XORed. For A with 0x9F under the default masks, 0x9F41 &
// 0x77FF = 0x1741, and 0x1741 ^ 0x7700 = 0x6041, so the character stays and the attribute becomes
// 0x60.
TEST(MouseDriver, TextPointerMasksTheCellUnderIt) {
  struct Case {
    uint16_t screen_mask, cursor_mask;
    Cell under, shown;
  };
  const Case cases[] = {
      // MOUSEON's pointer: the character stays, the attribute byte is inverted.
      {0xFFFF, 0xFF00, {'A', 0x07}, {'A', 0xF8}},
      {0xFFFF, 0xFF00, {'x', 0x1E}, {'x', 0xE1}},
      // The driver's default: colours inverted, blink and bright dropped.
      {0x77FF, 0x7700, {'A', 0x07}, {'A', 0x70}},
      {0x77FF, 0x7700, {'A', 0x9F}, {'A', 0x60}},
      // A pointer that replaces the character by a block in white on black.
      {0x0000, 0x07DB, {'A', 0x1E}, {0xDB, 0x07}},
  };
  for (const Case& c : cases) {
    MouseDriver mouse;
    mouse.SetInstalled(true);
    mouse.DefineTextPointer(c.screen_mask, c.cursor_mask);
    Cell shown = mouse.PointerCell(c.under);
    EXPECT_EQ(shown.ch, c.shown.ch) << std::hex << c.screen_mask << " " << c.cursor_mask;
    EXPECT_EQ(shown.attribute, c.shown.attribute)
        << std::hex << c.screen_mask << " " << c.cursor_mask;
  }
}

}  // namespace
}  // namespace qv::host::bios

namespace qv::host::bios {
namespace {

TEST(MouseDriverScreen, AGraphicsModesScreenSizeLimitsAndCentresThePointer) {
  MouseDriver m;
  m.SetInstalled(true);
  m.SetPosition(639, 199);
  m.SetScreenSize(640, 480);
  // 700 is past the right edge and is held at 639, while 470 is kept: it fits in 480 lines but
  // would have been cut to 199 on the text screen.
  m.MoveTo(700, 470);
  EXPECT_EQ(m.x(), 639);
  EXPECT_EQ(m.y(), 470);
  // Reset centres within the size now set, 640 / 2 and 480 / 2, and does not go back to the text
  // screen's 200 lines.
  m.Reset();
  EXPECT_EQ(m.x(), 320);
  EXPECT_EQ(m.y(), 240);
  m.MoveTo(10, 470);
  m.SetScreenSize(MouseDriver::kWidthPx, MouseDriver::kHeightPx);  // back to text: held inside
  EXPECT_EQ(m.y(), 199);
}

}  // namespace
}  // namespace qv::host::bios
