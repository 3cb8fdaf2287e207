// qvr: the compiler.
//
//   qvr FILE.BAS               batch: the message list on stdout; exit 0 without errors, 1 with
//   qvr /QVR152EFILE.BAS@      from the editor: error file and listing, then the broadcast
//   qvr /QVR152RFILE.BAS@      the same, and the executable is started after a clean compile
// The immediate exits of the compiler (225, 228, 240, 251, 999) keep their numbers.
#include <fcntl.h>
#include <limits.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "compiler/driver.h"
#include "compiler/writer.h"
#include "host/win/atoms.h"
#include "host/win/broadcast.h"

namespace {

using qv::compiler::LaunchMode;

constexpr const char* kVersion = "152";
constexpr uint32_t kCompileFinished = 992;

std::vector<std::string> StubPaths() {
  std::vector<std::string> paths{"qv152.stb"};
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    self[n] = '\0';
    std::string dir(self);
    dir = dir.substr(0, dir.rfind('/'));
    paths.push_back(dir + "/qv152.stb");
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

void Announce() {
  using namespace qv::host::win;
  Atom low = GlobalAddAtom("QVRE");
  Atom high = GlobalAddAtom("quorvel editor");
  BroadcastMessage({kCompileFinished, static_cast<uint16_t>(getpid() & 0xFFFF),
                    static_cast<uint32_t>(high) << 16 | low});
}

int Usage() {
  std::fprintf(stderr, "usage: qvr FILE.BAS\n       qvr /QVR%sEFILE.BAS@   (compile for the editor)\n"
                       "       qvr /QVR%sRFILE.BAS@   (compile and run for the editor)\n",
               kVersion, kVersion);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command_line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) command_line += ' ';
    command_line += argv[i];
  }
  qv::compiler::CompileOptions options;
  options.stub_paths = StubPaths();

  // The editor link: "/QVR", three version characters, E or R, the path, "@".
  std::size_t slash = command_line.find('/');
  bool link = slash != std::string::npos && command_line.compare(slash + 1, 3, "QVR") == 0 &&
              slash + 7 < command_line.size() &&
              (command_line[slash + 7] == 'E' || command_line[slash + 7] == 'R');
  if (link) {
    if (command_line.compare(slash + 4, 3, kVersion) != 0) {
      std::fprintf(stderr, ": QVR.EXE wrong version.\n");
      return 0;
    }
    options.launch_mode = command_line[slash + 7] == 'E' ? LaunchMode::kEditor : LaunchMode::kEditorRun;
    // The path runs to the first "@"; without one, to the end of the command line.
    std::size_t start = slash + 8;
    std::size_t at = command_line.find('@', start);
    options.source_path = command_line.substr(start, at == std::string::npos ? std::string::npos : at - start);
  } else {
    if (argc < 2) return Usage();
    options.source_path = argv[1];
    // As the selections dialog does: a name that does not open is tried with ".BAS".
    if (!qv::compiler::DiskSourceFiles::Resolve(options.source_path) &&
        qv::compiler::DiskSourceFiles::Resolve(options.source_path + ".BAS"))
      options.source_path += ".BAS";
    for (int i = 2; i < argc; ++i)
      if (std::string(argv[i]) == "--listing") options.listing = true;
  }

  std::string base = qv::compiler::BasePath(options.source_path);
  std::string err_path = base + ".err";
  bool editor = options.launch_mode != LaunchMode::kInteractive;
  bool err_ok = true;
  if (editor) {
    // The compile does not depend on the error file: without it the editor just finds no
    // messages, so say so and go on.
    err_ok = WriteFile(err_path, "", 0);
    if (!err_ok) std::fprintf(stderr, "qvr: cannot create %s\n", err_path.c_str());
  }

  std::string directory;
  if (std::size_t s = options.source_path.find_last_of("/\\"); s != std::string::npos)
    directory = options.source_path.substr(0, s);
  qv::compiler::DiskSourceFiles files(directory);
  qv::compiler::CompileOutcome outcome = qv::compiler::RunCompile(options, files);

  if (editor && err_ok) {
    std::vector<uint8_t> bytes = qv::compiler::ErrorFileBytes(outcome.records);
    WriteFile(err_path, bytes.data(), bytes.size());
  }
  if (options.listing || editor)
    WriteFile(base + ".tmp", outcome.listing.data(), outcome.listing.size());

  if (!editor) {
    for (const auto& line : outcome.list) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
  if (outcome.exit_code >= 0) {
    if (!outcome.fatal_message.empty())
      std::fprintf(stderr, "Runtime Error: %s\n", outcome.fatal_message.c_str());
    if (outcome.exit_code == 251)
      std::fprintf(stderr, "qvr: the stub file qv152.stb was not found\n");
    return outcome.exit_code & 0xFF;
  }
  if (!editor) return outcome.errors == 0 && !outcome.stopped ? 0 : 1;

  Announce();
  if (options.launch_mode == LaunchMode::kEditorRun && !outcome.stopped && outcome.errors == 0 &&
      outcome.executable_written)
    StartProgram(outcome.executable_path);
  return 0;
}
