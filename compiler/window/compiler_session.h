// The compiler's interactive life: the selections dialog, the compile in the compile window,
// EXIT / RUN / Restart, and the program started after a clean "Make and Execute". Runs with
// any window presenter: SDL2 on a display, or the headless one playing a QV_EVENTS script,
// where each compile window's text (its line counter and its list) is also written to
// [transcript] when the compile has ended, as batch mode prints the list.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "compiler/driver.h"
#include "compiler/window/selections_dialog.h"
#include "host/present_win/window_presenter.h"
#include "host/win/desktop.h"

namespace qv::compiler::window {

struct CompilerSessionHooks {
  // Compiles the chosen file as qvr compiles it (the same files written), reporting through
  // [progress].
  std::function<CompileOutcome(const Selections&, CompileProgress& progress)> compile;
  // Starts the executable made by a clean "Make and Execute".
  std::function<void(const std::string& executable)> start;
};

// [pattern]: the name the dialog starts with (a file named on the command line). The exit
// status: 0, or an immediate exit's number of the compile.
int RunCompilerSession(host::win::Desktop& desktop, host::present::WindowPresenter& presenter,
                       const CompilerSessionHooks& hooks, const std::string& pattern,
                       std::FILE* transcript);

}  // namespace qv::compiler::window
