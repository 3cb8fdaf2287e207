// qvdos: the DOS runtime. Started by a compiled executable's stub as
//   qvdos GAME.EXE "command tail"
// it runs the program image carried by GAME.EXE.
//
// When stdin and stdout are terminals (and QV_HEADLESS is not set) the BIOS screen is shown
// in the terminal and keys and the mouse come from it; otherwise it runs in stream mode
// (stdout and stdin). The graphics window comes later.
#include <string>
#include <vector>

#include "dosrt/arguments.h"
#include "dosrt/stream_platform.h"
#include "engine/runtime.h"
#include "host/present/headless.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  qv::dosrt::DosArguments arguments = qv::dosrt::ParseDosArguments(args);
  std::string path = arguments.program_path;
  qv::dosrt::StreamPlatform platform(std::move(arguments));
  // In a terminal (and unless stream mode is asked for) the screen is shown there.
  if (!qv::host::present::HeadlessRequested()) platform.OpenTerminal();
  return qv::engine::RunProgram(platform, path) & 0xFF;
}
