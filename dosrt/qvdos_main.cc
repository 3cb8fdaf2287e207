// qvdos: the DOS runtime. Started by a compiled executable's stub as
//   qvdos GAME.EXE "command tail"
// it runs the program image carried by GAME.EXE.
//
// Stream mode (QV_HEADLESS=1, or stdin or stdout not a terminal) is the only way it runs for
// now: the terminal presenter and the graphics window come later, so every start is a
// stream-mode start.
#include <string>
#include <vector>

#include "dosrt/arguments.h"
#include "dosrt/stream_platform.h"
#include "engine/runtime.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  qv::dosrt::DosArguments arguments = qv::dosrt::ParseDosArguments(args);
  std::string path = arguments.program_path;
  qv::dosrt::StreamPlatform platform(std::move(arguments));
  return qv::engine::RunProgram(platform, path) & 0xFF;
}
