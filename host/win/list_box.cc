/*
 * Runs a list box window that draws its own lines and scroll bar. A ListData record, made at
 * WM_CREATE and kept as the window's data, holds the lines, the selection and the first line
 * shown, and both ListProc and the exported functions work on it. Mouse and keyboard choices go
 * through Select, which also scrolls the line into view, while the bar and the wheel go through
 * ScrollTo, which leaves the selection alone. Changes only invalidate the window; the drawing
 * happens at WM_PAINT.
 */
#include "host/win/list_box.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "host/win/dc.h"
#include "host/win/look.h"
#include "host/win/scroll_bar.h"

namespace qv::host::win {
namespace {

struct ListData {
  std::vector<std::string> lines;
  // Index into lines, or -1 while nothing is selected.
  int selected = -1;
  // Index of the line drawn at the upper edge.
  int top = 0;
  bool dragging = false;  // the scroll bar's thumb is being dragged
};

std::shared_ptr<ListData> DataOf(Desktop& d, Hwnd h) {
  return std::static_pointer_cast<ListData>(d.GetWindowData(h));
}

int LineHeight(Desktop& d) {
  return d.SystemFont().height();
}

// Counts whole lines only: a height of 100 with lines of 16 gives 6. The minimum of 1 keeps paging
// moving in a very low window.
int VisibleLines(Desktop& d, Hwnd h) {
  return std::max(1, d.GetClientRect(h).Height() / LineHeight(d));
}

bool HasBar(Desktop& d, Hwnd h) {
  return (d.GetWindowStyle(h) & WS_VSCROLL) != 0;
}

// The lines' area: the client area without the scroll bar.
raster::Rect LinesArea(Desktop& d, Hwnd h) {
  raster::Rect r = d.GetClientRect(h);
  if (HasBar(d, h)) r.right = std::max(r.left, r.right - kScrollBarSize);
  return r;
}

// A list with WS_VSCROLL scrolls by its bar along the right edge: one position per line that
// does not fit.
ScrollBar BarOf(Desktop& d, Hwnd h, const ListData& data) {
  ScrollBar bar;
  if (!HasBar(d, h)) return bar;
  const raster::Rect client = d.GetClientRect(h);
  bar.rect = raster::Rect{LinesArea(d, h).right, client.top, client.right, client.bottom};
  // With 20 lines and 6 visible the range is 14, so position 14 shows the last six lines, 14 to
  // 19.
  bar.range = std::max(0, static_cast<int>(data.lines.size()) - VisibleLines(d, h));
  bar.position = data.top;
  return bar;
}

void ScrollTo(Desktop& d, Hwnd h, ListData& data, int top) {
  const int most = std::max(0, static_cast<int>(data.lines.size()) - VisibleLines(d, h));
  // Callers may pass a line beyond either end, as the paging steps do; the clamp stops at the
  // first or last full view.
  top = std::clamp(top, 0, most);
  if (top == data.top) return;
  data.top = top;
  d.InvalidateRect(h, nullptr, false);
}

// True when the press was on the scroll bar.
bool BarDown(Desktop& d, Hwnd h, ListData& data, int x, int y) {
  const ScrollBar bar = BarOf(d, h, data);
  const int page = VisibleLines(d, h);
  switch (bar.Hit(x, y)) {
    // A press inside the bar that hits no part still counts as the bar's, so it does not select a
    // line.
    case BarPart::kNone: return bar.rect.Contains(x, y);
    case BarPart::kLineUp: ScrollTo(d, h, data, data.top - 1); break;
    case BarPart::kLineDown: ScrollTo(d, h, data, data.top + 1); break;
    case BarPart::kPageUp: ScrollTo(d, h, data, data.top - page); break;
    case BarPart::kPageDown: ScrollTo(d, h, data, data.top + page); break;
    case BarPart::kThumb:
      data.dragging = true;
      // Captures the mouse so that the drag goes on when the pointer leaves the window;
      // WM_LBUTTONUP releases it.
      d.SetCapture(h);
      break;
  }
  return true;
}

void Draw(Desktop& d, Hwnd h) {
  auto data = DataOf(d, h);
  if (!data) return;
  DeviceContext dc(d, h);
  // The bar is drawn before the clip is narrowed to the lines' area, which would cut it off.
  BarOf(d, h, *data).Draw(dc);
  const raster::Rect client = LinesArea(d, h);
  dc.IntersectClipRect(client);
  dc.FillRect(client, kColourWindow);
  dc.SelectFont(&d.SystemFont());
  const int lh = LineHeight(d);
  const int n = static_cast<int>(data->lines.size());
  // Goes on while a line starts inside the area, so a partly visible last line is drawn too and
  // the clip trims it.
  for (int i = data->top, y = 0; i < n && y < client.Height(); ++i, y += lh) {
    const bool sel = i == data->selected;
    dc.SetTextColor(sel ? kColourHighlightText : kColourWindowText);
    dc.SetBkColor(sel ? kColourHighlight : kColourWindow);
    if (sel) dc.FillRect(raster::Rect{0, y, client.Width(), y + lh}, kColourHighlight);
    dc.TextOut(2, y, data->lines[static_cast<size_t>(i)]);
  }
}

void Notify(Desktop& d, Hwnd h, int code) {
  if ((d.GetWindowStyle(h) & LBS_NOTIFY) == 0) return;
  d.SendMessage(d.GetParent(h), WM_COMMAND, d.GetDlgCtrlID(h), MakeLong(h, code));
}

// Clamping lets the keys pass sel - 1 or sel + 1 unchecked: with nothing selected, Down gives 0
// and so selects the first line. An empty list keeps its state.
void Select(Desktop& d, Hwnd h, int index, bool notify) {
  auto data = DataOf(d, h);
  if (!data || data->lines.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(data->lines.size()) - 1);
  const bool changed = index != data->selected;
  data->selected = index;
  const int visible = VisibleLines(d, h);
  if (index < data->top) data->top = index;
  if (index >= data->top + visible) data->top = index - visible + 1;
  d.InvalidateRect(h, nullptr, false);
  // Sent last, so a parent that asks for the selection gets the new one. Choosing the same line
  // again sends nothing.
  if (changed && notify) Notify(d, h, LBN_SELCHANGE);
}

LResult ListProc(Desktop& d, Hwnd h, uint32_t message, WParam wparam, LParam lparam) {
  switch (message) {
    case WM_CREATE: d.SetWindowData(h, std::make_shared<ListData>()); return 0;
    case WM_PAINT: {
      const PaintStruct ps = d.BeginPaint(h);
      Draw(d, h);
      d.EndPaint(h, ps);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      auto data = DataOf(d, h);
      d.SetFocus(h);
      if (!data) return 0;
      // The casts keep the coordinates signed, since 16-bit values lose their sign when they are
      // unpacked as unsigned.
      if (BarDown(d, h, *data, static_cast<int16_t>(LoWord(lparam)), static_cast<int16_t>(HiWord(lparam))))
        return 0;
      // With top at 10 and lines of 16, a press at y = 35 gives 10 + 2 = 12. A press below the
      // last line changes nothing.
      const int index = data->top + HiWord(lparam) / LineHeight(d);
      if (index < static_cast<int>(data->lines.size())) Select(d, h, index, true);
      return 0;
    }
    case WM_MOUSEMOVE: {
      auto data = DataOf(d, h);
      if (data && data->dragging)
        ScrollTo(d, h, *data, BarOf(d, h, *data).PositionAt(static_cast<int16_t>(LoWord(lparam)),
                                                             static_cast<int16_t>(HiWord(lparam))));
      return 0;
    }
    case WM_MOUSEWHEEL: {
      auto data = DataOf(d, h);
      // A positive delta moves towards the start of the list. Multiplying before dividing keeps
      // small deltas from being rounded away too early.
      if (data)
        ScrollTo(d, h, *data, data->top - static_cast<int16_t>(wparam) * kWheelLines / kWheelDelta);
      return 0;
    }
    case WM_LBUTTONUP: {
      auto data = DataOf(d, h);
      if (data && data->dragging) {
        data->dragging = false;
        d.ReleaseCapture();
      }
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      // A double click on the bar scrolls again; only one on a line chooses it.
      auto data = DataOf(d, h);
      if (data && BarDown(d, h, *data, static_cast<int16_t>(LoWord(lparam)), static_cast<int16_t>(HiWord(lparam))))
        return 0;
      // The message carries no index; the parent asks for the selection, which the first press of
      // the double click has set.
      Notify(d, h, LBN_DBLCLK);
      return 0;
    }
    case WM_KEYDOWN: {
      auto data = DataOf(d, h);
      if (!data) return 0;
      const int sel = data->selected;
      switch (wparam) {
        case VK_UP: Select(d, h, sel - 1, true); break;
        case VK_DOWN: Select(d, h, sel + 1, true); break;
        case VK_HOME: Select(d, h, 0, true); break;
        case VK_END: Select(d, h, static_cast<int>(data->lines.size()) - 1, true); break;
        case VK_PRIOR: Select(d, h, sel - VisibleLines(d, h), true); break;
        case VK_NEXT: Select(d, h, sel + VisibleLines(d, h), true); break;
        case VK_RETURN: Notify(d, h, LBN_DBLCLK); break;
        default: return d.DefWindowProc(h, message, wparam, lparam);
      }
      return 0;
    }
    case LB_GETCURSEL: {
      auto data = DataOf(d, h);
      return data ? data->selected : LB_ERR;
    }
    case LB_GETTOPINDEX: {
      auto data = DataOf(d, h);
      return data ? data->top : LB_ERR;
    }
    // Passes false for notify, so a selection set by the program does not reach the parent as
    // LBN_SELCHANGE.
    case LB_SETCURSEL: Select(d, h, static_cast<int16_t>(wparam), false); return 0;
    default: return d.DefWindowProc(h, message, wparam, lparam);
  }
}

}  // namespace

bool RegisterListBoxClass(Desktop& d) {
  if (d.IsClassRegistered(kListBoxClass)) return true;
  WindowClass cls;
  cls.name = kListBoxClass;
  // Without this style the second press would arrive as another WM_LBUTTONDOWN, and LBN_DBLCLK
  // would not come from the mouse.
  cls.style = CS_DBLCLKS;
  cls.background = kColourWindow;
  cls.proc = ListProc;
  return d.RegisterClass(std::move(cls));
}

int ListBoxAddString(Desktop& d, Hwnd h, std::string_view text) {
  auto data = DataOf(d, h);
  if (!data) return LB_ERR;
  data->lines.emplace_back(text);
  d.InvalidateRect(h, nullptr, false);
  return static_cast<int>(data->lines.size()) - 1;
}

int ListBoxInsertString(Desktop& d, Hwnd h, int index, std::string_view text) {
  auto data = DataOf(d, h);
  if (!data) return LB_ERR;
  const int n = static_cast<int>(data->lines.size());
  // An index outside the list, negative ones included, appends the text.
  if (index < 0 || index > n) index = n;
  data->lines.emplace(data->lines.begin() + index, text);
  if (data->selected >= index) ++data->selected;
  d.InvalidateRect(h, nullptr, false);
  return index;
}

// The selection and the first line shown are reset with the lines, so neither points into the old
// contents.
void ListBoxReset(Desktop& d, Hwnd h) {
  auto data = DataOf(d, h);
  if (!data) return;
  *data = ListData{};
  d.InvalidateRect(h, nullptr, true);
}

int ListBoxCount(Desktop& d, Hwnd h) {
  auto data = DataOf(d, h);
  return data ? static_cast<int>(data->lines.size()) : 0;
}

// A bad index gives an empty string, which the caller cannot tell from an empty line.
std::string ListBoxText(Desktop& d, Hwnd h, int index) {
  auto data = DataOf(d, h);
  if (!data || index < 0 || index >= static_cast<int>(data->lines.size())) return {};
  return data->lines[static_cast<size_t>(index)];
}

int ListBoxCurSel(Desktop& d, Hwnd h) {
  return d.SendMessage(h, LB_GETCURSEL, 0, 0);
}

void ListBoxSetCurSel(Desktop& d, Hwnd h, int index) {
  d.SendMessage(h, LB_SETCURSEL, static_cast<WParam>(index), 0);
}

}  // namespace qv::host::win
