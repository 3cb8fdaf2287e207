// The standard EDIT control, single line: the text typed into it in the system font, with the
// caret at its end while it has the focus. Printable characters are added (up to the limit),
// Backspace takes the last one away; each change tells the parent WM_COMMAND with wParam =
// the child id and lParam = MakeLong(edit, EN_CHANGE). The text is the window text. Its text
// can be selected as a whole (EditSelectAll, as a dialog does when the field gets the focus):
// it is shown highlighted, and the next character typed (or Backspace) replaces it; a new
// window text or the loss of the focus ends the selection.
#pragma once

#include "host/win/desktop.h"

namespace qv::host::win {

inline constexpr const char* kEditClass = "edit";
inline constexpr int EN_CHANGE = 0x0300;

bool RegisterEditClass(Desktop& desktop);
// EM_LIMITTEXT: at most [limit] characters (0: the default of 255).
void EditLimitText(Desktop& desktop, Hwnd edit, int limit);
void EditSelectAll(Desktop& desktop, Hwnd edit);
bool EditAllSelected(Desktop& desktop, Hwnd edit);

}  // namespace qv::host::win
