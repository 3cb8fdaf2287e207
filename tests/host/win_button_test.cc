// The BUTTON control: clicks by mouse and Space telling the parent, automatic check boxes and
// option-button groups, check and push states, owner drawing, and the marks it draws.
#include <gtest/gtest.h>

#include "host/win/button.h"
#include "host/win/dc.h"
#include "host/win/desktop.h"
#include "host/win_test_support.h"

namespace qv::host::win {
namespace {

using testing::Seen;
using testing::WinFixture;

class ButtonTest : public WinFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RegisterButtonClass(desktop));
    EXPECT_TRUE(RegisterButtonClass(desktop));  // once is enough, twice is harmless
    parent = MakeTopLevel("Parent", 0, 0, 400, 300);
    Pump();
  }
  Hwnd Button(uint32_t kind, WParam id, int x, int y, const char* text = "Text", int w = 80,
              int h = 24) {
    CreateParams p;
    p.class_name = kButtonClass;
    p.title = text;
    p.style = WS_CHILD | WS_VISIBLE | kind;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    p.parent = parent;
    p.id = id;
    const Hwnd b = desktop.CreateWindow(p);
    Pump();
    return b;
  }
  void Click(Hwnd b, int dx = 5, int dy = 5, int up_dx = 5, int up_dy = 5) {
    desktop.MouseButton(0, true, desktop.ClientToScreen(b, Point{dx, dy}));
    Pump();
    desktop.MouseMove(desktop.ClientToScreen(b, Point{up_dx, up_dy}));
    desktop.MouseButton(0, false, desktop.ClientToScreen(b, Point{up_dx, up_dy}));
    Pump();
  }
  // (id, button) of every click notification the parent got.
  std::vector<std::pair<WParam, Hwnd>> Clicks() const {
    std::vector<std::pair<WParam, Hwnd>> out;
    for (const Seen& s : Of(WM_COMMAND))
      if (HiWord(s.lparam) == BN_CLICKED)
        out.push_back({s.wparam, static_cast<Hwnd>(LoWord(s.lparam))});
    return out;
  }
  Hwnd parent = 0;
};

