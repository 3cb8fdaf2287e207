// What both consoles keep of where printing goes, besides the cursor itself: the scroll area
// and the display range, the wrap state, the printer column of LPRINT, and the print zones.
//
// Units are 1-based cells. A console derives from PrintCursor and keeps the cursor in its own
// terms (the Windows console in its fields, the DOS console in the BIOS screen); everything
// here means the same in both runtimes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "runtime/console_output.h"

namespace qv::runtime {

// 1-based cells, inclusive.
struct CellRect {
  int left = 1, top = 1, right = 80, bottom = 25;
};

enum class WrapState : uint8_t {
  kNone,
  // A character went into the scroll area's bottom-right cell; the cursor stays on it and the
  // scroll it owes is made by the next character or line break (the DOS console).
  kScrollOwed,
  // Right after an automatic wrap at the scroll area's right column: a new line now only
  // completes the wrap and makes no line break of its own.
  kWrapped,
};

// Whether [text] holds a code below 32, eight bytes at a time: a byte below 32 leaves its top
// bit set in (x - 0x20) & ~x, and a borrow only ever marks bytes after a byte that is below.
// Printed runs are checked with it before the cells take them whole.
inline bool HasControlCharacter(std::string_view text) {
  constexpr uint64_t kOnes = 0x0101010101010101u, kTops = 0x8080808080808080u;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t x;
    std::memcpy(&x, text.data() + i, sizeof x);
    if (((x - kOnes * 32) & ~x & kTops) != 0) return true;
  }
  for (; i < text.size(); ++i)
    if (static_cast<uint8_t>(text[i]) < 32) return true;
  return false;
}

// The columns PRINT "," moves to.
inline constexpr int kPrintZones[] = {15, 29, 43, 57, 71};
// The first zone column not less than [column]; 0 when the column is beyond the last zone.
int NextZone(int column);

class PrintCursor {
 public:
  explicit PrintCursor(ConsoleOutput& output) : out_(output) {}

  bool printer_mode() const { return printer_mode_; }
  void SetPrinterMode(bool on) { printer_mode_ = on; }
  int printer_column() const { return printer_column_; }
  // The column TAB counts from: the printer column in printer mode, else [cursor_column].
  int PrintColumnFor(int cursor_column) const {
    return printer_mode_ ? printer_column_ : cursor_column;
  }

  // The display range comes from the program image (the text area of its header).
  void SetDisplayRange(CellRect range) { display_ = range; }
  CellRect display_range() const { return display_; }
  CellRect scroll_area() const { return scroll_; }
  WrapState wrap_state() const { return wrap_; }

 protected:
  // LPRINT's bytes: each counts one printer column; the new line is CR LF and column 1.
  void PrinterByte(uint8_t byte) {
    out_.PrinterByte(byte);
    ++printer_column_;
  }
  void PrinterString(std::string_view text) {
    for (char c : text) PrinterByte(static_cast<uint8_t>(c));
  }
  void PrinterNewLine() {
    out_.PrinterByte(13);
    out_.PrinterByte(10);
    printer_column_ = 1;
  }
  // PRINT "," in printer mode: spaces up to the next zone.
  void PrinterToZone();

  ConsoleOutput& out_;
  CellRect scroll_{};
  CellRect display_{};
  WrapState wrap_ = WrapState::kNone;

 private:
  bool printer_mode_ = false;
  int printer_column_ = 1;
};

}  // namespace qv::runtime
