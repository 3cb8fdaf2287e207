// Window classes and windows: creation, destruction, showing, geometry, frames and surfaces.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>

#include "host/raster/blit.h"
#include "host/win/desktop.h"

namespace qv::host::win {
namespace {

using raster::Rect;

// Gives the key under which classes_ stores a name, making class names case-insensitive. The cast
// to unsigned char is needed because tolower is undefined for negative values.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

raster::SystemFonts LoadFontsOrBlank() {
  if (auto f = raster::LoadSystemFonts()) return std::move(*f);
  // Without any console font the desktop still works; its texts are just blank.
  raster::CellFont blank(8, 16);
  return raster::SystemFonts{blank, raster::ProportionalFont(blank, true)};
}

// The offset between successive windows placed by default, enough to leave the caption of the one
// before uncovered.
constexpr int kDefaultStep = kCaptionHeight + kFrameWidth;

}  // namespace

// Frameless pop-ups (open menus) never become the active window.
bool CanActivate(const WindowRecord& w) {
  // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared. A
  // pop-up that has just a border does not count as captioned.
  return w.parent == 0 && (!(w.style & WS_POPUP) || (w.style & WS_CAPTION) == WS_CAPTION);
}

Desktop::Desktop(std::optional<raster::SystemFonts> fonts)
    : fonts_(fonts ? std::move(*fonts) : LoadFontsOrBlank()) {}

Desktop::~Desktop() = default;

void Desktop::SetScreenSize(int width_px, int height_px) {
  screen_width_ = std::clamp(width_px, 1, kMaxWindowSidePx);
  screen_height_ = std::clamp(height_px, 1, kMaxWindowSidePx);
}

uint32_t Desktop::NowMs() const {
  if (clock_) return clock_();
  using namespace std::chrono;
  // Cut to 32 bits, the time wraps about every 49.7 days, so times must be compared by signed
  // difference, as FindTimer does.
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// --- classes ---------------------------------------------------------------------------------

bool Desktop::RegisterClass(WindowClass cls) {
  if (cls.name.empty()) return false;
  const std::string key = Lower(cls.name);
  if (classes_.count(key)) return false;
  // The class is shared and constant: windows and running SendMessage calls hold their own
  // reference, so it outlives its removal from classes_. The key was computed earlier because cls
  // is moved from here.
  classes_[key] = std::make_shared<const WindowClass>(std::move(cls));
  return true;
}

bool Desktop::UnregisterClass(std::string_view name) {
  const std::string key = Lower(name);
  auto it = classes_.find(key);
  if (it == classes_.end()) return false;
  // A class with windows stays, as the window system refused to remove it.
  for (const auto& [h, w] : windows_)
    if (w->cls == it->second) return false;
  classes_.erase(it);
  return true;
}

bool Desktop::IsClassRegistered(std::string_view name) const {
  return classes_.count(Lower(name)) != 0;
}

// --- records -----------------------------------------------------------------------------------

WindowRecord* Desktop::Find(Hwnd hwnd) {
  // Dropping const is sound because windows_ owns the records as non-const objects; the lookup
  // itself is shared with the const overload.
  return const_cast<WindowRecord*>(std::as_const(*this).Find(hwnd));
}
const WindowRecord* Desktop::Find(Hwnd hwnd) const {
  // The last hit is remembered. Records live on the heap, so the pointer survives changes to the
  // map, but whoever erases a record must clear this entry first, as DestroyTree does. Misses are
  // not remembered, so a newly created handle is found at once.
  if (hwnd == found_hwnd_ && hwnd != 0) return found_;
  auto it = windows_.find(hwnd);
  if (it == windows_.end()) return nullptr;
  found_hwnd_ = hwnd;
  found_ = it->second.get();
  return found_;
}

Hwnd Desktop::NewHandle() {
  // Handles are 16-bit; after a wrap the free ones are reused, never 0.
  for (int tries = 0; tries < 65536; ++tries) {
    // The counter moves on even when the handle is taken, so a handle just freed is not given out
    // again until the counter has gone round. If all are in use the result is 0.
    const Hwnd h = next_handle_;
    next_handle_ = static_cast<Hwnd>(next_handle_ + 1);
    if (next_handle_ == 0) next_handle_ = 1;
    if (h != 0 && !windows_.count(h)) return h;
  }
  return 0;
}

Hwnd Desktop::TopLevelOf(Hwnd hwnd) const {
  const WindowRecord* w = Find(hwnd);
  // The limit of 64 levels keeps a circular parent chain from looping forever. Owners are not
  // followed, so a pop-up is its own top-level window.
  for (int depth = 0; w != nullptr && w->parent != 0 && depth < 64; ++depth) w = Find(w->parent);
  return w ? w->hwnd : 0;
}

bool Desktop::ChildOfTree(Hwnd ancestor, Hwnd hwnd) const {
  const WindowRecord* w = Find(hwnd);
  // A window belongs to its own tree. The walk ends after the top-level window, whose parent is 0
  // and is not found.
  for (int depth = 0; w != nullptr && depth < 64; ++depth) {
    if (w->hwnd == ancestor) return true;
    w = Find(w->parent);
  }
  return false;
}

// The reverse of ClientRectInParent: with insets of 1 on every side, a client of 0,0..100,50 gives
// a window of -1,-1..101,51.
Rect Desktop::AdjustWindowRect(const Rect& client, uint32_t style, bool has_menu_bar) {
  const Insets in = NonClientInsets(style, has_menu_bar);
  return Rect{client.left - in.left, client.top - in.top, client.right + in.right,
              client.bottom + in.bottom};
}

// --- create and destroy --------------------------------------------------------------------

Hwnd Desktop::CreateWindow(const CreateParams& params) {
  auto cls_it = classes_.find(Lower(params.class_name));
  if (cls_it == classes_.end()) return 0;
  const bool child = (params.style & WS_CHILD) != 0;
  // A child needs an existing parent. For a top-level window the same parameter names the owner
  // and may be 0.
  if (child && Find(params.parent) == nullptr) return 0;
  const Hwnd h = NewHandle();
  if (h == 0) return 0;

  auto rec = std::make_unique<WindowRecord>();
  WindowRecord& w = *rec;
  w.hwnd = h;
  w.cls = cls_it->second;
  w.title = params.title;
  // Visibility lives in its own field, which GetWindowStyle merges back in. The bit in params is
  // acted on at the end, through ShowWindow.
  w.style = params.style & ~WS_VISIBLE;
  w.id = params.id;
  int x = params.x, y = params.y, width = params.width, height = params.height;
  if (child) {
    w.parent = params.parent;
    // A default x also replaces y, and a default width also replaces height, whatever the caller
    // passed for them.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  } else {
    w.owner = params.parent;
    if (x == CW_USEDEFAULT) {
      x = y = next_default_x_;
      // The same offset serves x and y and wraps at half the screen height: on a 600 pixel screen
      // it stays below 300. The max avoids a division by zero on a screen one pixel high.
      next_default_x_ = (next_default_x_ + kDefaultStep) % std::max(1, screen_height_ / 2);
    }
    if (width == CW_USEDEFAULT) {
      // Three quarters of the screen: 640 by 480 gives a window of 480 by 360.
      width = screen_width_ * 3 / 4;
      height = screen_height_ * 3 / 4;
    }
  }
  width = std::clamp(width, 0, kMaxWindowSidePx);
  height = std::clamp(height, 0, kMaxWindowSidePx);
  w.rect = Rect::FromSize(x, y, width, height);
  // The record is registered and linked before WM_CREATE, so the procedure can already use its
  // handle, create children and draw.
  windows_[h] = std::move(rec);
  if (child) {
    Find(params.parent)->children.push_back(h);
  } else {
    // The back of z_order_ is the top, so a new window starts above the others. Just top-level
    // windows get a surface; children draw into that of their top-level window.
    z_order_.push_back(h);
    ResizeSurface(*Find(h));
  }

  // A procedure refuses creation by returning -1, and the half-made window is then taken down
  // through the normal path.
  if (SendMessage(h, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(h);
    return 0;
  }
  // The procedure may also have destroyed the window itself without returning -1. The same can
  // happen in each later message, which is why the handle is checked again down to the return.
  if (!IsWindow(h)) return 0;
  const Rect client = GetClientRect(h);
  SendMessage(h, WM_SIZE, SIZE_RESTORED, MakeLong(client.Width(), client.Height()));
  if (WindowRecord* again = Find(h)) {
    // WM_MOVE carries the corner of the client area and not of the frame: in screen coordinates
    // for a top-level window, in the parent's client coordinates for a child.
    const Rect cr = ClientRectInParent(*again);
    SendMessage(h, WM_MOVE, 0, MakeLong(cr.left, cr.top));
  }
  if ((params.style & WS_VISIBLE) && IsWindow(h)) ShowWindow(h, SW_SHOW);
  return IsWindow(h) ? h : 0;
}

bool Desktop::DestroyWindow(Hwnd hwnd) {
  WindowRecord* w = Find(hwnd);
  // The flag turns away a procedure that calls DestroyWindow on its own window while handling
  // WM_DESTROY.
  if (w == nullptr || w->destroying) return false;
  // An open menu points into its owner's record, so it closes before that record goes. CloseMenu
  // clears tracking_ before it destroys the pop-up, so the nested call does not come back here.
  if (tracking_ && (tracking_->owner == hwnd || tracking_->popup == hwnd)) CloseMenu();
  // Owned pop-ups go first, as the window system destroyed them with their owner.
  std::vector<Hwnd> owned;
  // The handles are collected first because destroying a window changes windows_ during the walk.
  for (const auto& [h, r] : windows_)
    if (r->owner == hwnd && r->parent == 0) owned.push_back(h);
  for (Hwnd o : owned) DestroyWindow(o);
  w = Find(hwnd);
  if (w == nullptr) return false;

  // Visibility, parent and rectangle are read now because the record is gone after DestroyTree.
  const bool was_visible = IsWindowVisible(hwnd);
  const Hwnd parent = w->parent;
  const Rect rect = w->rect;
  if (focus_ != 0 && ChildOfTree(hwnd, focus_)) {
    const Hwnd old = focus_;
    // Focus is cleared before WM_KILLFOCUS, so the handler already sees that no window has it,
    // while its own window still exists.
    focus_ = 0;
    SendMessage(old, WM_KILLFOCUS, 0, 0);
  }
  DestroyTree(hwnd);
  if (parent != 0) {
    if (WindowRecord* p = Find(parent)) {
      std::erase(p->children, hwnd);
      // The rectangle is already in the parent's client coordinates, so it marks exactly the area
      // the child leaves uncovered.
      if (was_visible) InvalidateRect(parent, &rect, true);
    }
  } else {
    std::erase(z_order_, hwnd);
    if (active_ == hwnd) {
      active_ = 0;
      // Activation passes to the topmost visible window that may take it. The break is required:
      // Activate reorders z_order_ and so invalidates the iterator.
      for (auto it = z_order_.rbegin(); it != z_order_.rend(); ++it) {
        const WindowRecord* r = Find(*it);
        if (r && r->visible && CanActivate(*r)) {
          Activate(*it);
          break;
        }
      }
    }
  }
  return true;
}

void Desktop::DestroyTree(Hwnd hwnd) {
  WindowRecord* w = Find(hwnd);
  if (w == nullptr) return;
  // The flag is set before WM_DESTROY. That message reaches a parent before its children, while
  // the records are erased children first, so a parent can still query its children in its
  // handler.
  w->destroying = true;
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  w = Find(hwnd);
  if (w == nullptr) return;
  const std::vector<Hwnd> children = w->children;
  for (Hwnd c : children) DestroyTree(c);
  if (caret_.hwnd == hwnd) caret_ = CaretInfo{};
  if (capture_ == hwnd) capture_ = 0;
  if (focus_ == hwnd) focus_ = 0;
  // Timers and queued messages go with the window, otherwise they could reach a later window that
  // was given the same handle.
  std::erase_if(timers_, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
  std::erase_if(queue_, [hwnd](const Msg& m) { return m.hwnd == hwnd; });
  // The remembered lookup must be cleared before the record is erased, or Find would hand out a
  // dangling pointer.
  if (found_hwnd_ == hwnd) found_hwnd_ = 0, found_ = nullptr;
  windows_.erase(hwnd);
}

// --- showing -------------------------------------------------------------------------------

bool Desktop::ShowWindow(Hwnd hwnd, int command) {
  WindowRecord* w = Find(hwnd);
  if (w == nullptr) return false;
  // The result is the visibility before the call, whichever command was given.
  const bool was = w->visible;
  switch (command) {
    case SW_HIDE: {
      if (!was) return false;
      SendMessage(hwnd, WM_SHOWWINDOW, 0, 0);
      w = Find(hwnd);
      if (w == nullptr) return was;
      w->visible = false;
      // Focus may not stay inside a hidden tree. SetFocus can run window procedures, hence another
      // lookup after it.
      if (focus_ != 0 && ChildOfTree(hwnd, focus_)) SetFocus(0);
      w = Find(hwnd);
      if (w == nullptr) return was;
      if (w->parent != 0) {
        const Rect r = w->rect;
        InvalidateRect(w->parent, &r, true);
      } else if (active_ == hwnd) {
        active_ = 0;
        // The window is already marked invisible, so this search cannot pick it again. As in
        // DestroyWindow, the loop must stop after Activate.
        for (auto it = z_order_.rbegin(); it != z_order_.rend(); ++it) {
          const WindowRecord* r = Find(*it);
          if (r && r->visible && CanActivate(*r)) {
            Activate(*it);
            break;
          }
        }
      }
      MarkDrawn(hwnd);
      return was;
    }
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED: {
      // Children cannot be minimized. A minimized window stays visible and keeps its rectangle and
      // surface; FindPaint, ComposeScreen and WindowFromPoint skip it by its flag.
      if (w->parent != 0) return was;
      w->minimized = true;
      if (!was) {
        w->visible = true;
        SendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
      }
      SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
      MarkDrawn(hwnd);
      return was;
    }
    case SW_RESTORE: {
      const bool was_min = w->minimized;
      w->minimized = false;
      if (!was) {
        w->visible = true;
        SendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
      }
      if (!IsWindow(hwnd)) return was;
      // Minimizing left the rectangle alone, so the client size reported here is the one from
      // before. A window that was not minimized gets no WM_SIZE.
      if (was_min) {
        const Rect c = GetClientRect(hwnd);
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MakeLong(c.Width(), c.Height()));
      }
      if (Find(hwnd) && Find(hwnd)->parent == 0) Activate(hwnd);
      RedrawFrame(hwnd);
      InvalidateRect(hwnd, nullptr, true);
      return was;
    }
    default: {  // every form of showing
      // Showing a visible window does nothing: no message, no activation, no repaint.
      if (was) return was;
      w->visible = true;
      SendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
      w = Find(hwnd);
      if (w == nullptr) return was;
      if (w->parent == 0) {
        if (CanActivate(*w)) Activate(hwnd);
        RedrawFrame(hwnd);
      } else {
        RedrawChildFrame(*w);
      }
      InvalidateRect(hwnd, nullptr, true);
      return was;
    }
  }
}

bool Desktop::IsWindowVisible(Hwnd hwnd) const {
  const WindowRecord* w = Find(hwnd);
  // A window counts as visible when it and all its ancestors are shown. Minimizing makes no
  // difference here, and a chain of more than 64 levels yields false.
  for (int depth = 0; w != nullptr && depth < 64; ++depth) {
    if (!w->visible) return false;
    if (w->parent == 0) return true;
    w = Find(w->parent);
  }
  return false;
}

bool Desktop::IsIconic(Hwnd hwnd) const {
  const WindowRecord* w = Find(hwnd);
  return w != nullptr && w->minimized;
}

bool Desktop::EnableWindow(Hwnd hwnd, bool enable) {
  WindowRecord* w = Find(hwnd);
  if (w == nullptr) return false;
  // Further down, was_disabled equal to enable means the state really changed: disabled before and
  // enabled now, or the reverse.
  const bool was_disabled = !w->enabled;
  w->enabled = enable;
  if (!enable && focus_ != 0 && ChildOfTree(hwnd, focus_)) SetFocus(0);
  // Controls look different when disabled (greyed text).
  if (was_disabled == enable && IsWindow(hwnd) && Find(hwnd)->parent != 0)
    InvalidateRect(hwnd, nullptr, true);
  return was_disabled;
}

bool Desktop::IsWindowEnabled(Hwnd hwnd) const {
  const WindowRecord* w = Find(hwnd);
  return w != nullptr && w->enabled;
}

// --- geometry --------------------------------------------------------------------------------

Rect Desktop::ClientRectInParent(const WindowRecord& w) const {
  // The max calls keep a window smaller than its frame from getting a negative client: 5 pixels
  // wide with insets of 4 on each side, it ends up with width 0.
  const Insets in = NonClientInsets(w.style, w.menu.has_value());
  return Rect{w.rect.left + in.left, w.rect.top + in.top,
              std::max(w.rect.left + in.left, w.rect.right - in.right),
              std::max(w.rect.top + in.top, w.rect.bottom - in.bottom)};
}

Rect Desktop::GetClientRect(Hwnd hwnd) const {
  const WindowRecord* w = Find(hwnd);
  if (w == nullptr) return Rect{};
  const Rect c = ClientRectInParent(*w);
  return Rect{0, 0, c.Width(), c.Height()};
}

Rect Desktop::GetWindowRect(Hwnd hwnd) const {
  const WindowRecord* w = Find(hwnd);
  if (w == nullptr) return Rect{};
  if (w->parent == 0) return w->rect;
  const Point origin = ClientToScreen(w->parent, Point{0, 0});
  return w->rect.Offset(origin.x, origin.y);
}

Point Desktop::ClientToScreen(Hwnd hwnd, Point p) const {
  const WindowRecord* w = Find(hwnd);
  // Each level adds its client corner until the top-level window adds its screen position. With
  // that window at 100,100, insets of 4 and 24, and a frameless child at 10,10, the child's point
  // 0,0 maps to 114,134. An unknown handle leaves the point unchanged.
  for (int depth = 0; w != nullptr && depth < 64; ++depth) {
    const Rect c = ClientRectInParent(*w);
    p.x += c.left;
    p.y += c.top;
    if (w->parent == 0) break;
    w = Find(w->parent);
  }
  return p;
}

Point Desktop::ScreenToClient(Hwnd hwnd, Point p) const {
  const Point origin = ClientToScreen(hwnd, Point{0, 0});
  return Point{p.x - origin.x, p.y - origin.y};
}

Hwnd Desktop::GetParent(Hwnd hwnd) const {
  const WindowRecord* w = Find(hwnd);
  // A child reports its parent, a top-level window its owner, or 0 if it has neither.
  return w ? (w->parent ? w->parent : w->owner) : 0;
}

std::vector<Hwnd> Desktop::GetChildren(Hwnd hwnd) const {
  const WindowRecord* w = Find(hwnd);
  return w ? w->children : std::vector<Hwnd>{};
}

WParam Desktop::GetDlgCtrlID(Hwnd hwnd) const {
  const WindowRecord* w = Find(hwnd);
  return w ? w->id : 0;
}

uint32_t Desktop::GetWindowStyle(Hwnd hwnd) const {
  const WindowRecord* w = Find(hwnd);
  // Shown and minimized states are kept in fields, not in the stored style, so they are added here
  // for callers.
  return w ? w->style | (w->visible ? WS_VISIBLE : 0) | (w->minimized ? WS_MINIMIZE : 0) : 0;
}

std::string Desktop::GetClassName(Hwnd hwnd) const {
  const WindowRecord* w = Find(hwnd);
  return w ? w->cls->name : std::string();
}

bool Desktop::SetWindowText(Hwnd hwnd, std::string_view text) {
  WindowRecord* w = Find(hwnd);
  if (w == nullptr) return false;
  w->title = std::string(text);
  if (w->parent == 0)
    RedrawFrame(hwnd);
  else
    RedrawChildFrame(*w);
  // Told afterwards, so that a control that shows its text can repaint it.
  SendMessage(hwnd, WM_SETTEXT, 0, 0);
  return true;
}

std::string Desktop::GetWindowText(Hwnd hwnd) const {
  const WindowRecord* w = Find(hwnd);
  return w ? w->title : std::string();
}

bool Desktop::MoveWindow(Hwnd hwnd, int x, int y, int width, int height, bool repaint) {
  WindowRecord* w = Find(hwnd);
  if (w == nullptr) return false;
  width = std::clamp(width, 0, kMaxWindowSidePx);
  height = std::clamp(height, 0, kMaxWindowSidePx);
  // The old rectangle and client are copied before the change, since the repaint areas below are
  // derived from them.
  const Rect old = w->rect;
  const Rect old_client = GetClientRect(hwnd);
  w->rect = Rect::FromSize(x, y, width, height);
  const bool sized = old.Width() != width || old.Height() != height;
  if (w->parent == 0) {
    if (sized) ResizeSurface(*w);
    RedrawFrame(hwnd);
  } else if (w->visible) {
    // A child has no pixels of its own to move: the parent repaints the place it left, and the
    // frame is drawn at the new one.
    InvalidateRect(w->parent, &old, true);
    RedrawChildFrame(*w);
  }
  const Rect client = GetClientRect(hwnd);
  // Either style flag forces a full repaint on any change of size. Children always repaint in
  // full.
  const bool redraw_all = (w->cls->style & (CS_HREDRAW | CS_VREDRAW)) != 0 || w->parent != 0;
  if (repaint && sized) {
    if (redraw_all) {
      InvalidateRect(hwnd, nullptr, true);
    } else {
      // Only what the larger size uncovered.
      const Rect right{old_client.right, 0, client.right, client.bottom};
      // When the client grows from 100 by 80 to 120 by 90, the strips are 100,0..120,90 and
      // 0,80..120,90. They overlap in the corner, and the update region merges them into one
      // bounding box.
      const Rect below{0, old_client.bottom, client.right, client.bottom};
      InvalidateRect(hwnd, &right, true);
      InvalidateRect(hwnd, &below, true);
    }
  } else if (repaint && w->parent != 0) {
    // A child that moved without changing size still has to paint its client at the new place.
    InvalidateRect(hwnd, nullptr, true);
  }
  const Rect cr = ClientRectInParent(*w);
  SendMessage(hwnd, WM_MOVE, 0, MakeLong(cr.left, cr.top));
  // The WM_MOVE handler may have destroyed the window, so this is checked before WM_SIZE follows.
  if (IsWindow(hwnd) && sized)
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MakeLong(client.Width(), client.Height()));
  return true;
}

// --- surfaces and frames ----------------------------------------------------------------------

void Desktop::ResizeSurface(WindowRecord& w) {
  // What was drawn stays where it was; the frame is drawn again by the caller.
  w.surface.Resize(std::max(1, w.rect.Width()), std::max(1, w.rect.Height()),
                   w.cls->has_background ? w.cls->background : kColourWindow);
  // The revision rises when the pixels may have changed; TopLevelWindows passes it on so that a
  // presenter can tell.
  ++w.revision;
}

void Desktop::RedrawFrame(Hwnd hwnd) {
  WindowRecord* w = Find(hwnd);
  if (w == nullptr || w->parent != 0) return;
  if (w->style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME)) {
    // The owner of an open menu keeps its active look even while it is not the active window.
    const bool active = hwnd == active_ || (tracking_ && tracking_->owner == hwnd);
    int highlighted = -1;
    // The system menu belongs to no title of the bar, so nothing is highlighted for it.
    if (tracking_ && tracking_->owner == hwnd && !tracking_->system)
      highlighted = tracking_->bar_index;
    w->surface.ResetClip();
    DrawFrame(w->surface, w->style, w->title, active, fonts_.proportional,
              w->menu ? &*w->menu : nullptr, highlighted);
  }
  ++w->revision;
}

void Desktop::RedrawChildFrame(WindowRecord& w) {
  if (w.parent == 0 || !(w.style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME))) return;
  raster::RgbSurface* top = SurfaceOf(w.hwnd);
  if (top == nullptr || w.rect.IsEmpty()) return;
  // The frame is drawn on its own and only its ring is copied, so the client stays as it was.
  raster::RgbSurface frame(w.rect.Width(), w.rect.Height(), kColourWindow);
  DrawFrame(frame, w.style, w.title, false, fonts_.proportional);
  const Point parent_origin = ClientOriginInSurface(w.parent);
  const Rect parent_clip = ClientClipInSurface(w.parent);
  const int ox = parent_origin.x + w.rect.left, oy = parent_origin.y + w.rect.top;
  const Insets in = NonClientInsets(w.style, false);
  const int fw = frame.width(), fh = frame.height();
  // The top and bottom strips take the full width, and the side strips fill the height between
  // them, so no corner is copied twice. A frame of 100 by 30 with insets of 1 has its left strip
  // at 0,1..1,29 and its right one at 99,1..100,29.
  const Rect strips[4] = {Rect{0, 0, fw, in.top}, Rect{0, fh - in.bottom, fw, fh},
                          Rect{0, in.top, in.left, fh - in.bottom},
                          Rect{fw - in.right, in.top, fw, fh - in.bottom}};
  const Rect old_clip = top->clip();
  // Clipping to the parent's client keeps the frame of a child that sticks out from being drawn
  // over its surroundings. The surface is shared, so the previous clip is put back afterwards.
  top->SetClip(parent_clip);
  for (const Rect& s : strips)
    if (!s.IsEmpty()) raster::CopyRect(frame, s, *top, ox + s.left, oy + s.top);
  top->SetClip(old_clip);
  MarkDrawn(w.hwnd);
}

