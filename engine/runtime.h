// The entry of a runtime: load an executable and run it to its end on a platform.
//
// Both runtime mains (qvrlib14, qvdos) and the in-process tests call RunProgram. It attaches
// the platform, loads the image (initialization errors and the version message are reported
// through the platform), runs the interpreter, and on every way out (END, a fatal runtime
// error, a stop request inside a wait) calls Platform::TearDown once and returns the exit
// status: 0 for a normal end, the error number for an error (the process keeps its low eight
// bits), 1 for the wrong format mark, 3 for exhausted recursion.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error_explanation.h"
#include "engine/platform.h"

namespace qv::engine {

struct RunOptions {
  // Instructions executed before the run is cut off (0 = no limit). The fuzz target and tests
  // of endless loops use it; a cut-off run ends like END (status 0) after TearDown.
  uint64_t instruction_budget = 0;
  // When set, receives the error that ended the run (number 0 when none did).
  FatalReport* report = nullptr;
  // Off: every instruction runs on the byte path, none in its translated form (the tests
  // that compare the two).
  bool translate = true;
};

int RunProgram(Platform& platform, const std::string& exe_path, const RunOptions& options = {});

// A runtime's own options, alone on its command line: --help (or -h) prints [usage] and
// [about], --version the version line of [name], both on stdout; the answer is the exit
// status. Nothing for any other command line, which names a program to run.
std::optional<int> AnswerInfoOption(const std::vector<std::string>& args, std::string_view name,
                                    std::string_view usage, std::string_view about);

}  // namespace qv::engine
