// The standard BUTTON control: push buttons, default push buttons, check boxes, option (radio)
// buttons, group boxes and owner-drawn buttons, as child windows of the class "BUTTON". The
// kind is the low four bits of the window style (BS_ values); the caption is the window text.
//
// A click (press and release inside, or Space while it has the focus) tells the parent
// WM_COMMAND with wParam = the child id and lParam = MakeLong(button, BN_CLICKED); automatic
// check boxes toggle and automatic option buttons check themselves and uncheck the automatic
// option buttons beside them in the same parent. BM_SETCHECK / BM_GETCHECK set and read the
// check state, BM_SETSTATE / BM_GETSTATE the pushed look.
//
// Owner-drawn buttons ask their parent to draw them: WM_DRAWITEM with wParam = the id and
// lParam = MakeLong(button, ODS_ state bits); the parent draws with a DeviceContext of the
// button. Colours of the text and the ground are set with SetButtonColours (in place of the
// brush a WM_CTLCOLOR answer gave); push buttons keep the system's button colours.
#pragma once

#include <cstdint>

#include "host/win/desktop.h"

namespace qv::host::win {

inline constexpr const char* kButtonClass = "BUTTON";

inline constexpr uint32_t BS_PUSHBUTTON = 0x0;
inline constexpr uint32_t BS_DEFPUSHBUTTON = 0x1;
inline constexpr uint32_t BS_CHECKBOX = 0x2;
inline constexpr uint32_t BS_AUTOCHECKBOX = 0x3;
inline constexpr uint32_t BS_RADIOBUTTON = 0x4;
inline constexpr uint32_t BS_GROUPBOX = 0x7;
inline constexpr uint32_t BS_AUTORADIOBUTTON = 0x9;
inline constexpr uint32_t BS_OWNERDRAW = 0xB;
inline constexpr uint32_t BS_TYPEMASK = 0xF;

inline constexpr uint32_t BM_GETCHECK = WM_USER + 0;
inline constexpr uint32_t BM_SETCHECK = WM_USER + 1;
inline constexpr uint32_t BM_GETSTATE = WM_USER + 2;
inline constexpr uint32_t BM_SETSTATE = WM_USER + 3;
// The button acts as if clicked (a dialog's mnemonic or arrow key): automatic kinds change their
// mark, and the parent hears BN_CLICKED.
inline constexpr uint32_t BM_CLICK = WM_USER + 4;
inline constexpr int BN_CLICKED = 0;
// BM_GETSTATE bits.
inline constexpr LResult BST_CHECKED = 0x0001;
inline constexpr LResult BST_PUSHED = 0x0004;
inline constexpr LResult BST_FOCUS = 0x0008;

// WM_DRAWITEM state bits.
inline constexpr int ODS_SELECTED = 0x0001;
inline constexpr int ODS_DISABLED = 0x0004;
inline constexpr int ODS_CHECKED = 0x0008;
inline constexpr int ODS_FOCUS = 0x0010;

// Registers the class once per desktop; true when it is registered afterwards.
bool RegisterButtonClass(Desktop& desktop);

// Text and ground colours of a check box, option button or group box (XRGB); false for a
// window that is not a button.
bool SetButtonColours(Desktop& desktop, Hwnd button, uint32_t text, uint32_t ground);

}  // namespace qv::host::win
