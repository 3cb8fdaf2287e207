// The executable writer: the stub copied whole (with the program's icon patched in when
// $ICON named one), then the program image.
//
// The executable is written under a temporary name beside its final place and renamed into
// place only when complete, so a failed compile never leaves a half-written executable where
// the old one was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "image/program_image.h"

namespace qv::compiler {

// The source path up to its first "." (the whole path when it has none). The editor link
// names its files so, even when a directory name has a "." in it.
std::string BasePath(const std::string& source_path);
// The source path up to the first "." of its file name: from a shell, "./GAME.BAS" and
// "../v1.2/GAME.BAS" make GAME.EXE beside the source, not ".EXE" or "../v1.EXE".
std::string FileBasePath(const std::string& source_path);

// The image of the compiled program. A single constant whose printed field is not 13
// characters is error 213 (the image is still complete).
image::ProgramImage BuildProgramImage(Compiler& c);

struct WriteRequest {
  std::string executable_path;
  std::vector<std::string> stub_paths;  // the first that opens is used
  std::string icon_path;                // empty: the stub's own icon
};

// Writes the executable: 0 on success, -1 on failure (the caller reports 213). A missing
// stub is error 251, which ends the run ([c.exit_code]). A single constant that does not print
// in its field is reported as 213 here, and then nothing is written (the result is 0).
int WriteExecutable(Compiler& c, const WriteRequest& request);

// Patches the icon area of [stub] from the bytes of an icon file: 0 done, 283 / 284 the
// icon error. A stub too short to hold the icon area is left as it is.
int PatchIcon(std::vector<uint8_t>& stub, const std::vector<uint8_t>& icon);

}  // namespace qv::compiler
