// qvre: the editor.
//   qvre [FILE.BAS]              in a window when a display exists, else in the terminal
//   qvre --terminal [FILE.BAS]   in the terminal
// Without a display and without a terminal (QV_HEADLESS=1, pipes) the window runs headless,
// driven by a QV_EVENTS script, for tests.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "editor/terminal_front.h"
#include "editor/terminal_io.h"
#include "editor/window_session.h"
#include "host/present/terminal.h"
#include "host/present/events.h"
#include "host/present_win/sdl_clipboard.h"
#include "host/present_win/sdl_window.h"
#include "host/present_win/window_headless.h"

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

int Usage() {
  std::fprintf(stderr, "usage: qvre [--terminal] [FILE.BAS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool terminal = false;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf("usage: qvre [--terminal] [FILE.BAS]\n"
                  "Edits a Quorvel Basic source, in a window or (--terminal, or without a display)\n"
                  "in the terminal; Make compiles it with qvr and shows the messages.\n");
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("qvre (Quorvel for Linux) version 1.52\n");
      return 0;
    }
    if (std::strcmp(argv[i], "--terminal") == 0)
      terminal = true;
    else if (argv[i][0] == '-' && argv[i][1] != '\0')
      return Usage();
    else if (file.empty())
      file = argv[i];
    else
      return Usage();
  }
  // The terminal front: asked for, or a terminal without a display. Headless (QV_HEADLESS=1)
  // with --terminal, keys come from stdin and the screen goes to QV_SCREEN_DUMP.
  const bool headless = Env("QV_HEADLESS") == "1";
  const bool display = qv::host::present::WindowDisplayAvailable();
  auto in_terminal = [&](bool stream) -> std::optional<int> {
    std::unique_ptr<qv::editor::TerminalIo> io;
    if (!headless) io = qv::editor::OpenTerminalIo();
    if (!io && stream) io = qv::editor::OpenStreamIo(Env("QV_SCREEN_DUMP"));
    if (!io) return std::nullopt;
    qv::editor::TerminalFront front(*io);
    return front.Run(file);
  };
  if (terminal || (!display && !headless && qv::host::present::TerminalAvailable()))
    if (std::optional<int> status = in_terminal(terminal)) return *status;

  qv::host::win::Desktop desktop;
  std::unique_ptr<qv::host::present::WindowPresenter> presenter;
  bool interactive = false;
  if (qv::host::present::WindowDisplayAvailable()) {
    std::string error;
    presenter = qv::host::present::SdlWindowPresenter::Open(&error);
    if (presenter) {
      interactive = true;
      qv::host::present::UseSdlClipboard();
    } else if (!headless && qv::host::present::TerminalAvailable()) {
      // A display that cannot be used: the terminal the editor was started from serves.
      std::fprintf(stderr, "qvre: no window can be shown (%s); editing in the terminal\n",
                   error.c_str());
      if (std::optional<int> status = in_terminal(false)) return *status;
    } else {
      std::fprintf(stderr, "qvre: no window can be shown (%s); running headless\n", error.c_str());
    }
  }
  if (!presenter) {
    qv::host::present::EventScript script;
    if (std::string events = Env("QV_EVENTS"); !events.empty()) {
      script = qv::host::present::LoadEventScript(events);
      if (!script.error.empty()) {
        std::fprintf(stderr, "QV_EVENTS: %s\n", script.error.c_str());
        return 2;
      }
      // The script is this program's user; the programs it runs get none of it.
      unsetenv("QV_EVENTS");
    }
    presenter = std::make_unique<qv::host::present::HeadlessWindowPresenter>(std::move(script));
  }
  return qv::editor::RunWindowEditor(desktop, *presenter, interactive, file);
}
