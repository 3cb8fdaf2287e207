/*
 * Carries one program from load to exit status. RunProgram ties a heap-allocated Engine to the
 * platform, loads the image, interprets it and shuts down. A fatal error travels up as a
 * ProgramEnd exception whose status RunProgram returns, while its details wait in the engine's
 * fatal record for the caller's report.
 */
#include "engine/runtime.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "engine/engine.h"
#include "engine/interpreter.h"
#include "engine/loader.h"

namespace qv::engine {

// Returns normally when the error is trapped, so a caller must stop its own work after the call.
// Numbers below 1000 end the program whatever the trap mode.
void Engine::RaiseRuntimeError(int number) {
  if (number >= 1000 && m.trap_mode == kTrapErrors) {
    if (!m.singles.empty()) m.singles[0] = static_cast<float>(number);  // ERR
    error_trapped = true;
    return;
  }
  fatal = {number, false, m.ip & 0xFFFF, m.program_path};
  platform.ReportRuntimeError(number, m.ip & 0xFFFF);
  // Only the low eight bits become the status: error 501 ends with 245.
  throw ProgramEnd{number & 0xFF};
}

void Engine::RunEventHandler(uint16_t label) {
  if (m.gosub_depth >= kGosubEntries) {
    RaiseRuntimeError(kErrGosubOverflow);
    return;
  }
  if (m.nesting >= kMaxNesting) {
    platform.ReportStackOverflow();
    throw ProgramEnd{kErrStackOverflowStatus};
  }
  uint32_t saved_ip = m.ip;
  uint32_t saved_start = m.instruction_start;
  // The FOR depth shares the marker's index, so it is written before gosub_depth moves on.
  m.gosub_for_depth[m.gosub_depth] = m.for_depth;
  m.gosub[m.gosub_depth++] = kEventMarker;
  m.ip = label;
  ++m.nesting;
  RunInterpreter(*this);
  --m.nesting;
  m.ip = saved_ip;
  m.instruction_start = saved_start;
}

int RunProgram(Platform& platform, const std::string& exe_path, const RunOptions& options) {
  // The state is large (tables of fixed size); it lives on the heap, not the machine stack.
  auto engine = std::make_unique<Engine>(platform);
  Engine& e = *engine;
  e.m.translated.enabled = options.translate;
  if (FileSystem* fs = platform.Files()) e.files.SetFileSystem(fs);
  e.files.SetPlatform(&platform);
  platform.Attach(&e);
  int status = 0;
  try {
    status = LoadProgramImage(e, exe_path, false);
    if (status == 0) {
      e.m.budget_on = options.instruction_budget != 0;
      e.m.budget = options.instruction_budget;
      ResetForProgramStart(e);
      RunInterpreter(e);
    }
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  // A ProgramEnd thrown during shutdown is swallowed, keeping the status already set.
  try {
    e.files.CloseAll();
    platform.TearDown();
  } catch (const ProgramEnd&) {
  }
  // The engine dies when this function returns, so the platform must not keep its pointer.
  platform.Attach(nullptr);
  if (options.report != nullptr) {
    *options.report = e.fatal;
    // The listing is looked for beside the executable as this machine names it; a path that
    // names the file as it stands is kept, so the source is named as the user wrote it.
    struct stat st {};
    bool as_is = stat(e.fatal.program.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (FileSystem* fs = platform.Files(); fs != nullptr && !e.fatal.program.empty() && !as_is)
      if (std::string mapped = fs->HostPath(e.fatal.program); !mapped.empty())
        options.report->program = mapped;
  }
  return status;
}

std::optional<int> AnswerInfoOption(const std::vector<std::string>& args, std::string_view name,
                                    std::string_view usage, std::string_view about) {
  // An option followed by further arguments is not answered here.
  if (args.size() != 1) return std::nullopt;
  if (args[0] == "--help" || args[0] == "-h") {
    // A string_view need not end in a NUL, so the length is passed explicitly.
    std::fwrite(usage.data(), 1, usage.size(), stdout);
    std::fwrite(about.data(), 1, about.size(), stdout);
    return 0;
  }
  if (args[0] == "--version") {
    std::printf("%.*s (Quorvel for Linux) version 1.52\n", static_cast<int>(name.size()), name.data());
    return 0;
  }
  return std::nullopt;
}

}  // namespace qv::engine
