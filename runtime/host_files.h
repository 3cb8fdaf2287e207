// The file adapter of both runtimes: the engine's file names reach Linux through host/fs,
// where drive letters, backslashes and letter case are mapped; this adapter only forwards.
#pragma once

#include "engine/file_system.h"
#include "host/fs/dos_fs.h"

namespace qv::runtime {

class HostFiles final : public engine::FileSystem {
 public:
  std::string HostPath(std::string_view dos_name) override { return fs_.HostPath(dos_name); }
  bool MakeDirectory(std::string_view p) override { return fs_.MakeDirectory(p); }
  bool RemoveDirectory(std::string_view p) override { return fs_.RemoveDirectory(p); }
  bool DeleteFile(std::string_view p) override { return fs_.DeleteFile(p); }
  bool ChangeDirectory(std::string_view p) override { return fs_.ChangeDirectory(p); }
  bool ChangeDrive(int drive) override { return fs_.ChangeDrive(drive); }
  std::optional<std::string> CurrentDirectory(int drive) override {
    return fs_.CurrentDirectory(drive);
  }
  std::string FindFirst(std::string_view pattern, uint8_t attribute) override {
    return fs_.FindFirst(pattern, attribute);
  }
  std::string FindNext() override { return fs_.FindNext(); }
  host::fs::DosFs& dos() { return fs_; }

 private:
  host::fs::DosFs fs_;
};

}  // namespace qv::runtime
