// Windows and device contexts: frame metrics and client rectangles, child windows and their
// coordinates, showing, hiding and destroying, drawing clipped to the client area and to the
// update rectangle, scrolling, and the caret composed into what a presenter shows.
#include <gtest/gtest.h>

#include "host/raster/blit.h"
#include "host/win/dc.h"
#include "host/win/desktop.h"
#include "host/win/look.h"
#include "host/win_test_support.h"

namespace qv::host::win {
namespace {

using raster::Rect;
using testing::WinFixture;

// Checks geometry, messages and pixels by making windows on the fixture's desktop and reading back
// rectangles, surfaces and the messages its procedure recorded. Creating a window leaves paints
// waiting, so tests that look at pixels or update rectangles call Pump first and then see only
// what their own step caused. Pixel tests put the top-level window at the screen origin, so a
// point from ClientToScreen is also an index into that window's surface or its composed picture.
// Moving such a window away from (0, 0) would break those reads.
class WindowTest : public WinFixture {};

TEST_F(WindowTest, ClientAreaLiesInsideFrameCaptionAndMenuBar) {
  struct Case {
    uint32_t style;
    bool menu;
    Insets want;
  };
  const uint32_t program = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
  // The want column is left, top, right, bottom. A caption and a menu bar add to the top only. The
  // popup with a caption but no thick frame takes the dialog frame width instead of the sizing
  // one.
  const Case cases[] = {
      {program, false, {kFrameWidth, kFrameWidth + kCaptionHeight, kFrameWidth, kFrameWidth}},
      {program,
       true,
       {kFrameWidth, kFrameWidth + kCaptionHeight + kMenuBarHeight, kFrameWidth, kFrameWidth}},
      {WS_POPUP | WS_CAPTION,
       false,
       {kDialogFrameWidth, kDialogFrameWidth + kCaptionHeight, kDialogFrameWidth,
        kDialogFrameWidth}},
      {WS_CHILD | WS_BORDER, false, {1, 1, 1, 1}},
      {WS_POPUP, false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Insets in = NonClientInsets(c.style, c.menu);
    EXPECT_EQ(in.left, c.want.left) << std::hex << c.style;
    EXPECT_EQ(in.top, c.want.top) << std::hex << c.style;
    EXPECT_EQ(in.right, c.want.right) << std::hex << c.style;
    EXPECT_EQ(in.bottom, c.want.bottom) << std::hex << c.style;
  }
  // Sizing a window for a client area and back.
  const Rect outer = Desktop::AdjustWindowRect(Rect{0, 0, 640, 400}, program, false);
  EXPECT_EQ(outer, (Rect{-4, -24, 644, 404}));
  // The outer rectangle is 648 by 428: a frame of 4 on each side plus a caption of 20. A window of
  // that size must give back the 640 by 400 client, and client point (1, 2) lies at (1 + 4, 2 +
  // 24) on the screen.
  const Hwnd h = MakeTopLevel("T", 0, 0, outer.Width(), outer.Height(), program | WS_VISIBLE);
  EXPECT_EQ(desktop.GetClientRect(h), (Rect{0, 0, 640, 400}));
  EXPECT_EQ(desktop.ClientToScreen(h, Point{1, 2}), (Point{5, 26}));
  EXPECT_EQ(desktop.ScreenToClient(h, Point{5, 26}), (Point{1, 2}));
}

TEST_F(WindowTest, ChildWindowsArePlacedInTheirParentsClientArea) {
  const Hwnd top = MakeTopLevel("T", 100, 50, 300, 200);
  const Hwnd child = MakeChild(top, 10, 20, 60, 40, 7);
  const Hwnd grandchild = MakeChild(child, 5, 5, 20, 10, 8);
  EXPECT_EQ(desktop.GetParent(child), top);
  EXPECT_EQ(desktop.TopLevelOf(grandchild), top);
  EXPECT_EQ(desktop.GetDlgCtrlID(child), 7);
  EXPECT_EQ(desktop.GetChildren(top), (std::vector<Hwnd>{child}));
  EXPECT_EQ(desktop.GetClientRect(child), (Rect{0, 0, 58, 38}));  // inside the border
  const Point top_origin = desktop.ClientToScreen(top, Point{0, 0});
  // A child's position counts from its parent's client origin to its own outer corner, and its
  // border of 1 then shifts its client: 10 + 1 and 20 + 1. The grandchild adds 5 + 1 once more on
  // both axes.
  EXPECT_EQ(desktop.ClientToScreen(child, Point{0, 0}),
            (Point{top_origin.x + 11, top_origin.y + 21}));
  EXPECT_EQ(desktop.ClientToScreen(grandchild, Point{0, 0}),
            (Point{top_origin.x + 11 + 6, top_origin.y + 21 + 6}));
  EXPECT_EQ(desktop.GetWindowRect(child),
            (Rect{top_origin.x + 10, top_origin.y + 20, top_origin.x + 70, top_origin.y + 60}));
  // A child cannot be made without a parent.
  EXPECT_EQ(MakeChild(0x4321, 0, 0, 10, 10), 0);
}

TEST_F(WindowTest, HidingAndDestroyingAChildRepaintsTheParentBeneathIt) {
  const Hwnd top = MakeTopLevel();
  const Hwnd child = MakeChild(top, 10, 20, 60, 40);
  // Without this the whole client would still be waiting for its first paint, and the update
  // rectangle below could not show what hiding alone adds.
  Pump();
  EXPECT_TRUE(desktop.IsWindowVisible(child));
  desktop.ShowWindow(child, SW_HIDE);
  EXPECT_FALSE(desktop.IsWindowVisible(child));
  EXPECT_EQ(desktop.GetUpdateRect(top), (Rect{10, 20, 70, 60}));
  Pump();
  desktop.ShowWindow(child, SW_SHOW);
  Pump();
  desktop.DestroyWindow(child);
  // The rectangle is the child's outer one, border included, in the parent's client coordinates:
  // (10, 20) to (10 + 60, 20 + 40).
  EXPECT_EQ(desktop.GetUpdateRect(top), (Rect{10, 20, 70, 60}));
  EXPECT_TRUE(desktop.GetChildren(top).empty());
}

TEST_F(WindowTest, InvalidatingTheParentAlsoInvalidatesChildrenBeneath) {
  const Hwnd top = MakeTopLevel();
  const Hwnd child = MakeChild(top, 10, 20, 60, 40);
  Pump();
  const Rect r{0, 0, 30, 30};
  desktop.InvalidateRect(top, &r, true);
  // The child's client begins at (11, 21) of the parent: (0,0)-(19,9) of it is covered.
  EXPECT_EQ(desktop.GetUpdateRect(child), (Rect{0, 0, 19, 9}));
}

TEST_F(WindowTest, DrawingIsClippedToTheClientAreaAndToThePaintRectangle) {
  const Hwnd h = MakeTopLevel("T", 0, 0, 100, 80);
  Pump();
  const raster::RgbSurface* s = desktop.SurfaceOf(h);
  ASSERT_NE(s, nullptr);
  const uint32_t frame_before = s->Get(0, 0);
  const uint32_t caption_before = s->Get(50, kFrameWidth + 2);
  {
    DeviceContext dc(desktop, h);
    dc.FillRect(Rect{-20, -20, 500, 500}, 0x123456);
  }
  const Point o = desktop.ClientToScreen(h, Point{0, 0});
  EXPECT_EQ(s->Get(o.x, o.y), 0x123456u);
  // The client is 100 - 8 = 92 wide and 80 - 24 - 4 = 52 high, so column 91 and row 51 are the
  // last inside, and column 92 is already the right frame.
  EXPECT_EQ(s->Get(o.x + 91, o.y + 51), 0x123456u);  // the last client pixel
  EXPECT_EQ(s->Get(0, 0), frame_before);             // frame and caption untouched
  EXPECT_EQ(s->Get(50, kFrameWidth + 2), caption_before);
  EXPECT_EQ(s->Get(o.x + 92, o.y), frame_before);

  const Rect part{10, 10, 20, 20};
  // Passing false asks for no background erase, so pixels outside the rectangle must keep the
  // first fill's colour and show where the clip ends.
  desktop.InvalidateRect(h, &part, false);
  const PaintStruct ps = desktop.BeginPaint(h);
  {
    // The paint rectangle becomes the context's clip. Its right and bottom are exclusive: of (10,
    // 10)-(20, 20), pixel (19, 19) is filled and (20, 20) is not.
    DeviceContext dc(desktop, h, ps.paint);
    dc.FillRect(Rect{0, 0, 92, 52}, 0xABCDEF);
    EXPECT_EQ(dc.ClipBox(), part);
  }
  desktop.EndPaint(h, ps);
  EXPECT_EQ(s->Get(o.x + 10, o.y + 10), 0xABCDEFu);
  EXPECT_EQ(s->Get(o.x + 19, o.y + 19), 0xABCDEFu);
  EXPECT_EQ(s->Get(o.x + 20, o.y + 20), 0x123456u);
  EXPECT_EQ(s->Get(o.x + 9, o.y + 15), 0x123456u);
}

TEST_F(WindowTest, AChildDrawsIntoItsTopLevelsSurfaceWithinItsOwnClientArea) {
  const Hwnd top = MakeTopLevel("T", 0, 0, 200, 150);
  const Hwnd child = MakeChild(top, 10, 10, 30, 20);
  Pump();
  const uint64_t revision = desktop.TopLevelWindows()[0].revision;
  {
    DeviceContext dc(desktop, child);
    dc.FillRect(Rect{-5, -5, 100, 100}, 0x00FF00);
  }
  EXPECT_GT(desktop.TopLevelWindows()[0].revision, revision);
  // The child's handle leads to the surface of its top-level window, so the reads below use the
  // child's screen position, not child coordinates. Its client is 28 by 18 inside the border.
  const raster::RgbSurface* s = desktop.SurfaceOf(child);
  const Point o = desktop.ClientToScreen(child, Point{0, 0});
  EXPECT_EQ(s->Get(o.x, o.y), 0x00FF00u);
  EXPECT_EQ(s->Get(o.x + 27, o.y + 17), 0x00FF00u);
  EXPECT_EQ(s->Get(o.x - 1, o.y), kColourWindowFrame);  // the child's border stays
  EXPECT_EQ(s->Get(o.x + 28, o.y + 5), kColourWindowFrame);
  EXPECT_EQ(s->Get(o.x + 40, o.y + 5), kColourWindow);  // the parent's client stays
  // Once the window is gone its context draws nothing and reads 0.
  DeviceContext late(desktop, child);
  // The context was made while the child still existed, so it must notice the loss at each use and
  // not rely on a check made when it was constructed.
  desktop.DestroyWindow(child);
  late.FillRect(Rect{0, 0, 10, 10}, 0xFF0000);
  EXPECT_EQ(late.GetPixel(1, 1), 0u);
}

TEST_F(WindowTest, TextFillsOpaqueCellsAndLeavesTheGroundInTransparentMode) {
  const Hwnd h = MakeTopLevel("T", 0, 0, 200, 120);
  Pump();
  DeviceContext dc(desktop, h);
  const raster::CellFont& font = desktop.SystemFixedFont();
  dc.SelectFont(&font);
  dc.SetTextColor(0x000000);
  dc.SetBkColor(0x0000FF);
  // Blanks have no ink, so what is read below is the cell background alone. The return value is
  // the advance, two cell widths, and the pixel at that column is the first one left untouched.
  EXPECT_EQ(dc.TextOut(0, 0, "  "), 2 * font.width());
  EXPECT_EQ(dc.GetPixel(0, 0), 0x0000FFu);
  EXPECT_EQ(dc.GetPixel(2 * font.width() - 1, font.height() - 1), 0x0000FFu);
  EXPECT_EQ(dc.GetPixel(2 * font.width(), 0), kColourWindow);
  dc.SetBkMode(BkMode::kTransparent);
  dc.TextOut(0, 40, "  ");
  EXPECT_EQ(dc.GetPixel(0, 40), kColourWindow);
  const TextMetrics tm = dc.GetTextMetrics();
  EXPECT_EQ(tm.height, font.height());
  EXPECT_EQ(tm.average_width, font.width());
  dc.SelectFont(&desktop.SystemFont());
  EXPECT_EQ(dc.GetTextExtent("Hi"), desktop.SystemFont().TextWidth("Hi"));
}

TEST_F(WindowTest, ScrollMovesPixelsInsideTheAreaOnly) {
  const Hwnd h = MakeTopLevel("T", 0, 0, 120, 100);
  Pump();
  DeviceContext dc(desktop, h);
  // Each row is filled with its own number as the colour, so a pixel read later tells which row it
  // came from.
  for (int y = 0; y < 40; ++y) dc.FillRect(Rect{0, y, 50, y + 1}, static_cast<uint32_t>(y));
  dc.FillRect(Rect{0, 40, 50, 41}, 0xEEEEEE);  // below the area
  // Moving up by 10 puts row 10 at row 0 and row 39 at row 29. Row 30 would have to come from row
  // 40, which lies outside the area, so rows 30 to 39 receive nothing.
  dc.Scroll(Rect{0, 0, 50, 40}, 0, -10);
  EXPECT_EQ(dc.GetPixel(5, 0), 10u);
  EXPECT_EQ(dc.GetPixel(5, 29), 39u);
  EXPECT_EQ(dc.GetPixel(5, 30), 30u);  // uncovered: the old pixels stay for the caller
  EXPECT_EQ(dc.GetPixel(5, 40), 0xEEEEEEu);
}

TEST_F(WindowTest, CaretIsInvertedIntoTheComposedPictureOnlyWhileShownAndOn) {
  const Hwnd h = MakeTopLevel("T", 0, 0, 120, 100);
  Pump();
  DeviceContext(desktop, h).FillRect(Rect{0, 0, 200, 200}, 0x000000);
  const Point o = desktop.ClientToScreen(h, Point{0, 0});
  ASSERT_TRUE(desktop.CreateCaret(h, 2, 16, true));
  desktop.SetCaretPos(8, 16);
  // Composes afresh on every call, so each read reflects the caret's state at that moment.
  auto at = [&](int x, int y) { return desktop.Compose(h).Get(o.x + x, o.y + y); };
  EXPECT_EQ(at(8, 16), 0u);  // created hidden
  desktop.ShowCaret(h);
  EXPECT_EQ(at(8, 16), 0x808080u);  // the grey caret
  // The caret is 2 wide and 16 high at (8, 16), so it covers columns 8 and 9 and rows 16 to 31.
  EXPECT_EQ(at(9, 31), 0x808080u);
  EXPECT_EQ(at(10, 16), 0u);
  EXPECT_EQ(at(8, 32), 0u);
  EXPECT_EQ(desktop.SurfaceOf(h)->Get(o.x + 8, o.y + 16), 0u);  // never drawn into the surface
  const uint64_t rev = desktop.TopLevelWindows()[0].revision;
  desktop.ToggleCaretBlink();
  // A blink leaves the surface alone, so the revision has to grow for a presenter that compares
  // revisions to know the picture changed.
  EXPECT_GT(desktop.TopLevelWindows()[0].revision, rev);
  EXPECT_EQ(at(8, 16), 0u);
  // Turns the blink phase back on first, so that the dark pixel below can only come from the hide
  // count: two hides need two shows.
  desktop.ToggleCaretBlink();
  desktop.HideCaret(h);
  desktop.HideCaret(h);
  desktop.ShowCaret(h);
  EXPECT_EQ(at(8, 16), 0u);  // hiding counts
  desktop.ShowCaret(h);
  EXPECT_EQ(at(8, 16), 0x808080u);
  desktop.DestroyCaret();
  EXPECT_EQ(at(8, 16), 0u);
  EXPECT_FALSE(desktop.ShowCaret(h));
}

TEST_F(WindowTest, MovingAWindowResizesItsSurfaceAndReportsTheNewClientSize) {
  const Hwnd h = MakeTopLevel("T", 0, 0, 120, 100);
  Pump();
  // Drops the messages of creation, so the WM_SIZE and WM_MOVE found below belong to the move.
  seen.clear();
  desktop.MoveWindow(h, 30, 40, 220, 180);
  const auto views = desktop.TopLevelWindows();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].screen_rect, (Rect{30, 40, 250, 220}));
  EXPECT_EQ(views[0].surface->width(), 220);
  EXPECT_EQ(views[0].surface->height(), 180);
  const Rect c = desktop.GetClientRect(h);
  ASSERT_FALSE(Of(WM_SIZE).empty());
  EXPECT_EQ(Of(WM_SIZE).back().lparam, MakeLong(c.Width(), c.Height()));
  // WM_MOVE carries the client origin, not the window's corner: 30 + 4 and 40 + 24.
  EXPECT_EQ(Of(WM_MOVE).back().lparam, MakeLong(34, 64));
  EXPECT_FALSE(desktop.GetUpdateRect(h).IsEmpty());
}

TEST_F(WindowTest, AGiantSizeIsLimitedInsteadOfExhaustingMemory) {
  const Hwnd h = MakeTopLevel("T", 0, 0, 32767, 32767);
  ASSERT_NE(h, 0);
  EXPECT_EQ(desktop.GetWindowRect(h).Width(), kMaxWindowSidePx);
  // Both ends of the range are held: 100000 is cut to the limit and -5 becomes 0. With no height
  // left for the frame, the client rectangle must come out empty, not inverted.
  desktop.MoveWindow(h, 0, 0, 100000, -5);
  const TopLevelView v = desktop.TopLevelWindows()[0];
  EXPECT_EQ(v.surface->width(), kMaxWindowSidePx);
  EXPECT_EQ(v.screen_rect.Height(), 0);
  EXPECT_TRUE(desktop.GetClientRect(h).IsEmpty());
  Pump();  // an empty window still pumps and paints without harm
}

TEST_F(WindowTest, ClassesAreRegisteredOnceByNameWhateverTheCase) {
  WindowClass c;
  // Collides with the fixture's "Recorder", since names are compared without regard to case.
  c.name = "recorder";
  EXPECT_FALSE(desktop.RegisterClass(c));
  c.name = "";
  EXPECT_FALSE(desktop.RegisterClass(c));
  c.name = "Other";
  EXPECT_TRUE(desktop.RegisterClass(c));
  EXPECT_TRUE(desktop.IsClassRegistered("OTHER"));
  const Hwnd h = MakeTopLevel();
  EXPECT_FALSE(desktop.UnregisterClass("Recorder"));  // still has a window
  desktop.DestroyWindow(h);
  EXPECT_TRUE(desktop.UnregisterClass("Recorder"));
}

}  // namespace
}  // namespace qv::host::win
