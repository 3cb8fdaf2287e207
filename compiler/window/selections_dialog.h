// The compiler's selections dialog (FILEDIALOG, "Quorvel Compiler Selections"): the compile
// type (Make Exe File / Make and Execute), Debug Output, and the source file, typed into the
// File Name field or picked from the list of files, directories and drives of the current
// directory beside it, or chosen in the common Open dialog (Browse...). OK ends it once a file
// that opens is named; a pattern or a directory only refills the list.
#pragma once

#include <optional>
#include <string>

#include "host/fs/dos_fs.h"
#include "host/win/desktop.h"

namespace qv::compiler::window {

enum class CompileType { kMakeExe = 1, kMakeAndExecute = 2 };

struct Selections {
  CompileType type = CompileType::kMakeAndExecute;  // checked when the dialog starts
  bool debug_output = false;
  std::string source_path;  // as the compiler opens it (relative to the current directory)
};

// Runs the dialog above [owner] with [pattern] in the File Name field and the list (the last
// source path after a compile, empty at first). Nothing for Cancel (or when input ends).
std::optional<Selections> RunSelectionsDialog(host::win::Desktop& desktop, host::win::Hwnd owner,
                                              host::fs::DosFs& fs, const std::string& pattern);

}  // namespace qv::compiler::window
