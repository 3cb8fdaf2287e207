// The standard LISTBOX control: a column of text lines in the system font, one of them
// selected, scrolled so that the selection stays in sight. A click selects the line under the
// pointer, Up / Down / Home / End move the selection, a double click or Enter chooses it. With
// LBS_NOTIFY the parent hears WM_COMMAND with wParam = the child id and lParam =
// MakeLong(list, LBN_SELCHANGE) for a new selection and LBN_DBLCLK for a choice.
//
// With WS_VSCROLL a scroll bar stands along the right edge: its arrows scroll by a line, the
// shaft by a page, and the thumb can be dragged.
//
// Lines are set and read through the functions below rather than through pointers in
// messages; LB_GETCURSEL, LB_SETCURSEL and LB_GETTOPINDEX also work as messages.
#pragma once

#include <string>
#include <string_view>

#include "host/win/desktop.h"

namespace qv::host::win {

inline constexpr const char* kListBoxClass = "listbox";

inline constexpr uint32_t LBS_NOTIFY = 0x0001;
inline constexpr uint32_t LB_SETCURSEL = WM_USER + 7;
inline constexpr uint32_t LB_GETCURSEL = WM_USER + 9;
inline constexpr uint32_t LB_GETTOPINDEX = WM_USER + 15;  // the first line shown
inline constexpr int LBN_SELCHANGE = 1;
inline constexpr int LBN_DBLCLK = 2;
inline constexpr LResult LB_ERR = -1;

bool RegisterListBoxClass(Desktop& desktop);

// LB_ADDSTRING: the new line's index, or LB_ERR.
int ListBoxAddString(Desktop& desktop, Hwnd list, std::string_view text);
// LB_INSERTSTRING: the line put before line [index] (at the end for -1 or past the end); its
// index, or LB_ERR.
int ListBoxInsertString(Desktop& desktop, Hwnd list, int index, std::string_view text);
// LB_RESETCONTENT.
void ListBoxReset(Desktop& desktop, Hwnd list);
int ListBoxCount(Desktop& desktop, Hwnd list);
std::string ListBoxText(Desktop& desktop, Hwnd list, int index);
int ListBoxCurSel(Desktop& desktop, Hwnd list);
void ListBoxSetCurSel(Desktop& desktop, Hwnd list, int index);

}  // namespace qv::host::win
