/*
 * Lists a directory for a file-choosing dialog: the files that match a pattern, then
 * subdirectories, then drives. ListDirectory first moves the DOS file system to the place named in
 * the spec and then reads the working directory, so asking for a listing also changes the current
 * directory or drive. DlgDirList shows the labels in a list box, and an entry's Selection text can
 * be passed back as the next spec to step into that directory or drive.
 */
#include "host/win/dir_list.h"

#include <dirent.h>

#include <algorithm>

#include "host/fs/dos_match.h"
#include "host/os/directories.h"
#include "host/win/list_box.h"

namespace qv::host::win {
namespace {

std::string Lower(std::string s) {
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  return s;
}

}  // namespace

std::string DirListEntry::Label() const {
  switch (kind) {
    case Kind::kDirectory: return "[" + name + "]";
    case Kind::kDrive: return "[-" + Lower(name) + "-]";
    case Kind::kFile: break;
  }
  return name;
}

// The trailing separator makes ListDirectory take the name as a place: "games\" splits into the
// place "games" and an empty pattern, which becomes "*.*".
std::string DirListEntry::Selection() const {
  switch (kind) {
    case Kind::kDirectory: return name + "\\";
    case Kind::kDrive: return Lower(name) + ":";
    case Kind::kFile: break;
  }
  return name;
}

std::optional<DirListing> ListDirectory(fs::DosFs& fs, const std::string& spec) {
  // "c:\games\*.txt" splits into "c:\games\" and "*.txt"; with no separator or colon the whole
  // spec is the pattern and the directory stays as it is.
  const size_t cut = spec.find_last_of("\\/:");
  std::string pattern = cut == std::string::npos ? spec : spec.substr(cut + 1);
  if (pattern.empty()) pattern = "*.*";
  if (cut != std::string::npos) {
    std::string place = spec.substr(0, cut + 1);
    if (place.size() == 2 && place[1] == ':') {
      // Clearing bit 0x20 turns a lower-case ASCII letter into upper case, so "c:" asks for drive
      // 3.
      const char letter = static_cast<char>(place[0] & ~0x20);
      if (letter < 'A' || letter > 'Z' || !fs.ChangeDrive(letter - 'A' + 1)) return std::nullopt;
    } else {
      // "games\" and "\" name a directory; the trailing separator is not part of it.
      if (place.size() > 1 && (place.back() == '\\' || place.back() == '/') &&
          place[place.size() - 2] != ':')
        place.pop_back();
      if (!fs.ChangeDirectory(place)) return std::nullopt;
    }
  }
  DirListing out;
  out.directory = Lower(fs.CurrentDirectory(0).value_or(""));
  const std::string here = os::WorkingDirectory();
  std::vector<DirListEntry> files, dirs;
  // If the directory can't be opened, the listing still succeeds and offers the drives.
  if (DIR* dir = opendir(here.empty() ? "." : here.c_str())) {
    while (const dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name == "." || name == ".." || name[0] == '.') continue;
      // Directories are kept whatever the pattern, so the user can still move through them.
      if (os::IsDirectory((here.empty() ? "." : here) + "/" + name))
        dirs.push_back({DirListEntry::Kind::kDirectory, name});
      else if (fs::MatchDosPattern(pattern, name))
        files.push_back({DirListEntry::Kind::kFile, name});
    }
    closedir(dir);
  }
  auto by_name = [](const DirListEntry& a, const DirListEntry& b) {
    // The exact name breaks ties, which gives names differing only in case a fixed order.
    return Lower(a.name) != Lower(b.name) ? Lower(a.name) < Lower(b.name) : a.name < b.name;
  };
  std::sort(files.begin(), files.end(), by_name);
  std::sort(dirs.begin(), dirs.end(), by_name);
  out.entries = std::move(files);
  // ".." only where there is a level above: not at the drive's root.
  if (out.directory.size() > 3) out.entries.push_back({DirListEntry::Kind::kDirectory, ".."});
  out.entries.insert(out.entries.end(), dirs.begin(), dirs.end());
  const fs::DriveRoots& roots = fs.roots();
  for (int d = 0; d < fs::kDriveCount; ++d)
    if (!roots.root[static_cast<size_t>(d)].empty())
      out.entries.push_back({DirListEntry::Kind::kDrive, std::string(1, static_cast<char>('A' + d))});
  return out;
}

// When the spec can't be followed, this returns false before it touches the items or [shown].
bool DlgDirList(Desktop& d, Hwnd dialog, fs::DosFs& fs, const std::string& spec, WParam list_id,
                WParam path_id, std::vector<DirListEntry>* shown) {
  std::optional<DirListing> listing = ListDirectory(fs, spec);
  if (!listing) return false;
  Hwnd list = 0, path = 0;
  for (Hwnd c : d.GetChildren(dialog)) {
    if (d.GetDlgCtrlID(c) == list_id) list = c;
    if (path_id != 0 && d.GetDlgCtrlID(c) == path_id) path = c;
  }
  if (list != 0) {
    ListBoxReset(d, list);
    for (const DirListEntry& e : listing->entries) ListBoxAddString(d, list, e.Label());
  }
  if (path != 0) d.SetWindowText(path, listing->directory);
  // Moved out last, since the loop above still reads the entries.
  if (shown != nullptr) *shown = std::move(listing->entries);
  return true;
}

}  // namespace qv::host::win
