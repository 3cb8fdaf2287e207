// The default window procedure: what a window does with the messages its own procedure passes
// on. Close destroys, the system commands minimise, restore and open the system menu, Alt+F4
// closes, Alt+Space opens the system menu, F10 and Alt pressed and released alone enter the
// menu bar, and painting and erasing validate and fill.
//
// Maximise, keyboard Move and Size and the task list have no effect here: the presenter's own
// window manager moves and sizes windows, and there is no task list to switch to.
#include "host/raster/blit.h"
#include "host/win/desktop.h"

namespace qv::host::win {

LResult Desktop::DefWindowProc(Hwnd hwnd, uint32_t message, WParam wparam, LParam lparam) {
  WindowRecord* w = Find(hwnd);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_CLOSE: DestroyWindow(hwnd); return 0;

    case WM_PAINT: {
      const PaintStruct ps = BeginPaint(hwnd);
      EndPaint(hwnd, ps);
      return 0;
    }

    case WM_ERASEBKGND: {
      if (!w->cls->has_background) return 0;
      raster::RgbSurface* s = SurfaceOf(hwnd);
      if (s == nullptr) return 0;
      const Point o = ClientOriginInSurface(hwnd);
      const raster::Rect r = erase_rect_.IsEmpty() ? GetClientRect(hwnd) : erase_rect_;
      const raster::Rect old_clip = s->clip();
      s->SetClip(ClientClipInSurface(hwnd));
      raster::FillRect(*s, r.Offset(o.x, o.y), w->cls->background);
      s->SetClip(old_clip);
      MarkDrawn(hwnd);
      return 1;
    }

    case WM_SYSCOMMAND: {
      // The low four bits of the standard commands are the window system's own.
      const WParam cmd = wparam >= 0xF000 ? static_cast<WParam>(wparam & 0xFFF0) : wparam;
      switch (cmd) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); return 0;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
        case SC_MOUSEMENU: OpenSystemMenu(TopLevelOf(hwnd)); return 0;
        case SC_KEYMENU: {
          const Hwnd top = TopLevelOf(hwnd);
          const char ch = static_cast<char>(lparam & 0xFF);
          if (ch == ' ') {
            if (OpenSystemMenu(top) && tracking_) {
              tracking_->highlighted = tracking_->menu->NextSelectable(-1, 1);
              RedrawPopup();
            }
            return 0;
          }
          // Alt+letter opens the menu-bar title with that mnemonic; the menu key alone (F10,
          // Alt pressed and released) enters the bar at its first title.
          Menu* bar = GetMenu(top);
          if (bar == nullptr || bar->size() == 0) return 0;
          if (ch == 0) {
            EnterMenuBar(top, 0);
            return 0;
          }
          const int pos = bar->PositionOfMnemonic(ch);
          if (pos >= 0) OpenBarMenu(top, pos);
          return 0;
        }
        default: return 0;
      }
    }

    case WM_SYSKEYDOWN:
      if (wparam == VK_F1 + 3 && (lparam & kKeyAltDownBit)) {
        PostMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (wparam == VK_F1 + 9 && !(lparam & kKeyAltDownBit)) {
        SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;

    case WM_SYSKEYUP:
      if (wparam == VK_MENU && (lparam & kKeyAloneBit))
        SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
      return 0;

    case WM_SYSCHAR:
      if (lparam & kKeyAltDownBit) SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, wparam);
      return 0;

    default: return 0;
  }
}

}  // namespace qv::host::win
