// DOS-style drives, directories and names on a Linux file system.
//
// Drive letters map to host directories through the environment: QV_DRIVE_C=/dir (any letter
// A to Z). C: is "/" unless set; a letter without a setting is a drive that does not exist.
// Each drive has its own current directory (for CHDIR D:\X and CURDIR$("D")); the current
// drive's current directory is the process's own, so relative names and started programs see
// it. A name is mapped by turning "\" into "/", resolving its drive and directory, and then
// looking each component up as written or, when that does not exist, ignoring case; a
// component that is not found is kept as written (so new files get the name the program gave).
// Paths never leave their drive's root: ".." at the root stays at the root, and a name whose
// links lead out of the root (or dangle) is refused, as if it did not exist; roots are taken
// with their own links resolved. A process started outside its drive's root sees that root as
// the drive's current directory. NUL (in any directory, with any extension) is the null
// device, as under DOS.
//
// This keeps a program's names tidy; it is no sandbox: the check and the use of a name are
// two steps, and SHELL runs any command.
//
// DIR$ searches (FindFirst/FindNext) list a directory once, in name order, and deliver the
// matching names as DOS shows them (upper case). CurrentDirectory gives "C:\HOME\USER".
//
// Knows nothing of Basic; the runtimes forward the engine's FileSystem calls to it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::host::fs {

inline constexpr int kDriveCount = 26;

// Host directory of each drive (index 0 = A:); empty = no such drive.
struct DriveRoots {
  std::array<std::string, kDriveCount> root{};
};
// QV_DRIVE_A .. QV_DRIVE_Z, with C: = "/" when QV_DRIVE_C is not set.
DriveRoots DriveRootsFromEnvironment();

// [path] with each component that does not exist as written replaced by an existing entry of
// the same name in another letter case (the first in name order). Components after one that
// cannot be found are kept as written.
std::string ResolveCase(std::string_view path);

class DosFs {
 public:
  DosFs();                             // roots from the environment
  explicit DosFs(DriveRoots roots);

  // The host path of a DOS name; empty when its drive does not exist or the name leads out of
  // the drive's root.
  std::string HostPath(std::string_view dos_name) const;
  bool MakeDirectory(std::string_view dos_path);
  bool RemoveDirectory(std::string_view dos_path);
  bool DeleteFile(std::string_view dos_path);
  bool ChangeDirectory(std::string_view dos_path);
  bool ChangeDrive(int drive);         // 1 = A:
  int current_drive() const { return current_drive_; }
  const DriveRoots& roots() const { return roots_; }
  // "C:\DIR\SUB" of [drive] (0 = current); nothing for a drive that does not exist.
  std::optional<std::string> CurrentDirectory(int drive) const;
  // "C:\DIR\FILE.TXT" for an absolute host path, on the drive whose root lies nearest above
  // it; nothing when no drive holds it.
  std::optional<std::string> DosPathOf(const std::string& host_path) const;
  // The directory search of DIR$ (see dos_attributes.h for [attribute]).
  std::string FindFirst(std::string_view pattern, uint8_t attribute);
  std::string FindNext();

 private:
  struct Split {
    int drive = 0;           // 1-based
    std::string host;        // host path before case resolution
  };
  std::optional<Split> SplitDosPath(std::string_view dos_name) const;
  // The host path of a DOS name, checked to be beneath its drive's root; [drive] gets the
  // drive it is on.
  std::optional<std::string> Resolve(std::string_view dos_name, int* drive = nullptr) const;
  std::string DriveCurrentHost(int drive) const;
  std::string DosForm(int drive, const std::string& host) const;

  DriveRoots roots_;
  int current_drive_ = 3;
  std::array<std::string, kDriveCount> current_{};  // host current directory per drive
  std::vector<std::string> found_;                   // accepted names of the last search
  size_t next_found_ = 0;
};

}  // namespace qv::host::fs
