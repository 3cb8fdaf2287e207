/*
 * Implements the static text control as a window class whose procedure paints the window's text
 * and repaints when it is set. It keeps no state of its own: text and style are fetched from the
 * desktop at every paint. The class must be registered before a dialog can create such a control.
 */
#include "host/win/static_text.h"

#include "host/win/dc.h"
#include "host/win/look.h"
#include "host/win/menu.h"

namespace qv::host::win {
namespace {

LResult StaticProc(Desktop& d, Hwnd h, uint32_t message, WParam wparam, LParam lparam) {
  switch (message) {
    case WM_PAINT: {
      const PaintStruct ps = d.BeginPaint(h);
      DeviceContext dc(d, h, ps.paint);
      const raster::Rect client = d.GetClientRect(h);
      dc.FillRect(client, kColourWindow);
      dc.SelectFont(&d.SystemFont());
      dc.SetBkMode(BkMode::kTransparent);
      // "&" marks a mnemonic, as in menus and buttons.
      const std::string text = SplitMenuText(d.GetWindowText(h)).label;
      int x = 0;
      if ((d.GetWindowStyle(h) & SS_CENTER) != 0)
        x = std::max(0, (client.Width() - dc.GetTextExtent(text)) / 2);
      dc.TextOut(x, 0, text);
      d.EndPaint(h, ps);
      return 0;
    }
    case WM_SETTEXT: d.InvalidateRect(h, nullptr, true); return 0;
    default: return d.DefWindowProc(h, message, wparam, lparam);
  }
}

}  // namespace

bool RegisterStaticClass(Desktop& d) {
  if (d.IsClassRegistered(kStaticClass)) return true;
  WindowClass cls;
  cls.name = kStaticClass;
  cls.background = kColourWindow;
  cls.proc = StaticProc;
  return d.RegisterClass(std::move(cls));
}

}  // namespace qv::host::win
