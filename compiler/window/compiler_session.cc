#include "compiler/window/compiler_session.h"

#include "compiler/window/compile_window.h"

namespace qv::compiler::window {

using namespace host::win;

namespace {

// The compiler takes one message from its queue every ninth statement, so a long compile
// still answers the window; a WM_QUIT ends the compile at once.
class MessagePump {
 public:
  MessagePump(Desktop& d, CompileWindow& w) : d_(d), w_(w) {}
  // True when the compile must stop.
  bool operator()() {
    if (quit_ || w_.stopped()) return true;
    if (++count_ < 9) return false;
    count_ = 0;
    Msg m;
    if (d_.PeekMessage(m, 0, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        quit_ = true;
        quit_code_ = m.wparam;
        return true;
      }
      d_.TranslateMessage(m);
      d_.DispatchMessage(m);
    }
    return w_.stopped();
  }
  bool quit() const { return quit_; }
  int quit_code() const { return quit_code_; }

 private:
  Desktop& d_;
  CompileWindow& w_;
  int count_ = 0;
  bool quit_ = false;
  int quit_code_ = 0;
};

void WriteTranscript(std::FILE* to, const CompileWindow& w) {
  if (to == nullptr) return;
  std::fprintf(to, "%s\n", w.CounterText().c_str());
  for (const std::string& line : w.ListLines()) std::fprintf(to, "%s\n", line.c_str());
  std::fflush(to);
}

// Runs the window's messages until EXIT, RUN, Restart or its closing (or the end of input).
void RunMessageLoop(Desktop& d, CompileWindow& w) {
  while (w.alive()) {
    Msg m;
    if (!d.GetMessage(m)) return;
    if (w.HandleKey(m)) continue;
    d.TranslateMessage(m);
    d.DispatchMessage(m);
  }
}

}  // namespace

int RunCompilerSession(Desktop& desktop, host::present::WindowPresenter& presenter,
                       const CompilerSessionHooks& hooks, const std::string& pattern_in,
                       std::FILE* transcript) {
  presenter.Attach(desktop);
  CompileWindow window(desktop);
  if (!window.Create()) return 1;
  host::fs::DosFs fs;
  std::string pattern = pattern_in;
  std::string run_path;  // the executable RUN starts, after the last compile
  do {
    window.clear_restart();
    window.clear_stop();
    run_path.clear();
    std::optional<Selections> chosen = RunSelectionsDialog(desktop, window.hwnd(), fs, pattern);
    if (!chosen) break;
    pattern = chosen->source_path;

    window.Prepare();
    MessagePump pump(desktop, window);
    CompileProgress progress;
    progress.line = [&window](unsigned counter) { window.ShowLine(counter); };
    progress.message = [&window](const std::string& text) { window.AddMessage(text); };
    progress.statement = [&pump]() { return pump(); };
    CompileOutcome outcome = hooks.compile(*chosen, progress);
    if (pump.quit()) return pump.quit_code();
    if (outcome.exit_code >= 0) return outcome.exit_code & 0xFF;
    window.AddSummary(std::vector<std::string>(
        outcome.list.begin() + 1,
        outcome.list.begin() + static_cast<std::ptrdiff_t>(outcome.messages_start)));
    const bool run = chosen->type == CompileType::kMakeAndExecute && outcome.errors == 0 &&
                     !outcome.stopped && outcome.executable_written;
    if (!window.alive()) break;  // closed while compiling: nothing more
    window.AddButtons(run);
    WriteTranscript(transcript, window);
    desktop.UpdateWindow(window.hwnd());
    RunMessageLoop(desktop, window);
    // EXIT, RUN, or the window closed once the compile was done, all start a clean "Make and
    // Execute"; only Restart does not.
    if (run && !window.restart()) run_path = outcome.executable_path;
    window.DestroyControls();
  } while (window.restart() && window.alive());
  presenter.Finish();
  if (!run_path.empty() && hooks.start) hooks.start(run_path);
  return 0;
}

}  // namespace qv::compiler::window
