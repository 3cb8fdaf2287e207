// Input as presenters feed it: key messages and their system forms, the key translation
// table, key state, focus, mouse messages at client positions, and the system menu opened and
// picked from by keys, clicks and scripts.
#include <gtest/gtest.h>

#include "host/win/desktop.h"
#include "host/win/keys.h"
#include "host/win/list_box.h"
#include "host/win/look.h"
#include "host/win_test_support.h"

namespace qv::host::win {
namespace {

using testing::Seen;
using testing::WinFixture;

// Feeds keys, clicks, pointer moves and wheel turns to the desktop and checks which messages reach
// which window. Input calls mostly queue their effect: Pump delivers the messages, the fixture
// records them in seen, and helpers filter that record for the assertions. Tests therefore clear
// seen to drop earlier traffic, and pump before they look. An open menu is the exception, as it
// acts on keys and clicks at once and only the resulting WM_SYSCOMMAND waits for a Pump. The key
// table and key names are checked first, without a desktop.
TEST(KeysTest, VirtualKeysAndCharacters) {
  struct Case {
    KeyCode key;
    unsigned mods;
    WParam vk;
    int ch;  // -1: types nothing
  };
  // clang-format off
  const Case cases[] = {
      {KeyCode::kA,         0,           'A',       'a'},
      {KeyCode::kA,         kModShift,   'A',       'A'},
      {KeyCode::kC,         kModControl, 'C',       3},
      {KeyCode::k1,         kModShift,   '1',       '!'},
      {KeyCode::kSlash,     kModShift,   VK_OEM_2,  '?'},
      {KeyCode::kEnter,     0,           VK_RETURN, 13},
      {KeyCode::kBackspace, 0,           VK_BACK,   8},
      {KeyCode::kEscape,    0,           VK_ESCAPE, 27},
      {KeyCode::kTab,       0,           VK_TAB,    9},
      {KeyCode::kSpace,     0,           VK_SPACE,  ' '},
      {KeyCode::kF1,        0,           VK_F1,     -1},
      {KeyCode::kF10,       kModShift,   VK_F10,    -1},
      {KeyCode::kF12,       0,           VK_F12,    -1},
      {KeyCode::kHome,      0,           VK_HOME,   -1},
      {KeyCode::kEnd,       0,           VK_END,    -1},
      {KeyCode::kPageUp,    0,           VK_PRIOR,  -1},
      {KeyCode::kPageDown,  0,           VK_NEXT,   -1},
      {KeyCode::kInsert,    0,           VK_INSERT, -1},
      {KeyCode::kDelete,    0,           VK_DELETE, -1},
      {KeyCode::kLeft,      0,           VK_LEFT,   -1},
      {KeyCode::kUp,        kModControl, VK_UP,     -1},
      {KeyCode::k5,         kModControl, '5',       -1},
      {KeyCode::kKeypad7,   0,           VK_NUMPAD0 + 7, '7'},
      {KeyCode::kNone,      0,           0,         -1},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(VirtualKeyOf(c.key), c.vk) << "key " << static_cast<int>(c.key);
    const auto ch = CharOfKey(c.key, c.mods);
    // An empty result becomes -1, so one comparison covers keys that type and keys that don't.
    // Control with a letter gives its place in the alphabet, so C gives 3, while Control+5 gives
    // nothing.
    EXPECT_EQ(ch ? *ch : -1, c.ch) << "key " << static_cast<int>(c.key) << " mods " << c.mods;
  }
}

TEST(KeysTest, ScriptNamesInAnyCase) {
  EXPECT_EQ(KeyCodeByName("F1"), KeyCode::kF1);
  EXPECT_EQ(KeyCodeByName("f10"), KeyCode::kF10);
  EXPECT_EQ(KeyCodeByName("PgUp"), KeyCode::kPageUp);
  EXPECT_EQ(KeyCodeByName("pagedown"), KeyCode::kPageDown);
  EXPECT_EQ(KeyCodeByName("Del"), KeyCode::kDelete);
  EXPECT_EQ(KeyCodeByName("q"), KeyCode::kQ);
  // Empty and unknown names both come back as kNone, so a caller can test for that one value.
  EXPECT_EQ(KeyCodeByName(""), KeyCode::kNone);
  EXPECT_EQ(KeyCodeByName("F13"), KeyCode::kNone);
}

class InputTest : public WinFixture {
 protected:
  void SetUp() override {
    main = MakeTopLevel("Main", 0, 0, 300, 200);
    // Creating the window produces messages of its own; they are delivered here and then dropped,
    // so a test finds only what it caused.
    Pump();
    seen.clear();
  }
  // Relies on the numeric order of the message constants: the range from WM_KEYDOWN to WM_SYSCHAR
  // takes in the plain and system forms of key down, key up and character.
  std::vector<Seen> Keys() const {
    std::vector<Seen> out;
    for (const Seen& s : seen)
      if (s.message >= WM_KEYDOWN && s.message <= WM_SYSCHAR) out.push_back(s);
    return out;
  }
  Hwnd main = 0;
};

TEST_F(InputTest, KeyMessagesAndTheirSystemForms) {
  struct Case {
    KeyCode key;
    unsigned mods;
    std::vector<std::pair<uint32_t, WParam>> expect;
  };
  const Case cases[] = {
      {KeyCode::kF1, 0, {{WM_KEYDOWN, VK_F1}}},
      {KeyCode::kF1, kModShift, {{WM_KEYDOWN, VK_F1}}},
      {KeyCode::kF10, 0, {{WM_SYSKEYDOWN, VK_F10}}},  // F10 is a system key
      {KeyCode::kF10, kModControl, {{WM_SYSKEYDOWN, VK_F10}}},
      {KeyCode::kX, kModAlt, {{WM_SYSKEYDOWN, 'X'}, {WM_SYSCHAR, 'x'}}},
      {KeyCode::kHome, kModControl, {{WM_KEYDOWN, VK_HOME}}},
      {KeyCode::kQ, 0, {{WM_KEYDOWN, 'Q'}, {WM_CHAR, 'q'}}},
      {KeyCode::kEnter, 0, {{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, 13}}},
  };
  for (const Case& c : cases) {
    // Also drops the key-up left by the previous row, which the range in Keys() would otherwise
    // include.
    seen.clear();
    desktop.KeyDown(c.key, c.mods);
    Pump();
    std::vector<std::pair<uint32_t, WParam>> got;
    for (const Seen& s : Keys()) got.push_back({s.message, s.wparam});
    EXPECT_EQ(got, c.expect) << "key " << static_cast<int>(c.key) << " mods " << c.mods;
    desktop.KeyUp(c.key, 0);
    Pump();
  }
}

TEST_F(InputTest, ShiftAndControlStateCanBeQueriedWhileAKeyIsDown) {
  // The key is queued before the hook is set, which works because the hook first runs when Pump
  // delivers the message.
  desktop.KeyDown(KeyCode::kF1, kModShift | kModControl);
  bool shift_down = false, ctrl_down = false;
  hook = [&](Hwnd, uint32_t m, WParam, LParam, LResult&) {
    if (m == WM_KEYDOWN) {
      // A negative value means the key is down, since GetKeyState reports that in the sign bit.
      shift_down = desktop.GetKeyState(VK_SHIFT) < 0;
      ctrl_down = desktop.GetKeyState(VK_CONTROL) < 0;
    }
    return false;
  };
  Pump();
  EXPECT_TRUE(shift_down);
  EXPECT_TRUE(ctrl_down);
  // Releasing with no modifiers clears Shift and Control as well, and the state is already up to
  // date before the next Pump.
  desktop.KeyUp(KeyCode::kF1, 0);
  EXPECT_GE(desktop.GetKeyState(VK_SHIFT), 0);
  EXPECT_GE(desktop.GetKeyState(VK_CONTROL), 0);
}

TEST_F(InputTest, AltF4ClosesTheWindow) {
  desktop.KeyDown(KeyCode::kF4, kModAlt);
  Pump();
  ASSERT_EQ(Of(WM_SYSCOMMAND).size(), 1u);
  // The key press becomes a close command first, and the window is destroyed by handling that
  // command, all within one Pump.
  EXPECT_EQ(Of(WM_SYSCOMMAND)[0].wparam, SC_CLOSE);
  EXPECT_FALSE(desktop.IsWindow(main));
}

TEST_F(InputTest, FocusMovesWithKillAndSetFocusAndKeysFollowIt) {
  const Hwnd child = MakeChild(main, 10, 10, 50, 40);
  Pump();
  seen.clear();
  // Returns the previous focus window. Both notifications arrive during the call, without a Pump,
  // and the loser hears first, with the gaining window in wparam.
  EXPECT_EQ(desktop.SetFocus(child), main);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].message, WM_KILLFOCUS);
  EXPECT_EQ(seen[0].hwnd, main);
  EXPECT_EQ(seen[0].wparam, child);
  EXPECT_EQ(seen[1].message, WM_SETFOCUS);
  EXPECT_EQ(seen[1].hwnd, child);
  desktop.KeyDown(KeyCode::kZ, 0);
  Pump();
  EXPECT_EQ(Keys().front().hwnd, child);
  // A disabled window gets no keys.
  seen.clear();
  // The parent is disabled although the child was given the focus. Keys() covers both windows, so
  // neither of them may receive the key.
  desktop.EnableWindow(main, false);
  desktop.KeyDown(KeyCode::kZ, 0);
  Pump();
  EXPECT_TRUE(Keys().empty());
}

