// Module usage counts: how many instances of one program are running, as the window system
// counted the users of a loaded module.
//
// Each instance that Registers itself leaves a file named after its process id in a directory
// of its own for the program (keyed by the program's absolute path, under $XDG_RUNTIME_DIR or a
// private directory in /tmp). The count is the number of those files whose process still runs,
// so an instance that crashed, or was killed, stops counting as soon as it is gone, and no lock
// is needed: files are only created and removed, each by its own process or by whoever finds
// its process gone.
#pragma once

#include <string>

namespace qv::host::win {

class ModuleUsage {
 public:
  // For the program at `program_path` (made absolute); nothing is recorded yet.
  explicit ModuleUsage(const std::string& program_path);
  ~ModuleUsage();  // unregisters
  ModuleUsage(const ModuleUsage&) = delete;
  ModuleUsage& operator=(const ModuleUsage&) = delete;

  // Records this process as a running instance; false when the directory cannot be written
  // (the count then only knows the others).
  bool Register();
  void Unregister();
  bool registered() const { return registered_; }

  // The running instances, this one included when registered (at least 1 then).
  int Count() const;

  const std::string& directory() const { return dir_; }

  // For tests: another process's entry (only counted while that process runs).
  bool RegisterPid(int pid);

 private:
  std::string dir_;
  bool registered_ = false;
};

// The directory the usage directories live in (see private_folder.h); empty when the one
// there cannot be trusted.
std::string ModuleUsageRoot();

}  // namespace qv::host::win
