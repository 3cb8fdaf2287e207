// A small program that owns the terminal through the terminal presenter, for the tmux tests:
// it shows a fixed screen, then reports every key and mouse report it receives on the screen,
// so a test can type at it and read the BIOS words back from the pane.
//
//   terminal_probe keys   show keys until "q"; Ctrl-C ends with status 3
//   terminal_probe busy   compute without reading input until Ctrl-C is noticed
//   terminal_probe stuck  compute and never look at the break flag
//   terminal_probe throw  an exception escapes after the first key
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "host/bios/keyboard.h"
#include "host/bios/mouse.h"
#include "host/bios/text_screen.h"
#include "host/present/terminal.h"
#include "host/present/terminal_signals.h"

namespace {

using qv::host::bios::TextScreen;

void Put(TextScreen& screen, int row, int column, const std::string& text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    screen.SetCursor(row, column + static_cast<int>(i));
    screen.WriteCharAttribute(static_cast<uint8_t>(text[i]), attribute);
  }
}

std::string Hex4(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04X", v & 0xFFFF);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "keys";
  TextScreen screen;
  qv::host::bios::KeyboardBuffer keyboard;
  qv::host::bios::MouseDriver mouse;
  Put(screen, 0, 0, "PROBE READY", 0x1E);                 // yellow on blue
  Put(screen, 2, 10, "RED", 0x0C);                        // bright red
  Put(screen, 2, 20, std::string("\xC9\xCD\xBB\xB0\xDB"), 0x07);  // box corner, line, shade
  Put(screen, 3, 0, "BLINK", 0x8A);                       // blinking bright green
  Put(screen, 4, 0, "DIM", 0x06);                         // brown
  screen.SetCursor(1, 5);

  qv::host::present::TerminalPresenter presenter;
  if (!presenter.Open({&screen, &keyboard, &mouse, nullptr, nullptr})) return 2;
  std::fprintf(stderr, "probe: a line on stderr\n");  // held back while the screen shows
  if (mode == "keys" || mode == "throw") {
    presenter.EnableMouse(true);
    mouse.Reset();
    mouse.Show();
  }
  if (mode == "stuck") {
    for (;;) presenter.Service();  // a program that never comes to a break poll
  }
  int line = 0;
  for (;;) {
    if (qv::host::present::BreakRequested()) {
      Put(screen, 24, 0, "BREAK SEEN", 0x4F);
      presenter.Close();
      return 3;
    }
    if (mode == "busy") {
      presenter.Service();
      continue;
    }
    presenter.WaitInput(-1);
    while (auto word = keyboard.Take()) {
      if (mode == "throw") throw std::runtime_error("probe: thrown on purpose");
      if (*word == 0x1071) {  // q
        presenter.Close();
        return 0;
      }
      Put(screen, 6 + line % 15, 0, "KEY " + Hex4(*word) + "   ", 0x07);
      Put(screen, 6 + (line + 1) % 15, 0, "            ", 0x07);
      ++line;
    }
    Put(screen, 22, 0,
        "MOUSE " + std::to_string(mouse.x()) + " " + std::to_string(mouse.y()) + " " +
            std::to_string(mouse.buttons()) + "      ",
        0x07);
  }
}