TEST_F(InputTest, MouseMessagesCarryClientPositionsOfTheWindowUnderThePointer) {
  const Hwnd child = MakeChild(main, 20, 30, 60, 40);
  Pump();
  seen.clear();
  // Mouse input takes screen positions while messages carry client ones, so each point is built
  // from a window's client origin plus the offset expected back.
  const Point main_origin = desktop.ClientToScreen(main, Point{0, 0});
  desktop.MouseButton(0, true, Point{main_origin.x + 5, main_origin.y + 6});
  desktop.MouseButton(0, false, Point{main_origin.x + 5, main_origin.y + 6});
  const Point child_origin = desktop.ClientToScreen(child, Point{0, 0});
  // No Pump comes between the two moves, so just the later position, 7,8, is delivered.
  desktop.MouseMove(Point{child_origin.x + 3, child_origin.y + 4});
  desktop.MouseMove(Point{child_origin.x + 7, child_origin.y + 8});  // folded into one
  desktop.MouseButton(1, true, Point{child_origin.x + 7, child_origin.y + 8});
  Pump();
  struct Want {
    uint32_t message;
    Hwnd hwnd;
    int x, y;
  };
  const Want want[] = {{WM_LBUTTONDOWN, main, 5, 6},
                       {WM_LBUTTONUP, main, 5, 6},
                       {WM_MOUSEMOVE, child, 7, 8},
                       {WM_RBUTTONDOWN, child, 7, 8}};
  std::vector<Seen> got;
  for (const Seen& s : seen)
    if (s.message >= WM_MOUSEMOVE && s.message <= WM_MBUTTONDBLCLK) got.push_back(s);
  // Stops here on a wrong count, as the loop below indexes want by the size of got.
  ASSERT_EQ(got.size(), std::size(want));
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].message, want[i].message) << i;
    EXPECT_EQ(got[i].hwnd, want[i].hwnd) << i;
    EXPECT_EQ(LoWord(got[i].lparam), want[i].x) << i;
    EXPECT_EQ(HiWord(got[i].lparam), want[i].y) << i;
  }
  EXPECT_EQ(got[3].wparam & MK_RBUTTON, MK_RBUTTON);
}

