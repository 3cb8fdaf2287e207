// A console output that records what a console draws as stream mode writes it, what it prints
// and how often it beeps and scrolls: the one fake of every console test.
#pragma once

#include <string>

#include "runtime/console_output.h"

namespace qv::runtime::testing {

struct Recorder final : ConsoleOutput {
  std::string stream, printer;
  int beeps = 0, scrolls = 0;
  void DrawChar(uint8_t ch) override { stream.push_back(static_cast<char>(ch)); }
  void LineBreak() override { stream.push_back('\n'); }
  void Beep() override { ++beeps; }
  void PrinterByte(uint8_t b) override { printer.push_back(static_cast<char>(b)); }
  void Scrolled() override { ++scrolls; }
};

}  // namespace qv::runtime::testing