void Desktop::RunPixelHook() const {
  // A hook that itself asks for a surface or a composed picture comes back here, and the flag
  // stops it from calling itself again.
  if (!pixel_hook_ || in_pixel_hook_) return;
  in_pixel_hook_ = true;
  // The destructor clears the flag on every way out, including an exception from the hook.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{in_pixel_hook_};
  pixel_hook_();
}

raster::RgbSurface* Desktop::SurfaceOf(Hwnd hwnd) {
  // The hook runs before the lookup, as it may change windows. The surface returned is that of the
  // whole top-level window, so drawing for a child needs ClientOriginInSurface and
  // ClientClipInSurface.
  RunPixelHook();
  WindowRecord* top = Find(TopLevelOf(hwnd));
  return top ? &top->surface : nullptr;
}

Point Desktop::ClientOriginInSurface(Hwnd hwnd) const {
  const WindowRecord* w = Find(hwnd);
  if (w == nullptr) return Point{};
  const Insets in = NonClientInsets(w->style, w->menu.has_value());
  // The surface starts at the window's own corner, so the screen position plays no part, unlike in
  // ClientToScreen. A frameless child at 10,10 in a window with insets of 4 and 24 starts at
  // 14,34.
  if (w->parent == 0) return Point{in.left, in.top};
  const Point p = ClientOriginInSurface(w->parent);
  return Point{p.x + w->rect.left + in.left, p.y + w->rect.top + in.top};
}

