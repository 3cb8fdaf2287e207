// The INPUT line editor (ConsoleReadLine) of both runtimes, over their consoles.
//
// Keys come from a WaitKey function in the runtime's own numbering; a LineKeys map names the
// editing keys in it. Left steps back; Delete removes the character under the cursor and
// closes the gap; Backspace removes the character left of the cursor and closes the gap.
// Typed characters are echoed except Enter and Backspace; Enter and "," end the line and are
// not stored (the comma is echoed); with [drop_quotes] a double quote is echoed but not
// stored. At most 256 characters are stored; a character typed inside the text replaces the
// one under the cursor. The caller prints the final new line. On a line that has wrapped, the
// cursor steps across the row boundary.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qv::runtime {

inline constexpr int kMaxInputLine = 256;

// What the editor needs of a console.
class LineConsole {
 public:
  virtual ~LineConsole() = default;
  virtual void PutChar(uint8_t ch) = 0;  // echo, with the console's wrapping
  // One cell back / forward along a line that may have wrapped; nothing is drawn.
  virtual void StepLeft() = 0;
  virtual void StepRight() = 0;
  // A console whose characters differ in width (the window's pixel mode) shows the line by
  // drawing it whole after each key, from where the input began, the cursor after the first
  // [cursor] characters; nothing is echoed or stepped through then.
  virtual bool DrawsWholeLine() const { return false; }
  virtual void BeginLine() {}
  virtual void DrawLine(const std::string& text, size_t cursor) { (void)text; (void)cursor; }
};

// The editing keys as WaitKey delivers them.
struct LineKeys {
  int left = 0, right = 0, del = 0;
  // Another key that ends the line as Enter does (a click on a control), or -1.
  int enter = -1;
  // A key whose character byte is 0 and that is none of the above is ignored (other extended
  // keys of BIOS words); else its low byte is typed as any key's.
  bool ignore_other_extended = false;
  // Right types the character under the cursor again, and at the end of the text a space
  // (the DOS editor); else it steps over the character and stops at the end of the text.
  bool right_retypes = false;
};

std::string ReadConsoleLine(LineConsole& console, const std::function<int()>& wait_key,
                            const LineKeys& keys, bool drop_quotes);

}  // namespace qv::runtime
