// A long fixed-seed run of mixed calls and input, with a window procedure that destroys and
// creates windows from inside its messages (the re-entrancy programs of that era relied on).
// Whatever the order, the desktop must stay consistent: every listed window exists, its surface
// has its size, children belong to live parents, and nothing touches freed memory (run under
// the sanitizers).
#include <gtest/gtest.h>

#include <random>

#include "host/win/dc.h"
#include "host/win/desktop.h"
#include "host/win/message_box.h"
#include "host/win_test_support.h"

namespace qv::host::win {
namespace {

using testing::WinFixture;

// Plays 3000 random steps against one desktop and checks its state after each. A step makes one
// call or input, or pumps the queue; the hook adds further calls from within message handling, so
// windows can vanish while their own messages are being processed. The handles list is never
// pruned, which means that calls also receive handles of destroyed windows, or 0. Counters kept
// along the way show at the end whether the run got into the situations it is about.
class StressTest : public WinFixture {};

TEST_F(StressTest, MixedCallsAndInputKeepTheDesktopConsistent) {
  std::mt19937 rng(1993);
  // Takes the remainder of the raw generator output, which the standard fixes, where a library
  // distribution may differ between implementations. n must be above 0. Several picks in one call
  // are evaluated in an order the compiler chooses, so the sequence can still vary between
  // compilers.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::vector<Hwnd> handles;
  int destroyed_inside = 0, most_shown = 0, menus_opened = 0;
  auto any = [&]() -> Hwnd {
    return handles.empty() ? 0 : handles[pick(static_cast<int>(handles.size()))];
  };

  hook = [&](Hwnd h, uint32_t m, WParam, LParam, LResult&) {
    // Some messages make the program destroy or create windows from inside the procedure.
    if (m == WM_CHAR && pick(4) == 0) destroyed_inside += desktop.DestroyWindow(h);
    if (m == WM_LBUTTONDOWN && pick(3) == 0)
      MakeChild(h, pick(50), pick(50), 10 + pick(60), 10 + pick(40));
    // Takes away the whole top-level window, and with it the window whose command is being
    // handled.
    if (m == WM_SYSCOMMAND && pick(2) == 0)
      destroyed_inside += desktop.DestroyWindow(desktop.TopLevelOf(h));
    if (m == WM_KILLFOCUS && pick(5) == 0) desktop.DestroyCaret();
    if (m == WM_PAINT && pick(2) == 0) {
      // BeginPaint and EndPaint validate the region here. In the other half of the cases the paint
      // is left to the default procedure.
      const PaintStruct ps = desktop.BeginPaint(h);
      DeviceContext dc(desktop, h, ps.paint);
      // Far larger than the windows, so the drawing depends on being clipped.
      dc.FillRect(raster::Rect{0, 0, 1000, 1000}, 0x102030);
      dc.TextOut(2, 2, "x");
      desktop.EndPaint(h, ps);
      return true;
    }
    return false;
  };
  // Gives a message box its answer at once; the loop cannot supply input while MessageBox is
  // running.
  desktop.SetModalAnswerer(
      [&](Desktop&, const ModalQuery& q) { return std::optional<int>(q.default_answer); });

  for (int step = 0; step < 3000; ++step) {
    // Values 0 to 16 have cases and 17 falls to the default, so the queue is pumped on about one
    // step in 18 and messages pile up in between.
    switch (pick(18)) {
      case 0:
        handles.push_back(MakeTopLevel("T", pick(400), pick(300), 20 + pick(300), 20 + pick(200)));
        break;
      case 1: handles.push_back(MakeChild(any(), pick(100), pick(100), pick(80), pick(60))); break;
      case 2: desktop.DestroyWindow(any()); break;
      case 3:
        // Hide, show and minimise each come up about a third of the time: 1/3 for hiding, then
        // half of the remaining 2/3 for each of the others.
        desktop.ShowWindow(any(), pick(3) == 0 ? SW_HIDE : pick(2) ? SW_SHOW : SW_MINIMIZE);
        break;
      // Width and height can be 0, which is why the surface check below uses at least 1.
      case 4: desktop.MoveWindow(any(), pick(300), pick(300), pick(400), pick(300)); break;
      case 5: {
        const raster::Rect r =
            raster::Rect::FromSize(pick(200) - 20, pick(200) - 20, pick(100), pick(100));
        desktop.InvalidateRect(any(), &r, pick(2) == 0);
        break;
      }
      case 6:
        desktop.KeyDown(static_cast<KeyCode>(pick(static_cast<int>(KeyCode::kCount))),
                        static_cast<unsigned>(pick(8)));
        break;
      case 7: desktop.MouseButton(pick(3), pick(2) == 0, Point{pick(640), pick(480)}); break;
      case 8: desktop.MouseMove(Point{pick(640), pick(480)}); break;
      case 9: desktop.SetFocus(any()); break;
      case 10:
        desktop.CreateCaret(any(), 2, 16, true);
        desktop.ShowCaret(0);
        desktop.SetCaretPos(pick(100), pick(100));
        break;
      case 11: desktop.CloseRequest(any()); break;
      case 12: desktop.OpenSystemMenu(any()); break;
      // With only three ids, timers are often set again while they are still running.
      case 13: desktop.SetTimer(any(), static_cast<WParam>(pick(3)), 1 + pick(50)); break;
      case 14: now_ms += static_cast<uint32_t>(pick(100)); break;
      case 15:
        if (pick(10) == 0)
          MessageBox(desktop, any(), "Text", "Caption", static_cast<unsigned>(pick(6)));
        break;
      case 16: {
        DeviceContext dc(desktop, any());
        dc.Scroll(raster::Rect{0, 0, 100, 100}, 0, -8);
        dc.LineTo(pick(300), pick(300));
        break;
      }
      default: Pump(); break;
    }
    // A quit met in one step must not carry over into the following ones.
    if (quit_seen) quit_seen = false;

    most_shown = std::max(most_shown, static_cast<int>(desktop.TopLevelWindows().size()));
    // Adds one for each step that ends with a menu open, so a menu that stays open is counted
    // repeatedly.
    menus_opened += desktop.MenuOpen();
    // The invariants.
    for (const TopLevelView& v : desktop.TopLevelWindows()) {
      ASSERT_TRUE(desktop.IsWindow(v.hwnd)) << "step " << step;
      ASSERT_EQ(v.surface->width(), std::max(1, v.screen_rect.Width())) << "step " << step;
      ASSERT_EQ(v.surface->height(), std::max(1, v.screen_rect.Height())) << "step " << step;
      (void)desktop.Compose(v.hwnd);
    }
    for (Hwnd h : handles) {
      // Handles of destroyed windows stay in the list and have nothing to check.
      if (!desktop.IsWindow(h)) continue;
      const Hwnd parent = desktop.GetParent(h);
      if ((desktop.GetWindowStyle(h) & WS_CHILD) != 0) {
        ASSERT_TRUE(desktop.IsWindow(parent)) << "step " << step;
      }
    }
    if (desktop.caret().hwnd != 0) {
      ASSERT_TRUE(desktop.IsWindow(desktop.caret().hwnd)) << "step " << step;
    }
    if (desktop.GetFocus() != 0) {
      ASSERT_TRUE(desktop.IsWindow(desktop.GetFocus())) << "step " << step;
    }
  }
  (void)desktop.ComposeScreen();
  // The run did reach the interesting states.
  EXPECT_GT(destroyed_inside, 10);
  // Without these minimums, a change that made the calls do nothing would let the run pass with
  // hardly anything tested.
  EXPECT_GE(most_shown, 4);
  EXPECT_GT(menus_opened, 10);
}

}  // namespace
}  // namespace qv::host::win