Rect Desktop::ClientClipInSurface(Hwnd hwnd) const {
  const WindowRecord* w = Find(hwnd);
  if (w == nullptr) return Rect{};
  const Point o = ClientOriginInSurface(hwnd);
  const Rect c = GetClientRect(hwnd);
  const Rect own = c.Offset(o.x, o.y);
  if (w->parent == 0) return Intersect(own, w->surface.Bounds());
  // Recursion cuts the area by the client of every ancestor and finally by the surface.
  // Overlapping siblings are not taken out.
  return Intersect(own, ClientClipInSurface(w->parent));
}

void Desktop::MarkDrawn(Hwnd hwnd) {
  if (WindowRecord* top = Find(TopLevelOf(hwnd))) ++top->revision;
}

// --- menus -------------------------------------------------------------------------------------

Menu* Desktop::GetSystemMenu(Hwnd hwnd, bool revert) {
  WindowRecord* w = Find(hwnd);
  if (w == nullptr || !(w->style & WS_SYSMENU)) return nullptr;
  // The menu is built on first use and then kept with the program's changes; revert throws those
  // away and builds a fresh one.
  if (revert || !w->system_menu) w->system_menu = StandardSystemMenu(w->style, w->minimized);
  return &*w->system_menu;
}

bool Desktop::SetMenu(Hwnd hwnd, std::optional<Menu> menu) {
  WindowRecord* w = Find(hwnd);
  if (w == nullptr || w->parent != 0) return false;
  // An open drop-down or bar points into the menu about to be replaced, so it must be closed
  // first.
  if (tracking_ && tracking_->owner == hwnd && !tracking_->system) CloseMenu();
  const bool had = w->menu.has_value();
  w->menu = std::move(menu);
  RedrawFrame(hwnd);
  // The client changes size when a bar appears or disappears, but not when one bar replaces
  // another, so just the first case sends WM_SIZE.
  if (had != w->menu.has_value()) {
    InvalidateRect(hwnd, nullptr, true);
    const Rect c = GetClientRect(hwnd);
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MakeLong(c.Width(), c.Height()));
  }
  return true;
}

