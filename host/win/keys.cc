/*
 * Translates host-neutral key codes into virtual-key numbers by using the code as an index into a
 * constant table. Nothing is searched at run time, so the lookup is right only while row n holds
 * the key whose value is n. Two compile-time checks keep that rule, and a change to KeyCode that
 * the table does not follow stops the build. A new key therefore needs its row at the same
 * position as in KeyCode.
 */
#include "host/win/keys.h"

#include <iterator>

namespace qv::host::win {
namespace {

// The lookup reads only vk; key is there so that the compiler can check the row's position.
// Letters and digits use their character codes, with letters in upper case whether or not Shift is
// down.
struct VirtualKey {
  KeyCode key;
  WParam vk;
};

// One row per key; the order of KeyCode, checked at compile time.
constexpr VirtualKey kVirtualKeys[] = {
    {KeyCode::kNone, 0},
    {KeyCode::kA, 'A'},
    {KeyCode::kB, 'B'},
    {KeyCode::kC, 'C'},
    {KeyCode::kD, 'D'},
    {KeyCode::kE, 'E'},
    {KeyCode::kF, 'F'},
    {KeyCode::kG, 'G'},
    {KeyCode::kH, 'H'},
    {KeyCode::kI, 'I'},
    {KeyCode::kJ, 'J'},
    {KeyCode::kK, 'K'},
    {KeyCode::kL, 'L'},
    {KeyCode::kM, 'M'},
    {KeyCode::kN, 'N'},
    {KeyCode::kO, 'O'},
    {KeyCode::kP, 'P'},
    {KeyCode::kQ, 'Q'},
    {KeyCode::kR, 'R'},
    {KeyCode::kS, 'S'},
    {KeyCode::kT, 'T'},
    {KeyCode::kU, 'U'},
    {KeyCode::kV, 'V'},
    {KeyCode::kW, 'W'},
    {KeyCode::kX, 'X'},
    {KeyCode::kY, 'Y'},
    {KeyCode::kZ, 'Z'},
    {KeyCode::k0, '0'},
    {KeyCode::k1, '1'},
    {KeyCode::k2, '2'},
    {KeyCode::k3, '3'},
    {KeyCode::k4, '4'},
    {KeyCode::k5, '5'},
    {KeyCode::k6, '6'},
    {KeyCode::k7, '7'},
    {KeyCode::k8, '8'},
    {KeyCode::k9, '9'},
    {KeyCode::kF1, VK_F1 + 0},
    {KeyCode::kF2, VK_F1 + 1},
    {KeyCode::kF3, VK_F1 + 2},
    {KeyCode::kF4, VK_F1 + 3},
    {KeyCode::kF5, VK_F1 + 4},
    {KeyCode::kF6, VK_F1 + 5},
    {KeyCode::kF7, VK_F1 + 6},
    {KeyCode::kF8, VK_F1 + 7},
    {KeyCode::kF9, VK_F1 + 8},
    {KeyCode::kF10, VK_F1 + 9},
    {KeyCode::kF11, VK_F1 + 10},
    {KeyCode::kF12, VK_F1 + 11},
    {KeyCode::kEnter, VK_RETURN},
    {KeyCode::kEscape, VK_ESCAPE},
    {KeyCode::kBackspace, VK_BACK},
    {KeyCode::kTab, VK_TAB},
    {KeyCode::kSpace, VK_SPACE},
    {KeyCode::kInsert, VK_INSERT},
    {KeyCode::kDelete, VK_DELETE},
    {KeyCode::kHome, VK_HOME},
    {KeyCode::kEnd, VK_END},
    {KeyCode::kPageUp, VK_PRIOR},
    {KeyCode::kPageDown, VK_NEXT},
    {KeyCode::kLeft, VK_LEFT},
    {KeyCode::kRight, VK_RIGHT},
    {KeyCode::kUp, VK_UP},
    {KeyCode::kDown, VK_DOWN},
    {KeyCode::kMinus, VK_OEM_MINUS},
    {KeyCode::kEquals, VK_OEM_PLUS},
    {KeyCode::kLeftBracket, VK_OEM_4},
    {KeyCode::kRightBracket, VK_OEM_6},
    {KeyCode::kBackslash, VK_OEM_5},
    {KeyCode::kSemicolon, VK_OEM_1},
    {KeyCode::kApostrophe, VK_OEM_7},
    {KeyCode::kGrave, VK_OEM_3},
    {KeyCode::kComma, VK_OEM_COMMA},
    {KeyCode::kPeriod, VK_OEM_PERIOD},
    {KeyCode::kSlash, VK_OEM_2},
    {KeyCode::kShift, VK_SHIFT},
    {KeyCode::kControl, VK_CONTROL},
    {KeyCode::kAlt, VK_MENU},
    {KeyCode::kCapsLock, VK_CAPITAL},
    {KeyCode::kNumLock, VK_NUMLOCK},
    {KeyCode::kScrollLock, VK_SCROLL},
    {KeyCode::kPause, VK_PAUSE},
    {KeyCode::kKeypad0, VK_NUMPAD0 + 0},
    {KeyCode::kKeypad1, VK_NUMPAD0 + 1},
    {KeyCode::kKeypad2, VK_NUMPAD0 + 2},
    {KeyCode::kKeypad3, VK_NUMPAD0 + 3},
    {KeyCode::kKeypad4, VK_NUMPAD0 + 4},
    {KeyCode::kKeypad5, VK_NUMPAD0 + 5},
    {KeyCode::kKeypad6, VK_NUMPAD0 + 6},
    {KeyCode::kKeypad7, VK_NUMPAD0 + 7},
    {KeyCode::kKeypad8, VK_NUMPAD0 + 8},
    {KeyCode::kKeypad9, VK_NUMPAD0 + 9},
    {KeyCode::kKeypadPeriod, VK_DECIMAL},
    {KeyCode::kKeypadPlus, VK_ADD},
    {KeyCode::kKeypadMinus, VK_SUBTRACT},
    {KeyCode::kKeypadMultiply, VK_MULTIPLY},
    {KeyCode::kKeypadDivide, VK_DIVIDE},
    {KeyCode::kKeypadEnter, VK_RETURN},
};
// Catches a missing or surplus row. It would not notice two rows that changed places, which is
// left to TableInOrder.
static_assert(std::size(kVirtualKeys) == static_cast<size_t>(KeyCode::kCount));

// Compares each row's key with its index. If the rows of kA and kB were swapped, row 1 would hold
// kB, the values would differ and the build would stop.
constexpr bool TableInOrder() {
  for (size_t i = 0; i < std::size(kVirtualKeys); ++i)
    if (static_cast<size_t>(kVirtualKeys[i].key) != i) return false;
  return true;
}
static_assert(TableInOrder(), "kVirtualKeys must list the keys in the order of KeyCode");

}  // namespace

// A value past the table, kCount included, gives 0, the same as kNone. The mapping cannot be
// reversed: kEnter and kKeypadEnter both give VK_RETURN.
WParam VirtualKeyOf(KeyCode key) {
  const auto i = static_cast<size_t>(key);
  return i < std::size(kVirtualKeys) ? kVirtualKeys[i].vk : 0;
}

}  // namespace qv::host::win
