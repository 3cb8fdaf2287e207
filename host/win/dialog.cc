#include "host/win/dialog.h"

#include <algorithm>
#include <memory>

#include "host/win/button.h"
#include "host/win/edit_field.h"
#include "host/win/list_box.h"
#include "host/win/look.h"
#include "host/win/static_text.h"

namespace qv::host::win {
namespace {

struct DialogState {
  DialogProc proc;
  std::unique_ptr<DialogContext> context;
};

bool IsList(Desktop& d, Hwnd h) {
  return h != 0 && d.GetClassName(h) == kListBoxClass;
}

// What Enter presses: the push button with the focus; else the one default push button;
// else OK (also when a template marks more than one button as the default).
WParam DefaultButton(Desktop& d, Hwnd dialog) {
  const Hwnd focus = d.GetFocus();
  if (focus != 0 && d.GetParent(focus) == dialog && d.GetClassName(focus) == kButtonClass) {
    const uint32_t kind = d.GetWindowStyle(focus) & BS_TYPEMASK;
    if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) return d.GetDlgCtrlID(focus);
  }
  WParam found = 0;
  int count = 0;
  for (Hwnd c : d.GetChildren(dialog))
    if (d.GetClassName(c) == kButtonClass && (d.GetWindowStyle(c) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      found = d.GetDlgCtrlID(c);
      ++count;
    }
  return count == 1 ? found : IDOK;
}

void MoveFocus(Desktop& d, Hwnd dialog, int step) {
  std::vector<Hwnd> stops;
  for (Hwnd c : d.GetChildren(dialog))
    if ((d.GetWindowStyle(c) & WS_TABSTOP) && d.IsWindowEnabled(c)) stops.push_back(c);
  if (stops.empty()) return;
  auto it = std::find(stops.begin(), stops.end(), d.GetFocus());
  int i = it == stops.end() ? 0 : static_cast<int>(it - stops.begin()) + step;
  const int n = static_cast<int>(stops.size());
  d.SetFocus(stops[static_cast<size_t>(((i % n) + n) % n)]);
}

}  // namespace

Hwnd DialogContext::Item(WParam id) const {
  for (Hwnd c : desktop_.GetChildren(dialog_))
    if (desktop_.GetDlgCtrlID(c) == id) return c;
  return 0;
}

std::string DialogContext::ItemText(WParam id) const {
  return desktop_.GetWindowText(Item(id));
}

void DialogContext::SetItemText(WParam id, const std::string& text) {
  if (Hwnd h = Item(id)) desktop_.SetWindowText(h, text);
}

void DialogContext::EnableItem(WParam id, bool enable) {
  if (Hwnd h = Item(id)) {
    desktop_.EnableWindow(h, enable);
    desktop_.InvalidateRect(h, nullptr, true);
  }
}

void DialogContext::FocusItem(WParam id) {
  if (Hwnd h = Item(id)) desktop_.SetFocus(h);
}

void RegisterDialogClasses(Desktop& d) {
  RegisterButtonClass(d);
  RegisterStaticClass(d);
  RegisterEditClass(d);
  RegisterListBoxClass(d);
}

int DialogBox(Desktop& d, Hwnd owner, const DialogTemplate& tmpl, DialogProc proc) {
  RegisterDialogClasses(d);
  const int du_x = std::max(1, d.SystemFont().TextWidth("x"));
  const int du_y = d.SystemFont().height();
  auto px = [&](int units) { return units * du_x / 4; };
  auto py = [&](int units) { return units * du_y / 8; };

  auto st = std::make_shared<DialogState>();
  st->proc = std::move(proc);
  static unsigned serial = 0;
  const std::string class_name = "#32770:dialog:" + std::to_string(++serial);
  WindowClass cls;
  cls.name = class_name;
  cls.background = kColourWindow;
  cls.proc = [st](Desktop& desk, Hwnd h, uint32_t m, WParam w, LParam l) -> LResult {
    DialogContext* ctx = st->context.get();
    if (ctx != nullptr && m == WM_COMMAND) {
      // OK and Cancel end a dialog whose procedure leaves them alone.
      if (!(st->proc && st->proc(*ctx, m, w, l)) && (w == IDOK || w == IDCANCEL) &&
          HiWord(l) == BN_CLICKED)
        ctx->EndDialog(w);
      return 0;
    }
    if (m == WM_CLOSE && ctx != nullptr) {
      if (!(st->proc && st->proc(*ctx, WM_COMMAND, IDCANCEL, 0))) ctx->EndDialog(IDCANCEL);
      return 0;
    }
    return desk.DefWindowProc(h, m, w, l);
  };
  if (!d.RegisterClass(std::move(cls))) return IDCANCEL;

  const uint32_t style = WS_POPUP | WS_DLGFRAME | (tmpl.caption.empty() ? 0 : WS_CAPTION | WS_SYSMENU);
  const raster::Rect outer =
      Desktop::AdjustWindowRect(raster::Rect{0, 0, px(tmpl.width), py(tmpl.height)}, style, false);
  CreateParams p;
  p.class_name = class_name;
  p.title = tmpl.caption;
  p.style = style;
  p.width = outer.Width();
  p.height = outer.Height();
  if (tmpl.centred || !d.IsWindow(owner)) {
    p.x = std::max(0, (d.screen_width() - p.width) / 2);
    p.y = std::max(0, (d.screen_height() - p.height) / 2);
  } else {
    const Point o = d.ClientToScreen(owner, Point{px(tmpl.x), py(tmpl.y)});
    p.x = o.x;
    p.y = o.y;
  }
  p.parent = d.IsWindow(owner) ? owner : 0;
  const Hwnd dialog = d.CreateWindow(p);
  if (dialog == 0) {
    d.UnregisterClass(class_name);
    return IDCANCEL;
  }
  for (const DialogItem& item : tmpl.items) {
    CreateParams c;
    c.class_name = item.class_name;
    c.title = item.text;
    c.style = WS_CHILD | WS_VISIBLE | item.style;
    c.x = px(item.x);
    c.y = py(item.y);
    c.width = px(item.width);
    c.height = py(item.height);
    c.parent = dialog;
    c.id = item.id;
    d.CreateWindow(c);
  }
  st->context = std::make_unique<DialogContext>(d, dialog);
  DialogContext& ctx = *st->context;

  const Hwnd old_focus = d.GetFocus();
  const Hwnd old_active = d.GetActiveWindow();
  const bool owner_was_enabled = p.parent != 0 && d.IsWindowEnabled(p.parent);
  if (owner_was_enabled) d.EnableWindow(p.parent, false);
  d.ShowWindow(dialog, SW_SHOW);
  MoveFocus(d, dialog, 0);
  if (st->proc) st->proc(ctx, WM_INITDIALOG, 0, 0);
  d.UpdateWindow(dialog);

  bool quit_seen = false;
  int quit_code = 0;
  while (!ctx.ended() && d.IsWindow(dialog)) {
    Msg m;
    if (!d.PeekMessage(m, 0, 0, 0, PM_REMOVE)) {
      if (!d.WaitForInput()) ctx.EndDialog(IDCANCEL);
      continue;
    }
    if (m.message == WM_QUIT) {
      quit_seen = true;
      quit_code = m.wparam;
      ctx.EndDialog(IDCANCEL);
      break;
    }
    if (m.message == WM_KEYDOWN && d.TopLevelOf(m.hwnd) == dialog) {
      const bool shift = d.GetKeyState(VK_SHIFT) < 0;
      if (m.wparam == VK_TAB) {
        MoveFocus(d, dialog, shift ? -1 : 1);
        continue;
      }
      if (m.wparam == VK_ESCAPE) {
        d.SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        continue;
      }
      if (m.wparam == VK_RETURN && !IsList(d, d.GetFocus())) {
        const WParam id = DefaultButton(d, dialog);
        d.SendMessage(dialog, WM_COMMAND, id, MakeLong(ctx.Item(id), BN_CLICKED));
        continue;
      }
    }
    d.TranslateMessage(m);
    d.DispatchMessage(m);
  }
  const int result = ctx.ended() ? ctx.result() : IDCANCEL;
  if (owner_was_enabled && d.IsWindow(p.parent)) d.EnableWindow(p.parent, true);
  st->context.reset();
  d.DestroyWindow(dialog);
  d.UnregisterClass(class_name);
  if (d.IsWindow(old_active)) d.SetActiveWindow(old_active);
  if (d.IsWindow(old_focus)) d.SetFocus(old_focus);
  if (quit_seen) d.PostQuitMessage(quit_code);
  return result;
}

}  // namespace qv::host::win
