// The vocabulary of the window system: handles, message records and the numbers of the
// messages, virtual keys, system commands, window and class styles, message-box styles and
// answers, and menu flags. The numbers are those of the 16-bit window system, because the
// programs running on top of this layer compare them (a WM_SYSCOMMAND of 8000, a WM_KEYDOWN
// with lParam 4321); nothing else is defined here.
#pragma once

#include <cstdint>

namespace qv::host::win {

using Hwnd = uint16_t;  // 0 = no window
using WParam = uint16_t;
using LParam = int32_t;
using LResult = int32_t;

constexpr LParam MakeLong(int low, int high) {
  return static_cast<LParam>((static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16) |
                             static_cast<uint16_t>(low));
}
constexpr int16_t LoWord(LParam l) {
  return static_cast<int16_t>(l & 0xFFFF);
}
constexpr int16_t HiWord(LParam l) {
  return static_cast<int16_t>((static_cast<uint32_t>(l) >> 16) & 0xFFFF);
}

struct Point {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(const Point&, const Point&) = default;
};

// One queued message. `ch` is this layer's own addition: the character a key-down stands for,
// worked out when the key arrived, so that TranslateMessage needs no keyboard layout of its own.
struct Msg {
  Hwnd hwnd = 0;
  uint32_t message = 0;
  WParam wparam = 0;
  LParam lparam = 0;
  uint32_t time_ms = 0;
  Point pt;
  uint8_t ch = 0;
};

// --- messages ------------------------------------------------------------------------------
inline constexpr uint32_t WM_NULL = 0x0000;
inline constexpr uint32_t WM_CREATE = 0x0001;
inline constexpr uint32_t WM_DESTROY = 0x0002;
inline constexpr uint32_t WM_MOVE = 0x0003;
inline constexpr uint32_t WM_SIZE = 0x0005;
inline constexpr uint32_t WM_ACTIVATE = 0x0006;
inline constexpr uint32_t WM_SETFOCUS = 0x0007;
inline constexpr uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr uint32_t WM_SETTEXT = 0x000C;
inline constexpr uint32_t WM_PAINT = 0x000F;
inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_QUIT = 0x0012;
inline constexpr uint32_t WM_ERASEBKGND = 0x0014;
inline constexpr uint32_t WM_SHOWWINDOW = 0x0018;
inline constexpr uint32_t WM_CTLCOLOR = 0x0019;
inline constexpr uint32_t WM_DRAWITEM = 0x002B;
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_KEYUP = 0x0101;
inline constexpr uint32_t WM_CHAR = 0x0102;
inline constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr uint32_t WM_SYSCHAR = 0x0106;
inline constexpr uint32_t WM_COMMAND = 0x0111;
inline constexpr uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr uint32_t WM_TIMER = 0x0113;
inline constexpr uint32_t WM_INITMENU = 0x0116;
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
// Not a message of the 3.x system (its mice had no wheel): the number later systems gave it.
// wParam is the turn as a signed multiple of kWheelDelta, positive away from the user (our
// wParam is a word, so the keys held are GetKeyState's); lParam the pointer's screen point.
// Our own programs (the editor) take it; DefWindowProc, and so every old program, ignores it.
inline constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
inline constexpr int kWheelDelta = 120;
// Lines a notch of the wheel scrolls, as the later systems' default.
inline constexpr int kWheelLines = 3;
inline constexpr uint32_t WM_QUERYNEWPALETTE = 0x030F;
inline constexpr uint32_t WM_PALETTECHANGED = 0x0311;
inline constexpr uint32_t WM_USER = 0x0400;

// PeekMessage options.
inline constexpr unsigned PM_NOREMOVE = 0x0000;
inline constexpr unsigned PM_REMOVE = 0x0001;
inline constexpr unsigned PM_NOYIELD = 0x0002;

// Mouse-message wParam bits.
inline constexpr WParam MK_LBUTTON = 0x0001;
inline constexpr WParam MK_RBUTTON = 0x0002;
inline constexpr WParam MK_SHIFT = 0x0004;
inline constexpr WParam MK_CONTROL = 0x0008;
inline constexpr WParam MK_MBUTTON = 0x0010;

// WM_SIZE wParam.
inline constexpr WParam SIZE_RESTORED = 0;
inline constexpr WParam SIZE_MINIMIZED = 1;

// --- virtual keys --------------------------------------------------------------------------
inline constexpr WParam VK_BACK = 0x08;
inline constexpr WParam VK_TAB = 0x09;
inline constexpr WParam VK_RETURN = 0x0D;
inline constexpr WParam VK_SHIFT = 0x10;
inline constexpr WParam VK_CONTROL = 0x11;
inline constexpr WParam VK_MENU = 0x12;  // Alt
inline constexpr WParam VK_PAUSE = 0x13;
inline constexpr WParam VK_CAPITAL = 0x14;
inline constexpr WParam VK_ESCAPE = 0x1B;
inline constexpr WParam VK_SPACE = 0x20;
inline constexpr WParam VK_PRIOR = 0x21;  // Page Up
inline constexpr WParam VK_NEXT = 0x22;   // Page Down
inline constexpr WParam VK_END = 0x23;
inline constexpr WParam VK_HOME = 0x24;
inline constexpr WParam VK_LEFT = 0x25;
inline constexpr WParam VK_UP = 0x26;
inline constexpr WParam VK_RIGHT = 0x27;
inline constexpr WParam VK_DOWN = 0x28;
inline constexpr WParam VK_INSERT = 0x2D;
inline constexpr WParam VK_DELETE = 0x2E;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' 0x41..0x5A.
inline constexpr WParam VK_NUMPAD0 = 0x60;
inline constexpr WParam VK_MULTIPLY = 0x6A;
inline constexpr WParam VK_ADD = 0x6B;
inline constexpr WParam VK_SUBTRACT = 0x6D;
inline constexpr WParam VK_DECIMAL = 0x6E;
inline constexpr WParam VK_DIVIDE = 0x6F;
inline constexpr WParam VK_F1 = 0x70;  // F1..F12 are 0x70..0x7B
inline constexpr WParam VK_F10 = 0x79;
inline constexpr WParam VK_F12 = 0x7B;
inline constexpr WParam VK_NUMLOCK = 0x90;
inline constexpr WParam VK_SCROLL = 0x91;
// The punctuation keys of a US keyboard.
inline constexpr WParam VK_OEM_1 = 0xBA;       // ; :
inline constexpr WParam VK_OEM_PLUS = 0xBB;    // = +
inline constexpr WParam VK_OEM_COMMA = 0xBC;   // , <
inline constexpr WParam VK_OEM_MINUS = 0xBD;   // - _
inline constexpr WParam VK_OEM_PERIOD = 0xBE;  // . >
inline constexpr WParam VK_OEM_2 = 0xBF;       // / ?
inline constexpr WParam VK_OEM_3 = 0xC0;       // ` ~
inline constexpr WParam VK_OEM_4 = 0xDB;       // [ {
inline constexpr WParam VK_OEM_5 = 0xDC;       // \ |
inline constexpr WParam VK_OEM_6 = 0xDD;       // ] }
inline constexpr WParam VK_OEM_7 = 0xDE;       // ' "

// The bit of a key message's lParam that says Alt was held (the "context code").
inline constexpr LParam kKeyAltDownBit = 1 << 29;
// Set (in a bit the window system kept for itself) on the release of Alt when no other key
// was pressed while it was held: that release enters the menu bar.
inline constexpr LParam kKeyAloneBit = 1 << 25;

// --- system commands (WM_SYSCOMMAND wParam) -----------------------------------------------
inline constexpr WParam SC_SIZE = 0xF000;
inline constexpr WParam SC_MOVE = 0xF010;
inline constexpr WParam SC_MINIMIZE = 0xF020;
inline constexpr WParam SC_MAXIMIZE = 0xF030;
inline constexpr WParam SC_CLOSE = 0xF060;
inline constexpr WParam SC_MOUSEMENU = 0xF090;
inline constexpr WParam SC_KEYMENU = 0xF100;
inline constexpr WParam SC_RESTORE = 0xF120;
inline constexpr WParam SC_TASKLIST = 0xF130;

// --- window styles -------------------------------------------------------------------------
inline constexpr uint32_t WS_OVERLAPPED = 0x00000000;
inline constexpr uint32_t WS_POPUP = 0x80000000;
inline constexpr uint32_t WS_CHILD = 0x40000000;
inline constexpr uint32_t WS_MINIMIZE = 0x20000000;
inline constexpr uint32_t WS_VISIBLE = 0x10000000;
inline constexpr uint32_t WS_DISABLED = 0x08000000;
inline constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000;
inline constexpr uint32_t WS_CLIPCHILDREN = 0x02000000;
inline constexpr uint32_t WS_MAXIMIZE = 0x01000000;
inline constexpr uint32_t WS_CAPTION = 0x00C00000;
inline constexpr uint32_t WS_BORDER = 0x00800000;
inline constexpr uint32_t WS_DLGFRAME = 0x00400000;
inline constexpr uint32_t WS_VSCROLL = 0x00200000;
inline constexpr uint32_t WS_HSCROLL = 0x00100000;
inline constexpr uint32_t WS_SYSMENU = 0x00080000;
inline constexpr uint32_t WS_THICKFRAME = 0x00040000;
inline constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;
inline constexpr uint32_t WS_OVERLAPPEDWINDOW =
    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Class styles.
inline constexpr uint32_t CS_VREDRAW = 0x0001;
inline constexpr uint32_t CS_HREDRAW = 0x0002;
inline constexpr uint32_t CS_DBLCLKS = 0x0008;
inline constexpr uint32_t CS_OWNDC = 0x0020;

// CreateWindow's "place it where you like".
inline constexpr int CW_USEDEFAULT = -32768;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;
inline constexpr int SW_SHOW = 5;

// --- message boxes -------------------------------------------------------------------------
inline constexpr unsigned MB_OK = 0x0000;
inline constexpr unsigned MB_OKCANCEL = 0x0001;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr unsigned MB_YESNOCANCEL = 0x0003;
inline constexpr unsigned MB_YESNO = 0x0004;
inline constexpr unsigned MB_RETRYCANCEL = 0x0005;
inline constexpr unsigned MB_TYPEMASK = 0x000F;
inline constexpr unsigned MB_ICONHAND = 0x0010;  // also MB_ICONSTOP
inline constexpr unsigned MB_ICONQUESTION = 0x0020;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
inline constexpr unsigned MB_ICONASTERISK = 0x0040;  // also MB_ICONINFORMATION
inline constexpr unsigned MB_ICONMASK = 0x00F0;
inline constexpr unsigned MB_DEFBUTTON1 = 0x0000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x0100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x0200;
inline constexpr unsigned MB_DEFMASK = 0x0F00;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// --- menus ---------------------------------------------------------------------------------
inline constexpr unsigned MF_STRING = 0x0000;
inline constexpr unsigned MF_BYCOMMAND = 0x0000;
inline constexpr unsigned MF_ENABLED = 0x0000;
inline constexpr unsigned MF_UNCHECKED = 0x0000;
inline constexpr unsigned MF_GRAYED = 0x0001;
inline constexpr unsigned MF_DISABLED = 0x0002;
inline constexpr unsigned MF_CHECKED = 0x0008;
inline constexpr unsigned MF_POPUP = 0x0010;
inline constexpr unsigned MF_BYPOSITION = 0x0400;
inline constexpr unsigned MF_SEPARATOR = 0x0800;

}  // namespace qv::host::win
