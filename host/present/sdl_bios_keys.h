// Keys pressed in an SDL window as a PC keyboard delivers them to the BIOS buffer: the same
// BIOS words the terminal presenter makes (terminal_keys.h), found by the key's physical
// position (SDL scancodes: USB HID usage numbers) and the modifiers held.
//
// A key that types a character without Ctrl or Alt is left to the window's text input, which
// knows the user's keyboard layout; everything else (function and cursor keys, Enter, Esc,
// Backspace, Tab, Ctrl and Alt combinations) is decided here from the key alone. Pure
// logic: no SDL call.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace qv::host::present {

struct KeyModifiers {
  bool shift = false, ctrl = false, alt = false;
};

// The BIOS word of the key at [scancode] pressed with [mods]; 0 when the key's character
// comes through text input, or when the PC's keyboard delivers nothing for it.
uint16_t BiosWordOfKey(int scancode, KeyModifiers mods);

// The BIOS words of the characters of a text input (UTF-8), each mapped to CP437; characters
// CP437 lacks are dropped.
std::vector<uint16_t> BiosWordsOfText(std::string_view utf8);

}  // namespace qv::host::present
