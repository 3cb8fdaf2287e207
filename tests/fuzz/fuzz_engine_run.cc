// Fuzzes the loader and the interpreter: any bytes after the stub are loaded and run with an
// instruction budget on a platform that draws nothing and touches no file. Every run must end
// with a status (a normal end, a reported error, a loader failure), never a crash or a hang.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/file_system.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "image/program_image.h"

namespace {

using namespace qv::engine;

// Every name maps into a directory that does not exist, and nothing may be changed.
class NoFiles final : public FileSystem {
 public:
  std::string HostPath(std::string_view) override { return "/nonexistent-qv-fuzz/f"; }
  bool MakeDirectory(std::string_view) override { return false; }
  bool RemoveDirectory(std::string_view) override { return false; }
  bool DeleteFile(std::string_view) override { return false; }
  bool ChangeDirectory(std::string_view) override { return false; }
  bool ChangeDrive(int) override { return false; }
  std::optional<std::string> CurrentDirectory(int) override { return "C:\\"; }
  std::string FindFirst(std::string_view, uint8_t) override { return {}; }
  std::string FindNext() override { return {}; }
};

class SilentPlatform final : public Platform {
 public:
  explicit SilentPlatform(const uint8_t* data, size_t size) : image_(data, data + size) {}
  bool reported = false;

  FileSystem* Files() override { return &files_; }
  bool ReadProgramFile(std::string_view path, std::vector<uint8_t>& bytes) override {
    if (path != "FUZZ.EXE") return false;
    bytes.assign(qv::image::kStubSize, 0);
    bytes.insert(bytes.end(), image_.begin(), image_.end());
    return true;
  }
  bool Poll() override { return false; }
  void ReportRuntimeError(int, uint32_t) override { reported = true; }
  void ReportInitializationError(int) override { reported = true; }
  void ReportVersionError() override { reported = true; }
  void ReportStackOverflow() override { reported = true; }
  void PutChar(uint8_t) override {}
  void PutString(std::string_view) override {}
  void NewLine() override {}
  void AdvanceToZone() override {}
  int PrintColumn() override { return 1; }
  void Clear() override {}
  void Locate(int, int, int) override {}
  void ScrollArea(int, int, int, int) override {}
  void SetPrinterMode(bool) override {}
  void Beep() override {}
  std::string ReadLine(bool) override { throw ProgramEnd{0}; }  // no keys: stdin has ended
  std::string Inkey() override { return {}; }
  int Csrlin() override { return 1; }
  int Pos() override { return 1; }
  double FreeMem() override { return 1 << 20; }
  double OsType() override { return 2; }
  void Shell(std::string_view) override {}

 private:
  std::vector<uint8_t> image_;
  NoFiles files_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  SilentPlatform platform(data, size);
  RunOptions options;
  options.instruction_budget = 20000;
  int status = RunProgram(platform, "FUZZ.EXE", options);
  if (status < 0 || status > 255) __builtin_trap();
  return 0;
}
