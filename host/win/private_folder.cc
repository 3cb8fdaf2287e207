#include "host/win/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

namespace qv::host::win {
namespace {

// Why [path] cannot be trusted, or null when it can.
const char* Distrust(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::strerror(errno);
  if (S_ISLNK(st.st_mode)) return "it is a symbolic link";
  if (!S_ISDIR(st.st_mode)) return "it is not a directory";
  if (st.st_uid != ::geteuid()) return "it belongs to another user";
  if ((st.st_mode & 077) != 0) return "others may use it (its mode is not 0700)";
  return nullptr;
}

void ReportOnce(const std::string& path, const char* why) {
  static std::mutex lock;
  static std::set<std::string> reported;
  std::lock_guard<std::mutex> hold(lock);
  if (!reported.insert(path).second) return;
  std::fprintf(stderr, "quorvel: not using the shared folder %s: %s\n", path.c_str(), why);
}

}  // namespace

bool MakePrivateFolder(const std::string& path) {
  if (path.empty()) return false;
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    ReportOnce(path, std::strerror(errno));
    return false;
  }
  // Looked at even when just made: it may have been replaced in between.
  if (const char* why = Distrust(path)) {
    ReportOnce(path, why);
    return false;
  }
  return true;
}

}  // namespace qv::host::win
