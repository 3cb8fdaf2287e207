// DIALOG: a modal dialog the program builds from strings, one item each, run with the dialog
// manager of the window layer; what the user set (text fields, checked option buttons and check
// boxes, the button that ended it) is kept in the dialog item table for DIALOG$.
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "host/fs/dos_match.h"
#include "host/win/button.h"
#include "host/win/dialog.h"
#include "host/win/edit_field.h"
#include "host/win/list_box.h"
#include "host/win/static_text.h"
#include "runtime/dialog_spec.h"
#include "runtime/dialog_strings.h"
#include "winrt/window_platform.h"

namespace qv::winrt {

namespace win = host::win;
using runtime::DialogItemKind;
using runtime::DialogItemRecord;
using runtime::DialogItemSpec;
using runtime::kDialogTextBytes;

namespace {

// Raised when an item string lacks its numbers; Dialog then returns before any window is made.
constexpr int kErrDialogItem = 1043;
// Used twice: as the typing limit of the file name field, and again to cut the text read back when
// OK is pressed.
constexpr int kFileNameLimit = 80;

// Several spec kinds share one record type in the item table. File names count as text, so they
// get a buffer slot and are read back by collect; a file path is plain static text and is not.
int RecordType(DialogItemKind k) {
  switch (k) {
    case DialogItemKind::kOk: return runtime::kItemDefaultPush;
    case DialogItemKind::kOption: return runtime::kItemOption;
    case DialogItemKind::kCheck: return runtime::kItemCheck;
    case DialogItemKind::kGroup: return runtime::kItemGroup;
    case DialogItemKind::kStatic:
    case DialogItemKind::kFilePath: return runtime::kItemStatic;
    case DialogItemKind::kList:
    case DialogItemKind::kFileList: return runtime::kItemList;
    case DialogItemKind::kText:
    case DialogItemKind::kFileName: return runtime::kItemText;
    default: return runtime::kItemPush;
  }
}

// Turns one item, already in pixels, into a dialog template entry. Dialog units are a quarter of
// dx across and an eighth of dy down, so with dx = 7 a width of 70 pixels becomes 70 * 4 / 7 = 40
// units. The multiplication comes first because integer division would otherwise lose the
// fraction.
win::DialogItem TemplateItem(const DialogItemSpec& s, int dx, int dy) {
  win::DialogItem item;
  // A negative id goes through 16 bits: -1 becomes 65535 here, and the dialog procedure's int16_t
  // cast turns it back into -1. Lookups by id depend on both casts matching.
  item.id = static_cast<win::WParam>(static_cast<uint16_t>(s.id));
  item.text = s.text;
  item.x = s.x * 4 / dx;
  item.y = s.y * 8 / dy;
  item.width = s.width * 4 / dx;
  item.height = s.height * 8 / dy;
  switch (s.kind) {
    case DialogItemKind::kOk:
      item.class_name = win::kButtonClass;
      item.style = win::BS_DEFPUSHBUTTON | win::WS_TABSTOP;
      break;
    case DialogItemKind::kPush:
      item.class_name = win::kButtonClass;
      item.style = win::BS_PUSHBUTTON | win::WS_TABSTOP;
      break;
    case DialogItemKind::kOption:
      item.class_name = win::kButtonClass;
      // Neither this style nor BS_CHECKBOX changes its own mark when clicked; the dialog procedure
      // updates the record and then sends BM_SETCHECK.
      item.style = win::BS_RADIOBUTTON | win::WS_TABSTOP;
      break;
    case DialogItemKind::kCheck:
      item.class_name = win::kButtonClass;
      item.style = win::BS_CHECKBOX | win::WS_TABSTOP;
      break;
    case DialogItemKind::kGroup:
      item.class_name = win::kButtonClass;
      item.style = win::BS_GROUPBOX;
      break;
    case DialogItemKind::kStatic:
    case DialogItemKind::kFilePath:
      item.class_name = win::kStaticClass;
      item.style = win::SS_LEFT;
      break;
    case DialogItemKind::kList:
    case DialogItemKind::kFileList:
      item.class_name = win::kListBoxClass;
      item.style = win::LBS_NOTIFY | win::WS_BORDER | win::WS_VSCROLL | win::WS_TABSTOP;
      // A file list's text is its search pattern, which Dialog reads from the spec, so it must not
      // become the window's text.
      item.text.clear();
      break;
    case DialogItemKind::kText:
    case DialogItemKind::kFileName:
      item.class_name = win::kEditClass;
      item.style = win::WS_BORDER | win::WS_TABSTOP;
      break;
  }
  return item;
}

}  // namespace

// Works in three stages: parse the strings into specs, build the result records and the template
// from them, then run the dialog with a procedure that writes the user's choices into the records
// as they are made.
void WindowPlatform::Dialog(engine::Args a) {
  EnsureWindow();
  const std::vector<std::string> elements = runtime::DialogItemStrings(control_, a[0], a[1].Int());
  std::vector<DialogItemSpec> specs;
  for (const std::string& e : elements) {
    const runtime::ParsedDialogItem p = runtime::ParseDialogItem(e);
    if (!p.adds_item) continue;
    // An item without its five numbers would be read from whatever follows: the dialog is
    // refused instead.
    if (!p.complete) {
      Raise(kErrDialogItem);
      return;
    }
    specs.push_back(p.spec);
  }
  // Cleared after every string has parsed, so a refused dialog leaves the previous dialog's
  // results in place.
  dialog_items_.Clear();
  int text_fields = 0;
  for (const DialogItemSpec& s : specs) {
    DialogItemRecord* r = dialog_items_.Add(s.id, RecordType(s.kind));
    if (r == nullptr) break;
    r->state = s.checked ? 1 : 0;
    // Text fields get consecutive slots of kDialogTextBytes: the first at offset 0, the second at
    // kDialogTextBytes. The running count then gives the buffer size below.
    if (r->type == runtime::kItemText) r->text_offset = kDialogTextBytes * text_fields++;
  }
  dialog_items_.SizeBuffer(static_cast<size_t>(kDialogTextBytes * text_fields));
  // Option groups: consecutive ids of option buttons, at most 99 steps either way.
  for (const DialogItemSpec& s : specs) {
    if (s.kind != DialogItemKind::kOption) continue;
    auto is_option = [this](int id) {
      const DialogItemRecord* r = dialog_items_.Find(id);
      return r != nullptr && r->type == runtime::kItemOption;
    };
    // The group grows outwards from this button while the neighbouring id is also an option. With
    // options 10, 11 and 12 and a push button 13, button 11 gets first = 10 and last = 12. A gap
    // in the ids therefore separates two groups.
    int first = s.id, last = s.id;
    for (int i = 0; i < 99 && is_option(first - 1); ++i) --first;
    for (int i = 0; i < 99 && is_option(last + 1); ++i) ++last;
    DialogItemRecord* r = dialog_items_.Find(s.id);
    r->group_first = first;
    r->group_last = last;
  }
  // No dialog is shown for an empty item list, but the earlier results are already gone.
  if (specs.empty()) return;

  // Cells in SCREEN 0, pixels otherwise, turned into dialog units of the system font.
  const int ux = graphics_.IsText() ? cell_width_ : 1;
  const int uy = graphics_.IsText() ? cell_height_ : 1;
  // Both divisors are kept at 1 or more, since every position and size below is divided by them.
  const int dx = std::max(1, desktop_->SystemFont().TextWidth("x"));
  const int dy = std::max(1, desktop_->SystemFont().height());
  win::DialogTemplate t;
  t.caption = a[6].text;
  t.centred = false;
  // Example in SCREEN 0: column 10 with cells 8 pixels wide and dx = 7 gives 10 * 8 * 4 / 7 = 45
  // units.
  t.x = a[2].Int() * ux * 4 / dx;
  t.y = a[3].Int() * uy * 8 / dy;
  t.width = a[4].Int() * ux * 4 / dx;
  t.height = a[5].Int() * uy * 8 / dy;
  // Scales a copy, so specs keeps the program's own units.
  for (DialogItemSpec s : specs) {
    s.x *= ux;
    s.y *= uy;
    s.width *= ux;
    s.height *= uy;
    t.items.push_back(TemplateItem(s, dx, dy));
  }

  // The first item of each kind takes the special role. These pointers refer into specs, which
  // must not grow or be reordered while the dialog runs.
  const DialogItemSpec* fn = nullptr;
  const DialogItemSpec* fl = nullptr;
  const DialogItemSpec* fp = nullptr;
  const DialogItemSpec* ok = nullptr;
  for (const DialogItemSpec& s : specs) {
    if (s.kind == DialogItemKind::kOk && ok == nullptr) ok = &s;
    if (s.kind == DialogItemKind::kFileName && fn == nullptr) fn = &s;
    if (s.kind == DialogItemKind::kFileList && fl == nullptr) fl = &s;
    if (s.kind == DialogItemKind::kFilePath && fp == nullptr) fp = &s;
  }
  // The pattern now in force. It changes when the user enters a name with wildcards, and
  // list_files reads it anew at each call.
  std::string pattern = fl != nullptr && !fl->text.empty() ? fl->text : "*.*";
  const int attributes = fl != nullptr ? fl->attributes : 0;

  // Refills the file list from the current pattern. False means that the dialog has no file list;
  // a pattern that matches nothing still returns true and leaves the list empty.
  auto list_files = [&](win::DialogContext& ctx) -> bool {
    if (fl == nullptr) return false;
    std::vector<std::string> names;
    for (std::string n = files_.FindFirst(pattern, static_cast<uint8_t>(attributes)); !n.empty();
         n = files_.FindNext())
      names.push_back(n);
    const win::Hwnd list = ctx.Item(static_cast<win::WParam>(static_cast<uint16_t>(fl->id)));
    win::ListBoxReset(*desktop_, list);
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) win::ListBoxAddString(*desktop_, list, n);
    if (fp != nullptr)
      ctx.SetItemText(static_cast<win::WParam>(static_cast<uint16_t>(fp->id)),
                      files_.CurrentDirectory(0).value_or(""));
    return true;
  };
  // Copies the text fields into the item table. Only the OK and push button paths call it, so a
  // cancelled dialog stores no text.
  auto collect = [&](win::DialogContext& ctx) {
    for (const DialogItemSpec& s : specs)
      if (RecordType(s.kind) == runtime::kItemText)
        dialog_items_.SetText(s.id, ctx.ItemText(static_cast<win::WParam>(static_cast<uint16_t>(s.id))));
  };
  auto id_of = [](int id) { return static_cast<win::WParam>(static_cast<uint16_t>(id)); };

