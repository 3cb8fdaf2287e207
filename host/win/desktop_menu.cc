// Pop-up menus while they are open: the system menu and the drop-downs of a menu bar. An open
// menu is a frameless pop-up window of its own (so a presenter shows it above its owner);
// keys and clicks go to it until an item is picked or the menu is closed. The menu bar can
// also be entered from the keyboard with no drop-down open: arrows move along its titles,
// Enter or Down opens one, Escape leaves. A pick becomes
// WM_SYSCOMMAND (system menu) or WM_COMMAND (menu bar) posted to the owner.
#include <algorithm>

#include "host/win/desktop.h"

namespace qv::host::win {
namespace {

using raster::Rect;

constexpr const char* kPopupClass = "#32768";

}  // namespace

bool Desktop::OpenSystemMenu(Hwnd hwnd) {
  WindowRecord* w = Find(hwnd);
  if (w == nullptr || w->parent != 0) return false;
  Menu* m = GetSystemMenu(hwnd);
  if (m == nullptr) return false;
  // The standard items follow the window's state at the moment the menu opens.
  const bool min = w->minimized;
  m->Enable(SC_RESTORE, min ? MF_ENABLED : MF_GRAYED);
  m->Enable(SC_MINIMIZE, (!min && (w->style & WS_MINIMIZEBOX)) ? MF_ENABLED : MF_GRAYED);
  m->Enable(SC_SIZE, (!min && (w->style & WS_THICKFRAME)) ? MF_ENABLED : MF_GRAYED);
  const FrameParts parts =
      LayOutFrame(w->style, w->menu.has_value(), w->rect.Width(), w->rect.Height());
  const Rect box = parts.system_box.IsEmpty() ? Rect::FromSize(0, 0, 0, 0) : parts.system_box;
  OpenMenu(hwnd, m, true, -1, Point{w->rect.left + box.left, w->rect.top + box.bottom + 1});
  return tracking_.has_value();
}

void Desktop::OpenMenu(Hwnd owner, Menu* menu, bool system, int bar_index, Point screen_at) {
  if (tracking_) CloseMenu();
  if (menu == nullptr || Find(owner) == nullptr) return;
  SendMessage(owner, WM_INITMENU, 0, 0);
  if (Find(owner) == nullptr) return;
  if (!IsClassRegistered(kPopupClass)) {
    WindowClass cls;
    cls.name = kPopupClass;
    cls.background = kColourMenu;
    RegisterClass(std::move(cls));
  }
  const PopupLayout layout = LayOutPopup(*menu, fonts_.proportional);
  // Kept on the screen, as the window system moved menus that would run off it.
  const int x = std::clamp(screen_at.x, 0, std::max(0, screen_width_ - layout.width_px));
  const int y = std::clamp(screen_at.y, 0, std::max(0, screen_height_ - layout.height_px));
  CreateParams p;
  p.class_name = kPopupClass;
  p.style = WS_POPUP;
  p.x = x;
  p.y = y;
  p.width = layout.width_px;
  p.height = layout.height_px;
  p.parent = owner;
  const Hwnd popup = CreateWindow(p);
  if (popup == 0) return;
  Tracking t;
  t.owner = owner;
  t.popup = popup;
  t.system = system;
  t.bar_index = bar_index;
  t.menu = menu;
  t.highlighted = -1;
  tracking_ = t;
  ShowWindow(popup, SW_SHOW);
  ValidateRect(popup);
  RedrawPopup();
  RedrawFrame(owner);
}

void Desktop::RedrawPopup() {
  if (!tracking_) return;
  WindowRecord* w = Find(tracking_->popup);
  if (w == nullptr) return;
  const PopupLayout layout = LayOutPopup(*tracking_->menu, fonts_.proportional);
  w->surface.ResetClip();
  DrawPopup(w->surface, *tracking_->menu, layout, tracking_->highlighted, fonts_.proportional);
  ++w->revision;
}

void Desktop::CloseMenu() {
  if (!tracking_) return;
  const Tracking t = *tracking_;
  tracking_.reset();
  DestroyWindow(t.popup);
  RedrawFrame(t.owner);
}

void Desktop::MenuPick(int position) {
  if (!tracking_) return;
  const MenuItem* item = tracking_->menu->At(position);
  if (item == nullptr || !item->IsSelectable() || item->IsPopup()) return;
  const Hwnd owner = tracking_->owner;
  const bool system = tracking_->system;
  const WParam id = item->id;
  CloseMenu();
  PostMessage(owner, system ? WM_SYSCOMMAND : WM_COMMAND, id, 0);
}

void Desktop::OpenBarMenu(Hwnd top, int pos) {
  WindowRecord* w = Find(top);
  if (w == nullptr || !w->menu) return;
  const MenuItem* item = w->menu->At(pos);
  if (item == nullptr) return;
  if (!item->IsPopup()) {
    if (tracking_) CloseMenu();
    if (item->IsSelectable()) PostMessage(top, WM_COMMAND, item->id, 0);
    return;
  }
  const FrameParts parts = LayOutFrame(w->style, true, w->rect.Width(), w->rect.Height());
  const std::vector<Rect> titles = MenuBarTitleRects(*w->menu, fonts_.proportional, parts.menu_bar);
  const Rect r = titles[static_cast<size_t>(pos)];
  OpenMenu(top, item->popup.get(), false, pos,
           Point{w->rect.left + r.left, w->rect.top + r.bottom + 1});
  if (tracking_) {
    tracking_->highlighted = tracking_->menu->NextSelectable(-1, 1);
    RedrawPopup();
  }
}

void Desktop::EnterMenuBar(Hwnd top, int pos) {
  if (tracking_) CloseMenu();
  WindowRecord* w = Find(top);
  if (w == nullptr || !w->menu || pos < 0 || pos >= w->menu->size()) return;
  SendMessage(top, WM_INITMENU, 0, 0);
  w = Find(top);
  if (w == nullptr || !w->menu) return;
  Tracking t;
  t.owner = top;
  t.menu = &*w->menu;
  t.bar_index = pos;
  t.bar_only = true;
  tracking_ = t;
  RedrawFrame(top);
}

void Desktop::BarKey(KeyCode key) {
  Tracking& t = *tracking_;
  const int n = t.menu->size();
  switch (key) {
    case KeyCode::kLeft:
    case KeyCode::kRight:
      t.bar_index = ((t.bar_index + (key == KeyCode::kRight ? 1 : -1)) % n + n) % n;
      RedrawFrame(t.owner);
      return;
    case KeyCode::kUp:
    case KeyCode::kDown:
    case KeyCode::kEnter:
    case KeyCode::kKeypadEnter: OpenBarMenu(t.owner, t.bar_index); return;
    case KeyCode::kEscape:
    case KeyCode::kAlt:
    case KeyCode::kF10: CloseMenu(); return;
    default: {
      const auto ch = CharOfKey(key, 0);
      if (!ch) return;
      const int pos = t.menu->PositionOfMnemonic(static_cast<char>(*ch));
      if (pos >= 0) OpenBarMenu(t.owner, pos);
      return;
    }
  }
}

void Desktop::MenuKey(KeyCode key) {
  if (!tracking_) return;
  Tracking& t = *tracking_;
  if (t.bar_only) {
    BarKey(key);
    return;
  }
  switch (key) {
    case KeyCode::kUp:
    case KeyCode::kDown: {
      const int next = t.menu->NextSelectable(t.highlighted, key == KeyCode::kDown ? 1 : -1);
      if (next >= 0) t.highlighted = next;
      RedrawPopup();
      return;
    }
    case KeyCode::kEnter:
    case KeyCode::kKeypadEnter: MenuPick(t.highlighted); return;
    case KeyCode::kEscape:
      // A drop-down of the menu bar closes back to its highlighted title; a second Escape
      // leaves the bar.
      if (!t.system && t.bar_index >= 0) {
        EnterMenuBar(t.owner, t.bar_index);
        return;
      }
      CloseMenu();
      return;
    case KeyCode::kAlt:
    case KeyCode::kF10: CloseMenu(); return;
    case KeyCode::kLeft:
    case KeyCode::kRight: {
      // Between the drop-downs of a menu bar.
      if (t.system || t.bar_index < 0) return;
      WindowRecord* w = Find(t.owner);
      if (w == nullptr || !w->menu) return;
      const int n = w->menu->size();
      const int step = key == KeyCode::kRight ? 1 : -1;
      for (int i = 1; i <= n; ++i) {
        const int idx = ((t.bar_index + step * i) % n + n) % n;
        const MenuItem* item = w->menu->At(idx);
        if (item == nullptr || !item->IsPopup() || item->IsGrayed()) continue;
        OpenBarMenu(t.owner, idx);
        return;
      }
      return;
    }
    default: {
      const auto ch = CharOfKey(key, 0);
      if (!ch) return;
      const int pos = t.menu->PositionOfMnemonic(static_cast<char>(*ch));
      if (pos >= 0) MenuPick(pos);
      return;
    }
  }
}

void Desktop::MenuClick(Point screen, bool down, bool release) {
  if (!tracking_) return;
  if (tracking_->bar_only) {
    // Entered from the keyboard: a press anywhere leaves the bar.
    if (down) CloseMenu();
    return;
  }
  const Rect popup_rect = GetWindowRect(tracking_->popup);
  if (!popup_rect.Contains(screen.x, screen.y)) {
    // A press outside closes the menu; the release of the press that opened it does not.
    if (down) CloseMenu();
    return;
  }
  const PopupLayout layout = LayOutPopup(*tracking_->menu, fonts_.proportional);
  const int x = screen.x - popup_rect.left, y = screen.y - popup_rect.top;
  int at = -1;
  for (size_t i = 0; i < layout.items.size(); ++i)
    if (layout.items[i].Contains(x, y)) at = static_cast<int>(i);
  if (at != tracking_->highlighted) {
    const MenuItem* item = tracking_->menu->At(at);
    tracking_->highlighted = (item && item->IsSelectable()) ? at : -1;
    RedrawPopup();
  }
  // A release over an item picks it (press-drag-release and click-click alike).
  if (release && at >= 0 && at == tracking_->highlighted) MenuPick(at);
}

}  // namespace qv::host::win
