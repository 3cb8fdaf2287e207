// Focus, the keyboard state, mouse capture, the caret, and the input a presenter feeds in.
#include <algorithm>
#include <cstdlib>

#include "host/win/desktop.h"

namespace qv::host::win {
namespace {

using raster::Rect;

// Presenter events for keys, characters and the pointer become queued messages here, each
// addressed to one window and stamped with the time and pointer position. Key and button state is
// updated before a message is built, because its parameters and the choice of message depend on
// that state. While a menu is tracked, key presses, moves and clicks go to the menu, and typed
// characters and wheel turns are dropped. Otherwise keys follow the focus and the pointer follows
// the capture or the window under it. Clicks on a window's frame become system commands or menu
// actions instead of mouse messages.
constexpr uint32_t kDoubleClickMs = 500;
constexpr int kDoubleClickDistance = 4;

// Indexed by button: 0 left, 1 right, 2 middle, the same order as kButtonBit. In the standard
// numbering each release is the press plus 1 and each double click the press plus 2, which
// MouseButton relies on.
constexpr uint32_t kButtonDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
constexpr WParam kButtonBit[3] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};

}  // namespace

// --- focus and key state -----------------------------------------------------------------------

Hwnd Desktop::SetFocus(Hwnd hwnd) {
  // Zero is a valid argument and clears the focus. A zero result can mean an unknown window or
  // that nothing had the focus before.
  if (hwnd != 0 && Find(hwnd) == nullptr) return 0;
  const Hwnd old = focus_;
  if (hwnd == old) return old;
  // Set before WM_KILLFOCUS goes out, so a handler that asks sees the new focus. That handler may
  // also move the focus or destroy the window, hence the second test before WM_SETFOCUS.
  focus_ = hwnd;
  if (old != 0 && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
  if (hwnd != 0 && IsWindow(hwnd) && focus_ == hwnd) {
    const Hwnd top = TopLevelOf(hwnd);
    if (top != active_) Activate(top);
    SendMessage(hwnd, WM_SETFOCUS, old, 0);
  }
  return old;
}

int16_t Desktop::GetKeyState(WParam vk) const {
  // Bit 7 of the stored byte means held and bit 0 is the toggle. Held becomes a negative result:
  // 0x81 gives 0xFF81, or -127, while 0x01 gives 1.
  const uint8_t s = key_state_[vk & 0xFF];
  return static_cast<int16_t>(((s & 0x80) ? 0xFF80 : 0) | (s & 1));
}

bool Desktop::SetCapture(Hwnd hwnd) {
  if (Find(hwnd) == nullptr) return false;
  capture_ = hwnd;
  return true;
}

// --- caret -------------------------------------------------------------------------------------

bool Desktop::CreateCaret(Hwnd hwnd, int width_px, int height_px, bool grey) {
  if (Find(hwnd) == nullptr) return false;
  // The desktop has one caret, so a new one replaces the old. The old window must be marked before
  // the reset below loses its handle.
  if (caret_.Visible()) MarkDrawn(caret_.hwnd);
  caret_ = CaretInfo{};
  caret_.hwnd = hwnd;
  caret_.client_rect = Rect{0, 0, std::max(1, width_px), std::max(1, height_px)};
  caret_.grey = grey;
  // A new caret starts hidden and needs one ShowCaret to appear.
  caret_.hide_count = 1;
  caret_.blink_on = true;
  return true;
}

bool Desktop::DestroyCaret() {
  if (caret_.hwnd == 0) return false;
  if (caret_.Visible()) MarkDrawn(caret_.hwnd);
  caret_ = CaretInfo{};
  return true;
}

bool Desktop::ShowCaret(Hwnd hwnd) {
  // Zero stands for whichever window owns the caret; any other window is refused.
  if (caret_.hwnd == 0 || (hwnd != 0 && hwnd != caret_.hwnd)) return false;
  // Hides add up but shows do not go below zero. After CreateCaret and two HideCaret calls the
  // count is 3, so three ShowCaret calls are needed.
  if (caret_.hide_count > 0) --caret_.hide_count;
  if (caret_.hide_count == 0) {
    caret_.blink_on = true;
    MarkDrawn(caret_.hwnd);
  }
  return true;
}

bool Desktop::HideCaret(Hwnd hwnd) {
  if (caret_.hwnd == 0 || (hwnd != 0 && hwnd != caret_.hwnd)) return false;
  // Read before the count rises, since afterwards the caret no longer counts as visible and its
  // window would not be redrawn.
  const bool was = caret_.Visible();
  ++caret_.hide_count;
  if (was) MarkDrawn(caret_.hwnd);
  return true;
}

bool Desktop::SetCaretPos(int x, int y) {
  if (caret_.hwnd == 0) return false;
  const int w = caret_.client_rect.Width(), h = caret_.client_rect.Height();
  caret_.client_rect = Rect::FromSize(x, y, w, h);
  // A moved caret shows at once, so the user sees where typing goes.
  caret_.blink_on = true;
  if (caret_.hide_count == 0) MarkDrawn(caret_.hwnd);
  return true;
}

Point Desktop::GetCaretPos() const {
  RunPixelHook();
  return Point{caret_.client_rect.left, caret_.client_rect.top};
}

void Desktop::ToggleCaretBlink() {
  SetCaretBlink(!caret_.blink_on);
}

void Desktop::SetCaretBlink(bool on) {
  if (caret_.blink_on == on) return;
  caret_.blink_on = on;
  // The phase is kept even for a hidden caret; only a shown one needs its window redrawn.
  if (caret_.hwnd != 0 && caret_.hide_count == 0) MarkDrawn(caret_.hwnd);
}

// --- keyboard input ----------------------------------------------------------------------------

Hwnd Desktop::KeyTarget() const {
  // The active window stands in when nothing has the focus. The top-level window is tested too, so
  // a child that is itself enabled gets no keys inside a disabled window.
  Hwnd h = focus_ != 0 ? focus_ : active_;
  if (h == 0 || !IsWindowEnabled(h) || !IsWindowEnabled(TopLevelOf(h))) return 0;
  return h;
}

void Desktop::KeyDown(KeyCode key, unsigned modifiers) {
  const WParam vk = VirtualKeyOf(key);
  if (vk == 0) return;
  // The toggle flips only when a key goes from up to down, so auto-repeat leaves it alone. From
  // 0x00, a press gives 0x81, a repeat 0x81, a release 0x01 and the next press 0x80.
  auto press = [this](WParam v, bool down) {
    uint8_t& s = key_state_[v & 0xFF];
    if (down && !(s & 0x80)) s ^= 1;
    s = static_cast<uint8_t>(down ? (s | 0x80) : (s & ~0x80));
  };
  // Must be read before the presses below, which set the held bit for this key.
  const bool was_down = (key_state_[vk & 0xFF] & 0x80) != 0;
  // The modifiers come with every key, so a presenter need not report them as keys of their own.
  press(VK_SHIFT, (modifiers & kModShift) != 0 || vk == VK_SHIFT);
  press(VK_CONTROL, (modifiers & kModControl) != 0 || vk == VK_CONTROL);
  press(VK_MENU, (modifiers & kModAlt) != 0 || vk == VK_MENU);
  press(vk, true);
  // Alt alone enters the menu bar on its release; any other key (or an Alt a menu takes) not.
  if (vk != VK_MENU || !was_down) alt_alone_ = vk == VK_MENU && !tracking_;

  // The key state is already up to date here, so it stays right for keys that the menu takes and
  // the program never sees.
  if (tracking_) {
    MenuKey(key);
    return;
  }
  const Hwnd target = KeyTarget();
  if (target == 0) return;
  // Control with Alt does not count as Alt, so such keys arrive as ordinary WM_KEYDOWN while a
  // window has the focus.
  const bool alt = (modifiers & kModAlt) != 0 && !(modifiers & kModControl);
  // Without a focus window the key goes to the active window as a system key, but without the Alt
  // bit. That bit is how DefWindowProc tells Alt+F4 from F4 alone.
  const bool sys = alt || vk == VK_F10 || focus_ == 0;
  Msg m;
  m.hwnd = target;
  m.message = sys ? WM_SYSKEYDOWN : WM_KEYDOWN;
  m.wparam = vk;
  // Repeat count 1 in the low word; bit 30 says the key was already down, which marks auto-repeat.
  m.lparam = 1 | (alt ? kKeyAltDownBit : 0) | (was_down ? (1 << 30) : 0);
  m.time_ms = NowMs();
  m.pt = mouse_at_;
  // Alt is removed before the lookup, so Alt with a letter still carries that letter.
  if (auto ch = CharOfKey(key, modifiers & ~kModAlt)) m.ch = *ch;
  PostInput(m);
}

void Desktop::KeyUp(KeyCode key, unsigned modifiers) {
  const WParam vk = VirtualKeyOf(key);
  if (vk == 0) return;
  key_state_[vk & 0xFF] &= static_cast<uint8_t>(~0x80);
  // Modifiers that are no longer reported are released with any key, so a missed release does not
  // leave one stuck down. Toggle bits are kept.
  if (!(modifiers & kModShift)) key_state_[VK_SHIFT] &= static_cast<uint8_t>(~0x80);
  if (!(modifiers & kModControl)) key_state_[VK_CONTROL] &= static_cast<uint8_t>(~0x80);
  if (!(modifiers & kModAlt)) key_state_[VK_MENU] &= static_cast<uint8_t>(~0x80);
  bool alone = vk == VK_MENU && alt_alone_;
  // Cleared even when a menu is tracked and the function returns below, so that one press of Alt
  // cannot count twice.
  if (vk == VK_MENU) alt_alone_ = false;
  if (tracking_) return;
  const Hwnd target = KeyTarget();
  if (target == 0) return;
  if (alone) {
    // Entered at once, as a click on a title opens its menu at once: the keys typed next go to
    // the bar even when the program is slow to take its messages.
    const Hwnd top = TopLevelOf(target);
    const Menu* bar = GetMenu(top);
    if (bar != nullptr && bar->size() > 0) {
      EnterMenuBar(top, 0);
      // The bar is already entered, so the message must not carry kKeyAloneBit, or DefWindowProc
      // would send SC_KEYMENU and enter it again. Without a menu bar the bit stays.
      alone = false;
    }
  }
  const bool alt = (modifiers & kModAlt) != 0 && !(modifiers & kModControl);
  // Alt is named on its own because the modifiers may no longer include it when it is the key
  // being released.
  const bool sys = alt || vk == VK_F10 || vk == VK_MENU || focus_ == 0;
  Msg m;
  m.hwnd = target;
  m.message = sys ? WM_SYSKEYUP : WM_KEYUP;
  m.wparam = vk;
  m.lparam = 1 | (alt ? kKeyAltDownBit : 0) | (1 << 30) | (1 << 31) |
             (alone ? kKeyAloneBit : 0);
  m.time_ms = NowMs();
  m.pt = mouse_at_;
  PostInput(m);
}

void Desktop::TypeChar(uint8_t ch) {
  if (tracking_) return;
  const Hwnd target = KeyTarget();
  if (target == 0) return;
  Msg m;
  m.hwnd = target;
  m.message = WM_CHAR;
  m.wparam = ch;
  m.lparam = 1;
  m.time_ms = NowMs();
  m.pt = mouse_at_;
  PostInput(m);
}

// --- mouse input -------------------------------------------------------------------------------

Hwnd Desktop::ChildFromClientPoint(Hwnd hwnd, Point client) const {
  const WindowRecord* w = Find(hwnd);
  if (w == nullptr) return 0;
  // Topmost child first: the last in the list is drawn last.
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    const WindowRecord* c = Find(*it);
    // A hidden or disabled child is passed over, so the point falls to a sibling beneath it or to
    // the parent.
    if (c == nullptr || !c->visible || !c->enabled || !c->rect.Contains(client.x, client.y))
      continue;
    const Point in_child = ScreenToClient(*it, ClientToScreen(hwnd, client));
    const Rect cr = GetClientRect(*it);
    if (!cr.Contains(in_child.x, in_child.y)) return *it;  // on the child's border
    return ChildFromClientPoint(*it, in_child);
  }
  return hwnd;
}

