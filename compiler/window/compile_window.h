// The compiler's main window, "...Quorvel...  version 1.52": the progress frame with the line
// counter, the message list (the child list box id 2) and, once an interactive compile has
// ended, the EXIT or RUN button (id 0) and Restart (id 1). Everything is measured in the
// system font's average character width and line height, as the compiler always laid it out.
#pragma once

#include <string>
#include <vector>

#include "host/win/desktop.h"

namespace qv::compiler::window {

inline constexpr const char* kCompilerWindowTitle = "...Quorvel...  version 1.52";

class CompileWindow {
 public:
  explicit CompileWindow(host::win::Desktop& desktop);
  ~CompileWindow();
  CompileWindow(const CompileWindow&) = delete;
  CompileWindow& operator=(const CompileWindow&) = delete;

  // Registers the class (once per desktop), creates and shows the window; false if it could
  // not be made.
  bool Create();
  host::win::Hwnd hwnd() const { return hwnd_; }
  bool alive() const;

  // A new compile: the upper part cleared, the frame drawn, the list made with its first line.
  void Prepare();
  // The line counter before line [counter] is compiled, at the pace the compiler kept: every
  // line below 50, every 2nd up to 149, every 4th from 150 on.
  void ShowLine(unsigned counter);
  void AddMessage(const std::string& text);
  // The summary lines of the outcome, inserted after "Compile begins..." in their order.
  void AddSummary(const std::vector<std::string>& lines);
  // The EXIT (or RUN) and Restart buttons; the keyboard's focus goes to the first.
  void AddButtons(bool run);
  // The buttons and the list go; the frame is drawn again.
  void DestroyControls();

  // Enter and Space press the focused button, Tab moves between the two, Escape is EXIT.
  // True when the message was such a key and is done.
  bool HandleKey(const host::win::Msg& msg);

  // What the window shows as text: the line counter and the list's lines.
  std::string CounterText() const { return counter_text_; }
  std::vector<std::string> ListLines() const;

  // Set by Restart; set by closing the window.
  bool restart() const { return restart_; }
  void clear_restart() { restart_ = false; }
  bool stopped() const { return stop_; }
  void clear_stop() { stop_ = false; }

 private:
  host::win::LResult Proc(host::win::Hwnd hwnd, uint32_t message, host::win::WParam wparam,
                          host::win::LParam lparam);
  void DrawFrame();
  void DrawCounter();

  host::win::Desktop& desktop_;
  host::win::Hwnd hwnd_ = 0;
  host::win::Hwnd list_ = 0;
  host::win::Hwnd buttons_[2] = {0, 0};
  int cw_ = 8;   // average character width
  int lh_ = 16;  // line height
  std::string counter_text_;
  bool restart_ = false;
  bool stop_ = false;
};

}  // namespace qv::compiler::window