  // Captures Dialog's locals by reference, which holds because DialogBox runs the whole dialog
  // before Dialog returns.
  win::DialogProc proc = [&](win::DialogContext& ctx, uint32_t message, win::WParam w,
                             win::LParam l) -> bool {
    if (message == win::WM_INITDIALOG) {
      // The path item's own text lasts only when there is no file list; otherwise list_files
      // replaces it with the current directory.
      if (fp != nullptr) ctx.SetItemText(id_of(fp->id), fp->text);
      list_files(ctx);
      if (fn != nullptr) {
        win::EditLimitText(*desktop_, ctx.Item(id_of(fn->id)), kFileNameLimit);
        ctx.SetItemText(id_of(fn->id), fn->text);
      }
      for (const DialogItemSpec& s : specs)
        if (s.kind == DialogItemKind::kOption || s.kind == DialogItemKind::kCheck)
          desktop_->SendMessage(ctx.Item(id_of(s.id)), win::BM_SETCHECK, s.checked ? 1 : 0, 0);
      return true;
    }
    if (message != win::WM_COMMAND) return false;
    const int id = static_cast<int16_t>(w);
    const int note = win::HiWord(l);
    // Tested before the item lookup, so an item that uses this id cancels whatever its kind.
    // Options and check boxes clicked earlier keep their new state in the table, because those are
    // recorded at the click.
    if (id == win::IDCANCEL) {
      ctx.EndDialog(0);
      return true;
    }
    const DialogItemSpec* item = nullptr;
    for (const DialogItemSpec& s : specs)
      if (s.id == id) item = &s;
    if (item == nullptr) return true;
    DialogItemRecord* rec = dialog_items_.Find(id);
    switch (item->kind) {
      case DialogItemKind::kOk: {
        if (fn != nullptr) {
          std::string name = ctx.ItemText(id_of(fn->id)).substr(0, kFileNameLimit);
          if (!name.empty() && (name.back() == '\\' || name.back() == ':')) name += pattern;
          if (host::fs::HasWildcards(name)) {
            const std::string old = pattern;
            // Wildcards never end the dialog. The new pattern is tried on the list; without a file
            // list the old one is put back with a beep, and the field shows whichever pattern is
            // in force.
            pattern = name;
            if (!list_files(ctx)) {
              pattern = old;
              desktop_->MessageBeep();
            }
            ctx.SetItemText(id_of(fn->id), pattern);
            return true;
          }
          // Unless the item waives the test, the name must map to a host path that this process
          // can read; otherwise the dialog beeps and stays open for another try.
          if (!fn->skip_existence_test) {
            const std::string host = files_.HostPath(name);
            if (host.empty() || access(host.c_str(), R_OK) != 0) {
              desktop_->MessageBeep();
              return true;
            }
          }
        }
        // The state of 1 marks this button as the one that ended the dialog.
        collect(ctx);
        if (rec != nullptr) rec->state = 1;
        ctx.EndDialog(1);
        return true;
      }
      case DialogItemKind::kPush:
        collect(ctx);
        if (rec != nullptr) rec->state = 1;
        ctx.EndDialog(1);
        return true;
      case DialogItemKind::kOption: {
        if (rec == nullptr) return true;
        // Clicking 11 in the group 10 to 12 sets 11 to 1 and the others to 0, in the records and
        // on screen alike.
        for (int g = rec->group_first; g <= rec->group_last; ++g) {
          DialogItemRecord* other = dialog_items_.Find(g);
          if (other == nullptr) continue;
          other->state = g == id ? 1 : 0;
          desktop_->SendMessage(ctx.Item(id_of(g)), win::BM_SETCHECK, other->state, 0);
        }
        return true;
      }
      case DialogItemKind::kCheck:
        if (rec == nullptr) return true;
        // The record holds the true state; the box is redrawn from it.
        rec->state = rec->state ? 0 : 1;
        desktop_->SendMessage(ctx.Item(id_of(id)), win::BM_SETCHECK, rec->state, 0);
        return true;
      case DialogItemKind::kText:
      case DialogItemKind::kFileName:
        // OK can be pressed only while the field typed in holds something.
        if (note == win::EN_CHANGE && ok != nullptr)
          ctx.EnableItem(id_of(ok->id), !ctx.ItemText(id_of(id)).empty());
        return true;
      case DialogItemKind::kFileList: {
        const win::Hwnd list = ctx.Item(id_of(id));
        const int sel = win::ListBoxCurSel(*desktop_, list);
        // Without a selection or a file name field there is nowhere to take a name from or put it.
        if (sel < 0 || fn == nullptr) return true;
        const std::string chosen = win::ListBoxText(*desktop_, list, sel);
        // Must precede the double click's command, because the OK branch reads the name back from
        // this field.
        ctx.SetItemText(id_of(fn->id), chosen);
        // A double click on a file chooses it as OK would.
        if (note == win::LBN_DBLCLK && ok != nullptr)
          desktop_->SendMessage(ctx.dialog(), win::WM_COMMAND, id_of(ok->id), 0);
        return true;
      }
      default: return true;
    }
  };
  FlushDrawing();
  // Console output still buffered for stdout goes out before the dialog starts waiting for the
  // user.
  stream_.Flush();
  // The return value is not needed: the outcome is already in dialog_items_.
  win::DialogBox(*desktop_, CurrentWindow(), t, proc);
}

}  // namespace qv::winrt