TEST_F(InputTest, TheWheelTurnsTheWindowUnderThePointerAndAListScrollsThreeLinesANotch) {
  const Hwnd child = MakeChild(main, 20, 30, 60, 40);
  Pump();
  seen.clear();
  const Point child_origin = desktop.ClientToScreen(child, Point{0, 0});
  // MouseWheel takes no position, so the pointer has to be moved over the target window first.
  desktop.MouseMove(Point{child_origin.x + 3, child_origin.y + 4});
  desktop.MouseWheel(-2);
  const Point main_origin = desktop.ClientToScreen(main, Point{0, 0});
  desktop.MouseMove(Point{main_origin.x + 1, main_origin.y + 1});
  desktop.MouseWheel(1);
  Pump();
  std::vector<Seen> got;
  for (const Seen& s : seen)
    if (s.message == WM_MOUSEWHEEL) got.push_back(s);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].hwnd, child);
  // The distance is signed, so the low word is read as int16_t; read unsigned, a turn towards the
  // user would look like a large positive number.
  EXPECT_EQ(static_cast<int16_t>(got[0].wparam), -2 * kWheelDelta) << "towards the user";
  EXPECT_EQ(got[1].hwnd, main);
  EXPECT_EQ(static_cast<int16_t>(got[1].wparam), kWheelDelta);

  ASSERT_TRUE(RegisterListBoxClass(desktop));
  const Hwnd list = desktop.CreateWindow(
      CreateParams{kListBoxClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 100, 60, main, 7});
  ASSERT_NE(list, 0);
  // Forty lines are far more than a box 60 pixels high can show, which leaves room to scroll.
  for (int i = 0; i < 40; ++i) ListBoxAddString(desktop, list, "line " + std::to_string(i));
  Pump();
  desktop.SendMessage(list, WM_MOUSEWHEEL, static_cast<WParam>(-kWheelDelta), 0);
  desktop.SendMessage(list, WM_MOUSEWHEEL, static_cast<WParam>(-kWheelDelta), 0);
  // Two notches of three lines each: 0 + 3 + 3 = 6.
  EXPECT_EQ(desktop.SendMessage(list, LB_GETTOPINDEX, 0, 0), 6);
  // Ten notches up would be 30 lines, from 6 to -24, so the top index has to stop at 0.
  desktop.SendMessage(list, WM_MOUSEWHEEL, static_cast<WParam>(10 * kWheelDelta), 0);
  EXPECT_EQ(desktop.SendMessage(list, LB_GETTOPINDEX, 0, 0), 0) << "never above the first line";
}

