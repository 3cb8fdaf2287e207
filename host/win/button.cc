/*
 * Runs button windows as a small state machine over window messages and paints each change at once
 * instead of waiting for WM_PAINT. The state is made on WM_CREATE and stored with the window;
 * handlers fetch it with DataOf, change it and call Draw. A mouse release inside, a release of
 * Space and BM_CLICK all end in Click, which updates the mark and then tells the parent. The class
 * must be registered with a desktop before such windows can be created there.
 */
#include "host/win/button.h"

#include <memory>

#include "host/raster/blit.h"
#include "host/raster/draw.h"
#include "host/win/look.h"

namespace qv::host::win {
namespace {

using raster::Rect;

// The look (pushed) and a mouse press in progress (tracking) are kept apart: dragging out of the
// button with the mouse held leaves tracking true and pushed false, and Space sets pushed alone.
struct ButtonData {
  int check = 0;
  bool pushed = false;
  bool tracking = false;
  uint32_t text = kColourWindowText;
  uint32_t ground = kColourWindow;
};

constexpr int kCheckSize = 13;

// The cast is unchecked, so [h] must be a window of this class. Callers hold their own shared_ptr,
// which keeps the state alive even if a message sent meanwhile destroys the window.
std::shared_ptr<ButtonData> DataOf(Desktop& d, Hwnd h) {
  return std::static_pointer_cast<ButtonData>(d.GetWindowData(h));
}

uint32_t KindOf(Desktop& d, Hwnd h) {
  return d.GetWindowStyle(h) & BS_TYPEMASK;
}

// Right and bottom lie outside the rectangle, hence the - 1. With left 10 and right 15 the dots
// fall on x = 10, 12 and 14.
void DottedRect(raster::RgbSurface& s, const Rect& r) {
  for (int x = r.left; x < r.right; x += 2) {
    s.Set(x, r.top, kColourBlack);
    s.Set(x, r.bottom - 1, kColourBlack);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    s.Set(r.left, y, kColourBlack);
    s.Set(r.right - 1, y, kColourBlack);
  }
}

// Draws the button now, into its own client area.
void Draw(Desktop& d, Hwnd h) {
  const std::shared_ptr<ButtonData> data = DataOf(d, h);
  if (!data) return;
  const uint32_t kind = KindOf(d, h);
  const Rect client = d.GetClientRect(h);
  const bool focused = d.GetFocus() == h;
  const bool enabled = d.IsWindowEnabled(h);
  // The parent does the drawing, so this returns before the surface or its clip is touched. A
  // pushed button with the focus sends state 0x0001 | 0x0010 = 0x0011.
  if (kind == BS_OWNERDRAW) {
    const int state = (data->pushed ? ODS_SELECTED : 0) | (focused ? ODS_FOCUS : 0) |
                      (data->check ? ODS_CHECKED : 0) | (enabled ? 0 : ODS_DISABLED);
    d.SendMessage(d.GetParent(h), WM_DRAWITEM, d.GetDlgCtrlID(h), MakeLong(h, state));
    return;
  }
  raster::RgbSurface* s = d.SurfaceOf(h);
  if (s == nullptr) return;
  // The surface is shared by the whole top-level window. The clip set here must be put back at the
  // end, so no case below may return early.
  const Rect old_clip = s->clip();
  s->SetClip(d.ClientClipInSurface(h));
  const Point o = d.ClientOriginInSurface(h);
  const Rect r = client.Offset(o.x, o.y);
  const raster::ProportionalFont& font = d.SystemFont();
  const std::string text = d.GetWindowText(h);
  const MenuText label = SplitMenuText(text);
  const uint32_t text_colour = enabled ? data->text : kColourGrayText;

  switch (kind) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: {
      raster::FillRect(*s, r, data->ground);
      ButtonState bs;
      bs.pressed = data->pushed;
      bs.is_default = kind == BS_DEFPUSHBUTTON;
      bs.focused = focused;
      bs.grayed = !enabled;
      DrawPushButton(*s, r, text, font, bs);
      break;
    }
    case BS_GROUPBOX: {
      raster::FillRect(*s, r, data->ground);
      // The top edge runs through the middle of the caption's line: with a font 16 high and r.top
      // 0 it lies at y = 8.
      const int line_y = r.top + font.height() / 2;
      raster::DrawRectOutline(*s, Rect{r.left, line_y, r.right, r.bottom}, kColourBlack);
      const int tw = font.TextWidth(label.label);
      // Opens a gap in the edge just drawn, so it must come after the outline and before the
      // caption. For a caption 40 wide the gap spans 6 to 50 and the text 8 to 48, two pixels to
      // spare on each side; without a caption the frame stays closed.
      if (tw > 0)
        raster::FillRect(*s, Rect::FromSize(r.left + 6, r.top, tw + 4, font.height()),
                         data->ground);
      DrawMenuLabel(*s, r.left + 8, r.top, text, font, text_colour, data->ground);
      break;
    }
    default: {  // check boxes and option buttons: a mark, then the caption
      raster::FillRect(*s, r, data->ground);
      const int mark_y = r.top + (r.Height() - kCheckSize) / 2;
      const Rect mark = Rect::FromSize(r.left, mark_y, kCheckSize, kCheckSize);
      // Kinds without a constant of their own, such as 0x5, also come here and are drawn as square
      // boxes.
      const bool radio = kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
      if (radio) {
        raster::FillEllipse(*s, mark.left, mark.top, mark.right - 2, mark.bottom - 2,
                            kColourWindow);
        raster::DrawEllipse(*s, mark.left, mark.top, mark.right - 2, mark.bottom - 2, kColourBlack);
        // With mark.left at 0 the ring goes from 0 to 11 and the dot from 3 to 8, three pixels in
        // from either side.
        if (data->check)
          raster::FillEllipse(*s, mark.left + 3, mark.top + 3, mark.right - 5, mark.bottom - 5,
                              kColourBlack);
      } else {
        raster::FillRect(*s, mark, data->pushed ? kColourButtonFace : kColourWindow);
        raster::DrawRectOutline(*s, mark, kColourBlack);
        if (data->check) {
          raster::DrawLine(*s, mark.left + 2, mark.top + 2, mark.right - 3, mark.bottom - 3,
                           kColourBlack);
          raster::DrawLine(*s, mark.right - 3, mark.top + 2, mark.left + 2, mark.bottom - 3,
                           kColourBlack);
        }
      }
      const int tx = mark.right + 4;
      const int ty = r.top + (r.Height() - font.height()) / 2;
      const int end = DrawMenuLabel(*s, tx, ty, text, font, text_colour, data->ground);
      if (focused && !label.label.empty())
        DottedRect(*s, Rect{tx - 1, ty, end + 1, ty + font.height()});
      break;
    }
  }
  s->SetClip(old_clip);
  d.MarkDrawn(h);
}

// The mark is changed and drawn before WM_COMMAND goes out, so a parent that asks with BM_GETCHECK
// gets the new state. BS_CHECKBOX and BS_RADIOBUTTON keep their mark here; the parent sets it. The
// parent may destroy the button in its handler, so nothing uses the button after the send, here or
// in the callers.
void Click(Desktop& d, Hwnd h) {
  const std::shared_ptr<ButtonData> data = DataOf(d, h);
  if (!data) return;
  const uint32_t kind = KindOf(d, h);
  if (kind == BS_AUTOCHECKBOX) {
    data->check = !data->check;
    Draw(d, h);
  } else if (kind == BS_AUTORADIOBUTTON) {
    // The automatic option buttons beside it lose their mark.
    for (Hwnd sibling : d.GetChildren(d.GetParent(h))) {
      // The class is tested first because the low style bits mean something else for other
      // classes.
      if (sibling == h || d.GetClassName(sibling) != kButtonClass) continue;
      if (KindOf(d, sibling) == BS_AUTORADIOBUTTON) d.SendMessage(sibling, BM_SETCHECK, 0, 0);
    }
    data->check = 1;
    Draw(d, h);
  }
  d.SendMessage(d.GetParent(h), WM_COMMAND, d.GetDlgCtrlID(h), MakeLong(h, BN_CLICKED));
}

// A mouse press is followed by tracking and the capture, a Space press by pushed alone. Messages
// without a case go to DefWindowProc.
LResult ButtonProc(Desktop& d, Hwnd h, uint32_t message, WParam wparam, LParam lparam) {
  switch (message) {
    case WM_CREATE:
      d.SetWindowData(h, std::make_shared<ButtonData>());
      // Kinds 0 and 1 are the two push buttons, so one comparison covers both.
      if (KindOf(d, h) <= BS_DEFPUSHBUTTON) DataOf(d, h)->ground = kColourButtonFace;
      return 0;
    case WM_PAINT: {
      const PaintStruct ps = d.BeginPaint(h);
      Draw(d, h);
      d.EndPaint(h, ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;  // the whole button is drawn on paint
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    // SetWindowText sends WM_SETTEXT after the text has changed, so Draw already reads the new
    // caption.
    case WM_SETTEXT: Draw(d, h); return 0;
    case BM_GETCHECK: {
      const auto data = DataOf(d, h);
      return data ? data->check : 0;
    }
    case BM_SETCHECK: {
      const auto data = DataOf(d, h);
      if (!data) return 0;
      const uint32_t kind = KindOf(d, h);
      // Only the kinds that show a mark keep a check state.
      if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_GROUPBOX) return 0;
      // Any non-zero value becomes 1. No BN_CLICKED is sent, so a parent can set marks from its
      // WM_COMMAND handler without starting a loop.
      data->check = wparam != 0;
      Draw(d, h);
      return 0;
    }
    case BM_GETSTATE: {
      const auto data = DataOf(d, h);
      if (!data) return 0;
      return (data->check ? BST_CHECKED : 0) | (data->pushed ? BST_PUSHED : 0) |
             (d.GetFocus() == h ? BST_FOCUS : 0);
    }
    case BM_CLICK:
      if (KindOf(d, h) != BS_GROUPBOX) Click(d, h);
      return 0;
    case BM_SETSTATE: {
      const auto data = DataOf(d, h);
      if (!data) return 0;
      data->pushed = wparam != 0;
      Draw(d, h);
      return 0;
    }
    // The class has CS_DBLCLKS, so the second of two quick presses comes as WM_LBUTTONDBLCLK.
    // Treating it as a press lets each quick click count.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const auto data = DataOf(d, h);
      if (!data || KindOf(d, h) == BS_GROUPBOX) return 0;
      d.SetFocus(h);
      // The capture brings the moves and the release here even when the pointer has left the
      // button.
      d.SetCapture(h);
      data->tracking = true;
      data->pushed = true;
      Draw(d, h);
      return 0;
    }
    case WM_MOUSEMOVE: {
      const auto data = DataOf(d, h);
      if (!data || !data->tracking) return 0;
      const bool inside = d.GetClientRect(h).Contains(LoWord(lparam), HiWord(lparam));
      // Redraws only when the pointer crosses the edge, not on every move.
      if (inside != data->pushed) {
        data->pushed = inside;
        Draw(d, h);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      const auto data = DataOf(d, h);
      if (!data || !data->tracking) return 0;
      data->tracking = false;
      if (d.GetCapture() == h) d.ReleaseCapture();
      // The place of the release decides whether this was a click. The button is drawn up again
      // before Click lets the parent run.
      const bool inside = d.GetClientRect(h).Contains(LoWord(lparam), HiWord(lparam));
      data->pushed = false;
      Draw(d, h);
      if (inside) Click(d, h);
      return 0;
    }
    case WM_KEYDOWN:
      if (wparam == VK_SPACE) {
        const auto data = DataOf(d, h);
        // A held key repeats WM_KEYDOWN; the test of pushed keeps the repeats from redrawing.
        if (data && KindOf(d, h) != BS_GROUPBOX && !data->pushed) {
          data->pushed = true;
          Draw(d, h);
        }
      }
      return 0;
    case WM_KEYUP:
      if (wparam == VK_SPACE) {
        const auto data = DataOf(d, h);
        // While the mouse holds the button down, releasing Space must not click it too.
        if (data && data->pushed && !data->tracking) {
          data->pushed = false;
          Draw(d, h);
          Click(d, h);
        }
      }
      return 0;
    default: return d.DefWindowProc(h, message, wparam, lparam);
  }
}

}  // namespace

bool RegisterButtonClass(Desktop& desktop) {
  // RegisterClass returns false for a name that exists already, so that case is answered here as
  // success.
  if (desktop.IsClassRegistered(kButtonClass)) return true;
  WindowClass cls;
  cls.name = kButtonClass;
  cls.style = CS_DBLCLKS;
  cls.proc = ButtonProc;
  cls.background = kColourButtonFace;
  return desktop.RegisterClass(std::move(cls));
}

bool SetButtonColours(Desktop& desktop, Hwnd button, uint32_t text, uint32_t ground) {
  // Must come before DataOf, whose cast would misread another class's data.
  if (desktop.GetClassName(button) != kButtonClass) return false;
  const auto data = DataOf(desktop, button);
  if (!data) return false;
  // Drops the unused top byte: 0xFF102030 is stored as 0x102030.
  data->text = text & 0xFFFFFF;
  data->ground = ground & 0xFFFFFF;
  Draw(desktop, button);
  return true;
}

}  // namespace qv::host::win
