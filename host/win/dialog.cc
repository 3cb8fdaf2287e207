#include "host/win/dialog.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "host/win/button.h"
#include "host/win/edit_field.h"
#include "host/win/list_box.h"
#include "host/win/look.h"
#include "host/win/menu.h"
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

bool IsEdit(Desktop& d, Hwnd h) {
  return h != 0 && d.GetClassName(h) == kEditClass;
}

uint32_t ButtonKind(Desktop& d, Hwnd h) {
  if (h == 0 || d.GetClassName(h) != kButtonClass) return 0xFFFFFFFF;
  return d.GetWindowStyle(h) & BS_TYPEMASK;
}

bool IsOptionButton(Desktop& d, Hwnd h) {
  const uint32_t kind = ButtonKind(d, h);
  return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

// The focus goes to an item; an edit field that gets it has its text selected, so that what
// is typed next replaces it.
void Focus(Desktop& d, Hwnd h) {
  d.SetFocus(h);
  if (IsEdit(d, h)) EditSelectAll(d, h);
}

void MoveFocus(Desktop& d, Hwnd dialog, int step) {
  std::vector<Hwnd> stops;
  for (Hwnd c : d.GetChildren(dialog))
    if ((d.GetWindowStyle(c) & WS_TABSTOP) && d.IsWindowEnabled(c)) stops.push_back(c);
  if (stops.empty()) return;
  auto it = std::find(stops.begin(), stops.end(), d.GetFocus());
  int i = it == stops.end() ? 0 : static_cast<int>(it - stops.begin()) + step;
  const int n = static_cast<int>(stops.size());
  Focus(d, stops[static_cast<size_t>(((i % n) + n) % n)]);
}

// An arrow key on an option button moves to the previous or next one of its group (the option
// buttons that follow each other among the items, round its ends) and chooses it.
void MoveInOptionGroup(Desktop& d, Hwnd dialog, Hwnd focus, int step) {
  const std::vector<Hwnd> items = d.GetChildren(dialog);
  const auto at = std::find(items.begin(), items.end(), focus);
  if (at == items.end()) return;
  size_t first = static_cast<size_t>(at - items.begin()), last = first;
  while (first > 0 && IsOptionButton(d, items[first - 1])) --first;
  while (last + 1 < items.size() && IsOptionButton(d, items[last + 1])) ++last;
  const size_t n = last - first + 1;
  size_t i = static_cast<size_t>(at - items.begin()) - first;
  for (size_t tries = 0; tries < n; ++tries) {
    i = (i + n + static_cast<size_t>(step > 0 ? 1 : n - 1)) % n;
    const Hwnd next = items[first + i];
    if (!d.IsWindowEnabled(next)) continue;
    d.SetFocus(next);
    d.SendMessage(next, BM_CLICK, 0, 0);
    return;
  }
}

// The item whose "&" mnemonic is [ch]: a button is pressed (an option button or a check box
// gets the focus too), a static text or a group box gives the focus to the next item that
// takes it. False when no item has that mnemonic.
bool PressMnemonic(Desktop& d, Hwnd dialog, char ch) {
  const std::vector<Hwnd> items = d.GetChildren(dialog);
  const char want = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  for (size_t i = 0; i < items.size(); ++i) {
    const Hwnd h = items[i];
    if (!d.IsWindowEnabled(h) || !d.IsWindowVisible(h)) continue;
    const MenuText t = SplitMenuText(d.GetWindowText(h));
    if (t.mnemonic_index < 0) continue;
    const char got = static_cast<char>(
        std::toupper(static_cast<unsigned char>(t.label[static_cast<size_t>(t.mnemonic_index)])));
    if (got != want) continue;
    const uint32_t kind = ButtonKind(d, h);
    if (kind != 0xFFFFFFFF && kind != BS_GROUPBOX) {
      if (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON) d.SetFocus(h);
      d.SendMessage(h, BM_CLICK, 0, 0);
      return true;
    }
    for (size_t j = i + 1; j < items.size(); ++j)
      if ((d.GetWindowStyle(items[j]) & WS_TABSTOP) && d.IsWindowEnabled(items[j])) {
        Focus(d, items[j]);
        return true;
      }
    return true;
  }
  return false;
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
  // Whichever edit field has the focus once the dialog is set up starts with its text selected.
  if (IsEdit(d, d.GetFocus())) EditSelectAll(d, d.GetFocus());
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
        // A default button that is disabled (OK while a field it needs is empty) is not
        // pressed.
        const Hwnd button = ctx.Item(id);
        if (button != 0 && !d.IsWindowEnabled(button)) {
          d.MessageBeep();
          continue;
        }
        d.SendMessage(dialog, WM_COMMAND, id, MakeLong(button, BN_CLICKED));
        continue;
      }
      const bool arrow = m.wparam == VK_LEFT || m.wparam == VK_RIGHT || m.wparam == VK_UP ||
                         m.wparam == VK_DOWN;
      if (arrow && IsOptionButton(d, d.GetFocus())) {
        MoveInOptionGroup(d, dialog, d.GetFocus(), m.wparam == VK_RIGHT || m.wparam == VK_DOWN ? 1 : -1);
        continue;
      }
    }
    // Mnemonics: Alt+letter anywhere in the dialog, the letter alone where the focus is not
    // on an item that takes typed letters itself (an edit field, a list).
    if ((m.message == WM_SYSCHAR || m.message == WM_CHAR) && d.TopLevelOf(m.hwnd) == dialog &&
        m.wparam > ' ' && m.wparam < 256) {
      const Hwnd focus = d.GetFocus();
      const bool alt = m.message == WM_SYSCHAR;
      if ((alt || (!IsEdit(d, focus) && !IsList(d, focus))) &&
          PressMnemonic(d, dialog, static_cast<char>(m.wparam)))
        continue;
      if (alt) continue;  // no such item: the dialog has no menu to open either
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
