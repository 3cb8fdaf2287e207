// qvrlib14: the Windows runtime. Started by a compiled executable's stub as
//   qvrlib14 GAME.EXE + tail...
// it runs the program image carried by GAME.EXE.
//
// Stream mode (QV_HEADLESS=1, or no display) is the only way it runs for now: the program
// window comes with its own presenter later, so every start is a stream-mode start.
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "winrt/command_line.h"
#include "winrt/stream_platform.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  qv::winrt::CommandLine command_line = qv::winrt::CommandLineFromArguments(args);
  std::string path = command_line.program_path;
  qv::winrt::StreamPlatform platform(std::move(command_line));
  return qv::engine::RunProgram(platform, path) & 0xFF;
}
