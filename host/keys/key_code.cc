/*
 * Answers two questions about a key from one constant table: which character it types, and which
 * key a script name means. CharOfKey reaches its row by using the KeyCode as an index, so the rows
 * must stand in enum order, which two compile-time checks enforce. KeyCodeByName goes the other
 * way and scans the rows from the top, comparing names and aliases without regard to case. The
 * table is never written, so calls may come in any order.
 */
#include "host/keys/key_code.h"

#include <array>
#include <cctype>
#include <string>

namespace qv::host::keys {
namespace {

// One table row. A zero in plain marks a key without a character, and CharOfKey then never reads
// shifted, so a key that types only with Shift cannot be expressed here. name is never null; it is
// empty only in the kNone row.
struct KeyInfo {
  KeyCode key;
  char plain;    // 0 = types nothing
  char shifted;  // with Shift
  const char* name;
  const char* alias;  // a second script name, or null
};

// One row per key; the order of KeyCode, checked at compile time.
constexpr KeyInfo kKeys[] = {
    {KeyCode::kNone, 0, 0, "", nullptr},
    {KeyCode::kA, 'a', 'A', "A", nullptr},
    {KeyCode::kB, 'b', 'B', "B", nullptr},
    {KeyCode::kC, 'c', 'C', "C", nullptr},
    {KeyCode::kD, 'd', 'D', "D", nullptr},
    {KeyCode::kE, 'e', 'E', "E", nullptr},
    {KeyCode::kF, 'f', 'F', "F", nullptr},
    {KeyCode::kG, 'g', 'G', "G", nullptr},
    {KeyCode::kH, 'h', 'H', "H", nullptr},
    {KeyCode::kI, 'i', 'I', "I", nullptr},
    {KeyCode::kJ, 'j', 'J', "J", nullptr},
    {KeyCode::kK, 'k', 'K', "K", nullptr},
    {KeyCode::kL, 'l', 'L', "L", nullptr},
    {KeyCode::kM, 'm', 'M', "M", nullptr},
    {KeyCode::kN, 'n', 'N', "N", nullptr},
    {KeyCode::kO, 'o', 'O', "O", nullptr},
    {KeyCode::kP, 'p', 'P', "P", nullptr},
    {KeyCode::kQ, 'q', 'Q', "Q", nullptr},
    {KeyCode::kR, 'r', 'R', "R", nullptr},
    {KeyCode::kS, 's', 'S', "S", nullptr},
    {KeyCode::kT, 't', 'T', "T", nullptr},
    {KeyCode::kU, 'u', 'U', "U", nullptr},
    {KeyCode::kV, 'v', 'V', "V", nullptr},
    {KeyCode::kW, 'w', 'W', "W", nullptr},
    {KeyCode::kX, 'x', 'X', "X", nullptr},
    {KeyCode::kY, 'y', 'Y', "Y", nullptr},
    {KeyCode::kZ, 'z', 'Z', "Z", nullptr},
    {KeyCode::k0, '0', ')', "0", nullptr},
    {KeyCode::k1, '1', '!', "1", nullptr},
    {KeyCode::k2, '2', '@', "2", nullptr},
    {KeyCode::k3, '3', '#', "3", nullptr},
    {KeyCode::k4, '4', '$', "4", nullptr},
    {KeyCode::k5, '5', '%', "5", nullptr},
    {KeyCode::k6, '6', '^', "6", nullptr},
    {KeyCode::k7, '7', '&', "7", nullptr},
    {KeyCode::k8, '8', '*', "8", nullptr},
    {KeyCode::k9, '9', '(', "9", nullptr},
    {KeyCode::kF1, 0, 0, "F1", nullptr},
    {KeyCode::kF2, 0, 0, "F2", nullptr},
    {KeyCode::kF3, 0, 0, "F3", nullptr},
    {KeyCode::kF4, 0, 0, "F4", nullptr},
    {KeyCode::kF5, 0, 0, "F5", nullptr},
    {KeyCode::kF6, 0, 0, "F6", nullptr},
    {KeyCode::kF7, 0, 0, "F7", nullptr},
    {KeyCode::kF8, 0, 0, "F8", nullptr},
    {KeyCode::kF9, 0, 0, "F9", nullptr},
    {KeyCode::kF10, 0, 0, "F10", nullptr},
    {KeyCode::kF11, 0, 0, "F11", nullptr},
    {KeyCode::kF12, 0, 0, "F12", nullptr},
    {KeyCode::kEnter, 13, 13, "Enter", "Return"},
    {KeyCode::kEscape, 27, 27, "Escape", "Esc"},
    {KeyCode::kBackspace, 8, 8, "Backspace", "BS"},
    {KeyCode::kTab, 9, 9, "Tab", nullptr},
    {KeyCode::kSpace, ' ', ' ', "Space", nullptr},
    {KeyCode::kInsert, 0, 0, "Insert", "Ins"},
    {KeyCode::kDelete, 0, 0, "Delete", "Del"},
    {KeyCode::kHome, 0, 0, "Home", nullptr},
    {KeyCode::kEnd, 0, 0, "End", nullptr},
    {KeyCode::kPageUp, 0, 0, "PageUp", "PgUp"},
    {KeyCode::kPageDown, 0, 0, "PageDown", "PgDn"},
    {KeyCode::kLeft, 0, 0, "Left", nullptr},
    {KeyCode::kRight, 0, 0, "Right", nullptr},
    {KeyCode::kUp, 0, 0, "Up", nullptr},
    {KeyCode::kDown, 0, 0, "Down", nullptr},
    {KeyCode::kMinus, '-', '_', "Minus", nullptr},
    {KeyCode::kEquals, '=', '+', "Equals", nullptr},
    {KeyCode::kLeftBracket, '[', '{', "LeftBracket", nullptr},
    {KeyCode::kRightBracket, ']', '}', "RightBracket", nullptr},
    {KeyCode::kBackslash, '\\', '|', "Backslash", nullptr},
    {KeyCode::kSemicolon, ';', ':', "Semicolon", nullptr},
    {KeyCode::kApostrophe, '\'', '"', "Apostrophe", nullptr},
    {KeyCode::kGrave, '`', '~', "Grave", nullptr},
    {KeyCode::kComma, ',', '<', "Comma", nullptr},
    {KeyCode::kPeriod, '.', '>', "Period", nullptr},
    {KeyCode::kSlash, '/', '?', "Slash", nullptr},
    {KeyCode::kShift, 0, 0, "Shift", nullptr},
    {KeyCode::kControl, 0, 0, "Control", "Ctrl"},
    {KeyCode::kAlt, 0, 0, "Alt", nullptr},
    {KeyCode::kCapsLock, 0, 0, "CapsLock", nullptr},
    {KeyCode::kNumLock, 0, 0, "NumLock", nullptr},
    {KeyCode::kScrollLock, 0, 0, "ScrollLock", nullptr},
    {KeyCode::kPause, 0, 0, "Pause", nullptr},
    {KeyCode::kKeypad0, '0', '0', "Keypad0", nullptr},
    {KeyCode::kKeypad1, '1', '1', "Keypad1", nullptr},
    {KeyCode::kKeypad2, '2', '2', "Keypad2", nullptr},
    {KeyCode::kKeypad3, '3', '3', "Keypad3", nullptr},
    {KeyCode::kKeypad4, '4', '4', "Keypad4", nullptr},
    {KeyCode::kKeypad5, '5', '5', "Keypad5", nullptr},
    {KeyCode::kKeypad6, '6', '6', "Keypad6", nullptr},
    {KeyCode::kKeypad7, '7', '7', "Keypad7", nullptr},
    {KeyCode::kKeypad8, '8', '8', "Keypad8", nullptr},
    {KeyCode::kKeypad9, '9', '9', "Keypad9", nullptr},
    {KeyCode::kKeypadPeriod, '.', '.', "KeypadPeriod", nullptr},
    {KeyCode::kKeypadPlus, '+', '+', "KeypadPlus", nullptr},
    {KeyCode::kKeypadMinus, '-', '-', "KeypadMinus", nullptr},
    {KeyCode::kKeypadMultiply, '*', '*', "KeypadMultiply", nullptr},
    {KeyCode::kKeypadDivide, '/', '/', "KeypadDivide", nullptr},
    {KeyCode::kKeypadEnter, 13, 13, "KeypadEnter", nullptr},
};
// kCount comes last in an enum numbered from 0, so it equals the number of keys including kNone. A
// key added to the enum without a row stops the build here.
static_assert(std::size(kKeys) == static_cast<size_t>(KeyCode::kCount));

// Two swapped rows would leave the table's size right and pass the check above, yet make Find
// return the wrong key's row; comparing each row's key with its index catches that.
constexpr bool TableInOrder() {
  for (size_t i = 0; i < std::size(kKeys); ++i)
    if (static_cast<size_t>(kKeys[i].key) != i) return false;
  return true;
}
static_assert(TableInOrder(), "kKeys must list the keys in the order of KeyCode");

// The row of a key by direct indexing. kCount and any larger value cast to KeyCode give null,
// while kNone gives row 0, so a non-null result does not yet mean a real key.
const KeyInfo* Find(KeyCode key) {
  const auto i = static_cast<size_t>(key);
  return i < std::size(kKeys) ? &kKeys[i] : nullptr;
}

// Whole-name comparison ignoring case. A null b, as in rows without an alias, matches nothing; the
// length test keeps "F1" from matching "F10".
bool SameName(std::string_view a, const char* b) {
  if (b == nullptr) return false;
  const std::string_view bb(b);
  if (a.size() != bb.size()) return false;
  // tolower is undefined for negative values other than EOF and char may be signed, hence the
  // casts to unsigned char.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(bb[i])))
      return false;
  return true;
}

}  // namespace

// Control is tested before Shift and wins when both are held: Ctrl+Shift+A gives 1, as Ctrl+A
// does.
std::optional<uint8_t> CharOfKey(KeyCode key, unsigned modifiers) {
  const KeyInfo* k = Find(key);
  // This comes before the Control branch, so Ctrl+F1 types nothing, and kNone leaves here too
  // because its plain is 0.
  if (k == nullptr || k->plain == 0) return std::nullopt;
  const bool shift = (modifiers & kModShift) != 0;
  if (modifiers & kModControl) {
    // Relies on kA to kZ being consecutive in the enum: kC is 3 and kA is 1, so Ctrl+C gives 3 - 1
    // + 1 = 3.
    if (key >= KeyCode::kA && key <= KeyCode::kZ)
      return static_cast<uint8_t>(static_cast<int>(key) - static_cast<int>(KeyCode::kA) + 1);
    if (key == KeyCode::kBackspace) return 127;
    // Both Enter keys change from 13 to 10 (line feed) with Control.
    if (key == KeyCode::kEnter || key == KeyCode::kKeypadEnter) return 10;
    // The brackets and the backslash carry on the ASCII control codes after Ctrl+Z, which is 26.
    if (key == KeyCode::kLeftBracket) return 27;
    if (key == KeyCode::kBackslash) return 28;
    if (key == KeyCode::kRightBracket) return 29;
    if (key == KeyCode::kEscape) return 27;
    // Tab, Space and the keypad's digits and operators end up here as well.
    return std::nullopt;  // Ctrl with a digit or punctuation types nothing
  }
  // The 1 key gives '1' (49) or, with Shift, '!' (33). Keys such as Enter and the keypad digits
  // hold the same value in both columns, so Shift leaves them unchanged.
  return static_cast<uint8_t>(shift ? k->shifted : k->plain);
}

// The first matching row wins, so a name or alias added twice would find only the earlier key. "1"
// means the digit row's key; the keypad's is "Keypad1".
KeyCode KeyCodeByName(std::string_view name) {
  if (name.empty()) return KeyCode::kNone;
  for (const KeyInfo& k : kKeys) {
    // Row 0 stands for no key and carries an empty name, so it is never a candidate.
    if (k.key == KeyCode::kNone) continue;
    // "esc" fails against "Escape" by length, then matches the alias "Esc".
    if (SameName(name, k.name) || SameName(name, k.alias)) return k.key;
  }
  return KeyCode::kNone;
}

}  // namespace qv::host::keys
