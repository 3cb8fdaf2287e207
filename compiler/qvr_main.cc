// qvr: the compiler.
//
//   qvr [OPTIONS] FILE.BAS     batch: the message list on stdout; exit 0 without errors, 1 with
//   qvr /QVR152EFILE.BAS@      from the editor: error file and listing, then the broadcast
//   qvr /QVR152RFILE.BAS@      the same, and the executable is started after a clean compile
//   qvr --dialog [FILE.BAS]    the selections dialog and the compile window; "qvr" alone on a
//                              display opens them too (without one it prints its usage)
// The options are compiler/qvr_arguments.h's. The immediate exits of the compiler (225, 228,
// 240, 251, 999) keep their numbers.
#include <fcntl.h>
#include <limits.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "compiler/driver.h"
#include "compiler/message_format.h"
#include "compiler/messages.h"
#include "compiler/qvr_arguments.h"
#include "compiler/window/compiler_session.h"
#include "compiler/writer.h"
#include "host/os/foreground.h"
#include "host/present/events.h"
#include "host/present_win/sdl_window.h"
#include "host/present_win/window_headless.h"
#include "host/win/atoms.h"
#include "host/win/broadcast.h"

namespace {

using qv::compiler::LaunchMode;

using qv::compiler::kCompilerVersion;
constexpr uint32_t kCompileFinished = 992;

std::vector<std::string> StubPaths() {
  std::vector<std::string> paths{"qv152.stb"};
  std::string dir = qv::host::os::OwnDirectory();
  if (!dir.empty()) {
    paths.push_back(dir + "/qv152.stb");
    // Installed: the programs in PREFIX/bin, the stub in PREFIX/share/quorvel.
    paths.push_back(dir + "/../share/quorvel/qv152.stb");
  }
  return paths;
}

bool WriteFile(const std::string& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

// Starts the executable on its own, as WinExec does: the compiler does not wait for it.
// (Started from a terminal the program runs in the foreground instead: RunInTerminal.)
void StartProgram(const std::string& path) {
  std::string run = path.find('/') == std::string::npos ? "./" + path : path;
  pid_t child = fork();
  if (child == 0) {
    if (fork() == 0) {
      setsid();
      execl(run.c_str(), run.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    _exit(0);
  }
  if (child > 0) waitpid(child, nullptr, 0);
}

// The R form typed in a terminal: a program started on its own would have no keyboard there
// (it is outside the terminal's session), so it runs in the foreground with the terminal,
// and its exit status is the compiler's.
int RunInTerminal(const std::string& path) {
  std::string run = path.find('/') == std::string::npos ? "./" + path : path;
  std::string error;
  int status = qv::host::os::RunForeground({run}, &error);
  if (status < 0) {
    std::fprintf(stderr, "qvr: cannot run %s: %s\n", run.c_str(), error.c_str());
    return 127;
  }
  return status;
}

void Announce() {
  using namespace qv::host::win;
  Atom low = GlobalAddAtom("QVRE");
  Atom high = GlobalAddAtom("quorvel editor");
  BroadcastMessage({kCompileFinished, static_cast<uint16_t>(getpid() & 0xFFFF),
                    static_cast<uint32_t>(high) << 16 | low});
}

// The runtime --run starts: the one asked for, else the one the stub would pick.
std::string RuntimeFor(qv::compiler::RunRuntime wanted) {
  using qv::compiler::RunRuntime;
  bool dos = wanted == RunRuntime::kDos;
  if (wanted == RunRuntime::kChoose) {
    std::string platform = std::getenv("QV_PLATFORM") != nullptr ? std::getenv("QV_PLATFORM") : "";
    for (char& ch : platform) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    dos = platform == "dos" || (platform != "win" && platform != "windows" && !display);
  }
  std::string name = dos ? "qvdos" : "qvrlib14";
  // The runtime built or installed beside this compiler first, then the one on PATH.
  std::string dir = qv::host::os::OwnDirectory();
  if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  return name;
}

// Runs the executable in the foreground with the runtime's own command line, as the stub
// would start it; the program's status is the answer.
int RunCompiled(const std::string& exe, const qv::compiler::QvrArguments& args) {
  std::string runtime = RuntimeFor(args.runtime);
  std::string tail;
  for (std::size_t i = 0; i < args.program_arguments.size(); ++i)
    tail += (i > 0 ? " " : "") + args.program_arguments[i];
  std::string path = exe.find('/') == std::string::npos ? "./" + exe : exe;
  bool dos = runtime.ends_with("qvdos");
  std::vector<std::string> argv{runtime};
  if (dos) {
    argv.push_back(path);
    if (!args.program_arguments.empty()) argv.push_back(tail);
  } else {
    argv.push_back(path + "+" + tail);
  }
  std::string error;
  int status = qv::host::os::RunForeground(argv, &error);
  if (status < 0) {
    std::fprintf(stderr, "qvr: cannot run %s: %s\n", runtime.c_str(), error.c_str());
    return 127;
  }
  return status;
}

// Compiles as qvr compiles from a shell or for the editor: a name that does not open is tried
// with ".BAS" (not for the editor), the error file is made for the editor link, and the
// listing is written when asked for. [options] gets the source path that was used.
qv::compiler::CompileOutcome CompileAndWrite(qv::compiler::CompileOptions& options, bool* err_ok) {
  options.stub_paths = StubPaths();
  bool editor = options.launch_mode != LaunchMode::kInteractive;
  // As the selections dialog does: a name that does not open is tried with ".BAS".
  if (!editor && !qv::compiler::DiskSourceFiles::Resolve(options.source_path) &&
      qv::compiler::DiskSourceFiles::Resolve(options.source_path + ".BAS"))
    options.source_path += ".BAS";

  // From a shell the files are named by the source's file name; the editor link keeps the
  // names the editor derives itself.
  options.base_at_file_name = !editor;
  std::string base = editor ? qv::compiler::BasePath(options.source_path)
                            : qv::compiler::FileBasePath(options.source_path);
  std::string err_path = base + ".err";
  *err_ok = true;
  if (editor) {
    // The compile does not depend on the error file: without it the editor just finds no
    // messages, so say so and go on.
    *err_ok = WriteFile(err_path, "", 0);
    if (!*err_ok) std::fprintf(stderr, "qvr: cannot create %s\n", err_path.c_str());
  }

  std::string directory;
  if (std::size_t s = options.source_path.find_last_of("/\\"); s != std::string::npos)
    directory = options.source_path.substr(0, s);
  qv::compiler::DiskSourceFiles files(directory);
  qv::compiler::CompileOutcome outcome = qv::compiler::RunCompile(options, files);

  if (editor && *err_ok) {
    std::vector<uint8_t> bytes = qv::compiler::ErrorFileBytes(outcome.records);
    WriteFile(err_path, bytes.data(), bytes.size());
  }
  if (options.listing || editor)
    WriteFile(base + ".tmp", outcome.listing.data(), outcome.listing.size());
  return outcome;
}

// The window for --dialog, or for "qvr" alone when [required] is false: the SDL window on a
// display; without one, --dialog runs headless (a QV_EVENTS script plays the user, and each
// compile window's text goes to stdout), and "qvr" alone gives nothing (the caller prints
// the usage). -1 when no window was opened.
int RunDialog(const qv::compiler::QvrArguments& args, bool required) {
  namespace present = qv::host::present;
  std::unique_ptr<present::WindowPresenter> presenter;
  bool interactive = false;
  std::string why;
  if (present::WindowDisplayAvailable()) {
    presenter = present::SdlWindowPresenter::Open(&why);
    interactive = presenter != nullptr;
  }
  if (!presenter) {
    if (!required) return -1;
    const char* events = std::getenv("QV_EVENTS");
    const char* headless = std::getenv("QV_HEADLESS");
    const bool scripted = events != nullptr && *events != '\0';
    // Headless with nothing to play, the dialog would only close at once.
    if (!scripted && (headless == nullptr || std::strcmp(headless, "1") != 0)) {
      std::fprintf(stderr, "qvr: no window can be shown (%s); without a display --dialog runs only with "
                   "QV_HEADLESS=1 or a QV_EVENTS script\n", why.empty() ? "no display" : why.c_str());
      return 2;
    }
    present::EventScript script;
    if (scripted) {
      script = present::LoadEventScript(events);
      if (!script.error.empty()) {
        std::fprintf(stderr, "QV_EVENTS: %s\n", script.error.c_str());
        return 2;
      }
      // The script is this program's user; the programs it runs get none of it.
      unsetenv("QV_EVENTS");
    }
    presenter = std::make_unique<present::HeadlessWindowPresenter>(std::move(script));
  }
  qv::host::win::Desktop desktop;
  qv::compiler::window::CompilerSessionHooks hooks;
  hooks.compile = [&args](const qv::compiler::window::Selections& chosen,
                          qv::compiler::CompileProgress& progress) {
    qv::compiler::CompileOptions options;
    options.source_path = chosen.source_path;
    options.listing = chosen.debug_output;
    options.strict = args.strict;
    options.progress = &progress;
    bool err_ok = true;
    qv::compiler::CompileOutcome outcome = CompileAndWrite(options, &err_ok);
    if (!outcome.file_note.empty()) std::fprintf(stderr, "qvr: %s\n", outcome.file_note.c_str());
    if (outcome.exit_code >= 0 && !outcome.fatal_message.empty())
      std::fprintf(stderr, "Runtime Error: %s\n", outcome.fatal_message.c_str());
    return outcome;
  };
  // On a display the program starts on its own, as WinExec started it; headless the compiler
  // waits for it, so that its output comes before the compiler's end.
  hooks.start = [interactive](const std::string& exe) {
    if (interactive)
      StartProgram(exe);
    else
      RunInTerminal(exe);
  };
  return qv::compiler::window::RunCompilerSession(desktop, *presenter, hooks, args.source_path,
                                                  interactive ? nullptr : stdout);
}

}  // namespace

int main(int argc, char** argv) {
  using qv::compiler::MessageFormat;
  using qv::compiler::QvrAction;
  qv::compiler::QvrArguments args =
      qv::compiler::ParseQvrArguments(std::vector<std::string>(argv + 1, argv + argc));
  switch (args.action) {
    case QvrAction::kHelp:
      std::fputs(qv::compiler::QvrUsage().c_str(), stdout);
      return 0;
    case QvrAction::kVersion:
      std::printf("qvr (Quorvel for Linux) version 1.%s\n", kCompilerVersion + 1);
      return 0;
    case QvrAction::kWrongVersion:
      std::fprintf(stderr, ": QVR.EXE wrong version.\n");
      return 0;
    case QvrAction::kDialog:
      return RunDialog(args, true);
    case QvrAction::kUsageError:
      // "qvr" alone is the user's start of the compiler: its window, when one can be shown.
      if (argc == 1) {
        if (int status = RunDialog(args, false); status >= 0) return status;
      }
      std::fprintf(stderr, "qvr: %s\n%s", args.error.c_str(),
                   qv::compiler::QvrUsage().substr(0, qv::compiler::QvrUsage().find("\n\n") + 1).c_str());
      return 2;
    case QvrAction::kCompile:
      break;
  }

  qv::compiler::CompileOptions options;
  options.launch_mode = args.launch_mode;
  options.source_path = args.source_path;
  options.listing = args.listing;
  options.strict = args.strict;
  bool editor = options.launch_mode != LaunchMode::kInteractive;
  bool err_ok = true;
  qv::compiler::CompileOutcome outcome = CompileAndWrite(options, &err_ok);

  bool clean = outcome.errors == 0 && !outcome.stopped && !(args.strict && outcome.warnings > 0);
  if (!editor) {
    if (args.format == MessageFormat::kGnu) {
      for (const auto& line : qv::compiler::GnuMessages(outcome, args.strict))
        std::fprintf(stderr, "%s\n", line.c_str());
      if (outcome.stopped && outcome.exit_code < 0)
        std::fprintf(stderr, "%s: COMPILE STOPPED WITHOUT COMPLETING\n", options.source_path.c_str());
    } else if (!args.run || !outcome.diagnostics.empty() || outcome.stopped) {
      // Running, a clean compile says nothing: the program's own output is what is wanted.
      // On a terminal the source lines carry their line numbers.
      bool numbered = isatty(STDOUT_FILENO) != 0;
      std::FILE* to = args.run ? stderr : stdout;
      for (const auto& line : numbered ? qv::compiler::NumberedList(outcome, options.source_path)
                                       : outcome.list)
        std::fprintf(to, "%s\n", line.c_str());
    }
    std::fflush(stdout);
  }
  if (!outcome.file_note.empty()) std::fprintf(stderr, "qvr: %s\n", outcome.file_note.c_str());
  if (outcome.exit_code >= 0) {
    if (!outcome.fatal_message.empty())
      std::fprintf(stderr, "Runtime Error: %s\n", outcome.fatal_message.c_str());
    return outcome.exit_code & 0xFF;
  }
  if (!editor) {
    if (!clean) return 1;
    return args.run && outcome.executable_written ? RunCompiled(outcome.executable_path, args) : 0;
  }

  Announce();
  if (options.launch_mode == LaunchMode::kEditorRun && clean && outcome.executable_written) {
    if (isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0)
      return RunInTerminal(outcome.executable_path);
    StartProgram(outcome.executable_path);
  }
  return 0;
}