Hwnd Desktop::PointerTarget(Point screen) const {
  // The captured window gets the pointer wherever it is. Without capture, a point on a top-level
  // window's frame has no target.
  if (capture_ != 0) return capture_;
  const Hwnd top = WindowFromPoint(screen);
  if (top == 0 || !IsWindowEnabled(top)) return 0;
  const Point c = ScreenToClient(top, screen);
  if (!GetClientRect(top).Contains(c.x, c.y)) return 0;
  return ChildFromClientPoint(top, c);
}

// Only the newest queued message is replaced, and only if it is a move for the same window. A
// click between two moves therefore keeps both, in order.
void Desktop::MouseMove(Point screen) {
  mouse_at_ = screen;
  if (tracking_) {
    MenuClick(screen, false, false);
    return;
  }
  const Hwnd target = PointerTarget(screen);
  if (target == 0) return;
  const Point c = ScreenToClient(target, screen);
  const WParam keys =
      static_cast<WParam>(mouse_buttons_ | ((key_state_[VK_SHIFT] & 0x80) ? MK_SHIFT : 0) |
                          ((key_state_[VK_CONTROL] & 0x80) ? MK_CONTROL : 0));
  // Moves are folded together, as the window system kept only the latest position.
  if (!queue_.empty() && queue_.back().message == WM_MOUSEMOVE && queue_.back().hwnd == target)
    queue_.pop_back();
  Msg m;
  m.hwnd = target;
  m.message = WM_MOUSEMOVE;
  m.wparam = keys;
  m.lparam = MakeLong(c.x, c.y);
  m.time_ms = NowMs();
  m.pt = screen;
  PostInput(m);
}

