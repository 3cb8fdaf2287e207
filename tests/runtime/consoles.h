// The two runtimes' consoles behind one face, so that what they share is tested once and
// against both: each adapter owns a console with a recording output, reads its cells and its
// cursor 1-based, and knows its runtime's keys for the line editor.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dosrt/console.h"
#include "dosrt/line_keys.h"
#include "host/bios/keyboard.h"
#include "host/bios/text_screen.h"
#include "runtime/recorder.h"
#include "runtime/line_editor.h"
#include "winrt/console.h"
#include "winrt/line_keys.h"

namespace qv::runtime::testing {

struct DosConsole {
  Recorder out;
  host::bios::TextScreen screen;
  dosrt::Console console{screen, out};

  std::string Row(int r) const {
    std::string text;
    for (int c = 0; c < 80; ++c) text.push_back(static_cast<char>(screen.At(r - 1, c).ch));
    return text;
  }
  int CursorRow() const { return console.Csrlin(); }
  int CursorColumn() const { return console.Pos(); }
  static const LineKeys& Keys() { return dosrt::kLineKeys; }
  static int Typed(char c) { return host::bios::BiosWordForChar(static_cast<uint8_t>(c)); }
};

struct WinConsole {
  Recorder out;
  winrt::Console console{out};

  std::string Row(int r) const { return console.store().Row(r, 1, 80); }
  int CursorRow() const { return console.cursor_row(); }
  int CursorColumn() const { return console.cursor_column(); }
  static const LineKeys& Keys() { return winrt::kLineKeys; }
  static int Typed(char c) { return static_cast<uint8_t>(c); }
};

using BothConsoles = ::testing::Types<DosConsole, WinConsole>;

class ConsoleNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, DosConsole> ? "Dos" : "Win";
  }
};

inline std::string Blank(int n) { return std::string(n, ' '); }

}  // namespace qv::runtime::testing
