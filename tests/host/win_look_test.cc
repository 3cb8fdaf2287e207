// The look of the window system: a program window with its frame, caption, boxes and system
// font, and a message box above it, written as PNG pictures into the build directory (for a
// person to look at) and checked at the pixels that make the look.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/raster/blit.h"
#include "host/raster/png_file.h"
#include "host/win/dc.h"
#include "host/win/desktop.h"
#include "host/win/look.h"
#include "host/win/message_box.h"
#include "host/win_test_support.h"

namespace qv::host::win {
namespace {

using raster::Rect;
using raster::RgbSurface;
using testing::WinFixture;

std::string PictureDir() {
  const std::string dir = std::string(QV_BIN_DIR) + "/../test-pictures";
  std::filesystem::create_directories(dir);
  return dir;
}

int CountOf(const RgbSurface& s, const Rect& r, uint32_t colour) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += s.Get(x, y) == colour;
  return n;
}

class LookTest : public WinFixture {};

TEST_F(LookTest, ProgramWindowFrameCaptionAndBoxes) {
  const uint32_t style = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_VISIBLE;
  const Hwnd h = MakeTopLevel("HELLO", 0, 0, 80 * 8 / 2 + 12, 12 * 16 + 42, style);
  Pump();
  {
    DeviceContext dc(desktop, h);
    dc.SetTextColor(0xC0C0C0);
    dc.SetBkColor(0x000000);
    dc.FillRect(Rect{0, 0, 1000, 1000}, 0x000000);
    dc.TextOut(0, 0, "Hello, world");
  }
  const RgbSurface s = desktop.Compose(h);
  EXPECT_EQ(raster::WritePng(PictureDir() + "/win_program_window.png", s), "");

  const FrameParts p = LayOutFrame(style, false, s.width(), s.height());
  // Sizing frame: black outside, grey border, black inside.
  EXPECT_EQ(s.Get(0, 60), kColourWindowFrame);
  EXPECT_EQ(s.Get(1, 60), kColourActiveBorder);
  EXPECT_EQ(s.Get(2, 60), kColourActiveBorder);
  EXPECT_EQ(s.Get(3, 60), kColourWindowFrame);
  EXPECT_EQ(s.Get(s.width() - 1, 60), kColourWindowFrame);
  EXPECT_EQ(s.Get(60, s.height() - 2), kColourActiveBorder);
  // Caption bar in the active colour with the title in white, centred.
  EXPECT_EQ(s.Get(p.title.left + 2, p.title.top + 1), kColourActiveCaption);
  EXPECT_EQ(s.Get(p.caption.left + 30, p.caption.bottom), kColourWindowFrame);  // line under it
  const int title_w = desktop.SystemFont().TextWidth("HELLO");
  const int centre = p.title.left + p.title.Width() / 2;
  const Rect title_box{centre - title_w / 2 - 1, p.title.top, centre + title_w / 2 + 2,
                       p.title.bottom};
  EXPECT_GT(CountOf(s, title_box, kColourCaptionText), 20);
  EXPECT_EQ(CountOf(s, Rect{p.title.left, p.title.top, title_box.left, p.title.bottom},
                    kColourCaptionText),
            0);
  // System-menu box: grey, with its black-outlined white bar in the middle.
  EXPECT_EQ(s.Get(p.system_box.left + 1, p.system_box.top + 1), kColourButtonFace);
  const int bar_y = p.system_box.top + p.system_box.Height() / 2;
  EXPECT_EQ(s.Get(p.system_box.left + p.system_box.Width() / 2, bar_y), kColourWhite);
  EXPECT_EQ(s.Get(p.system_box.right, bar_y), kColourWindowFrame);  // the line after the box
  // Minimise box: a raised grey button with a black arrow; no maximise box for this style.
  EXPECT_TRUE(p.maximize_box.IsEmpty());
  EXPECT_EQ(s.Get(p.minimize_box.left, p.minimize_box.top), kColourButtonHighlight);
  EXPECT_EQ(s.Get(p.minimize_box.right - 1, p.minimize_box.bottom - 1), kColourButtonShadow);
  EXPECT_EQ(s.Get(p.minimize_box.left + 3, p.minimize_box.top + 3), kColourButtonFace);
  EXPECT_GT(CountOf(s, p.minimize_box, kColourBlack), 6);
  // The client area holds what the program drew.
  const Point o = desktop.ClientToScreen(h, Point{0, 0});
  EXPECT_GT(CountOf(s, Rect::FromSize(o.x, o.y, 12 * 8, 16), 0xC0C0C0), 50);

  // Inactive: the caption turns white and its text black.
  const Hwnd other = MakeTopLevel("Other", 400, 300, 100, 80);
  ASSERT_EQ(desktop.GetActiveWindow(), other);
  const RgbSurface inactive = desktop.Compose(h);
  EXPECT_EQ(inactive.Get(p.title.left + 2, p.title.top + 1), kColourInactiveCaption);
  EXPECT_GT(CountOf(inactive, title_box, kColourInactiveCaptionText), 20);
}

TEST_F(LookTest, MessageBoxAboveItsOwner) {
  const Hwnd h = MakeTopLevel("HELLO", 0, 0, 332, 234);
  Pump();
  RgbSurface screen;
  Rect box_rect;
  desktop.SetModalAnswerer([&](Desktop& d, const ModalQuery& q) -> std::optional<int> {
    screen = d.ComposeScreen();
    box_rect = d.GetWindowRect(q.box);
    return q.default_answer;
  });
  EXPECT_EQ(MessageBox(desktop, h, "Runtime Error # 9", "Runtime Error", MB_OKCANCEL), IDOK);
  ASSERT_FALSE(screen.IsEmpty());
  EXPECT_EQ(raster::WritePng(PictureDir() + "/win_message_box.png", screen), "");
  EXPECT_EQ(screen.Get(desktop.screen_width() - 1, desktop.screen_height() - 1), kColourDesktop);

  const int bx = box_rect.left, by = box_rect.top;
  // Centred on the screen, above the owner.
  EXPECT_NEAR(bx + box_rect.Width() / 2, desktop.screen_width() / 2, 1);
  // Grey 3-D frame: black line, white highlight, grey, dark shadow inside.
  EXPECT_EQ(screen.Get(bx, by + 40), kColourWindowFrame);
  EXPECT_EQ(screen.Get(bx + 1, by + 40), kColourButtonHighlight);
  EXPECT_EQ(screen.Get(bx + 2, by + 40), kColourButtonFace);
  EXPECT_EQ(screen.Get(bx + 3, by + 40), kColourButtonShadow);
  EXPECT_EQ(screen.Get(box_rect.right - 2, by + 40), kColourButtonShadow);
  // Blue caption with white text, the owner's caption now inactive (white).
  const Rect caption = Rect::FromSize(
      bx + kDialogFrameWidth + kCaptionBoxWidth + 1, by + kDialogFrameWidth,
      box_rect.Width() - 2 * kDialogFrameWidth - kCaptionBoxWidth - 1, kCaptionHeight - 1);
  EXPECT_EQ(screen.Get(caption.left + 1, caption.top + 1), kColourActiveCaption);
  EXPECT_GT(CountOf(screen, caption, kColourCaptionText), 40);
  EXPECT_EQ(screen.Get(100, kFrameWidth + 2), kColourInactiveCaption);
  // The text in black on white, and the two buttons, OK the default with a double outline.
  const MessageBoxLayout l = LayOutMessageBox("Runtime Error # 9", "Runtime Error", MB_OKCANCEL,
                                              desktop.SystemFont(), desktop.screen_width() * 5 / 8);
  const Point client{bx + kDialogFrameWidth, by + kDialogFrameWidth + kCaptionHeight};
  EXPECT_EQ(screen.Get(client.x + 2, client.y + 2), kColourWindow);
  EXPECT_GT(CountOf(screen, Rect::FromSize(client.x + l.text_x, client.y + l.text_y, 200, 16),
                    kColourWindowText),
            40);
  const Rect ok = l.buttons[0].rect.Offset(client.x, client.y);
  const Rect cancel = l.buttons[1].rect.Offset(client.x, client.y);
  EXPECT_EQ(screen.Get(ok.left, ok.top), kColourWindow);  // corners cut
  EXPECT_EQ(screen.Get(ok.left + 5, ok.top), kColourWindowFrame);
  EXPECT_EQ(screen.Get(ok.left + 5, ok.top + 1), kColourWindowFrame);  // default: two lines
  EXPECT_EQ(screen.Get(cancel.left + 5, cancel.top + 1), kColourButtonHighlight);
  EXPECT_EQ(screen.Get(cancel.left + 5, cancel.bottom - 2), kColourButtonShadow);
  EXPECT_EQ(screen.Get(cancel.left + 6, cancel.top + 5), kColourButtonFace);
  EXPECT_GT(CountOf(screen, cancel, kColourButtonText), 30);  // "Cancel"
}

TEST_F(LookTest, IconsOfTheBoxes) {
  struct Case {
    unsigned icon;
    uint32_t disc;
    const char* file;
  };
  const Case cases[] = {
      {MB_ICONHAND, 0xFF0000, "win_box_stop.png"},
      {MB_ICONQUESTION, kColourWhite, "win_box_question.png"},
      {MB_ICONEXCLAMATION, 0xFFFF00, "win_box_exclamation.png"},
      {MB_ICONASTERISK, 0x0000FF, "win_box_information.png"},
  };
  for (const Case& c : cases) {
    RgbSurface shot;
    Rect icon;
    desktop.SetModalAnswerer([&](Desktop& d, const ModalQuery& q) -> std::optional<int> {
      shot = d.Compose(q.box);
      const MessageBoxLayout l =
          LayOutMessageBox(q.text, q.caption, q.style, d.SystemFont(), d.screen_width() * 5 / 8);
      icon = l.icon.Offset(kDialogFrameWidth, kDialogFrameWidth + kCaptionHeight);
      return q.default_answer;
    });
    MessageBox(desktop, 0, "Save the changes\nbefore quitting?", "Demo", MB_YESNOCANCEL | c.icon);
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_EQ(raster::WritePng(PictureDir() + "/" + c.file, shot), "");
    ASSERT_FALSE(icon.IsEmpty());
    EXPECT_GT(CountOf(shot, icon, c.disc), 300) << c.file;  // the disc fills most of its square
    EXPECT_EQ(shot.Get(icon.left, icon.top), kColourWindow) << c.file;  // round, not square
  }
}

TEST_F(LookTest, OpenSystemMenuIsAPopupWithHighlightedItem) {
  const Hwnd h = MakeTopLevel("HELLO", 0, 0, 332, 234);
  Pump();
  desktop.GetSystemMenu(h)->Append(MF_SEPARATOR, 0, "");
  desktop.GetSystemMenu(h)->Append(MF_STRING, 8000, "Smaller Font");
  desktop.KeyDown(KeyCode::kSpace, kModAlt);
  Pump();
  desktop.KeyDown(KeyCode::kDown, 0);  // from Move to Size
  const RgbSurface screen = desktop.ComposeScreen();
  EXPECT_EQ(raster::WritePng(PictureDir() + "/win_system_menu.png", screen), "");
  const TopLevelView popup = desktop.TopLevelWindows().back();
  ASSERT_TRUE(popup.popup);
  const PopupLayout l = LayOutPopup(*desktop.GetSystemMenu(h), desktop.SystemFont());
  const Rect r = popup.screen_rect;
  EXPECT_EQ(screen.Get(r.left, r.top + 5), kColourWindowFrame);
  const Rect size = l.items[2].Offset(r.left, r.top);
  const Rect maximize = l.items[4].Offset(r.left, r.top);
  EXPECT_EQ(screen.Get(size.left + 1, size.top + 1), kColourHighlight);
  EXPECT_GT(CountOf(screen, size, kColourHighlightText), 20);
  EXPECT_EQ(screen.Get(maximize.left + 1, maximize.top + 1), kColourMenu);
  EXPECT_GT(CountOf(screen, maximize, kColourGrayText), 20);  // no maximise box: greyed
  const Rect separator = l.items[5].Offset(r.left, r.top);
  EXPECT_EQ(screen.Get(separator.left + 10, separator.top + separator.Height() / 2),
            kColourWindowFrame);
}

}  // namespace
}  // namespace qv::host::win
