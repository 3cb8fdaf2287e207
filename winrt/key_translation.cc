/*
 * Turns window key messages into keyboard queue entries. QueueKeyMessage picks the path by message
 * kind, gets the number of a real key press from KeyDownNumber, and reports whether the message is
 * finished.
 */
#include "winrt/key_translation.h"

namespace qv::winrt {

namespace {
struct CursorKey {
  uint16_t virtual_key;
  uint8_t number, with_ctrl;
};
constexpr CursorKey kCursorKeys[] = {
    {kVkHome, 71, 119},  {kVkUp, 72, 72},     {kVkPrior, 73, 132}, {kVkLeft, 75, 115},
    {kVkRight, 77, 116}, {kVkEnd, 79, 117},   {kVkDown, 80, 80},   {kVkNext, 81, 118},
    {kVkInsert, 82, 82}, {kVkDelete, 83, 83},
};
}  // namespace

std::optional<uint8_t> KeyDownNumber(uint16_t virtual_key, bool shift, bool ctrl) {
  if (virtual_key >= kVkF1 && virtual_key <= kVkF10) {
    int index = virtual_key - kVkF1;
    // Ctrl is tested first, then Shift. F3 has index 2, so it gives 61 plain, 86 with Shift and 96
    // with Ctrl.
    return static_cast<uint8_t>((ctrl ? 94 : shift ? 84 : 59) + index);
  }
  // Shift plays no part for these keys: Shift+Home is still 71.
  for (const CursorKey& k : kCursorKeys)
    if (k.virtual_key == virtual_key) return ctrl ? k.with_ctrl : k.number;
  return std::nullopt;
}

bool QueueKeyMessage(KeyQueue& queue, KeyMessage message, uint16_t wparam, uint32_t lparam,
                     bool shift, bool ctrl) {
  switch (message) {
    case KeyMessage::kChar:
      queue.PushChar(static_cast<uint8_t>(wparam));  // no room: dropped
      return true;
    case KeyMessage::kKeyDown: {
      std::optional<uint8_t> number = lparam == kSyntheticKeyParam
                                          ? std::optional<uint8_t>(static_cast<uint8_t>(wparam))
                                          : KeyDownNumber(wparam, shift, ctrl);
      // A key without a number leaves the queue untouched, and a full queue gives false too.
      return number && queue.PushExtended(*number);
    }
    // 68 is F10's plain number, 59 + 9; Shift and Ctrl are not looked at here.
    case KeyMessage::kSysKeyDown: return wparam == kVkF10 && queue.PushExtended(68);
  }
  return false;
}

}  // namespace qv::winrt
