// Dialog boxes from templates: a modal pop-up whose items (static texts, edit fields, push
// buttons, list boxes) are child windows laid out in dialog units (a quarter of the system
// font's average character width across, an eighth of its height down), run with a dialog
// procedure, as the window system's DialogBox did.
//
// The dialog procedure hears WM_INITDIALOG once the items exist and WM_COMMAND from the items
// (wParam = the item's id, lParam = MakeLong(item, notification)); it ends the dialog with
// EndDialog. The dialog manager does the keyboard: Tab and Shift+Tab move the focus between
// items with WS_TABSTOP, Enter is WM_COMMAND of the default button (IDOK unless another is
// BS_DEFPUSHBUTTON, and only while it is enabled) while the focus is not on a list, Escape is
// WM_COMMAND IDCANCEL, the arrow keys move within a group of option buttons and choose, and an
// item's "&" mnemonic presses it (Alt+letter, or the letter alone while the focus is on neither
// an edit field nor a list); an edit field that gets the focus has its text selected. When
// input ends for good the dialog ends with IDCANCEL, and a WM_QUIT is put back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/win/desktop.h"

namespace qv::host::win {

inline constexpr uint32_t WM_INITDIALOG = 0x0110;
inline constexpr uint32_t WS_TABSTOP = 0x00010000;
inline constexpr uint32_t WS_GROUP = 0x00020000;

struct DialogItem {
  std::string class_name;  // "static", "edit", "BUTTON", "listbox"
  WParam id = 0;
  std::string text;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  uint32_t style = 0;                       // WS_ and the class's own bits; WS_CHILD implied
};

struct DialogTemplate {
  std::string caption;  // empty: no caption bar
  int x = 0, y = 0, width = 0, height = 0;  // dialog units; x, y relative to the owner
  bool centred = true;                      // placed in the middle of the screen instead
  std::vector<DialogItem> items;
};

class DialogContext;
// Returns whether it handled the message.
using DialogProc = std::function<bool(DialogContext&, uint32_t message, WParam, LParam)>;

class DialogContext {
 public:
  DialogContext(Desktop& desktop, Hwnd dialog) : desktop_(desktop), dialog_(dialog) {}
  Desktop& desktop() { return desktop_; }
  Hwnd dialog() const { return dialog_; }
  Hwnd Item(WParam id) const;
  std::string ItemText(WParam id) const;
  void SetItemText(WParam id, const std::string& text);
  void EnableItem(WParam id, bool enable);
  void FocusItem(WParam id);
  void EndDialog(int result) {
    result_ = result;
    ended_ = true;
  }
  bool ended() const { return ended_; }
  int result() const { return result_; }

 private:
  Desktop& desktop_;
  Hwnd dialog_;
  bool ended_ = false;
  int result_ = 0;
};

// Registers the classes of the standard items (BUTTON, static, edit, listbox).
void RegisterDialogClasses(Desktop& desktop);

// Shows the dialog above [owner] (disabled meanwhile) and runs it to its end; the value given
// to EndDialog, or IDCANCEL when it could not be shown or input ended.
int DialogBox(Desktop& desktop, Hwnd owner, const DialogTemplate& tmpl, DialogProc proc);

}  // namespace qv::host::win
