// The message queue: order of retrieval, Peek with and without removal, Translate, the paint
// messages made from update regions, timers, quit, the yield and wait hooks, and the close and
// destroy sequence.
#include <gtest/gtest.h>

#include "host/win/desktop.h"
#include "host/win_test_support.h"

namespace qv::host::win {
namespace {

using testing::Seen;
using testing::WinFixture;

// Tests the desktop's message queue with a clock and input that the test itself controls. The
// window procedure records messages in seen and offers them to hook, which returns true to keep a
// message from the default procedure; timers follow now_ms, which moves only when a test adds to
// it. A typical test makes a window, calls Pump to get the creation messages and the first paint
// out of the way, clears seen, and then acts and compares what arrived.
class QueueTest : public WinFixture {};

TEST_F(QueueTest, PostedBeforeQuitBeforePaintBeforeTimer) {
  const Hwnd h = MakeTopLevel();
  Pump();  // the first paint
  desktop.SetTimer(h, 7, 100);
  // Makes the timer due before anything is fetched, so all the kinds of message compete at once.
  // They are raised in nearly the reverse of the order expected, which shows that kind decides and
  // not time of arrival.
  now_ms += 100;
  desktop.InvalidateRect(h, nullptr, false);
  desktop.PostQuitMessage(3);
  desktop.PostMessage(h, WM_USER + 1, 0, 0);
  desktop.PostMessage(h, WM_USER + 2, 0, 0);

  std::vector<uint32_t> order;
  Msg m;
  // Five messages are expected; the limit of six lets one that comes back show up as an extra
  // entry without looping for ever.
  for (int i = 0; i < 6 && desktop.PeekMessage(m, 0, 0, 0, PM_REMOVE | PM_NOYIELD); ++i) {
    order.push_back(m.message);
    if (m.message == WM_QUIT) {
      EXPECT_EQ(m.wparam, 3);
    }
    desktop.DispatchMessage(m);  // the paint validates, the timer restarts
  }
  EXPECT_EQ(order, (std::vector<uint32_t>{WM_USER + 1, WM_USER + 2, WM_QUIT, WM_PAINT, WM_TIMER}));
}

TEST_F(QueueTest, PeekWithoutRemoveLeavesTheMessageAndFiltersByWindowAndRange) {
  const Hwnd a = MakeTopLevel("A");
  const Hwnd b = MakeTopLevel("B", 300, 20);
  Pump();
  desktop.PostMessage(a, WM_USER + 1, 11, 0);
  desktop.PostMessage(b, WM_USER + 2, 22, 0);

  Msg m;
  ASSERT_TRUE(desktop.PeekMessage(m, 0, 0, 0, PM_NOREMOVE | PM_NOYIELD));
  EXPECT_EQ(m.message, WM_USER + 1);
  EXPECT_EQ(desktop.QueuedCount(), 2u);

  // The window filter passes over the older message for the first window and leaves it queued.
  ASSERT_TRUE(desktop.PeekMessage(m, b, 0, 0, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(m.hwnd, b);
  EXPECT_EQ(m.wparam, 22);
  // Both ends of the range are included, so equal ends select a single message. This one was
  // removed just above, and the other that still waits must not match.
  EXPECT_FALSE(desktop.PeekMessage(m, 0, WM_USER + 2, WM_USER + 2, PM_REMOVE | PM_NOYIELD));
  ASSERT_TRUE(desktop.PeekMessage(m, 0, WM_USER + 1, WM_USER + 1, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(desktop.QueuedCount(), 0u);
}

TEST_F(QueueTest, YieldHookRunsUnlessNoYield) {
  int yields = 0;
  desktop.SetYieldHook([&] { ++yields; });
  Msg m;
  desktop.PeekMessage(m, 0, 0, 0, PM_REMOVE | PM_NOYIELD);
  EXPECT_EQ(yields, 0);
  // The hook runs although the queue is empty and whether or not the message would be removed.
  desktop.PeekMessage(m, 0, 0, 0, PM_REMOVE);
  desktop.PeekMessage(m, 0, 0, 0, PM_NOREMOVE);
  EXPECT_EQ(yields, 2);
}

TEST_F(QueueTest, PaintComesFromTheUpdateRegionAndBeginPaintValidatesAndErases) {
  const Hwnd h = MakeTopLevel();
  Pump();
  seen.clear();
  Msg m;
  EXPECT_FALSE(desktop.PeekMessage(m, 0, 0, 0, PM_NOREMOVE | PM_NOYIELD));

  const raster::Rect a{10, 10, 20, 20}, b{30, 5, 40, 12};
  desktop.InvalidateRect(h, &a, true);
  desktop.InvalidateRect(h, &b, false);
  // The two rectangles merge into the one enclosing both: left min(10, 30), top min(10, 5), right
  // max(20, 40), bottom max(20, 12).
  EXPECT_EQ(desktop.GetUpdateRect(h), (raster::Rect{10, 5, 40, 20}));

  raster::Rect painted;
  hook = [&](Hwnd hw, uint32_t msg, WParam, LParam, LResult&) {
    if (msg != WM_PAINT) return false;
    const PaintStruct ps = desktop.BeginPaint(hw);
    painted = ps.paint;
    desktop.EndPaint(hw, ps);
    return true;
  };
  Pump();
  EXPECT_EQ(painted, (raster::Rect{10, 5, 40, 20}));
  // The erase message is sent from inside BeginPaint, so it is recorded after the paint message.
  // One of the two invalidations asking for it is enough.
  EXPECT_EQ(Sequence({WM_PAINT, WM_ERASEBKGND}), (std::vector<uint32_t>{WM_PAINT, WM_ERASEBKGND}));
  EXPECT_TRUE(desktop.GetUpdateRect(h).IsEmpty());
  // Painted once: the region is valid now.
  EXPECT_FALSE(desktop.PeekMessage(m, 0, 0, 0, PM_NOREMOVE | PM_NOYIELD));
}

TEST_F(QueueTest, UnhandledPaintIsValidatedByTheDefaultProcedure) {
  // With no hook set, the paint goes to the default procedure. If that left the region invalid,
  // the queue would go on making paint messages.
  MakeTopLevel();
  Pump();
  EXPECT_EQ(Of(WM_PAINT).size(), 1u);  // not again and again
}

TEST_F(QueueTest, InvalidRegionIsClippedToTheClientAreaAndValidateShrinksIt) {
  const Hwnd h = MakeTopLevel();
  Pump();
  const raster::Rect client = desktop.GetClientRect(h);
  // Sticks out on all four sides, so each edge has to be clipped.
  const raster::Rect huge{-50, -50, 5000, 5000};
  desktop.InvalidateRect(h, &huge, false);
  EXPECT_EQ(desktop.GetUpdateRect(h), client);
  // Spans the full width, so what is left is again a rectangle: of a client area 100 by 80, the
  // rows 40 to 80.
  const raster::Rect top_half{0, 0, client.right, client.bottom / 2};
  desktop.ValidateRect(h, &top_half);
  EXPECT_EQ(desktop.GetUpdateRect(h),
            (raster::Rect{0, client.bottom / 2, client.right, client.bottom}));
  desktop.ValidateRect(h);
  EXPECT_TRUE(desktop.GetUpdateRect(h).IsEmpty());
}

TEST_F(QueueTest, TranslatePutsTheCharacterAheadOfLaterKeys) {
  const Hwnd h = MakeTopLevel();
  Pump();
  seen.clear();
  // Both keys are queued before either is translated, so the character of the first has to
  // overtake the second key to come out in this order.
  desktop.KeyDown(KeyCode::kA, 0);
  desktop.KeyDown(KeyCode::kB, kModShift);
  Pump();
  std::vector<std::pair<uint32_t, WParam>> got;
  for (const auto& s : seen)
    if (s.message == WM_KEYDOWN || s.message == WM_CHAR) got.push_back({s.message, s.wparam});
  // The key messages carry the capital letter with or without Shift; only the characters differ in
  // case.
  EXPECT_EQ(got, (std::vector<std::pair<uint32_t, WParam>>{
                     {WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYDOWN, 'B'}, {WM_CHAR, 'B'}}));
  EXPECT_EQ(seen.front().hwnd, h);
}

TEST_F(QueueTest, TimersFireWhenDueOnceHoweverLateAndStopWhenKilled) {
  const Hwnd h = MakeTopLevel();
  Pump();
  EXPECT_EQ(desktop.SetTimer(h, 5, 50), 5);
  // The due time is an absolute value of the clock, not the time remaining.
  EXPECT_EQ(desktop.NextTimerDueMs(), std::optional<uint32_t>(now_ms + 50));
  now_ms += 49;
  Pump();
  EXPECT_TRUE(Of(WM_TIMER).empty());
  now_ms += 1;
  Pump();
  ASSERT_EQ(Of(WM_TIMER).size(), 1u);
  EXPECT_EQ(Of(WM_TIMER)[0].wparam, 5);
  // The total goes from one to two: missed intervals are not made up with extra messages.
  now_ms += 500;  // ten intervals late
  Pump();
  EXPECT_EQ(Of(WM_TIMER).size(), 2u);
  EXPECT_TRUE(desktop.KillTimer(h, 5));
  EXPECT_FALSE(desktop.KillTimer(h, 5));
  now_ms += 500;
  Pump();
  EXPECT_EQ(Of(WM_TIMER).size(), 2u);
  EXPECT_EQ(desktop.SetTimer(0x7777, 1, 10), 0);  // no such window
}

TEST_F(QueueTest, GetMessageWaitsThroughTheHookAndEndsWithQuitWhenInputEnds) {
  const Hwnd h = MakeTopLevel();
  Pump();
  int waits = 0;
  // Returning true tells GetMessage to look at the queue again; returning false tells it that no
  // more input will come, which it turns into WM_QUIT.
  desktop.SetWaitHook([&] {
    ++waits;
    if (waits == 1) {
      desktop.KeyDown(KeyCode::kX, 0);
      return true;
    }
    return false;  // the script has ended
  });
  Msg m;
  ASSERT_TRUE(desktop.GetMessage(m));
  EXPECT_EQ(m.message, WM_KEYDOWN);
  EXPECT_EQ(m.hwnd, h);
  EXPECT_FALSE(desktop.GetMessage(m));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_TRUE(desktop.InputEnded());
  EXPECT_EQ(waits, 2);
  // Later waits end at once, even with a filter that leaves WM_QUIT out.
  EXPECT_FALSE(desktop.GetMessage(m, 0, WM_USER, WM_USER));
  EXPECT_EQ(m.message, WM_QUIT);
  // The count has not moved, so the hook is not asked again once the input has ended.
  EXPECT_EQ(waits, 2);
}

TEST_F(QueueTest, CloseRequestGoesThroughSysCommandCloseAndDestroyToQuit) {
  const Hwnd h = MakeTopLevel();
  const Hwnd c = MakeChild(h, 5, 5, 40, 30);
  // Returns false throughout, so the default procedure still turns the system command into
  // WM_CLOSE and that into the destruction. Only the parent's WM_DESTROY posts the quit.
  hook = [&](Hwnd hw, uint32_t msg, WParam, LParam, LResult&) {
    if (msg == WM_DESTROY && hw == h) desktop.PostQuitMessage(0);
    return false;
  };
  Pump();
  seen.clear();
  desktop.CloseRequest(h);
  Pump();
  EXPECT_EQ(Sequence({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
            (std::vector<uint32_t>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY, WM_DESTROY}));
  const auto destroys = Of(WM_DESTROY);
  EXPECT_EQ(destroys[0].hwnd, h);  // the parent first, then its child
  EXPECT_EQ(destroys[1].hwnd, c);
  EXPECT_EQ(Of(WM_SYSCOMMAND)[0].wparam, SC_CLOSE);
  EXPECT_FALSE(desktop.IsWindow(h));
  EXPECT_FALSE(desktop.IsWindow(c));
  EXPECT_TRUE(quit_seen);
}

TEST_F(QueueTest, AProgramThatHandlesCloseItselfKeepsItsWindow) {
  const Hwnd h = MakeTopLevel();
  // Claiming WM_CLOSE keeps it from the default procedure, which would destroy the window.
  hook = [&](Hwnd, uint32_t msg, WParam, LParam, LResult& r) {
    if (msg != WM_CLOSE) return false;
    r = 0;
    return true;
  };
  Pump();
  desktop.CloseRequest(h);
  Pump();
  EXPECT_TRUE(desktop.IsWindow(h));
  EXPECT_EQ(Of(WM_CLOSE).size(), 1u);
}

TEST_F(QueueTest, DestroyDropsTheWindowsQueuedMessagesAndTimers) {
  const Hwnd h = MakeTopLevel();
  const Hwnd other = MakeTopLevel("Other", 300, 10);
  Pump();
  desktop.PostMessage(h, WM_USER, 0, 0);
  desktop.PostMessage(other, WM_USER, 0, 0);
  desktop.SetTimer(h, 1, 10);
  desktop.DestroyWindow(h);
  EXPECT_FALSE(desktop.PostMessage(h, WM_USER, 0, 0));
  EXPECT_EQ(desktop.SendMessage(h, WM_USER, 0, 0), 0);
  // Late enough for the timer to fire if it had outlived its window.
  now_ms += 100;
  // Cleared after DestroyWindow, which sends messages of its own, so that only what Pump delivers
  // is counted.
  seen.clear();
  Pump();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].hwnd, other);
  EXPECT_FALSE(desktop.NextTimerDueMs().has_value());
}

TEST_F(QueueTest, CreateSendsCreateSizeMoveAndMinusOneFromCreateFails) {
  const Hwnd h = MakeTopLevel("T", 10, 20, 200, 150);
  EXPECT_EQ(Sequence({WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS}),
            (std::vector<uint32_t>{WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATE,
                                   WM_SETFOCUS}));
  const raster::Rect c = desktop.GetClientRect(h);
  // The width is in the low word and the height in the high word, and both are those of the client
  // area, not the 200 by 150 of the whole window.
  EXPECT_EQ(Of(WM_SIZE)[0].lparam, MakeLong(c.Width(), c.Height()));
  const Point origin = desktop.ClientToScreen(h, Point{0, 0});
  // The position is likewise that of the client area's corner on the screen, not the window's 10,
  // 20.
  EXPECT_EQ(Of(WM_MOVE)[0].lparam, MakeLong(origin.x, origin.y));

  // Set only now, since it would refuse the first window too. A handled WM_CREATE with the result
  // -1 makes the creation return 0.
  hook = [](Hwnd, uint32_t msg, WParam, LParam, LResult& r) {
    if (msg != WM_CREATE) return false;
    r = -1;
    return true;
  };
  EXPECT_EQ(MakeTopLevel("Refused"), 0);
  CreateParams p;
  p.class_name = "NoSuchClass";
  EXPECT_EQ(desktop.CreateWindow(p), 0);
}

}  // namespace
}  // namespace qv::host::win
