// The Windows runtime's keys for the INPUT line editor (runtime/line_editor.h), cell mode.
//
// WaitKey delivers ordinary keys as their codes and Left, Right and Delete as 1075, 1077 and
// 1083. Right steps over the character under the cursor and stops at the end of the text.
#pragma once

#include "runtime/line_editor.h"

namespace qv::winrt {

inline constexpr int kKeyLeft = 1075;
inline constexpr int kKeyRight = 1077;
inline constexpr int kKeyDelete = 1083;

inline constexpr runtime::LineKeys kLineKeys{
    .left = kKeyLeft,
    .right = kKeyRight,
    .del = kKeyDelete,
};

}  // namespace qv::winrt
