// The directory list of a dialog, as DlgDirList and DlgDirSelect made it: a list box filled
// with the files of the current directory that match a pattern, then its sub-directories as
// "[name]" (with "[..]" below the root) and the drives as "[-c-]", and a static text with the
// current directory ("c:\work\games"). A pattern with a directory or a drive in front
// ("games\*.bas", "d:*.bas") changes the current directory first, as the window system did;
// the drives and directories are host/fs's DOS view of the Linux file system.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/fs/dos_fs.h"
#include "host/win/desktop.h"

namespace qv::host::win {

struct DirListEntry {
  enum class Kind { kFile, kDirectory, kDrive };
  Kind kind = Kind::kFile;
  std::string name;  // the file or directory name as on disk; the drive letter for a drive
  // As the list shows it: "prog.bas", "[games]", "[-c-]".
  std::string Label() const;
  // What DlgDirSelect gives for it: "prog.bas", "games\", "c:".
  std::string Selection() const;
};

struct DirListing {
  std::string directory;  // the current directory in DOS form, lower case
  std::vector<DirListEntry> entries;
};

// Changes to the directory or drive [spec] names in front of its pattern, then lists the
// current directory for the pattern ("*.*" when there is none). Nothing, and no change, when
// the directory or drive does not exist.
std::optional<DirListing> ListDirectory(fs::DosFs& fs, const std::string& spec);

// DlgDirList: fills the list box [list_id] of [dialog] and the static [path_id] (0 for none);
// false when [spec]'s directory or drive does not exist (the list is left as it was).
bool DlgDirList(Desktop& desktop, Hwnd dialog, fs::DosFs& fs, const std::string& spec,
                WParam list_id, WParam path_id, std::vector<DirListEntry>* shown);

}  // namespace qv::host::win
