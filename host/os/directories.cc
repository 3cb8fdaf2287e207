/*
 * Each function hands its path unchanged to one POSIX call and folds the outcome into a bool, or
 * into a string for the working directory.
 */
#include "host/os/directories.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::host::os {

bool MakeDirectory(const std::string& path) { return mkdir(path.c_str(), 0777) == 0; }

bool RemoveDirectory(const std::string& path) { return rmdir(path.c_str()) == 0; }

bool DeleteFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool ChangeDirectory(const std::string& path) { return chdir(path.c_str()) == 0; }

std::string WorkingDirectory() {
  std::string buffer(PATH_MAX, '\0');
  if (getcwd(buffer.data(), buffer.size()) == nullptr) return {};
  // getcwd ends the path with a NUL, so the string is cut there; otherwise its size would stay
  // PATH_MAX.
  buffer.resize(buffer.find('\0'));
  return buffer;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

}  // namespace qv::host::os
