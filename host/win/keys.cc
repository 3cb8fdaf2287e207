#include "host/win/keys.h"

#include <array>
#include <cctype>
#include <string>

namespace qv::host::win {
namespace {

struct KeyInfo {
  KeyCode key;
  WParam vk;
  char plain;    // 0 = types nothing
  char shifted;  // with Shift
  const char* name;
  const char* alias;  // a second script name, or null
};

// One row per key; the order of KeyCode, checked at start by KeyTable().
constexpr KeyInfo kKeys[] = {
    {KeyCode::kNone, 0, 0, 0, "", nullptr},
    {KeyCode::kA, 'A', 'a', 'A', "A", nullptr},
    {KeyCode::kB, 'B', 'b', 'B', "B", nullptr},
    {KeyCode::kC, 'C', 'c', 'C', "C", nullptr},
    {KeyCode::kD, 'D', 'd', 'D', "D", nullptr},
    {KeyCode::kE, 'E', 'e', 'E', "E", nullptr},
    {KeyCode::kF, 'F', 'f', 'F', "F", nullptr},
    {KeyCode::kG, 'G', 'g', 'G', "G", nullptr},
    {KeyCode::kH, 'H', 'h', 'H', "H", nullptr},
    {KeyCode::kI, 'I', 'i', 'I', "I", nullptr},
    {KeyCode::kJ, 'J', 'j', 'J', "J", nullptr},
    {KeyCode::kK, 'K', 'k', 'K', "K", nullptr},
    {KeyCode::kL, 'L', 'l', 'L', "L", nullptr},
    {KeyCode::kM, 'M', 'm', 'M', "M", nullptr},
    {KeyCode::kN, 'N', 'n', 'N', "N", nullptr},
    {KeyCode::kO, 'O', 'o', 'O', "O", nullptr},
    {KeyCode::kP, 'P', 'p', 'P', "P", nullptr},
    {KeyCode::kQ, 'Q', 'q', 'Q', "Q", nullptr},
    {KeyCode::kR, 'R', 'r', 'R', "R", nullptr},
    {KeyCode::kS, 'S', 's', 'S', "S", nullptr},
    {KeyCode::kT, 'T', 't', 'T', "T", nullptr},
    {KeyCode::kU, 'U', 'u', 'U', "U", nullptr},
    {KeyCode::kV, 'V', 'v', 'V', "V", nullptr},
    {KeyCode::kW, 'W', 'w', 'W', "W", nullptr},
    {KeyCode::kX, 'X', 'x', 'X', "X", nullptr},
    {KeyCode::kY, 'Y', 'y', 'Y', "Y", nullptr},
    {KeyCode::kZ, 'Z', 'z', 'Z', "Z", nullptr},
    {KeyCode::k0, '0', '0', ')', "0", nullptr},
    {KeyCode::k1, '1', '1', '!', "1", nullptr},
    {KeyCode::k2, '2', '2', '@', "2", nullptr},
    {KeyCode::k3, '3', '3', '#', "3", nullptr},
    {KeyCode::k4, '4', '4', '$', "4", nullptr},
    {KeyCode::k5, '5', '5', '%', "5", nullptr},
    {KeyCode::k6, '6', '6', '^', "6", nullptr},
    {KeyCode::k7, '7', '7', '&', "7", nullptr},
    {KeyCode::k8, '8', '8', '*', "8", nullptr},
    {KeyCode::k9, '9', '9', '(', "9", nullptr},
    {KeyCode::kF1, VK_F1 + 0, 0, 0, "F1", nullptr},
    {KeyCode::kF2, VK_F1 + 1, 0, 0, "F2", nullptr},
    {KeyCode::kF3, VK_F1 + 2, 0, 0, "F3", nullptr},
    {KeyCode::kF4, VK_F1 + 3, 0, 0, "F4", nullptr},
    {KeyCode::kF5, VK_F1 + 4, 0, 0, "F5", nullptr},
    {KeyCode::kF6, VK_F1 + 5, 0, 0, "F6", nullptr},
    {KeyCode::kF7, VK_F1 + 6, 0, 0, "F7", nullptr},
    {KeyCode::kF8, VK_F1 + 7, 0, 0, "F8", nullptr},
    {KeyCode::kF9, VK_F1 + 8, 0, 0, "F9", nullptr},
    {KeyCode::kF10, VK_F1 + 9, 0, 0, "F10", nullptr},
    {KeyCode::kF11, VK_F1 + 10, 0, 0, "F11", nullptr},
    {KeyCode::kF12, VK_F1 + 11, 0, 0, "F12", nullptr},
    {KeyCode::kEnter, VK_RETURN, 13, 13, "Enter", "Return"},
    {KeyCode::kEscape, VK_ESCAPE, 27, 27, "Escape", "Esc"},
    {KeyCode::kBackspace, VK_BACK, 8, 8, "Backspace", "BS"},
    {KeyCode::kTab, VK_TAB, 9, 9, "Tab", nullptr},
    {KeyCode::kSpace, VK_SPACE, ' ', ' ', "Space", nullptr},
    {KeyCode::kInsert, VK_INSERT, 0, 0, "Insert", "Ins"},
    {KeyCode::kDelete, VK_DELETE, 0, 0, "Delete", "Del"},
    {KeyCode::kHome, VK_HOME, 0, 0, "Home", nullptr},
    {KeyCode::kEnd, VK_END, 0, 0, "End", nullptr},
    {KeyCode::kPageUp, VK_PRIOR, 0, 0, "PageUp", "PgUp"},
    {KeyCode::kPageDown, VK_NEXT, 0, 0, "PageDown", "PgDn"},
    {KeyCode::kLeft, VK_LEFT, 0, 0, "Left", nullptr},
    {KeyCode::kRight, VK_RIGHT, 0, 0, "Right", nullptr},
    {KeyCode::kUp, VK_UP, 0, 0, "Up", nullptr},
    {KeyCode::kDown, VK_DOWN, 0, 0, "Down", nullptr},
    {KeyCode::kMinus, VK_OEM_MINUS, '-', '_', "Minus", nullptr},
    {KeyCode::kEquals, VK_OEM_PLUS, '=', '+', "Equals", nullptr},
    {KeyCode::kLeftBracket, VK_OEM_4, '[', '{', "LeftBracket", nullptr},
    {KeyCode::kRightBracket, VK_OEM_6, ']', '}', "RightBracket", nullptr},
    {KeyCode::kBackslash, VK_OEM_5, '\\', '|', "Backslash", nullptr},
    {KeyCode::kSemicolon, VK_OEM_1, ';', ':', "Semicolon", nullptr},
    {KeyCode::kApostrophe, VK_OEM_7, '\'', '"', "Apostrophe", nullptr},
    {KeyCode::kGrave, VK_OEM_3, '`', '~', "Grave", nullptr},
    {KeyCode::kComma, VK_OEM_COMMA, ',', '<', "Comma", nullptr},
    {KeyCode::kPeriod, VK_OEM_PERIOD, '.', '>', "Period", nullptr},
    {KeyCode::kSlash, VK_OEM_2, '/', '?', "Slash", nullptr},
    {KeyCode::kShift, VK_SHIFT, 0, 0, "Shift", nullptr},
    {KeyCode::kControl, VK_CONTROL, 0, 0, "Control", "Ctrl"},
    {KeyCode::kAlt, VK_MENU, 0, 0, "Alt", nullptr},
    {KeyCode::kCapsLock, VK_CAPITAL, 0, 0, "CapsLock", nullptr},
    {KeyCode::kNumLock, VK_NUMLOCK, 0, 0, "NumLock", nullptr},
    {KeyCode::kScrollLock, VK_SCROLL, 0, 0, "ScrollLock", nullptr},
    {KeyCode::kPause, VK_PAUSE, 0, 0, "Pause", nullptr},
    {KeyCode::kKeypad0, VK_NUMPAD0 + 0, '0', '0', "Keypad0", nullptr},
    {KeyCode::kKeypad1, VK_NUMPAD0 + 1, '1', '1', "Keypad1", nullptr},
    {KeyCode::kKeypad2, VK_NUMPAD0 + 2, '2', '2', "Keypad2", nullptr},
    {KeyCode::kKeypad3, VK_NUMPAD0 + 3, '3', '3', "Keypad3", nullptr},
    {KeyCode::kKeypad4, VK_NUMPAD0 + 4, '4', '4', "Keypad4", nullptr},
    {KeyCode::kKeypad5, VK_NUMPAD0 + 5, '5', '5', "Keypad5", nullptr},
    {KeyCode::kKeypad6, VK_NUMPAD0 + 6, '6', '6', "Keypad6", nullptr},
    {KeyCode::kKeypad7, VK_NUMPAD0 + 7, '7', '7', "Keypad7", nullptr},
    {KeyCode::kKeypad8, VK_NUMPAD0 + 8, '8', '8', "Keypad8", nullptr},
    {KeyCode::kKeypad9, VK_NUMPAD0 + 9, '9', '9', "Keypad9", nullptr},
    {KeyCode::kKeypadPeriod, VK_DECIMAL, '.', '.', "KeypadPeriod", nullptr},
    {KeyCode::kKeypadPlus, VK_ADD, '+', '+', "KeypadPlus", nullptr},
    {KeyCode::kKeypadMinus, VK_SUBTRACT, '-', '-', "KeypadMinus", nullptr},
    {KeyCode::kKeypadMultiply, VK_MULTIPLY, '*', '*', "KeypadMultiply", nullptr},
    {KeyCode::kKeypadDivide, VK_DIVIDE, '/', '/', "KeypadDivide", nullptr},
    {KeyCode::kKeypadEnter, VK_RETURN, 13, 13, "KeypadEnter", nullptr},
};
static_assert(std::size(kKeys) == static_cast<size_t>(KeyCode::kCount));

constexpr bool TableInOrder() {
  for (size_t i = 0; i < std::size(kKeys); ++i)
    if (static_cast<size_t>(kKeys[i].key) != i) return false;
  return true;
}
static_assert(TableInOrder(), "kKeys must list the keys in the order of KeyCode");

const KeyInfo* Find(KeyCode key) {
  const auto i = static_cast<size_t>(key);
  return i < std::size(kKeys) ? &kKeys[i] : nullptr;
}

bool SameName(std::string_view a, const char* b) {
  if (b == nullptr) return false;
  const std::string_view bb(b);
  if (a.size() != bb.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(bb[i])))
      return false;
  return true;
}

}  // namespace

