#include "compiler/qvr_arguments.h"

namespace qv::compiler {
namespace {

QvrArguments UsageError(std::string text) {
  QvrArguments a;
  a.action = QvrAction::kUsageError;
  a.error = std::move(text);
  return a;
}

// The editor's form, read from the command line as one text the way the editor sends it.
bool ParseEditorLink(const std::vector<std::string>& args, QvrArguments& out) {
  std::string line;
  for (std::size_t i = 0; i < args.size(); ++i) line += (i > 0 ? " " : "") + args[i];
  // Only a command line that begins with the form is the editor speaking: "./QVRABCEX.BAS"
  // is a file whose name happens to hold the letters.
  std::size_t slash = line.find_first_not_of(' ');
  if (slash == std::string::npos || line[slash] != '/' || line.compare(slash + 1, 3, "QVR") != 0 ||
      slash + 7 >= line.size() || (line[slash + 7] != 'E' && line[slash + 7] != 'R'))
    return false;
  if (line.compare(slash + 4, 3, kCompilerVersion) != 0) {
    out.action = QvrAction::kWrongVersion;
    return true;
  }
  out.launch_mode = line[slash + 7] == 'E' ? LaunchMode::kEditor : LaunchMode::kEditorRun;
  // The path runs to the first "@"; without one, to the end of the command line.
  std::size_t start = slash + 8;
  std::size_t at = line.find('@', start);
  out.source_path = line.substr(start, at == std::string::npos ? std::string::npos : at - start);
  return true;
}

}  // namespace

QvrArguments ParseQvrArguments(const std::vector<std::string>& args) {
  QvrArguments a;
  // A path of a source is never an option, so the link form is looked for only when no
  // argument looks like one: "qvr --run /QVR152EX.BAS@" is a mistake, not a link.
  bool any_option = false;
  for (const auto& arg : args) any_option |= arg.starts_with("--") || arg == "-h";
  if (!any_option && ParseEditorLink(args, a)) return a;

  bool runtime_given = false;
  bool dialog = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      a.program_arguments.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      if (!a.run) return UsageError("arguments after \"--\" are for the program: they need --run");
      break;
    }
    if (arg == "--help" || arg == "-h") {
      a.action = QvrAction::kHelp;
      return a;
    }
    if (arg == "--version") {
      a.action = QvrAction::kVersion;
      return a;
    }
    if (arg == "--format=gnu") {
      a.format = MessageFormat::kGnu;
    } else if (arg == "--format=list") {
      a.format = MessageFormat::kList;
    } else if (arg.starts_with("--format")) {
      return UsageError("unknown message format \"" + arg + "\" (use --format=list or --format=gnu)");
    } else if (arg == "--strict") {
      a.strict = true;
    } else if (arg == "--listing") {
      a.listing = true;
    } else if (arg == "--dialog") {
      dialog = true;
    } else if (arg == "--run") {
      a.run = true;
    } else if (arg == "--dos" || arg == "--win") {
      RunRuntime wanted = arg == "--dos" ? RunRuntime::kDos : RunRuntime::kWin;
      if (runtime_given && a.runtime != wanted) return UsageError("--dos and --win exclude each other");
      runtime_given = true;
      a.runtime = wanted;
      a.run = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option \"" + arg + "\" (qvr --help lists them)");
    } else if (!a.source_path.empty()) {
      return UsageError("one source file at a time (\"" + a.source_path + "\" and \"" + arg + "\")");
    } else {
      a.source_path = arg;
    }
  }
  if (dialog) {
    // The window decides what is compiled and whether it runs.
    if (a.run || a.format != MessageFormat::kList)
      return UsageError("--dialog compiles in its window: --run, --dos, --win and --format do not go with it");
    a.action = QvrAction::kDialog;
    return a;
  }
  if (a.source_path.empty()) return UsageError("no source file given");
  return a;
}

std::string QvrUsage() {
  return "usage: qvr [OPTIONS] FILE.BAS [-- PROGRAM ARGUMENTS]\n"
         "       qvr --dialog [FILE.BAS]    the selections dialog and the compile window\n"
         "       qvr /QVR152EFILE.BAS@      compile for the editor\n"
         "       qvr /QVR152RFILE.BAS@      compile for the editor, then run\n"
         "\n"
         "Compiles FILE.BAS (\".BAS\" is added when the name does not open) into FILE.EXE.\n"
         "The exit status is 0 without errors, 1 with errors.\n"
         "\n"
         "  --format=gnu   one line per message, FILE.BAS:LINE: error|warning: TEXT, on stderr\n"
         "  --format=list  the compile window's message list on stdout (the default)\n"
         "  --strict       treat warnings as errors: exit 1 and no executable\n"
         "  --listing      also write FILE.tmp, the code offset of every source line\n"
         "  --run          after a clean compile run FILE.EXE here; its exit status is qvr's\n"
         "  --dos, --win   run with the DOS runtime (qvdos) or the Windows runtime (qvrlib14)\n"
         "  --dialog       choose the file and the compile type in the selections dialog\n"
         "                 (also \"qvr\" alone, when a display can show the window)\n"
         "  --help         this text\n"
         "  --version      the compiler's version\n";
}

}  // namespace qv::compiler
