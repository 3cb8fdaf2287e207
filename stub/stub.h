// The executable stub "qv152.stb": the first 19697 bytes of every compiled program. On Linux it
// is a POSIX shell script that starts a runtime on the file it belongs to:
//   qvrlib14 "PATH+ARGS"        (one argument: the program's path, "+" and its arguments)
//   qvdos PATH "ARGS"           (two arguments: the path and the arguments joined by blanks)
// qvdos is chosen when QV_PLATFORM is dos, or when it is not win/windows and no display is set
// (neither DISPLAY nor WAYLAND_DISPLAY); the runtime is looked up on PATH, then in
// $QV_HOME/bin; without one the script says so and exits with status 127. The script ends in
// exit well before the binary part, so the shell never reads the padding, the default icon at
// 0x4000 or the program image after the stub.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::stub {

// The shell text at offset 0 of the stub.
std::string_view LauncherScript();

// The whole stub: script, zero padding, the default icon area, zero padding; kStubSize bytes.
std::vector<uint8_t> BuildStub();

// Writes BuildStub() to [path]; on failure returns false with the reason in [error].
bool WriteStubFile(const std::string& path, std::string& error);

}  // namespace qv::stub
