// qvrlib14: the Windows runtime. Started by a compiled executable's stub as
//   qvrlib14 GAME.EXE + tail...
// it runs the program image carried by GAME.EXE in a program window.
//
// With a display (DISPLAY or WAYLAND_DISPLAY set, QV_HEADLESS not) the window is shown with
// SDL2. Otherwise the run is headless in stream mode: the console's output on stdout, keys
// from a QV_EVENTS script and then from stdin, message boxes as lines on stderr.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/error_explanation.h"
#include "engine/runtime.h"
#include "host/present/events.h"
#include "host/present_win/sdl_window.h"
#include "host/present/terminal_signals.h"
#include "host/present_win/window_headless.h"
#include "winrt/command_line.h"
#include "winrt/window_platform.h"

namespace {

constexpr const char* kUsage = "usage: qvrlib14 GAME.EXE[+COMMAND TAIL]   (see qvrlib14(1))\n";

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (std::optional<int> answer = qv::engine::AnswerInfoOption(
          args, "qvrlib14", kUsage,
          "Runs a compiled Quorvel program in a window (the Windows runtime); without a\n"
          "display, or with QV_HEADLESS=1, headless in stream mode: output on stdout, keys\n"
          "from a QV_EVENTS script and stdin, message boxes as lines on stderr.\n"))
    return *answer;
  qv::winrt::CommandLine command_line = qv::winrt::CommandLineFromArguments(args);
  std::string path = command_line.program_path;

  qv::winrt::WindowOptions options;
  options.screen_dump = Env("QV_SCREEN_DUMP");
  // Ctrl-C, SIGTERM and SIGHUP end the program through its teardown (files closed as CLOSE
  // closes them), as under the DOS runtime; SDL sees our handlers and installs none.
  qv::host::present::InstallTerminalSignals("");
  std::unique_ptr<qv::host::present::WindowPresenter> presenter;
  if (qv::host::present::WindowDisplayAvailable()) {
    std::string error;
    presenter = qv::host::present::SdlWindowPresenter::Open(&error);
    if (presenter)
      options.stream_mode = false;
    else
      std::fprintf(stderr, "qvrlib14: no window can be shown (%s); running headless\n",
                   error.c_str());
  }
  // Set by the headless presenter below, which needs the platform's output flushed before
  // each message box line.
  qv::winrt::WindowPlatform* platform_ptr = nullptr;
  if (!presenter) {
    qv::host::present::EventScript script;
    if (std::string events = Env("QV_EVENTS"); !events.empty()) {
      script = qv::host::present::LoadEventScript(events);
      if (!script.error.empty()) {
        std::fprintf(stderr, "QV_EVENTS: %s\n", script.error.c_str());
        return 2;
      }
    }
    presenter = std::make_unique<qv::host::present::HeadlessWindowPresenter>(
        std::move(script), [&platform_ptr] {
          if (platform_ptr != nullptr) platform_ptr->FlushOutput();
        });
  }
  qv::winrt::WindowPlatform platform(std::move(command_line), std::move(presenter), options);
  platform_ptr = &platform;
  qv::engine::FatalReport report;
  qv::engine::RunOptions run_options;
  run_options.report = &report;
  int status = qv::engine::RunProgram(platform, path, run_options);
  int code = platform.EndWindow();
  if (path.empty()) std::fputs(kUsage, stderr);
  else if (std::string line = qv::engine::ExplainFatalError(report, "qvrlib14"); !line.empty())
    std::fprintf(stderr, "%s\n", line.c_str());
  return (status != 0 ? status : code) & 0xFF;
}
