// qvr's command line.
//
// Two forms. The editor link ("/QVR", three version characters, E or R, the source path, "@")
// is recognised when the command line begins with it, as the editor writes it, and takes no
// options.
// Otherwise the arguments are options and one source file, in any order:
//   --help, -h           usage on stdout
//   --version            the version line on stdout
//   --format=list|gnu    the message list (default), or one "FILE:LINE: kind: text" per message
//   --strict             warnings count as errors: no executable, exit 1
//   --listing            write base + ".tmp" (the link form always writes it)
//   --run                run the executable after a clean compile; its status is qvr's
//   --dos, --win         choose the runtime for --run (and imply --run)
//   --dialog             the selections dialog and the compile window (a file named fills the
//                        dialog's File Name field); "qvr" alone opens them on a display
//   --                   what follows is the program's command line (with --run)
// A bad command line is an error text and exit status 2, as usual for command-line tools.
#pragma once

#include <string>
#include <vector>

#include "compiler/compiler.h"

namespace qv::compiler {

enum class QvrAction { kCompile, kDialog, kHelp, kVersion, kWrongVersion, kUsageError };
enum class MessageFormat { kList, kGnu };
enum class RunRuntime { kChoose, kDos, kWin };

struct QvrArguments {
  QvrAction action = QvrAction::kCompile;
  std::string error;  // kUsageError: what is wrong, for "qvr: ERROR"
  std::string source_path;
  LaunchMode launch_mode = LaunchMode::kInteractive;
  MessageFormat format = MessageFormat::kList;
  bool strict = false;
  bool listing = false;
  bool run = false;
  RunRuntime runtime = RunRuntime::kChoose;
  std::vector<std::string> program_arguments;  // after "--"
};

inline constexpr const char* kCompilerVersion = "152";

QvrArguments ParseQvrArguments(const std::vector<std::string>& args);

// The text of --help.
std::string QvrUsage();

}  // namespace qv::compiler
