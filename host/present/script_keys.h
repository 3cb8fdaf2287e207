// A scripted key (QV_EVENTS "key" lines: a key by name and the modifiers held) as the PC's
// keyboard delivers it: its BIOS word, through the one table of the terminal's keys.
#pragma once

#include <cstdint>

#include "host/keys/key_code.h"

namespace qv::host::present {

// The BIOS word of [key] with [modifiers] (keys::kMod* bits) held on a US keyboard; 0 for
// keys the BIOS delivers nothing for (a modifier alone, say).
uint16_t BiosWordOfKey(keys::KeyCode key, unsigned modifiers);

}  // namespace qv::host::present
