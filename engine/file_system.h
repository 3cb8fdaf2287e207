// The directory side of the file layer: how a program's DOS-style names reach the host.
//
// The engine does not know where drive C: lives or how names are matched; a runtime installs
// an implementation of FileSystem (the runtimes' file adapter, which forwards to host/fs: drive
// letters, backslashes and letter case) into the FileTable. PlainFileSystem is the fallback
// used when none is installed (tests, tools): backslashes become slashes, a drive prefix is
// dropped and names are taken as written; the engine makes no directory calls of its own, so
// MKDIR, RMDIR, KILL and CHDIR fail, CURDIR$ is empty and DIR$ finds nothing.
//
// All names passed in are the program's own text; every call reports success as a bool and
// the caller turns failure into the statement's error number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::engine {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The host path for [dos_name], for opening or creating a file. Existing directories on the
  // way are matched ignoring case; a last component that does not exist is kept as written.
  // Empty when the name cannot be mapped at all (a drive that does not exist).
  virtual std::string HostPath(std::string_view dos_name) = 0;
  virtual bool MakeDirectory(std::string_view dos_path) = 0;
  virtual bool RemoveDirectory(std::string_view dos_path) = 0;
  virtual bool DeleteFile(std::string_view dos_path) = 0;
  virtual bool ChangeDirectory(std::string_view dos_path) = 0;
  // [drive] 1 = A:, 3 = C:. False when the drive does not exist.
  virtual bool ChangeDrive(int drive) = 0;
  // "C:\HOME\USER" for [drive] (0 = the current drive); nothing when it cannot be read.
  virtual std::optional<std::string> CurrentDirectory(int drive) = 0;
  // DIR$: starts a search for [pattern] (a DOS path whose last part may hold * and ?) that
  // accepts entries whose attribute byte equals [attribute], or, for attribute 0, entries of
  // attribute 32 (archive) or 4 (system). The first accepted name, or "" when none.
  virtual std::string FindFirst(std::string_view pattern, uint8_t attribute) = 0;
  // The next accepted name of the last search, or "" when it has ended.
  virtual std::string FindNext() = 0;
};

class PlainFileSystem final : public FileSystem {
 public:
  std::string HostPath(std::string_view dos_name) override;
  bool MakeDirectory(std::string_view dos_path) override;
  bool RemoveDirectory(std::string_view dos_path) override;
  bool DeleteFile(std::string_view dos_path) override;
  bool ChangeDirectory(std::string_view dos_path) override;
  bool ChangeDrive(int drive) override;
  std::optional<std::string> CurrentDirectory(int drive) override;
  std::string FindFirst(std::string_view pattern, uint8_t attribute) override;
  std::string FindNext() override;
};

}  // namespace qv::engine
