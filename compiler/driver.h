// The compile run: reads the source (with its include files), compiles every statement,
// checks the open blocks, resolves the labels and writes the executable; it also builds the
// message list in the order the compile window shows it.
//
// The run works through a SourceFiles interface, so a whole compile can run in memory (the
// tests and the fuzz target) or on the file system (qvr). Nothing here ends the process: an
// immediate exit of the format's compiler (225, 228, 240, 251, 999) comes back as
// [CompileOutcome::exit_code] for the caller to carry out.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "compiler/compiler.h"

namespace qv::compiler {

class SourceFiles {
 public:
  virtual ~SourceFiles() = default;
  // The bytes of a source or include file named as written in the program, or nothing.
  virtual std::optional<std::string> Read(const std::string& name) = 0;
  // The path a file named so is known by to the user (its messages name it).
  virtual std::string PathOf(const std::string& name) { return name; }
};

// Files on disk: "\" is taken as "/", a name not found as written is looked up without
// regard to case, component by component; include files are looked for in the current
// directory first, then beside the main source.
class DiskSourceFiles : public SourceFiles {
 public:
  explicit DiskSourceFiles(std::string main_directory = {}) : main_directory_(std::move(main_directory)) {}
  std::optional<std::string> Read(const std::string& name) override;
  std::string PathOf(const std::string& name) override;
  // The path a DOS-style name resolves to on disk, if it exists.
  static std::optional<std::string> Resolve(const std::string& name);

 private:
  std::optional<std::string> Find(const std::string& name) const;
  std::string main_directory_;
};

// Files held in memory, by exact name.
class MemorySourceFiles : public SourceFiles {
 public:
  std::map<std::string, std::string> files;
  std::optional<std::string> Read(const std::string& name) override {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
};

// What a compile window hears while the compile runs: the number of each physical line read
// (include files count in the same counter), before the line is compiled, and the messages as
// they are added to the
// list (the summary lines come only with the outcome). [statement] runs once per compiled
// statement, where the compiler lets its window take messages; true stops the compile, as
// closing the window does.
struct CompileProgress {
  std::function<void(unsigned line_counter)> line;
  std::function<void(const std::string& entry)> message;
  std::function<bool()> statement;
};

struct CompileOptions {
  std::string source_path;
  LaunchMode launch_mode = LaunchMode::kInteractive;
  bool listing = false;                 // "Debug Output": write base + ".tmp"
  bool write_files = true;              // false: nothing is written (in-memory compile)
  std::vector<std::string> stub_paths;  // searched in order for "qv152.stb"
  bool strict = false;                  // a warning, like an error, means no executable
  bool base_at_file_name = false;       // name the files with FileBasePath, not BasePath
  CompileProgress* progress = nullptr;  // none: a batch compile, nobody watches
};

struct CompileOutcome {
  std::vector<std::string> list;   // the message list, summary lines included, in order
  std::size_t messages_start = 0;  // index in [list] of the first message entry
  std::vector<ErrorRecord> records;  // what the error file holds
  std::vector<Diagnostic> diagnostics;  // every message with its file and line
  std::string listing;             // the listing file's text
  std::vector<uint8_t> image;      // the program image (no stub), when the compile succeeded
  std::vector<uint8_t> code;       // the code as compiled (labels resolved when the pass ran)
  std::string executable_path;
  bool executable_written = false;
  uint16_t errors = 0, warnings = 0;
  bool stopped = false;
  int exit_code = -1;              // >= 0: end the process at once with this status
  std::string fatal_message;       // text of the "Runtime Error" box before exit 999
  std::string file_note;           // why the stub or the icon file could not be used
};

CompileOutcome RunCompile(const CompileOptions& options, SourceFiles& files);

// Compiles [source] held in memory, writing nothing.
CompileOutcome CompileInMemory(const std::string& source);

// The bytes of the error file for [records]: kind, line (16-bit little-endian), text, NUL.
std::vector<uint8_t> ErrorFileBytes(const std::vector<ErrorRecord>& records);

}  // namespace qv::compiler
