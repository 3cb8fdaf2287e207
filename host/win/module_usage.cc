#include "host/win/module_usage.h"

#include "host/win/private_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace qv::host::win {
namespace {

// FNV-1a of the path: a short, stable directory name for any path.
uint64_t HashOf(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

bool ProcessRuns(int pid) {
  if (pid <= 0) return false;
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

std::string Absolute(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  if (ec) return path;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(p, ec);
  return ec ? p.string() : canonical.string();
}

}  // namespace

std::string ModuleUsageRoot() {
  std::string base;
  if (const char* x = std::getenv("XDG_RUNTIME_DIR"); x != nullptr && *x != '\0') {
    base = std::string(x) + "/quorvel-usage";
  } else {
    base = "/tmp/quorvel-usage-" + std::to_string(::getuid());
  }
  // A folder that cannot be trusted is not used: no instance is counted there.
  return MakePrivateFolder(base) ? base : std::string();
}

ModuleUsage::ModuleUsage(const std::string& program_path) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx",
                static_cast<unsigned long long>(HashOf(Absolute(program_path))));
  if (std::string root = ModuleUsageRoot(); !root.empty()) dir_ = root + "/" + name;
}

ModuleUsage::~ModuleUsage() {
  Unregister();
}

bool ModuleUsage::RegisterPid(int pid) {
  if (dir_.empty() || !MakePrivateFolder(dir_)) return false;
  const std::string file = dir_ + "/" + std::to_string(pid);
  const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool ModuleUsage::Register() {
  if (registered_) return true;
  registered_ = RegisterPid(static_cast<int>(::getpid()));
  return registered_;
}

void ModuleUsage::Unregister() {
  if (!registered_) return;
  const std::string file = dir_ + "/" + std::to_string(::getpid());
  ::unlink(file.c_str());
  ::rmdir(dir_.c_str());  // fails, harmlessly, while others are registered
  registered_ = false;
}

int ModuleUsage::Count() const {
  int count = 0;
  DIR* d = dir_.empty() ? nullptr : ::opendir(dir_.c_str());
  if (d == nullptr) return registered_ ? 1 : 0;
  const int self = static_cast<int>(::getpid());
  bool self_seen = false;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    const long pid = std::strtol(name.c_str(), nullptr, 10);
    if (pid <= 0 || pid > 0x7FFFFFFF) continue;
    if (pid == self) {
      // This process's own entry counts only while it is registered.
      if (registered_) {
        ++count;
        self_seen = true;
      }
      continue;
    }
    if (ProcessRuns(static_cast<int>(pid))) {
      ++count;
    } else {
      // A gone instance: its entry is removed by whoever notices.
      ::unlink((dir_ + "/" + name).c_str());
    }
  }
  ::closedir(d);
  if (registered_ && !self_seen) ++count;  // the entry vanished; this process still runs
  return count;
}

}  // namespace qv::host::win
