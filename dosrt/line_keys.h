// The DOS runtime's keys for the INPUT line editor (runtime/line_editor.h), text mode.
//
// WaitKey delivers BIOS words (scan code * 256 + character). Left (scan 75) steps back, Right
// (77) retypes the character under the cursor or, at the end of the text, types a space,
// Delete (83) removes the character under the cursor; 10013 (a click on a control) counts as
// Enter; other extended keys do nothing.
#pragma once

#include <cstdint>

#include "runtime/line_editor.h"

namespace qv::dosrt {

inline constexpr uint8_t kScanLeft = 75;
inline constexpr uint8_t kScanRight = 77;
inline constexpr uint8_t kScanDelete = 83;
inline constexpr int kControlClicked = 10013;

inline constexpr runtime::LineKeys kLineKeys{
    .left = kScanLeft << 8,
    .right = kScanRight << 8,
    .del = kScanDelete << 8,
    .enter = kControlClicked,
    .ignore_other_extended = true,
    .right_retypes = true,
};

}  // namespace qv::dosrt
