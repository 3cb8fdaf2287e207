// Menus as data (item texts, greying and checking by command through drop-downs, the limits)
// and a menu bar on a window: its client area, a click on a title opening the drop-down, picks
// by mouse, keys and script becoming WM_COMMAND.
#include <gtest/gtest.h>

#include <memory>

#include "host/win/desktop.h"
#include "host/win/look.h"
#include "host/win/menu.h"
#include "host/win_test_support.h"

namespace qv::host::win {
namespace {

using testing::Seen;
using testing::WinFixture;

TEST(MenuTextTest, MnemonicsAcceleratorsAndDoubledAmpersands) {
  struct Case {
    const char* text;
    const char* label;
    const char* accelerator;
    int mnemonic;
  };
  const Case cases[] = {
      {"&Close\tAlt+F4", "Close", "Alt+F4", 0},  {"Mi&nimize", "Minimize", "", 2},
      {"Fish && Chips", "Fish & Chips", "", -1}, {"Smaller Font", "Smaller Font", "", -1},
      {"Trailing&", "Trailing", "", -1},         {"", "", "", -1},
  };
  for (const Case& c : cases) {
    const MenuText t = SplitMenuText(c.text);
    EXPECT_EQ(t.label, c.label) << c.text;
    EXPECT_EQ(t.accelerator, c.accelerator) << c.text;
    EXPECT_EQ(t.mnemonic_index, c.mnemonic) << c.text;
  }
}

TEST(MenuTest, GreyAndCheckByCommandReachIntoDropDownsAndSelectionSkipsWhatCannotBePicked) {
  auto file = std::make_shared<Menu>();
  file->Append(MF_STRING, 101, "&Open");
  file->Append(MF_SEPARATOR, 0, "ignored");
  file->Append(MF_STRING | MF_GRAYED, 102, "&Save");
  file->Append(MF_STRING, 103, "E&xit");
  Menu bar;
  ASSERT_TRUE(bar.AppendPopup("&File", file));
  ASSERT_FALSE(bar.AppendPopup("Null", nullptr));

  EXPECT_EQ(bar.Enable(102, MF_ENABLED), std::optional<unsigned>(MF_GRAYED));
  EXPECT_FALSE(file->At(2)->IsGrayed());
  EXPECT_EQ(bar.Check(101, MF_CHECKED), std::optional<unsigned>(0u));
  EXPECT_TRUE(file->At(0)->IsChecked());
  EXPECT_FALSE(bar.Enable(999, MF_GRAYED).has_value());
  EXPECT_TRUE(file->At(1)->text.empty());

  file->Enable(101, MF_GRAYED);
  EXPECT_EQ(file->NextSelectable(-1, 1), 2);
  EXPECT_EQ(file->NextSelectable(3, 1), 2);  // wraps past the greyed and the separator
  EXPECT_EQ(file->NextSelectable(-1, -1), 3);
  EXPECT_EQ(file->PositionOfMnemonic('X'), 3);
  EXPECT_EQ(file->PositionOfMnemonic('o'), -1);  // greyed

  Menu full;
  for (int i = 0; i < Menu::kMaxItems; ++i) ASSERT_TRUE(full.Append(MF_STRING, 1, "x"));
  EXPECT_FALSE(full.Append(MF_STRING, 2, "one too many"));
  // A menu that holds itself cannot make a search loop.
  auto loop = std::make_shared<Menu>();
  loop->AppendPopup("again", loop);
  EXPECT_FALSE(loop->Enable(5, MF_GRAYED).has_value());
  loop->Clear();  // breaks the cycle of shared pointers
}

class MenuBarTest : public WinFixture {
 protected:
  void SetUp() override {
    main = MakeTopLevel("Main", 0, 0, 300, 200);
    Pump();
    client_before = desktop.GetClientRect(main);
    file = std::make_shared<Menu>();
    file->Append(MF_STRING, 1072, "&Open");
    file->Append(MF_STRING, 1073, "&Save");
    auto edit = std::make_shared<Menu>();
    edit->Append(MF_STRING, 200, "&Copy");
    Menu bar;
    bar.AppendPopup("&File", file);
    bar.AppendPopup("&Edit", edit);
    ASSERT_TRUE(desktop.SetMenu(main, std::move(bar)));
    Pump();
    seen.clear();
  }
  std::vector<WParam> Commands() const {
    std::vector<WParam> out;
    for (const Seen& s : Of(WM_COMMAND)) out.push_back(s.wparam);
    return out;
  }
  Hwnd main = 0;
  raster::Rect client_before;
  std::shared_ptr<Menu> file;
};

TEST_F(MenuBarTest, TheBarTakesItsHeightFromTheClientArea) {
  const raster::Rect c = desktop.GetClientRect(main);
  EXPECT_EQ(c.Height(), client_before.Height() - kMenuBarHeight);
  EXPECT_EQ(c.Width(), client_before.Width());
  const raster::RgbSurface* s = desktop.SurfaceOf(main);
  EXPECT_EQ(s->Get(200, kFrameWidth + kCaptionHeight + 2), kColourMenu);
  EXPECT_EQ(s->Get(200, kFrameWidth + kCaptionHeight + kMenuBarHeight - 1), kColourWindowFrame);
}

TEST_F(MenuBarTest, ClickTitleThenItemPicksAndScriptedPicksNeedAnEnabledItem) {
  const raster::Rect wr = desktop.GetWindowRect(main);
  const FrameParts parts = LayOutFrame(desktop.GetWindowStyle(main), true, wr.Width(), wr.Height());
  const auto titles =
      MenuBarTitleRects(*desktop.GetMenu(main), desktop.SystemFont(), parts.menu_bar);
  const Point edit_title{wr.left + titles[1].left + 3, wr.top + titles[1].top + 3};
  desktop.MouseButton(0, true, edit_title);
  desktop.MouseButton(0, false, edit_title);
  ASSERT_TRUE(desktop.MenuOpen());
  const raster::Rect popup = desktop.TopLevelWindows().back().screen_rect;
  EXPECT_EQ(popup.left, wr.left + titles[1].left);  // under its title
  const Point copy{popup.left + 20, popup.top + 5};
  desktop.MouseButton(0, true, copy);
  desktop.MouseButton(0, false, copy);
  EXPECT_FALSE(desktop.MenuOpen());
  Pump();
  EXPECT_EQ(Commands(), (std::vector<WParam>{200}));

  EXPECT_TRUE(desktop.PickMenuItem(main, 1073));
  desktop.GetMenu(main)->Enable(1073, MF_GRAYED);  // MENUITEMGRAY
  EXPECT_FALSE(desktop.PickMenuItem(main, 1073));
  EXPECT_FALSE(desktop.PickMenuItem(main, 4711));
  Pump();
  EXPECT_EQ(Commands(), (std::vector<WParam>{200, 1073}));
}

TEST_F(MenuBarTest, AltLetterOpensATitleAndArrowsMoveBetweenTitles) {
  desktop.KeyDown(KeyCode::kF, kModAlt);
  Pump();
  ASSERT_TRUE(desktop.MenuOpen());
  desktop.KeyDown(KeyCode::kRight, 0);  // to Edit, its first item highlighted
  desktop.KeyDown(KeyCode::kEnter, 0);
  Pump();
  EXPECT_EQ(Commands(), (std::vector<WParam>{200}));
  desktop.KeyDown(KeyCode::kF, kModAlt);
  Pump();
  desktop.KeyDown(KeyCode::kS, 0);
  Pump();
  EXPECT_EQ(Commands(), (std::vector<WParam>{200, 1073}));
}

// The menu key of a window whose procedure passes keys on (an editor's): F10, or Alt pressed
// and released with nothing between, enters the bar with no drop-down open; Alt with another
// key between does not.
TEST_F(MenuBarTest, F10AndAltAloneEnterTheBarEscapeStepsBackOut) {
  desktop.KeyDown(KeyCode::kF10, 0);
  Pump();
  ASSERT_TRUE(desktop.MenuOpen());
  EXPECT_EQ(desktop.TopLevelWindows().size(), 1u);  // only the bar: no drop-down window
  desktop.KeyDown(KeyCode::kRight, 0);
  desktop.KeyDown(KeyCode::kRight, 0);  // round the end, back to File
  desktop.KeyDown(KeyCode::kDown, 0);
  EXPECT_EQ(desktop.TopLevelWindows().size(), 2u);
  desktop.KeyDown(KeyCode::kEscape, 0);  // the drop-down closes, the bar stays entered
  EXPECT_TRUE(desktop.MenuOpen());
  EXPECT_EQ(desktop.TopLevelWindows().size(), 1u);
  desktop.KeyDown(KeyCode::kEscape, 0);
  EXPECT_FALSE(desktop.MenuOpen());

  desktop.KeyDown(KeyCode::kAlt, 0);
  desktop.KeyUp(KeyCode::kAlt, 0);
  Pump();
  ASSERT_TRUE(desktop.MenuOpen());
  desktop.KeyDown(KeyCode::kEnter, 0);
  desktop.KeyDown(KeyCode::kDown, 0);
  desktop.KeyDown(KeyCode::kEnter, 0);
  Pump();
  EXPECT_EQ(Commands(), (std::vector<WParam>{1073}));

  // The Alt that leaves the bar does not enter it again on its release.
  desktop.KeyDown(KeyCode::kAlt, 0);
  desktop.KeyUp(KeyCode::kAlt, 0);
  Pump();
  desktop.KeyDown(KeyCode::kAlt, 0);
  EXPECT_FALSE(desktop.MenuOpen());
  desktop.KeyUp(KeyCode::kAlt, 0);
  Pump();
  EXPECT_FALSE(desktop.MenuOpen());
  desktop.KeyDown(KeyCode::kAlt, 0);
  desktop.KeyDown(KeyCode::kX, kModAlt);
  desktop.KeyUp(KeyCode::kX, kModAlt);
  desktop.KeyUp(KeyCode::kAlt, 0);
  Pump();
  EXPECT_FALSE(desktop.MenuOpen());
}

}  // namespace
}  // namespace qv::host::win
