// The colours and box characters of the terminal front (PC text attributes: background * 16
// + foreground; characters of code page 437).
#pragma once

#include <cstdint>

namespace qv::editor::look {

inline constexpr uint8_t kText = 0x17;          // light grey on blue
inline constexpr uint8_t kSelected = 0x71;      // blue on light grey
inline constexpr uint8_t kBar = 0x70;           // black on light grey
inline constexpr uint8_t kMnemonic = 0x74;      // red on light grey
inline constexpr uint8_t kHighlight = 0x07;     // light grey on black
inline constexpr uint8_t kGreyed = 0x78;        // dark grey on light grey
inline constexpr uint8_t kStatus = 0x30;        // black on cyan
inline constexpr uint8_t kList = 0x70;
inline constexpr uint8_t kListSelected = 0x1F;  // white on blue
inline constexpr uint8_t kDialog = 0x70;
inline constexpr uint8_t kField = 0x1F;
inline constexpr uint8_t kButtonFocused = 0x1F;

// Single lines (menus) and double lines (dialogs).
struct BoxChars {
  uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
inline constexpr BoxChars kSingle{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
inline constexpr BoxChars kDouble{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
inline constexpr uint8_t kTeeLeft = 0xC3, kTeeRight = 0xB4;

}  // namespace qv::editor::look
