/*
 * Runs a one-line edit window whose text stays in the window text, while an EditData record kept
 * as the window's data holds the length limit and the select-all flag. EditProc makes that record
 * at WM_CREATE, turns typed characters into a new window text, redraws at once and then tells the
 * parent. The exported functions reach the same record through the window handle, so they take
 * effect only once the window exists.
 */
#include "host/win/edit_field.h"

#include <memory>

#include "host/win/dc.h"
#include "host/win/look.h"

namespace qv::host::win {
namespace {

struct EditData {
  size_t limit = 255;
  bool selected = false;
};

// The cast from the window data is unchecked, so the class name is compared first and a window of
// another class gives nullptr.
std::shared_ptr<EditData> DataOf(Desktop& d, Hwnd h) {
  if (d.GetClassName(h) != kEditClass) return nullptr;
  return std::static_pointer_cast<EditData>(d.GetWindowData(h));
}

void Draw(Desktop& d, Hwnd h) {
  DeviceContext dc(d, h);
  const raster::Rect client = d.GetClientRect(h);
  dc.FillRect(client, kColourWindow);
  dc.SelectFont(&d.SystemFont());
  dc.SetTextColor(kColourWindowText);
  dc.SetBkColor(kColourWindow);
  const std::string text = d.GetWindowText(h);
  // Centres the line: a client height of 20 with a font height of 16 gives y = 2. A font taller
  // than the field gives 0, not a negative offset.
  const int y = std::max(0, (client.Height() - d.SystemFont().height()) / 2);
  const auto data = DataOf(d, h);
  if (data && data->selected && !text.empty()) {
    dc.SetTextColor(kColourHighlightText);
    dc.SetBkColor(kColourHighlight);
  }
  const int end = dc.TextOut(2, y, text);
  if (d.GetFocus() == h) d.SetCaretPos(end, y);
}

LResult EditProc(Desktop& d, Hwnd h, uint32_t message, WParam wparam, LParam lparam) {
  switch (message) {
    case WM_CREATE: d.SetWindowData(h, std::make_shared<EditData>()); return 0;
    case WM_PAINT: {
      const PaintStruct ps = d.BeginPaint(h);
      Draw(d, h);
      d.EndPaint(h, ps);
      return 0;
    }
    case WM_SETTEXT:
      if (auto data = DataOf(d, h)) data->selected = false;
      d.InvalidateRect(h, nullptr, true);
      return 0;
    case WM_SETFOCUS:
      // Draw places the caret at the end of the text, so the caret is created before it and shown
      // after it.
      d.CreateCaret(h, 1, d.SystemFont().height());
      Draw(d, h);
      d.ShowCaret(h);
      return 0;
    case WM_KILLFOCUS:
      d.DestroyCaret();
      if (auto data = DataOf(d, h); data && data->selected) {
        data->selected = false;
        Draw(d, h);
      }
      return 0;
    case WM_LBUTTONDOWN: d.SetFocus(h); return 0;
    case WM_KEYDOWN:
      // A key that moves the caret ends the selection (the caret stays at the end).
      if (wparam == VK_END || wparam == VK_HOME || wparam == VK_LEFT || wparam == VK_RIGHT)
        if (auto data = DataOf(d, h); data && data->selected) {
          data->selected = false;
          Draw(d, h);
        }
      return 0;
    case WM_CHAR: {
      auto data = DataOf(d, h);
      std::string text = d.GetWindowText(h);
      const bool typed_over = data && data->selected && !text.empty();
      if (wparam == 8 && typed_over) {
        text.clear();
      } else if (wparam == 8) {
        // Backspace in an empty field ends here, so the parent gets no EN_CHANGE for it.
        if (text.empty()) return 0;
        text.pop_back();
      } else if (wparam >= 32 && wparam != 127) {
        if (typed_over) text.clear();
        // Tested after selected text has been cleared, so a full field can still be typed over:
        // with a limit of 8 and 8 selected characters, "x" leaves just "x".
        if (data && text.size() >= data->limit) {
          d.MessageBeep();
          return 0;
        }
        text += static_cast<char>(wparam);
      } else {
        return 0;
      }
      // Stored before the parent is told, so a handler of EN_CHANGE reads the new text.
      d.SetWindowText(h, text);
      Draw(d, h);
      d.SendMessage(d.GetParent(h), WM_COMMAND, d.GetDlgCtrlID(h), MakeLong(h, EN_CHANGE));
      return 0;
    }
    default: return d.DefWindowProc(h, message, wparam, lparam);
  }
}

}  // namespace

bool RegisterEditClass(Desktop& d) {
  if (d.IsClassRegistered(kEditClass)) return true;
  WindowClass cls;
  cls.name = kEditClass;
  cls.background = kColourWindow;
  cls.proc = EditProc;
  return d.RegisterClass(std::move(cls));
}

void EditSelectAll(Desktop& d, Hwnd h) {
  if (auto data = DataOf(d, h)) {
    data->selected = true;
    Draw(d, h);
  }
}

bool EditAllSelected(Desktop& d, Hwnd h) {
  const auto data = DataOf(d, h);
  return data && data->selected;
}

void EditLimitText(Desktop& d, Hwnd h, int limit) {
  auto data = std::static_pointer_cast<EditData>(d.GetWindowData(h));
  // Lowering the limit cuts nothing from text already there; it is checked only when a character
  // is typed.
  if (data) data->limit = limit <= 0 ? 255 : static_cast<size_t>(limit);
}

}  // namespace qv::host::win
