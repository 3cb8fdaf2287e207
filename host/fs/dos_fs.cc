#include "host/fs/dos_fs.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "host/fs/dos_attributes.h"
#include "host/fs/dos_match.h"
#include "host/os/directories.h"

namespace qv::host::fs {
namespace {

using os::Exists;
using os::IsDirectory;

std::vector<std::string> ListDirectory(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return names;
  while (dirent* e = readdir(d)) names.emplace_back(e->d_name);
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (at <= path.size()) {
    size_t slash = path.find('/', at);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > at) parts.emplace_back(path.substr(at, slash - at));
    at = slash + 1;
  }
  return parts;
}

std::string JoinUnder(const std::string& root, const std::vector<std::string>& parts) {
  std::string out = root == "/" ? std::string() : root;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

// The components of [path] below [root], or nothing when [path] is not inside it.
std::optional<std::vector<std::string>> Below(const std::string& root, const std::string& path) {
  std::vector<std::string> r = Components(root), p = Components(path);
  if (p.size() < r.size() || !std::equal(r.begin(), r.end(), p.begin())) return std::nullopt;
  return std::vector<std::string>(p.begin() + static_cast<long>(r.size()), p.end());
}

// The root as the system finds it, links resolved: the process's directory and every resolved
// name are compared with it, and those never contain links.
std::string NormalRoot(std::string root) {
  if (root.empty()) return root;
  if (root[0] != '/') {
    std::string here = os::WorkingDirectory();
    root = here + "/" + root;
  }
  if (char* real = realpath(root.c_str(), nullptr)) {
    root = real;
    std::free(real);
  }
  return JoinUnder("/", Components(root));
}

// [path] with its links resolved, when that stays beneath [root] (a real path); nothing when
// a link leads out of it, or dangles so that a file made through it could land anywhere. The
// part of [path] that does not exist yet is kept as written: it holds no "..", so a file made
// there is made beneath the root.
std::optional<std::string> Beneath(const std::string& root, const std::string& path) {
  if (root == "/") return path;  // the whole machine: nothing to leave
  std::vector<std::string> parts = Components(path);
  size_t existing = parts.size();
  while (existing > 0) {
    std::vector<std::string> prefix(parts.begin(), parts.begin() + static_cast<long>(existing));
    if (Exists(JoinUnder("/", prefix))) break;
    --existing;
  }
  std::vector<std::string> prefix(parts.begin(), parts.begin() + static_cast<long>(existing));
  char* real = realpath(JoinUnder("/", prefix).c_str(), nullptr);
  if (real == nullptr) return std::nullopt;
  std::string resolved = real;
  std::free(real);
  auto below = Below(root, resolved);
  if (!below) return std::nullopt;
  below->insert(below->end(), parts.begin() + static_cast<long>(existing), parts.end());
  std::string out = JoinUnder(root, *below);
  if (path.size() > 1 && path.back() == '/' && out.back() != '/') out += '/';
  return out;
}

}  // namespace

DriveRoots DriveRootsFromEnvironment() {
  DriveRoots roots;
  for (int i = 0; i < kDriveCount; ++i) {
    std::string name = "QV_DRIVE_";
    name += static_cast<char>('A' + i);
    if (const char* value = std::getenv(name.c_str()); value != nullptr && *value != '\0') {
      roots.root[i] = NormalRoot(value);
    }
  }
  if (roots.root[2].empty()) roots.root[2] = "/";
  return roots;
}

std::string ResolveCase(std::string_view path) {
  bool absolute = !path.empty() && path[0] == '/';
  std::string out = absolute ? "/" : "";
  bool lost = false;
  for (const std::string& part : Components(path)) {
    std::string dir = out;
    std::string candidate = (out.empty() || out == "/") ? out + part : out + "/" + part;
    if (!lost && !Exists(candidate) && part != "." && part != "..") {
      lost = true;
      for (const std::string& entry : ListDirectory(dir)) {
        if (SameNameIgnoringCase(entry, part)) {
          candidate = (dir.empty() || dir == "/") ? dir + entry : dir + "/" + entry;
          lost = false;
          break;
        }
      }
    }
    out = candidate;
  }
  if (out.empty()) out = absolute ? "/" : ".";
  // A trailing slash in the name means a directory; keep it so the system can say so.
  if (path.size() > 1 && path.back() == '/' && out.back() != '/') out += '/';
  return out;
}

DosFs::DosFs() : DosFs(DriveRootsFromEnvironment()) {}

DosFs::DosFs(DriveRoots roots) : roots_(std::move(roots)) {
  for (std::string& root : roots_.root) root = NormalRoot(root);
  std::string here = os::WorkingDirectory();
  // The current drive is the one whose root holds the process's directory most closely,
  // C: when several fit equally or none does.
  int best = 0;
  size_t best_depth = 0;
  for (int i = 0; i < kDriveCount; ++i) {
    if (roots_.root[i].empty()) continue;
    current_[i] = roots_.root[i];
    auto below = Below(roots_.root[i], here);
    if (!below) continue;
    size_t depth = Components(roots_.root[i]).size();
    if (best == 0 || depth > best_depth || (depth == best_depth && i == 2)) {
      best = i + 1;
      best_depth = depth;
    }
  }
  if (best == 0) best = !roots_.root[2].empty() ? 3 : 0;
  for (int i = 0; best == 0 && i < kDriveCount; ++i) {
    if (!roots_.root[i].empty()) best = i + 1;
  }
  current_drive_ = best == 0 ? 3 : best;
}

std::string DosFs::DriveCurrentHost(int drive) const {
  // A process started outside its drive's root keeps its directory for the programs it
  // starts, but for DOS names the drive's current directory is then its root.
  if (drive == current_drive_) {
    std::string here = os::WorkingDirectory();
    if (!here.empty() && Below(roots_.root[drive - 1], here)) return here;
  }
  return current_[drive - 1];
}

std::optional<DosFs::Split> DosFs::SplitDosPath(std::string_view dos_name) const {
  std::string s(dos_name);
  std::replace(s.begin(), s.end(), '\\', '/');
  int drive = current_drive_;
  std::string_view rest = s;
  if (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) {
    drive = std::toupper(static_cast<unsigned char>(s[0])) - 'A' + 1;
    rest = std::string_view(s).substr(2);
  }
  if (drive < 1 || drive > kDriveCount || roots_.root[drive - 1].empty()) return std::nullopt;
  const std::string& root = roots_.root[drive - 1];
  std::vector<std::string> parts;
  if (rest.empty() || rest[0] != '/') {
    if (auto below = Below(root, DriveCurrentHost(drive))) parts = *below;
  }
  for (const std::string& p : Components(rest)) {
    if (p == ".") continue;
    if (p == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(p);
  }
  std::string host = JoinUnder(root, parts);
  if (!parts.empty() && !rest.empty() && rest.back() == '/') host += '/';
  return Split{drive, host};
}

// NUL is a device in every directory and with any extension; it swallows what is written and
// reads as an empty file. Programs use it to throw output away.
static bool IsNullDevice(std::string_view dos_name) {
  size_t cut = dos_name.find_last_of("\\/:");
  std::string_view last = cut == std::string_view::npos ? dos_name : dos_name.substr(cut + 1);
  std::string_view base = last.substr(0, last.find('.'));
  return SameNameIgnoringCase(base, "NUL");
}

std::optional<std::string> DosFs::Resolve(std::string_view dos_name, int* drive) const {
  auto split = SplitDosPath(dos_name);
  if (!split) return std::nullopt;
  if (drive != nullptr) *drive = split->drive;
  return Beneath(roots_.root[split->drive - 1], ResolveCase(split->host));
}

std::string DosFs::HostPath(std::string_view dos_name) const {
  if (IsNullDevice(dos_name)) return "/dev/null";
  return Resolve(dos_name).value_or(std::string());
}

bool DosFs::MakeDirectory(std::string_view dos_path) {
  std::string host = HostPath(dos_path);
  return !host.empty() && os::MakeDirectory(host);
}

bool DosFs::RemoveDirectory(std::string_view dos_path) {
  std::string host = HostPath(dos_path);
  return !host.empty() && os::RemoveDirectory(host);
}

bool DosFs::DeleteFile(std::string_view dos_path) {
  std::string host = HostPath(dos_path);
  return !host.empty() && os::DeleteFile(host);
}

bool DosFs::ChangeDirectory(std::string_view dos_path) {
  int drive = 0;
  auto host = Resolve(dos_path, &drive);
  if (!host || !IsDirectory(*host)) return false;
  if (drive == current_drive_) return os::ChangeDirectory(*host);
  current_[drive - 1] = *host;
  return true;
}

bool DosFs::ChangeDrive(int drive) {
  if (drive < 1 || drive > kDriveCount || roots_.root[drive - 1].empty()) return false;
  if (drive == current_drive_) return true;
  std::string target = current_[drive - 1];
  if (!IsDirectory(target)) target = roots_.root[drive - 1];
  std::string leaving = DriveCurrentHost(current_drive_);
  if (!os::ChangeDirectory(target)) return false;
  current_[current_drive_ - 1] = leaving;
  current_drive_ = drive;
  current_[drive - 1] = target;
  return true;
}

std::optional<std::string> DosFs::CurrentDirectory(int drive) const {
  int d = drive == 0 ? current_drive_ : drive;
  if (d < 1 || d > kDriveCount || roots_.root[d - 1].empty()) return std::nullopt;
  std::string host = DriveCurrentHost(d);
  if (host.empty()) return std::nullopt;
  // Only ever a DOS path: a directory no longer beneath the root shows as the root.
  if (!Below(roots_.root[d - 1], host)) host = roots_.root[d - 1];
  return DosForm(d, host);
}

std::string DosFs::DosForm(int d, const std::string& host) const {
  auto below = Below(roots_.root[d - 1], host);
  std::vector<std::string> parts = below ? *below : Components(host);
  std::string out;
  out += static_cast<char>('A' + d - 1);
  out += ":\\";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '\\';
    out += DosName(parts[i]);
  }
  return out;
}

std::optional<std::string> DosFs::DosPathOf(const std::string& host_path) const {
  // The drive whose root holds the path most closely: C: = "/" holds every path, a drive
  // mapped to a folder below it is the nearer one.
  int best = 0;
  size_t best_depth = 0;
  for (int d = 1; d <= kDriveCount; ++d) {
    const std::string& root = roots_.root[d - 1];
    if (root.empty() || !Below(root, host_path)) continue;
    const size_t depth = Components(root).size();
    if (best == 0 || depth > best_depth) {
      best = d;
      best_depth = depth;
    }
  }
  if (best == 0) return std::nullopt;
  return DosForm(best, host_path);
}

std::string DosFs::FindFirst(std::string_view pattern, uint8_t attribute) {
  found_.clear();
  next_found_ = 0;
  size_t cut = pattern.find_last_of("\\/");
  size_t name_start = cut == std::string_view::npos ? 0 : cut + 1;
  if (cut == std::string_view::npos && pattern.size() >= 2 && pattern[1] == ':') name_start = 2;
  std::string_view dir_part = pattern.substr(0, name_start);
  std::string_view name_part = pattern.substr(name_start);
  if (name_part.empty()) return {};
  int drive = 0;
  auto resolved = Resolve(dir_part.empty() ? std::string_view(".") : dir_part, &drive);
  if (!resolved) return {};
  std::string dir = *resolved;
  bool at_root = Components(dir) == Components(roots_.root[drive - 1]);
  std::vector<std::string> entries = ListDirectory(dir);
  // DOS gave names in directory order; here they come in the order a DOS listing would show
  // them sorted, upper-case names first only where two names differ in case alone.
  std::stable_sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
    return DosName(a) < DosName(b);
  });
  for (const std::string& entry : entries) {
    // A drive's root has no "." and ".." entries under DOS; every other directory has.
    if (at_root && (entry == "." || entry == "..")) continue;
    if (!MatchDosPattern(name_part, entry)) continue;
    std::string host = dir == "/" ? "/" + entry : dir + "/" + entry;
    if (AcceptedBySearch(DosAttributesOf(host, entry), attribute)) found_.push_back(DosName(entry));
  }
  return FindNext();
}

std::string DosFs::FindNext() {
  if (next_found_ >= found_.size()) return {};
  return found_[next_found_++];
}

}  // namespace qv::host::fs