bool Desktop::SetWindowData(Hwnd hwnd, std::shared_ptr<void> data) {
  WindowRecord* w = Find(hwnd);
  if (w == nullptr) return false;
  // The record shares ownership of the data until it is replaced or the window is destroyed. The
  // pointer keeps the deleter of the original type, so void does no harm here.
  w->data = std::move(data);
  return true;
}

std::shared_ptr<void> Desktop::GetWindowData(Hwnd hwnd) const {
  const WindowRecord* w = Find(hwnd);
  return w ? w->data : nullptr;
}

Menu* Desktop::GetMenu(Hwnd hwnd) {
  WindowRecord* w = Find(hwnd);
  // The pointer leads into the window's record: SetMenu or the end of the window makes it
  // unusable.
  return (w && w->menu) ? &*w->menu : nullptr;
}

void Desktop::DrawMenuBar(Hwnd hwnd) {
  // The bar is drawn as part of the frame, so the whole frame is drawn again.
  RedrawFrame(hwnd);
}

// --- presenter views ---------------------------------------------------------------------------

std::vector<TopLevelView> Desktop::TopLevelWindows() const {
  RunPixelHook();
  std::vector<TopLevelView> out;
  // The views come out from bottom to top, so painting them in this order gives the right overlap.
  for (Hwnd h : z_order_) {
    const WindowRecord* w = Find(h);
    if (w == nullptr || !w->visible) continue;
    TopLevelView v;
    v.hwnd = h;
    v.screen_rect = w->rect;
    // Surface and icon are borrowed from the window, not copied, so a view must not be kept beyond
    // the window's life.
    v.surface = &w->surface;
    v.revision = w->revision;
    v.title = w->title;
    v.active = h == active_;
    v.minimized = w->minimized;
    v.popup = (w->style & WS_POPUP) && !(w->style & WS_CAPTION);
    v.icon = &w->cls->icon;
    out.push_back(std::move(v));
  }
  return out;
}

