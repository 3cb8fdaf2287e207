// The INPUT line editor of the DOS runtime (ConsoleReadLine), text mode.
//
// Keys come from a WaitKey function as BIOS words (scan code * 256 + character); 10013 (a
// click on a control) counts as Enter. Left (scan 75) steps back, Right (77) steps over the
// character under the cursor or, at the end of the text, types a space; Delete (83) removes
// the character under the cursor and closes the gap; Backspace removes the character left of
// the cursor and closes the gap. Typed characters are echoed except Enter and Backspace;
// Enter and "," end the line and are not stored (the comma is echoed); with [drop_quotes] a
// double quote is echoed but not stored. At most 256 characters are stored; a character typed
// inside the text replaces the one under the cursor. The caller prints the final new line.
// On a line that has wrapped, the cursor steps back across the row boundary.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "dosrt/console.h"

namespace qv::dosrt {

inline constexpr uint8_t kScanLeft = 75;
inline constexpr uint8_t kScanRight = 77;
inline constexpr uint8_t kScanDelete = 83;
inline constexpr int kControlClicked = 10013;
inline constexpr int kMaxInputLine = 256;

std::string ReadConsoleLine(Console& console, const std::function<int()>& wait_key,
                            bool drop_quotes);

}  // namespace qv::dosrt
