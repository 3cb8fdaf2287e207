// qvdos: the DOS runtime. Started by a compiled executable's stub as
//   qvdos GAME.EXE "command tail"
// it runs the program image carried by GAME.EXE.
//
// When stdin and stdout are terminals (and QV_HEADLESS is not set) the BIOS screen is shown
// in the terminal and keys and the mouse come from it; otherwise it runs in stream mode
// (stdout and stdin). Graphics modes, and with QV_DOS_WINDOW=1 the whole screen, are shown
// in a window when there is a display.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dosrt/arguments.h"
#include "dosrt/dos_platform.h"
#include "engine/error_explanation.h"
#include "engine/runtime.h"
#include "host/present/events.h"
#include "host/present/headless.h"
#include "host/present/terminal_signals.h"

namespace {

constexpr const char* kUsage = "usage: qvdos GAME.EXE [\"COMMAND TAIL\"]   (see qvdos(1))\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (std::optional<int> answer = qv::engine::AnswerInfoOption(
          args, "qvdos", kUsage,
          "Runs a compiled Quorvel program in the terminal (the DOS runtime); without a\n"
          "terminal, or with QV_HEADLESS=1, in stream mode: output on stdout, keys from stdin.\n"))
    return *answer;
  qv::dosrt::DosArguments arguments = qv::dosrt::ParseDosArguments(args);
  std::string path = arguments.program_path;
  qv::dosrt::DosPlatform platform(std::move(arguments));
  // In a terminal or a window (unless stream mode is asked for) the screen is shown there; started
  // without a program there is nothing to show but the loader's message.
  bool shown = !path.empty() && !qv::host::present::HeadlessRequested() && platform.OpenTerminal();
  // In stream mode too, Ctrl-C, SIGTERM and SIGHUP end the program through the tear-down, so
  // its files are closed as CLOSE closes them (the terminal installs the same handlers).
  if (!shown) qv::host::present::InstallTerminalSignals("");
  // A script of the user's actions drives a headless run (docs/events.md).
  if (const char* events = std::getenv("QV_EVENTS"); !shown && events != nullptr && *events) {
    qv::host::present::EventScript script = qv::host::present::LoadEventScript(events);
    if (!script.error.empty()) {
      std::fprintf(stderr, "QV_EVENTS: %s\n", script.error.c_str());
      return 2;
    }
    platform.SetEventScript(std::move(script));
  }
  qv::engine::FatalReport report;
  qv::engine::RunOptions options;
  options.report = &report;
  int status = qv::engine::RunProgram(platform, path, options);
  // After the teardown, so that the line stands below the restored terminal.
  if (path.empty()) std::fputs(kUsage, stderr);
  else if (std::string line = qv::engine::ExplainFatalError(report, "qvdos"); !line.empty())
    std::fprintf(stderr, "%s\n", line.c_str());
  return status & 0xFF;
}
