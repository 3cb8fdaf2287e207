// The standard STATIC control: a line of text in the system font, left-aligned or centred
// (SS_CENTER), on the dialog's ground.
#pragma once

#include "host/win/desktop.h"

namespace qv::host::win {

inline constexpr const char* kStaticClass = "static";
inline constexpr uint32_t SS_LEFT = 0x0;
inline constexpr uint32_t SS_CENTER = 0x1;

bool RegisterStaticClass(Desktop& desktop);

}  // namespace qv::host::win
