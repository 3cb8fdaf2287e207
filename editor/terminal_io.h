// Where the terminal front's screen goes and its keys come from: a real terminal (the
// terminal presenter, ncursesw) or, for tests, a stream (keys as the terminal would send them
// on stdin, the last screen written to QV_SCREEN_DUMP at the end).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/bios/text_screen.h"
#include "host/present/terminal_keys.h"

namespace qv::editor {

class TerminalIo {
 public:
  virtual ~TerminalIo() = default;
  host::bios::TextScreen& screen() { return screen_; }
  // Shows the screen as it is now.
  virtual void Refresh() = 0;
  // The next key or mouse report, waiting up to [timeout_ms] (-1: until one comes). Nothing
  // when none came in time; see ended() for input that will never come.
  virtual std::optional<host::present::InputEvent> Next(int timeout_ms) = 0;
  virtual bool ended() const = 0;
  virtual void Bell() {}
  // Gives the terminal back for a program run in the foreground, and takes it again.
  virtual void Suspend() {}
  virtual void Resume() {}
  // Whether the terminal is a real one (a program can be run on it).
  virtual bool interactive() const = 0;
  // The text copied, for the terminal's own clipboard (OSC 52) where it has one.
  virtual void CopyToHost(const std::string&) {}

 protected:
  host::bios::TextScreen screen_;
};

// The real terminal; nothing when stdin and stdout are no terminal or it cannot be taken.
std::unique_ptr<TerminalIo> OpenTerminalIo();
// Keys from stdin, the screen written to [dump_path] (when not empty) at the end.
std::unique_ptr<TerminalIo> OpenStreamIo(const std::string& dump_path);

}  // namespace qv::editor
