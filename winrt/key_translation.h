// What the program window's key messages put into the keyboard queue.
//
// WM_CHAR appends its character. WM_KEYDOWN appends an extended key, 0 and a key number, for
// the keys that have one: F1..F10 give 59..68, with Shift 84..93, with Ctrl 94..103 (Ctrl wins
// over Shift), and the cursor block below; a WM_KEYDOWN whose lParam is 4321 was made by the
// runtime itself and carries the key number in wParam. WM_SYSKEYDOWN appends only F10 (0, 68),
// which Windows sends as a system key. Keys without a number, and keys the queue has no room
// for, go on to the default window procedure; a WM_CHAR without room is dropped.
//
//   key        number  with Ctrl        key        number  with Ctrl
//   Home        71      119             End         79      117
//   Up          72       72             Down        80       80
//   Page Up     73      132             Page Down   81      118
//   Left        75      115             Insert      82       82
//   Right       77      116             Delete      83       83
#pragma once

#include <cstdint>
#include <optional>

#include "winrt/key_queue.h"

namespace qv::winrt {

// Virtual-key numbers of the window system.
inline constexpr uint16_t kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23, kVkHome = 0x24,
                          kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28,
                          kVkInsert = 0x2D, kVkDelete = 0x2E, kVkF1 = 0x70, kVkF10 = 0x79;
inline constexpr uint32_t kSyntheticKeyParam = 4321;

enum class KeyMessage { kChar, kKeyDown, kSysKeyDown };

// The key number of a WM_KEYDOWN of [virtual_key], or nothing for a key without one.
std::optional<uint8_t> KeyDownNumber(uint16_t virtual_key, bool shift, bool ctrl);

// Puts the key of a message into [queue]. True when the message is done with; false when it
// must go on to the default window procedure.
bool QueueKeyMessage(KeyQueue& queue, KeyMessage message, uint16_t wparam, uint32_t lparam,
                     bool shift, bool ctrl);

}  // namespace qv::winrt