TEST_F(ButtonTest, AClickTellsTheParentAndAReleaseOutsideDoesNot) {
  const Hwnd ok = Button(BS_PUSHBUTTON, 65, 10, 10);
  Click(ok);
  EXPECT_EQ(Clicks(), (std::vector<std::pair<WParam, Hwnd>>{{65, ok}}));
  EXPECT_EQ(desktop.GetFocus(), ok);
  Click(ok, 5, 5, 200, 200);  // pressed, then dragged away and let go
  EXPECT_EQ(Clicks().size(), 1u);
  EXPECT_EQ(desktop.SendMessage(ok, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  // Space on the focused button clicks too.
  desktop.KeyDown(KeyCode::kSpace, 0);
  Pump();
  EXPECT_NE(desktop.SendMessage(ok, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  desktop.KeyUp(KeyCode::kSpace, 0);
  Pump();
  EXPECT_EQ(Clicks().size(), 2u);
}

TEST_F(ButtonTest, AutomaticCheckBoxesToggleAndOptionButtonsFormAGroup) {
  const Hwnd box = Button(BS_AUTOCHECKBOX, 10, 10, 10);
  const Hwnd a = Button(BS_AUTORADIOBUTTON, 11, 10, 40);
  const Hwnd b = Button(BS_AUTORADIOBUTTON, 12, 10, 70);
  const Hwnd plain = Button(BS_CHECKBOX, 13, 10, 100);
  Click(box);
  EXPECT_EQ(desktop.SendMessage(box, BM_GETCHECK, 0, 0), 1);
  Click(box);
  EXPECT_EQ(desktop.SendMessage(box, BM_GETCHECK, 0, 0), 0);
  Click(a);
  Click(b);
  EXPECT_EQ(desktop.SendMessage(a, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(desktop.SendMessage(b, BM_GETCHECK, 0, 0), 1);
  // A plain check box only tells its parent; the program sets the mark.
  Click(plain);
  EXPECT_EQ(desktop.SendMessage(plain, BM_GETCHECK, 0, 0), 0);
  desktop.SendMessage(plain, BM_SETCHECK, 1, 0);
  EXPECT_EQ(desktop.SendMessage(plain, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(Clicks().size(), 5u);
  // A push button keeps no check state.
  const Hwnd push = Button(BS_PUSHBUTTON, 14, 200, 10);
  desktop.SendMessage(push, BM_SETCHECK, 1, 0);
  EXPECT_EQ(desktop.SendMessage(push, BM_GETCHECK, 0, 0), 0);
}

TEST_F(ButtonTest, MarksAndFacesArePainted) {
  const Hwnd box = Button(BS_CHECKBOX, 10, 10, 10, "Check", 100, 20);
  const Hwnd push = Button(BS_DEFPUSHBUTTON, 11, 10, 50, "OK", 80, 26);
  const Hwnd radio = Button(BS_RADIOBUTTON, 12, 10, 90, "One", 100, 20);
  DeviceContext dcb(desktop, box), dcp(desktop, push), dcr(desktop, radio);
  const int my = (20 - 13) / 2;
  EXPECT_EQ(dcb.GetPixel(0, my), kColourBlack);       // the box's outline
  EXPECT_EQ(dcb.GetPixel(6, my + 6), kColourWindow);  // empty
  desktop.SendMessage(box, BM_SETCHECK, 1, 0);
  EXPECT_EQ(dcb.GetPixel(6, my + 6), kColourBlack);  // the cross through its middle
  EXPECT_EQ(dcr.GetPixel(5, my + 5), kColourWindow);
  desktop.SendMessage(radio, BM_SETCHECK, 1, 0);
  EXPECT_EQ(dcr.GetPixel(5, my + 5), kColourBlack);   // the dot
  EXPECT_EQ(dcp.GetPixel(5, 0), kColourWindowFrame);  // a default button's double outline
  EXPECT_EQ(dcp.GetPixel(5, 1), kColourWindowFrame);
  EXPECT_EQ(dcp.GetPixel(10, 10), kColourButtonFace);
  // Colours for the ground of a check box.
  EXPECT_TRUE(SetButtonColours(desktop, box, 0xFFFFFF, 0x0000C0));
  EXPECT_EQ(dcb.GetPixel(95, 2), 0x0000C0u);
  EXPECT_FALSE(SetButtonColours(desktop, parent, 0, 0));
  // Disabled: the caption is greyed.
  desktop.EnableWindow(push, false);
  Pump();
  int grey = 0;
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 80; ++x) grey += dcp.GetPixel(x, y) == kColourGrayText;
  EXPECT_GT(grey, 10);
}

TEST_F(ButtonTest, OwnerDrawnButtonsAskTheParentToDrawThem) {
  std::vector<std::pair<WParam, int>> draws;
  hook = [&](Hwnd, uint32_t m, WParam w, LParam l, LResult&) {
    if (m != WM_DRAWITEM) return false;
    draws.push_back({w, HiWord(l)});
    DeviceContext dc(desktop, static_cast<Hwnd>(LoWord(l)));
    dc.FillRect(raster::Rect{0, 0, 100, 100}, (HiWord(l) & ODS_SELECTED) ? 0xFF0000 : 0x00FF00);
    return true;
  };
  const Hwnd b = Button(BS_OWNERDRAW, 1059, 10, 10);
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws.back(), (std::pair<WParam, int>{1059, 0}));
  DeviceContext dc(desktop, b);
  EXPECT_EQ(dc.GetPixel(3, 3), 0x00FF00u);
  desktop.MouseButton(0, true, desktop.ClientToScreen(b, Point{5, 5}));
  Pump();
  EXPECT_EQ(dc.GetPixel(3, 3), 0xFF0000u);
  EXPECT_EQ(draws.back().second & (ODS_SELECTED | ODS_FOCUS), ODS_SELECTED | ODS_FOCUS);
  desktop.MouseButton(0, false, desktop.ClientToScreen(b, Point{5, 5}));
  Pump();
  EXPECT_EQ(Clicks(), (std::vector<std::pair<WParam, Hwnd>>{{1059, b}}));
}

}  // namespace
}  // namespace qv::host::win