raster::RgbSurface Desktop::ComposeScreen() const {
  RunPixelHook();
  raster::RgbSurface screen(screen_width_, screen_height_, kColourDesktop);
  for (const TopLevelView& v : TopLevelWindows()) {
    if (v.minimized) continue;
    const raster::RgbSurface pixels = Compose(v.hwnd);
    raster::CopyRect(pixels, pixels.Bounds(), screen, v.screen_rect.left, v.screen_rect.top);
  }
  return screen;
}

void Desktop::MessageBeep(unsigned type) {
  ++beep_count_;
  if (beep_hook_) beep_hook_(type);
}

raster::RgbSurface Desktop::Compose(Hwnd top_level) const {
  RunPixelHook();
  const WindowRecord* w = Find(top_level);
  if (w == nullptr) return raster::RgbSurface{};
  // Working on a copy keeps the caret out of the window's own pixels, so it never has to be erased
  // from them.
  raster::RgbSurface out = w->surface;
  out.ResetClip();
  if (caret_.Visible() && TopLevelOf(caret_.hwnd) == top_level && IsWindowVisible(caret_.hwnd)) {
    const Point o = ClientOriginInSurface(caret_.hwnd);
    const Rect r = Intersect(caret_.client_rect.Offset(o.x, o.y), ClientClipInSurface(caret_.hwnd));
    // The caret inverts what is under it; the grey caret flips only the top bit of each colour.
    const uint32_t mask = caret_.grey ? 0x808080u : 0xFFFFFFu;
    raster::PatternRect(out, r, raster::kRopPatInvert, mask);
  }
  return out;
}

