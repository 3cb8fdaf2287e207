/*
 * Keeps the state behind a file dialog: a folder, a pattern and the entries they produce. The
 * constructor settles the first two and calls Refresh, and each later change of either must be
 * followed by Refresh so that the entries agree. Accept judges typed text in a fixed order, as a
 * pattern, then a folder, then a file, while Activate enters folders itself and hands files to
 * Accept. The process's current directory is read but not changed.
 */
#include "host/win/file_dialog_model.h"

#include <dirent.h>
#include <fnmatch.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>

#include <algorithm>

#include "host/fs/dos_fs.h"

namespace qv::host::win {
namespace {

// stat follows symbolic links, so a link to a folder counts as a folder. A path that cannot be
// examined counts as none.
bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

std::string Current() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) != nullptr ? std::string(buf) : std::string("/");
}

// "/a/b/../c" as "/a/c".
std::string Normal(const std::string& path) {
  std::vector<std::string> parts;
  size_t i = 0;
  // Works on the text alone, without looking at the disk. Empty parts vanish, so "/a//b/" becomes
  // "/a/b", and ".." at the root is ignored.
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

// [path] as it exists in another letter case when it does not exist as written, as names were
// found on the disks of that era; else [path] unchanged.
std::string ExistingCase(const std::string& path) {
  if (Exists(path)) return path;
  const size_t slash = path.rfind('/');
  const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = path.substr(slash + 1);
  std::string found = path;
  if (DIR* dir = opendir(parent.c_str())) {
    while (const dirent* e = readdir(dir)) {
      // Only the last part of the path is compared. If several names differ just in case, the
      // first one readdir returns is taken.
      if (strcasecmp(e->d_name, name.c_str()) == 0) {
        found = (parent == "/" ? "" : parent) + "/" + e->d_name;
        break;
      }
    }
    closedir(dir);
  }
  return found;
}

}  // namespace

FileDialogModel::FileDialogModel(FileDialogSpec spec) : spec_(std::move(spec)) {
  directory_ = Normal(spec_.initial_directory.empty() ? Current()
                      : spec_.initial_directory[0] == '/'
                          ? spec_.initial_directory
                          : Current() + "/" + spec_.initial_directory);
  pattern_ = spec_.filter_pattern.empty() ? "*" : spec_.filter_pattern;
  Refresh();
}

void FileDialogModel::Refresh() {
  entries_.clear();
  std::vector<FileEntry> dirs, files;
  if (DIR* dir = opendir(directory_.c_str())) {
    while (const dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      if (IsDirectory(directory_ + "/" + name)) {
        // Folders are listed whatever the pattern is, except those whose name starts with a dot.
        if (name[0] != '.') dirs.push_back({name, true});
      } else if (fnmatch(pattern_.c_str(), name.c_str(), FNM_CASEFOLD) == 0) {
        files.push_back({name, false});
      }
    }
    closedir(dir);
  }
  // Compares bytes, so capitals sort before small letters: "Zoo" comes before "apple".
  auto by_name = [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; };
  std::sort(dirs.begin(), dirs.end(), by_name);
  std::sort(files.begin(), files.end(), by_name);
  if (directory_ != "/") entries_.push_back({"..", true});
  entries_.insert(entries_.end(), dirs.begin(), dirs.end());
  entries_.insert(entries_.end(), files.begin(), files.end());
}

// A relative name starts from the folder shown, not from the process's current directory:
// "../a.bas" in "/home/u/games" gives "/home/u/a.bas".
std::string FileDialogModel::Resolve(std::string_view name) const {
  std::string n(name);
  if (!n.empty() && n[0] == '~') {
    if (const char* home = getenv("HOME")) n = std::string(home) + n.substr(1);
  }
  // A name typed in another letter case finds the file, as DOS names always did.
  return fs::ResolveCase(Normal(!n.empty() && n[0] == '/' ? n : directory_ + "/" + n));
}

FileDialogOutcome FileDialogModel::Accept(std::string_view typed) {
  FileDialogOutcome out;
  std::string name(typed);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  if (name.empty()) return out;
  if (name.find_first_of("*?") != std::string::npos) {
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos) {
      const std::string dir = Resolve(name.substr(0, slash + 1));
      if (!IsDirectory(dir)) {
        out.message = "The folder " + dir + " does not exist.";
        return out;
      }
      directory_ = dir;
    }
    pattern_ = slash == std::string::npos ? name : name.substr(slash + 1);
    Refresh();
    out.kind = FileDialogOutcome::Kind::kPatternChanged;
    return out;
  }
  std::string path = Resolve(name);
  if (IsDirectory(path)) {
    directory_ = path;
    Refresh();
    out.kind = FileDialogOutcome::Kind::kDirectoryChanged;
    return out;
  }
  const size_t slash = path.rfind('/');
  // The search starts at the last slash, so a dot in a folder name does not count: "/a.b/prog"
  // becomes "/a.b/prog.bas". When the file must exist, a file found without an extension keeps its
  // name.
  if (!spec_.default_extension.empty() && path.find('.', slash) == std::string::npos &&
      !(spec_.file_must_exist && Exists(path)))
    path += "." + spec_.default_extension;
  // Case is matched again because the extension was added after Resolve: "PROG.bas" can now find
  // "PROG.BAS". Only the last part may change, so slash still marks the right place.
  path = ExistingCase(path);
  const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
  if (!IsDirectory(parent)) {
    out.message = "The folder " + parent + " does not exist.";
    return out;
  }
  out.exists = Exists(path);
  if (spec_.file_must_exist && !out.exists) {
    out.message = path.substr(slash + 1) + "\nFile not found.\nCheck the file name.";
    return out;
  }
  const std::string cwd = Current();
  // The slash in the comparison keeps similar names apart: from "/home/u", "/home/u/a.bas" becomes
  // "a.bas" but "/home/u2/a.bas" stays whole.
  if (path.compare(0, cwd.size() + 1, cwd + "/") == 0) path = path.substr(cwd.size() + 1);
  out.kind = FileDialogOutcome::Kind::kChosen;
  out.path = path;
  return out;
}

FileDialogOutcome FileDialogModel::Activate(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return {};
  // A copy, because Refresh rebuilds entries_ and a reference into it would dangle.
  const FileEntry e = entries_[static_cast<size_t>(index)];
  if (e.is_directory) {
    directory_ = Resolve(e.name);
    Refresh();
    FileDialogOutcome out;
    out.kind = FileDialogOutcome::Kind::kDirectoryChanged;
    return out;
  }
  return Accept(e.name);
}

}  // namespace qv::host::win
