// The INPUT line editor of the Windows runtime (ConsoleReadLine), cell mode.
//
// Keys come from a WaitKey function: ordinary keys as their codes, Left, Right and Delete as
// 1075, 1077 and 1083. Typed keys are echoed on the console except Enter and Backspace; Enter
// and "," end the line and are not stored (the comma is echoed); with [drop_quotes] a typed
// double quote is echoed but not stored. At most 256 characters are stored. A key typed with
// the cursor inside the text replaces the character there. The caller prints the final new
// line. On a line that has wrapped, the cursor steps across the row boundary both ways.
#pragma once

#include <functional>
#include <string>

#include "winrt/console.h"

namespace qv::winrt {

inline constexpr int kKeyLeft = 1075;
inline constexpr int kKeyRight = 1077;
inline constexpr int kKeyDelete = 1083;
inline constexpr int kMaxInputLine = 256;

std::string ReadConsoleLine(Console& console, const std::function<int()>& wait_key,
                            bool drop_quotes);

}  // namespace qv::winrt