TEST_F(InputTest, TwoQuickClicksAreADoubleClickForClassesThatAskForIt) {
  const Point p = desktop.ClientToScreen(main, Point{10, 10});
  desktop.MouseButton(0, true, p);
  desktop.MouseButton(0, false, p);
  // The clock is the fixture's own: 200 ms later still counts as a double click, 2000 ms later
  // starts a new single one.
  now_ms += 200;
  desktop.MouseButton(0, true, p);
  desktop.MouseButton(0, false, p);
  now_ms += 2000;
  desktop.MouseButton(0, true, p);
  Pump();
  // The second press arrives as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN, not in addition to
  // it.
  EXPECT_EQ(Sequence({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
            (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

// --- the system menu ------------------------------------------------------------------------

class SystemMenuTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // This is the window's own menu, not a copy: items appended here show up in later
    // GetSystemMenu calls and in the opened pop-up.
    Menu* m = desktop.GetSystemMenu(main);
    ASSERT_NE(m, nullptr);
    m->Append(MF_SEPARATOR, 0, "");
    m->Append(MF_STRING, 8000, "Smaller Font");
    m->Append(MF_STRING, 8001, "Larger Font");
    m->Append(MF_STRING, 8002, "Make Current Font Default");
  }
  std::vector<WParam> SysCommands() const {
    std::vector<WParam> out;
    for (const Seen& s : Of(WM_SYSCOMMAND)) out.push_back(s.wparam);
    return out;
  }
};

TEST_F(SystemMenuTest, StandardItemsThenTheAddedOnes) {
  const Menu* m = desktop.GetSystemMenu(main);
  std::vector<WParam> ids;
  for (const MenuItem& item : m->items()) ids.push_back(item.id);
  // Separators have id 0. The nine standard entries fill positions 0 to 8, so the added separator
  // is at 9 and the font items at 10 to 12.
  EXPECT_EQ(ids, (std::vector<WParam>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0,
                                      SC_CLOSE, 0, SC_TASKLIST, 0, 8000, 8001, 8002}));
  // A window without a maximise box cannot be maximised; a normal one cannot be restored.
  EXPECT_TRUE(m->At(m->PositionOf(SC_MAXIMIZE))->IsGrayed());
  EXPECT_TRUE(m->At(m->PositionOf(SC_RESTORE))->IsGrayed());
  EXPECT_FALSE(m->At(m->PositionOf(SC_MINIMIZE))->IsGrayed());
  // Reverting gives the standard menu back.
  EXPECT_EQ(desktop.GetSystemMenu(main, true)->size(), 9);
}

TEST_F(SystemMenuTest, ScriptedPicksOfEnabledItemsOnly) {
  EXPECT_TRUE(desktop.PickSystemMenuItem(main, 8001));
  EXPECT_FALSE(desktop.PickSystemMenuItem(main, SC_MAXIMIZE));  // greyed
  EXPECT_FALSE(desktop.PickSystemMenuItem(main, 9999));
  // Nothing is pumped between the picks, so the single 8001 below shows that the two refused ones
  // queued nothing.
  Pump();
  EXPECT_EQ(SysCommands(), (std::vector<WParam>{8001}));
}

TEST_F(SystemMenuTest, AltSpaceOpensItAndKeysPick) {
  desktop.KeyDown(KeyCode::kSpace, kModAlt);
  // The menu opens while the SC_KEYMENU command is handled, so it isn't open until this Pump.
  Pump();
  ASSERT_TRUE(desktop.MenuOpen());
  // The open menu is a pop-up above the window, listed for the presenter.
  const auto views = desktop.TopLevelWindows();
  ASSERT_EQ(views.size(), 2u);
  EXPECT_TRUE(views.back().popup);
  // The first selectable item is Move; Up wraps round to the last item.
  desktop.KeyDown(KeyCode::kUp, 0);
  desktop.KeyDown(KeyCode::kEnter, 0);
  // The menu closes on the key itself; the command it picked is delivered by the Pump that
  // follows.
  EXPECT_FALSE(desktop.MenuOpen());
  Pump();
  EXPECT_EQ(SysCommands(), (std::vector<WParam>{SC_KEYMENU, 8002}));
  EXPECT_EQ(desktop.TopLevelWindows().size(), 1u);
}

TEST_F(SystemMenuTest, MnemonicPicksAndEscapeCancels) {
  desktop.KeyDown(KeyCode::kSpace, kModAlt);
  Pump();
  desktop.KeyDown(KeyCode::kEscape, 0);
  EXPECT_FALSE(desktop.MenuOpen());
  desktop.KeyDown(KeyCode::kSpace, kModAlt);
  Pump();
  desktop.KeyDown(KeyCode::kC, 0);  // &Close
  Pump();
  // One SC_KEYMENU for each opening. Escape adds no command of its own.
  EXPECT_EQ(SysCommands(), (std::vector<WParam>{SC_KEYMENU, SC_KEYMENU, SC_CLOSE}));
  EXPECT_FALSE(desktop.IsWindow(main));
}

TEST_F(SystemMenuTest, ClickOnTheBoxOpensItAndAClickOnAnItemPicks) {
  const raster::Rect wr = desktop.GetWindowRect(main);
  // Five pixels inside the frame on both axes, which lands on the system-menu box at the left of
  // the caption.
  const Point box{wr.left + kFrameWidth + 5, wr.top + kFrameWidth + 5};
  desktop.MouseButton(0, true, box);
  Pump();
  ASSERT_TRUE(desktop.MenuOpen());
  desktop.MouseButton(0, false, box);  // the release over the box keeps it open
  EXPECT_TRUE(desktop.MenuOpen());
  const auto views = desktop.TopLevelWindows();
  // The pop-up is the topmost window and so the last view.
  const raster::Rect popup = views.back().screen_rect;
  // Laying out the same menu in the same font gives the item rectangles relative to the pop-up, so
  // its screen corner is added to get a point to click.
  const PopupLayout layout = LayOutPopup(*desktop.GetSystemMenu(main), desktop.SystemFont());
  const raster::Rect item = layout.items[10];  // Smaller Font
  const Point at{popup.left + item.left + 4, popup.top + item.top + 4};
  desktop.MouseMove(at);
  EXPECT_TRUE(desktop.MenuOpen());  // hovering does not pick
  desktop.MouseButton(0, true, at);
  desktop.MouseButton(0, false, at);
  EXPECT_FALSE(desktop.MenuOpen());
  Pump();
  EXPECT_EQ(SysCommands(), (std::vector<WParam>{SC_MOUSEMENU, 8000}));
}

TEST_F(SystemMenuTest, ADoubleClickOnTheBoxCloses) {
  const raster::Rect wr = desktop.GetWindowRect(main);
  const Point box{wr.left + kFrameWidth + 5, wr.top + kFrameWidth + 5};
  desktop.MouseButton(0, true, box);
  desktop.MouseButton(0, false, box);
  Pump();  // the menu opens
  now_ms += 150;
  // The menu is already open when this press comes, 150 ms after the first. It still counts as the
  // second half of a double click: the menu goes away at once and SC_CLOSE is delivered by the
  // next Pump.
  desktop.MouseButton(0, true, box);
  EXPECT_FALSE(desktop.MenuOpen());
  Pump();
  EXPECT_EQ(SysCommands(), (std::vector<WParam>{SC_MOUSEMENU, SC_CLOSE}));
  EXPECT_FALSE(desktop.IsWindow(main));
}

TEST_F(SystemMenuTest, AClickOutsideClosesWithoutAPick) {
  // Opened directly, not by key or click, so no SC_KEYMENU or SC_MOUSEMENU is recorded and the
  // command list can be expected empty.
  desktop.OpenSystemMenu(main);
  // Makes sure the point really lies outside the pop-up; otherwise the click could pick an item.
  ASSERT_FALSE(desktop.TopLevelWindows().back().screen_rect.Contains(600, 400));
  desktop.MouseButton(0, true, Point{600, 400});
  EXPECT_FALSE(desktop.MenuOpen());
  Pump();
  EXPECT_TRUE(SysCommands().empty());
  EXPECT_TRUE(Of(WM_LBUTTONDOWN).empty());
}

TEST_F(SystemMenuTest, MinimiseBoxAndRestore) {
  const raster::Rect wr = desktop.GetWindowRect(main);
  const FrameParts parts =
      LayOutFrame(desktop.GetWindowStyle(main), false, wr.Width(), wr.Height());
  // The frame layout is relative to the window, so the window's screen corner is added.
  const Point at{wr.left + parts.minimize_box.left + 3, wr.top + parts.minimize_box.top + 3};
  desktop.MouseButton(0, true, at);
  desktop.MouseButton(0, false, at);
  Pump();
  EXPECT_EQ(SysCommands(), (std::vector<WParam>{SC_MINIMIZE}));
  EXPECT_TRUE(desktop.IsIconic(main));
  EXPECT_TRUE(desktop.TopLevelWindows()[0].minimized);
  // The last WM_SIZE is the one that counts, as seen keeps those of the minimise and the restore
  // together.
  EXPECT_EQ(Of(WM_SIZE).back().wparam, SIZE_MINIMIZED);
  // Opened now, the menu offers Restore and no longer Minimize.
  ASSERT_TRUE(desktop.OpenSystemMenu(main));
  const Menu* m = desktop.GetSystemMenu(main);
  EXPECT_FALSE(m->At(m->PositionOf(SC_RESTORE))->IsGrayed());
  EXPECT_TRUE(m->At(m->PositionOf(SC_MINIMIZE))->IsGrayed());
  // The menu was opened just to see its greying, so it is closed before the scripted pick restores
  // the window.
  desktop.CloseMenu();
  // Accepted only because the window is minimised: in a normal window Restore is greyed, and
  // greyed items are refused.
  EXPECT_TRUE(desktop.PickSystemMenuItem(main, SC_RESTORE));
  Pump();
  EXPECT_FALSE(desktop.IsIconic(main));
  EXPECT_EQ(Of(WM_SIZE).back().wparam, SIZE_RESTORED);
}

}  // namespace
}  // namespace qv::host::win