// The wheel goes to the window under the last known pointer position, not to the focus. Its lparam
// holds screen coordinates, unlike the client coordinates of moves and clicks.
void Desktop::MouseWheel(int notches) {
  if (notches == 0 || tracking_) return;
  const Hwnd target = PointerTarget(mouse_at_);
  if (target == 0) return;
  const int turn = std::clamp(notches, -273, 273) * kWheelDelta;  // a signed 16-bit word
  Msg m;
  m.hwnd = target;
  m.message = WM_MOUSEWHEEL;
  m.wparam = static_cast<WParam>(static_cast<int16_t>(turn));
  m.lparam = MakeLong(mouse_at_.x, mouse_at_.y);
  m.time_ms = NowMs();
  m.pt = mouse_at_;
  PostInput(m);
}

void Desktop::MouseButton(int button, bool down, Point screen) {
  if (button < 0 || button > 2) return;
  mouse_at_ = screen;
  if (down)
    mouse_buttons_ |= kButtonBit[button];
  else
    mouse_buttons_ &= ~static_cast<unsigned>(kButtonBit[button]);
  if (tracking_) {
    // A second click on the system-menu box that opened the menu is a double click: Close.
    if (down && button == 0 && tracking_->system && last_click_button_ == 10 &&
        last_click_hwnd_ == tracking_->owner && NowMs() - last_click_ms_ <= kDoubleClickMs) {
      // Copied out first, because nothing should read tracking_ once CloseMenu has run.
      const Hwnd owner = tracking_->owner;
      const WindowRecord* w = Find(owner);
      const FrameParts parts =
          LayOutFrame(w->style, w->menu.has_value(), w->rect.Width(), w->rect.Height());
      if (parts.system_box.Contains(screen.x - w->rect.left, screen.y - w->rect.top)) {
        CloseMenu();
        last_click_hwnd_ = 0;
        PostMessage(owner, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
      }
    }
    MenuClick(screen, down, !down);
    return;
  }
  // With capture set, the whole frame section is skipped and even a click on a title bar is
  // delivered as a client click.
  Hwnd target = capture_;
  if (target == 0) {
    const Hwnd top = WindowFromPoint(screen);
    if (top == 0) return;
    if (down && button == 0 && top != active_ && IsWindowEnabled(top)) {
      const WindowRecord* tw = Find(top);
      if (tw && CanActivate(*tw)) Activate(top);
    }
    if (!IsWindowEnabled(top)) return;
    // Looked up again after Activate, so a window that went away during activation ends the click
    // here.
    const WindowRecord* w = Find(top);
    if (w == nullptr) return;
    const int wx = screen.x - w->rect.left, wy = screen.y - w->rect.top;
    const FrameParts parts =
        LayOutFrame(w->style, w->menu.has_value(), w->rect.Width(), w->rect.Height());
    const HitArea area = HitTestFrame(parts, w->rect.Width(), w->rect.Height(), wx, wy);
    if (area != HitArea::kClient) {
      if (button != 0) return;
      const uint32_t now = NowMs();
      // Worked out before the record below is overwritten. A release is never a double click.
      const bool dbl = down && last_click_hwnd_ == top && last_click_button_ == 10 &&
                       now - last_click_ms_ <= kDoubleClickMs;
      if (down) {
        last_click_hwnd_ = top;
        // 10 marks the system box and 11 the rest of the frame. Both lie outside the button
        // numbers 0 to 2, so a frame click never pairs with a client click.
        last_click_button_ = area == HitArea::kSystemBox ? 10 : 11;
        last_click_ms_ = now;
      }
      switch (area) {
        // SC_MOUSEMENU is only posted, so a second press can come before the menu opens and is
        // handled here. Once the menu is open, the tracking branch above handles it.
        case HitArea::kSystemBox:
          if (dbl)
            PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
          else if (down)
            PostMessage(top, WM_SYSCOMMAND, SC_MOUSEMENU, MakeLong(screen.x, screen.y));
          break;
        case HitArea::kMinimizeBox:
          if (!down) PostMessage(top, WM_SYSCOMMAND, SC_MINIMIZE, 0);
          break;
        case HitArea::kMaximizeBox:
          if (!down) PostMessage(top, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
          break;
        case HitArea::kMenuBar:
          if (down && w->menu) {
            const std::vector<Rect> titles =
                MenuBarTitleRects(*w->menu, fonts_.proportional, parts.menu_bar);
            for (size_t i = 0; i < titles.size(); ++i) {
              if (!titles[i].Contains(wx, wy)) continue;
              Menu& bar = *Find(top)->menu;
              const MenuItem* item = bar.At(static_cast<int>(i));
              if (item == nullptr || item->IsGrayed()) break;
              if (item->IsPopup()) {
                // The menu opens at once, just below its title, in screen coordinates. With the
                // window at 100, 50 and a title whose left is 8 and bottom 38, that is 108, 89.
                OpenMenu(top, item->popup.get(), false, static_cast<int>(i),
                         Point{w->rect.left + titles[i].left, w->rect.top + titles[i].bottom + 1});
              } else {
                PostMessage(top, WM_COMMAND, item->id, 0);
              }
              break;
            }
          }
          break;
        default: break;
      }
      return;
    }
    target = ChildFromClientPoint(top, ScreenToClient(top, screen));
  }
  // Still needed for a captured window, which has not been tested above.
  if (!IsWindowEnabled(target)) return;
  const Point c = ScreenToClient(target, screen);
  uint32_t message = kButtonDown[button] + (down ? 0 : 1);
  if (down) {
    const uint32_t now = NowMs();
    const WindowRecord* w = Find(target);
    const bool dbl_class = w && (w->cls->style & CS_DBLCLKS);
    if (dbl_class && last_click_hwnd_ == target && last_click_button_ == button &&
        now - last_click_ms_ <= kDoubleClickMs &&
        std::abs(screen.x - last_click_at_.x) <= kDoubleClickDistance &&
        std::abs(screen.y - last_click_at_.y) <= kDoubleClickDistance) {
      message = kButtonDown[button] + 2;
      // Forgotten so that a third press starts a new pair. Quick presses on one spot give down,
      // double click, down, double click.
      last_click_hwnd_ = 0;
    } else {
      last_click_hwnd_ = target;
      last_click_button_ = button;
      last_click_ms_ = now;
      last_click_at_ = screen;
    }
  }
  // The mask was updated on entry, so a press includes its own button and a release does not.
  const WParam keys =
      static_cast<WParam>(mouse_buttons_ | ((key_state_[VK_SHIFT] & 0x80) ? MK_SHIFT : 0) |
                          ((key_state_[VK_CONTROL] & 0x80) ? MK_CONTROL : 0));
  Msg m;
  m.hwnd = target;
  m.message = message;
  m.wparam = keys;
  m.lparam = MakeLong(c.x, c.y);
  m.time_ms = NowMs();
  m.pt = screen;
  PostInput(m);
}

// --- scripted actions --------------------------------------------------------------------------

void Desktop::CloseRequest(Hwnd hwnd) {
  const WindowRecord* w = Find(hwnd);
  // Only top-level windows are closed this way. The command is posted like a click on the frame,
  // so the program's own procedure can act before DefWindowProc turns it into WM_CLOSE.
  if (w == nullptr || w->parent != 0) return;
  PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

bool Desktop::PickSystemMenuItem(Hwnd hwnd, WParam id) {
  Menu* m = GetSystemMenu(hwnd);
  if (m == nullptr) return false;
  const MenuItem* item = m->At(m->PositionOf(id));
  // A disabled item is refused, as it would be if the user tried to pick it.
  if (item == nullptr || !item->IsSelectable()) return false;
  return PostMessage(hwnd, WM_SYSCOMMAND, id, 0);
}

namespace {

// The enabled command item `id` in `menu` or its enabled drop-downs.
bool HasEnabledCommand(const Menu& menu, WParam id, int depth) {
  for (const MenuItem& item : menu.items()) {
    // A grayed drop-down is skipped whole, so enabled items inside it are not found.
    if (item.IsSeparator() || item.IsGrayed()) continue;
    if (item.IsPopup()) {
      // The depth limit bounds the recursion: the bar is depth 0, and menus nested deeper than 8
      // are not searched.
      if (depth < 8 && HasEnabledCommand(*item.popup, id, depth + 1)) return true;
    } else if (item.id == id) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Picks the command without opening a menu. True means the command was posted, not that the
// program has handled it.
bool Desktop::PickMenuItem(Hwnd hwnd, WParam id) {
  Menu* m = GetMenu(hwnd);
  if (m == nullptr || !HasEnabledCommand(*m, id, 0)) return false;
  return PostMessage(hwnd, WM_COMMAND, id, 0);
}

}  // namespace qv::host::win
