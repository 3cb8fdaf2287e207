// The message queue: posting and sending, the Peek / Get / Translate / Dispatch loop, the
// paint messages made from update regions, timers, and the yield and wait hooks.
#include <algorithm>

#include "host/win/desktop.h"

namespace qv::host::win {
namespace {

using raster::Rect;

// The result is the bounding box of both, so two distant rectangles also take in the area between
// them. An empty operand is left out, since its coordinates would otherwise stretch the box.
Rect Union(const Rect& a, const Rect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// Both bounds at 0 mean no filtering. Otherwise both ends are included, so min and max set to the
// same value select a single message.
bool InRange(uint32_t message, uint32_t min, uint32_t max) {
  if (min == 0 && max == 0) return true;
  return message >= min && message <= max;
}

}  // namespace

// --- update regions ---------------------------------------------------------------------------

void Desktop::InvalidateRect(Hwnd hwnd, const Rect* r, bool erase) {
  WindowRecord* w = Find(hwnd);
  if (w == nullptr) return;
  const Rect client = GetClientRect(hwnd);
  // A null rectangle stands for the whole client area. Anything outside the client is cut off, and
  // if nothing remains the call returns before touching the erase flag.
  const Rect add = r ? Intersect(*r, client) : client;
  if (add.IsEmpty()) return;
  w->update = Union(w->update, add);
  // The stamp rises here and wherever else this code gives the message loop something new to find:
  // posted messages, input, quit and new timers.
  ++pending_stamp_;
  // A requested erase sticks: a later call with erase false does not cancel it. BeginPaint or a
  // full validation clears it.
  w->erase_pending = w->erase_pending || erase;
  // Children beneath the rectangle are drawn over by the parent's painting, so they must
  // paint again too.
  const std::vector<Hwnd> children = w->children;
  for (Hwnd c : children) {
    const WindowRecord* cw = Find(c);
    if (cw == nullptr || !cw->visible) continue;
    const Rect over = Intersect(add, cw->rect);
    if (over.IsEmpty()) continue;
    const Insets in = NonClientInsets(cw->style, false);
    // A child's rectangle is in its parent's client coordinates, so the overlap is shifted by the
    // child's corner and its frame. With the child at 10,20 and insets of 1, an overlap of
    // 15,25..40,40 becomes 4,4..29,19. Parts that fall on the frame are clipped by the recursive
    // call.
    const Rect in_child = over.Offset(-(cw->rect.left + in.left), -(cw->rect.top + in.top));
    InvalidateRect(c, &in_child, erase);
  }
}

void Desktop::ValidateRect(Hwnd hwnd, const Rect* r) {
  WindowRecord* w = Find(hwnd);
  if (w == nullptr) return;
  if (r == nullptr) {
    w->update = Rect{};
    w->erase_pending = false;
    return;
  }
  // A bounding rectangle can only shrink when a whole side is covered.
  const Rect& u = w->update;
  // With an update region of 0,0..100,100, validating 0,0..100,40 leaves 0,40..100,100. Validating
  // the band 0,40..100,60 changes nothing, because what remains would be two rectangles.
  if (r->left <= u.left && r->right >= u.right) {
    if (r->top <= u.top && r->bottom >= u.bottom) {
      w->update = Rect{};
    } else if (r->top <= u.top && r->bottom > u.top) {
      // The test against the region's top matters: a rectangle lying wholly above would otherwise
      // move the edge upwards and enlarge the region.
      w->update.top = r->bottom;
    } else if (r->bottom >= u.bottom && r->top < u.bottom) {
      w->update.bottom = r->top;
    }
  } else if (r->top <= u.top && r->bottom >= u.bottom) {
    // Here the full height is covered but not the full width, so the left or right edge moves,
    // with the same guard against a rectangle lying wholly to one side.
    if (r->left <= u.left && r->right > u.left)
      w->update.left = r->right;
    else if (r->right >= u.right && r->left < u.right)
      w->update.right = r->left;
  }
  if (w->update.IsEmpty()) {
    w->update = Rect{};
    w->erase_pending = false;
  }
}

Rect Desktop::GetUpdateRect(Hwnd hwnd) const {
  const WindowRecord* w = Find(hwnd);
  return w ? w->update : Rect{};
}

PaintStruct Desktop::BeginPaint(Hwnd hwnd) {
  PaintStruct ps;
  WindowRecord* w = Find(hwnd);
  if (w == nullptr) return ps;
  ps.paint = w->update;
  const bool erase = w->erase_pending;
  // The region is taken and cleared before any message goes out, so whatever is invalidated during
  // painting survives for the next WM_PAINT. A procedure that neither calls BeginPaint nor
  // validates keeps its region, and FindPaint offers the window again.
  w->update = Rect{};
  w->erase_pending = false;
  w->painting = true;
  if (erase && !ps.paint.IsEmpty()) {
    // The area is available in erase_rect_ just for the duration of the send. A result of 0 means
    // the background was not erased, which ps.erase passes on to the painter. The record is not
    // touched after the send, as the procedure may have destroyed the window.
    erase_rect_ = ps.paint;
    ps.erase = SendMessage(hwnd, WM_ERASEBKGND, 0, 0) == 0;
    erase_rect_ = Rect{};
  }
  return ps;
}

void Desktop::EndPaint(Hwnd hwnd, const PaintStruct& ps) {
  WindowRecord* w = Find(hwnd);
  if (w == nullptr) return;
  w->painting = false;
  // The parent's painting may have covered its children's frames; their clients repaint on
  // their own WM_PAINT, their frames are put back here.
  for (Hwnd c : w->children) {
    WindowRecord* cw = Find(c);
    if (cw && cw->visible && !Intersect(cw->rect, ps.paint).IsEmpty()) RedrawChildFrame(*cw);
  }
}

void Desktop::UpdateWindow(Hwnd hwnd) {
  const WindowRecord* w = Find(hwnd);
  if (w == nullptr || !IsWindowVisible(hwnd)) return;
  // WM_PAINT is sent straight to the procedure, ahead of anything queued. The procedure may
  // destroy windows, hence the second lookup and the copied child list; a child that is gone by
  // its turn ends at the null check.
  if (!w->update.IsEmpty()) SendMessage(hwnd, WM_PAINT, 0, 0);
  w = Find(hwnd);
  if (w == nullptr) return;
  const std::vector<Hwnd> children = w->children;
  for (Hwnd c : children) UpdateWindow(c);
}

// --- posting and sending ----------------------------------------------------------------------

bool Desktop::PostMessage(Hwnd hwnd, uint32_t message, WParam wparam, LParam lparam) {
  // Handle 0 is accepted and queues a message that belongs to no window; DispatchMessage later
  // drops it.
  if (hwnd != 0 && Find(hwnd) == nullptr) return false;
  Msg m;
  m.hwnd = hwnd;
  m.message = message;
  m.wparam = wparam;
  m.lparam = lparam;
  m.time_ms = NowMs();
  m.pt = mouse_at_;
  queue_.push_back(m);
  ++pending_stamp_;
  return true;
}

// Runs the window procedure at once and returns its result, or 0 for an unknown window. The
// procedure can destroy any window, so callers have to look up their WindowRecord again
// afterwards.
LResult Desktop::SendMessage(Hwnd hwnd, uint32_t message, WParam wparam, LParam lparam) {
  const WindowRecord* w = Find(hwnd);
  if (w == nullptr) return 0;
  // The class is held for the call: the procedure may destroy its own window.
  const std::shared_ptr<const WindowClass> cls = w->cls;
  if (cls->proc) return cls->proc(*this, hwnd, message, wparam, lparam);
  return DefWindowProc(hwnd, message, wparam, lparam);
}

void Desktop::PostQuitMessage(int exit_code) {
  // Quit is a flag and not a queue entry, so PeekMessage reports it after the matching queued
  // messages. A second call before that replaces the exit code.
  quit_posted_ = true;
  quit_code_ = exit_code;
  ++pending_stamp_;
}

void Desktop::PostInput(const Msg& msg) {
  // Queued exactly as given: unlike PostMessage, nothing checks the window or fills in the time
  // and mouse position.
  queue_.push_back(msg);
  ++pending_stamp_;
}

// --- retrieving ---------------------------------------------------------------------------------

bool Desktop::PaintCandidate(Hwnd hwnd, Hwnd filter, Msg& msg) {
  const WindowRecord* w = Find(hwnd);
  if (w == nullptr || !w->visible) return false;
  // A parent is offered before its children, so they paint on top of it. A window that does not
  // match the filter is still searched for a matching child.
  if (!w->update.IsEmpty() && (filter == 0 || filter == hwnd)) {
    msg = Msg{};
    msg.hwnd = hwnd;
    msg.message = WM_PAINT;
    msg.time_ms = NowMs();
    msg.pt = mouse_at_;
    return true;
  }
  for (Hwnd c : w->children)
    if (PaintCandidate(c, filter, msg)) return true;
  return false;
}

bool Desktop::FindPaint(Hwnd filter, Msg& msg) {
  // The front of z_order_ is the bottom window, so painting goes from bottom to top. Minimized
  // windows keep their update region but get no WM_PAINT until restored.
  for (Hwnd h : z_order_) {
    const WindowRecord* w = Find(h);
    if (w == nullptr || w->minimized) continue;
    if (PaintCandidate(h, filter, msg)) return true;
  }
  return false;
}

bool Desktop::Idle() {
  // A yield hook or a timer can bring new work without any input, so either one rules out
  // idleness.
  if (yield_hook_ || !timers_.empty() || !queue_.empty() || quit_posted_) return false;
  Msg msg;
  return !FindPaint(0, msg);
}

bool Desktop::FindTimer(Hwnd filter, Msg& msg, bool remove) {
  if (timers_.empty()) return false;  // the common case of every poll: no clock read
  // With due_ms at 0xFFFFFFF0 and now at 0x10, the unsigned difference is 32, so the timer counts
  // as due although the clock has wrapped. Due timers are served in list order, not by how late
  // they are.
  const uint32_t now = NowMs();
  for (Timer& t : timers_) {
    if (filter != 0 && t.hwnd != filter) continue;
    // Wrap-safe: due when now is not before due_ms.
    if (static_cast<int32_t>(now - t.due_ms) < 0) continue;
    msg = Msg{};
    msg.hwnd = t.hwnd;
    msg.message = WM_TIMER;
    msg.wparam = t.id;
    msg.time_ms = now;
    msg.pt = mouse_at_;
    // However late the program is, it gets one WM_TIMER, as the window system coalesced them.
    if (remove) t.due_ms = now + t.interval_ms;
    return true;
  }
  return false;
}

bool Desktop::PeekMessage(Msg& msg, Hwnd filter, uint32_t min, uint32_t max, unsigned options) {
  // The hook runs before the search, so a message it posts can be returned by this same call.
  if (!(options & PM_NOYIELD) && yield_hook_) yield_hook_();
  const bool remove = (options & PM_REMOVE) != 0;
  for (auto it = queue_.begin(); it != queue_.end(); ++it) {
    if (filter != 0 && it->hwnd != filter) continue;
    if (!InRange(it->message, min, max)) continue;
    msg = *it;
    if (remove) queue_.erase(it);
    return true;
  }
  // Priority runs from queued messages through quit and paint to timers. Quit disregards the
  // window filter, so a loop that filters on one window still ends.
  if (quit_posted_ && InRange(WM_QUIT, min, max)) {
    msg = Msg{};
    msg.message = WM_QUIT;
    msg.wparam = static_cast<WParam>(quit_code_);
    msg.time_ms = NowMs();
    if (remove) quit_posted_ = false;
    return true;
  }
  // PM_REMOVE has no effect on WM_PAINT: it comes back on every call until the update region has
  // been emptied.
  if (InRange(WM_PAINT, min, max) && FindPaint(filter, msg)) return true;
  if (InRange(WM_TIMER, min, max) && FindTimer(filter, msg, remove)) return true;
  return false;
}

bool Desktop::GetMessage(Msg& msg, Hwnd filter, uint32_t min, uint32_t max) {
  for (;;) {
    if (PeekMessage(msg, filter, min, max, PM_REMOVE | PM_NOYIELD)) return msg.message != WM_QUIT;
    if (!WaitForInput()) {
      // The wait may have queued something before it reported the end of input, so the queue is
      // checked once more before giving up.
      if (PeekMessage(msg, filter, min, max, PM_REMOVE | PM_NOYIELD)) return msg.message != WM_QUIT;
      // Nothing will ever come: end as if the user had closed the program. Every later wait
      // ends the same way, so nested loops unwind one after the other.
      msg = Msg{};
      msg.message = WM_QUIT;
      msg.time_ms = NowMs();
      return false;
    }
  }
}

bool Desktop::TranslateMessage(const Msg& msg) {
  if (msg.ch == 0) return false;
  uint32_t made = 0;
  if (msg.message == WM_KEYDOWN)
    made = WM_CHAR;
  else if (msg.message == WM_SYSKEYDOWN && (msg.lparam & kKeyAltDownBit))
    made = WM_SYSCHAR;
  // Other messages that carry a character produce nothing. A WM_SYSKEYDOWN without the Alt bit
  // also ends here.
  if (made == 0) return false;
  Msg c = msg;
  c.message = made;
  c.wparam = msg.ch;
  c.ch = 0;
  // Ahead of keys typed later, so characters arrive in the order of their keys.
  queue_.push_front(c);
  ++pending_stamp_;
  return true;
}

LResult Desktop::DispatchMessage(const Msg& msg) {
  if (msg.hwnd == 0) return 0;
  return SendMessage(msg.hwnd, msg.message, msg.wparam, msg.lparam);
}

bool Desktop::WaitForInput() {
  // Without a wait hook nothing could wake the program, so that counts as the end of input. Once
  // the flag is set, later calls return false without running the hook.
  if (input_ended_ || !wait_hook_) {
    input_ended_ = true;
    return false;
  }
  if (!wait_hook_()) input_ended_ = true;
  return !input_ended_;
}

std::optional<int> Desktop::AskAnswerer(const ModalQuery& query) {
  if (!answerer_) return std::nullopt;
  return answerer_(*this, query);
}

// --- timers
// ---------------------------------------------------------------------------------------

WParam Desktop::SetTimer(Hwnd hwnd, WParam id, uint32_t interval_ms) {
  if (Find(hwnd) == nullptr) return 0;
  ++pending_stamp_;
  // An interval of 0 would be due again the moment it was served, so it is raised to 1.
  interval_ms = std::max<uint32_t>(1, interval_ms);
  for (Timer& t : timers_) {
    // Setting an existing timer again restarts it with the new interval instead of adding a second
    // one.
    if (t.hwnd == hwnd && t.id == id) {
      t.interval_ms = interval_ms;
      t.due_ms = NowMs() + interval_ms;
      return id == 0 ? 1 : id;
    }
  }
  timers_.push_back(Timer{hwnd, id, interval_ms, NowMs() + interval_ms});
  // Since 0 is the failure result, an id of 0 is answered with 1; the timer itself stays stored
  // and reported under 0.
  return id == 0 ? 1 : id;
}

bool Desktop::KillTimer(Hwnd hwnd, WParam id) {
  const size_t before = timers_.size();
  // WM_TIMER is made on demand by FindTimer and not queued, so dropping the record is enough to
  // stop it.
  std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  return timers_.size() != before;
}

std::optional<uint32_t> Desktop::NextTimerDueMs() const {
  std::optional<uint32_t> best;
  const uint32_t now = NowMs();
  for (const Timer& t : timers_) {
    // Comparing distances from now keeps the order right across a clock wrap. At now 100, due
    // times 90 and 150 give -10 and 50, so 90 wins; the result may therefore lie in the past.
    if (!best || static_cast<int32_t>(t.due_ms - now) < static_cast<int32_t>(*best - now))
      best = t.due_ms;
  }
  return best;
}

}  // namespace qv::host::win
