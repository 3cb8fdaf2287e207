// Keys as presenters report them, by a number of our own that no host or window system owns.
//
// A presenter (SDL, a headless script, later the DOS graphics window) names a physical key with
// a KeyCode and the modifiers held; only it knows the host's own key numbers. The window system
// turns a KeyCode into its virtual-key numbers (host/win/keys.h), the BIOS into its words. What
// a key types on a US keyboard and the names scripts use are the same for all of them. Pure
// functions, no state.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv::host::keys {

// clang-format off
enum class KeyCode : uint8_t {
  kNone,
  kA, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM,
  kN, kO, kP, kQ, kR, kS, kT, kU, kV, kW, kX, kY, kZ,
  k0, k1, k2, k3, k4, k5, k6, k7, k8, k9,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kEnter, kEscape, kBackspace, kTab, kSpace,
  kInsert, kDelete, kHome, kEnd, kPageUp, kPageDown,
  kLeft, kRight, kUp, kDown,
  kMinus, kEquals, kLeftBracket, kRightBracket, kBackslash, kSemicolon, kApostrophe,
  kGrave, kComma, kPeriod, kSlash,
  kShift, kControl, kAlt, kCapsLock, kNumLock, kScrollLock, kPause,
  kKeypad0, kKeypad1, kKeypad2, kKeypad3, kKeypad4, kKeypad5, kKeypad6, kKeypad7, kKeypad8,
  kKeypad9, kKeypadPeriod, kKeypadPlus, kKeypadMinus, kKeypadMultiply, kKeypadDivide,
  kKeypadEnter,
  kCount
};
// clang-format on

// Modifier bits held with a key.
inline constexpr unsigned kModShift = 1;
inline constexpr unsigned kModControl = 2;
inline constexpr unsigned kModAlt = 4;

// The character a key types with the given modifiers on a US keyboard (Ctrl+letter gives 1-26,
// Enter 13, Backspace 8, Tab 9, Escape 27, Ctrl+Backspace 127); nothing for keys that type
// none (function keys, arrows, modifiers, and any key with Alt except through WM_SYSCHAR).
// Alt does not change the character: the caller decides between WM_CHAR and WM_SYSCHAR.
std::optional<uint8_t> CharOfKey(KeyCode key, unsigned modifiers);

// A key by its name as scripts write it ("F1", "PgUp", "Enter", "A", "Left" ...; any case);
// kNone for an unknown name.
KeyCode KeyCodeByName(std::string_view name);

}  // namespace qv::host::keys