Hwnd Desktop::WindowFromPoint(Point screen) const {
  // The search starts from the top, so the first hit is the window seen at that point. Children
  // are not looked at; the result is a top-level window or 0.
  for (auto it = z_order_.rbegin(); it != z_order_.rend(); ++it) {
    const WindowRecord* w = Find(*it);
    if (w && w->visible && !w->minimized && w->rect.Contains(screen.x, screen.y)) return *it;
  }
  return 0;
}

void Desktop::Activate(Hwnd hwnd) {
  // A window that is already active is just raised, without messages or a new frame.
  if (active_ == hwnd) {
    BringToTop(hwnd);
    return;
  }
  const Hwnd old = active_;
  // The new value is set before any message goes out, so handlers see the new state and
  // RedrawFrame draws the old window as inactive.
  active_ = hwnd;
  if (old != 0 && IsWindow(old)) {
    SendMessage(old, WM_ACTIVATE, 0, MakeLong(hwnd, 0));
    RedrawFrame(old);
  }
  if (hwnd == 0) return;
  BringToTop(hwnd);
  RedrawFrame(hwnd);
  SendMessage(hwnd, WM_ACTIVATE, 1, MakeLong(old, 0));
  // The WM_ACTIVATE handler may have destroyed the window or activated another one, so both are
  // checked. Focus already inside this window stays where it is.
  if (IsWindow(hwnd) && active_ == hwnd && (focus_ == 0 || TopLevelOf(focus_) != hwnd))
    SetFocus(hwnd);
}

void Desktop::BringToTop(Hwnd hwnd) {
  auto it = std::find(z_order_.begin(), z_order_.end(), hwnd);
  if (it == z_order_.end()) return;
  z_order_.erase(it);
  z_order_.push_back(hwnd);
  // Pop-ups stay above the windows that own them.
  std::vector<Hwnd> owned;
  // Collected first, because the moves below change the list being walked. From bottom to top, A,
  // P1, B, P2 with both pop-ups owned by A becomes B, A, P1, P2, so the pop-ups keep their order.
  for (Hwnd h : z_order_) {
    const WindowRecord* w = Find(h);
    if (w && w->owner == hwnd) owned.push_back(h);
  }
  for (Hwnd h : owned) {
    std::erase(z_order_, h);
    z_order_.push_back(h);
  }
}

Hwnd Desktop::SetActiveWindow(Hwnd hwnd) {
  const Hwnd old = active_;
  const WindowRecord* w = Find(hwnd);
  // For a child or an unknown handle nothing changes, and the result is the window that is still
  // active.
  if (w == nullptr || w->parent != 0) return old;
  Activate(hwnd);
  return old;
}

}  // namespace qv::host::win