WParam VirtualKeyOf(KeyCode key) {
  const KeyInfo* k = Find(key);
  return k ? k->vk : 0;
}

std::optional<uint8_t> CharOfKey(KeyCode key, unsigned modifiers) {
  const KeyInfo* k = Find(key);
  if (k == nullptr || k->plain == 0) return std::nullopt;
  const bool shift = (modifiers & kModShift) != 0;
  if (modifiers & kModControl) {
    if (key >= KeyCode::kA && key <= KeyCode::kZ)
      return static_cast<uint8_t>(static_cast<int>(key) - static_cast<int>(KeyCode::kA) + 1);
    if (key == KeyCode::kBackspace) return 127;
    if (key == KeyCode::kEnter || key == KeyCode::kKeypadEnter) return 10;
    if (key == KeyCode::kLeftBracket) return 27;
    if (key == KeyCode::kBackslash) return 28;
    if (key == KeyCode::kRightBracket) return 29;
    if (key == KeyCode::kEscape) return 27;
    return std::nullopt;  // Ctrl with a digit or punctuation types nothing
  }
  return static_cast<uint8_t>(shift ? k->shifted : k->plain);
}

KeyCode KeyCodeByName(std::string_view name) {
  if (name.empty()) return KeyCode::kNone;
  for (const KeyInfo& k : kKeys) {
    if (k.key == KeyCode::kNone) continue;
    if (SameName(name, k.name) || SameName(name, k.alias)) return k.key;
  }
  return KeyCode::kNone;
}

}  // namespace qv::host::win
