// The file dialog's side of a running dialog: the file, directory and drive lists, what
// choosing a line of them does, and the OK action that decides whether a typed name is taken.
#include <algorithm>
#include <cctype>

#include "dosrt/dialog_run.h"
#include "host/fs/dos_attributes.h"
#include "host/fs/dos_match.h"

namespace qv::dosrt {

namespace {

constexpr size_t kNameLimit = 80;

// The lines fit their buffer with their zero bytes and the zero that ends the list.
void AddLine(DialogTextRecord& t, std::string line) {
  size_t used = 1;
  for (const std::string& l : t.lines) used += l.size() + 1;
  if (used + line.size() + 1 > t.list_bytes) return;
  t.lines.push_back(std::move(line));
}

void EmptyList(DialogTextRecord& t) {
  t.lines.clear();
  t.selected = kNoLine;
  t.first_shown = 0;
}

size_t LastSeparator(std::string_view s) { return s.find_last_of("\\:"); }

// The part of [name] up to and including its last "\" or ":", a final "\" dropped.
std::string DirectoryPart(std::string_view name) {
  const size_t cut = LastSeparator(name);
  if (cut == std::string_view::npos) return {};
  std::string dir(name.substr(0, cut + 1));
  if (dir.back() == '\\') dir.pop_back();
  return dir;
}

std::string NamePart(std::string_view name) {
  const size_t cut = LastSeparator(name);
  return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

}  // namespace

std::string RunningDialog::CurrentDirectoryText() {
  // As DOS reports it: without the drive letter and the leading "\".
  std::string dir = files_ != nullptr ? files_->CurrentDirectory(0).value_or("") : "";
  if (dir.size() >= 2 && dir[1] == ':') dir.erase(0, 2);
  if (!dir.empty() && dir[0] == '\\') dir.erase(0, 1);
  return dir;
}

void RunningDialog::ShowPath() {
  const int i = IndexOf(path_id_);
  if (i < 0) return;
  // The whole directory with its drive, as the Windows runtime answers DIALOG$(101): the part
  // of the chosen file's path before its name ("C:" for a file in the root).
  std::string shown = directory_text_;
  if (file_list_id_ != 0 && files_ != nullptr) {
    shown = files_->CurrentDirectory(0).value_or(directory_text_);
    if (!shown.empty() && shown.back() == '\\') shown.pop_back();
  }
  text(i).text = shown.substr(0, 87);
  DrawItem(i);
}

bool RunningDialog::FillLists(std::string dir, const std::string& pattern) {
  const int file_list = IndexOf(file_list_id_);
  if (file_list < 0 || files_ == nullptr) return false;
  EmptyList(text(file_list));

  if (dir.size() >= 2 && std::isalpha(static_cast<unsigned char>(dir[0])) && dir[1] == ':')
    files_->ChangeDrive(std::toupper(static_cast<unsigned char>(dir[0])) - 'A' + 1);
  // A directory without a drive is found from the current directory, as CHDIR finds it: a
  // user who types "SUB\*.*" means the SUB beside the files shown, not one in the root.
  if (!dir.empty() && dir.back() == ':') dir += '\\';
  if (!dir.empty()) files_->ChangeDirectory(dir);  // a directory that is not there: no change
  const std::string current = files_->CurrentDirectory(0).value_or("C:\\");
  const std::string drive = current.substr(0, 2);

  if (const int d = IndexOf(dir_list_id_); d >= 0) {
    DialogTextRecord& t = text(d);
    EmptyList(t);
    AddLine(t, drive);
    int depth = 0;
    std::string_view path = std::string_view(current).substr(std::min<size_t>(3, current.size()));
    while (!path.empty()) {
      const size_t cut = path.find('\\');
      AddLine(t, std::string(static_cast<size_t>(++depth), ' ') + std::string(path.substr(0, cut)));
      if (cut == std::string_view::npos) break;
      path.remove_prefix(cut + 1);
    }
    for (std::string n = files_->FindFirst("*.*", host::fs::kAttrDirectory); !n.empty();
         n = files_->FindNext())
      if (n[0] != '.') AddLine(t, std::string(static_cast<size_t>(depth + 1), ' ') + n);
    DrawItem(d);
  }
  directory_text_ = CurrentDirectoryText();

  if (const int d = IndexOf(drive_list_id_); d >= 0) {
    // The drives that are there: a letter without a folder behind it is no drive here.
    DialogTextRecord& t = text(d);
    EmptyList(t);
    for (int n = 1; n <= 26; ++n)
      if (files_->CurrentDirectory(n)) AddLine(t, std::string(1, static_cast<char>('A' + n - 1)) + ":");
    DrawItem(d);
  }

  DialogTextRecord& files = text(file_list);
  bool found = false;
  for (std::string n = files_->FindFirst(pattern, static_cast<uint8_t>(attributes_)); !n.empty();
       n = files_->FindNext()) {
    AddLine(files, n);
    found = true;
  }
  DrawItem(file_list);
  ShowPath();
  return found;
}

void RunningDialog::SetFieldText(int i, std::string_view t) {
  text(i).text = std::string(t.substr(0, kNameLimit));
  cursor_[static_cast<size_t>(i)] = static_cast<int>(text(i).text.size());
  first_char_[static_cast<size_t>(i)] = 0;
  ScrollFieldToCursor(i);
  DrawItem(i);
}

void RunningDialog::TakeSelected(int i) {
  DialogTextRecord& t = text(i);
  if (t.selected == kNoLine || t.selected >= static_cast<int>(t.lines.size())) return;
  const int name = IndexOf(name_id_);
  if (HasRole(i, ItemRole::kFileList)) {
    if (name >= 0) SetFieldText(name, t.lines[static_cast<size_t>(t.selected)]);
    return;
  }
  // A directory or drive: the lines above it that lead to it, then it, then the pattern.
  const std::string& line = t.lines[static_cast<size_t>(t.selected)];
  const size_t indent = line.find_first_not_of(' ');
  const size_t n = indent == std::string::npos ? 0 : indent;
  std::string path;
  for (size_t k = 0; k < n && k < t.lines.size(); ++k) {
    const std::string& above = t.lines[k];
    path += above.substr(std::min(above.find_first_not_of(' '), above.size())) + "\\";
  }
  path += line.substr(n) + "\\" + pattern_;
  t.selected = kNoLine;
  DrawItem(i);
  if (name >= 0) SetFieldText(name, path);
  OkAction();
}

void RunningDialog::Accept() {
  if (const int d = IndexOf(default_id_); d >= 0) item(d).state = 1;
}

bool RunningDialog::OkAction() {
  const int field = IndexOf(name_id_);
  if (field < 0) {
    Accept();
    return true;
  }
  std::string name = text(field).text.substr(0, kNameLimit);
  // Nothing typed names no file, not even for a save.
  if (name.find_first_not_of(' ') == std::string::npos) return false;
  if (name.back() == '\\' || name.back() == ':') name += pattern_;

  if (host::fs::HasWildcards(name)) {
    pattern_ = NamePart(name);
    SetFieldText(field, pattern_);
    FillLists(DirectoryPart(name), pattern_);
    return false;
  }
  if (LastSeparator(name) != std::string::npos) {
    const std::string dir = DirectoryPart(name);
    if (files_ == nullptr ||
        files_->FindFirst(dir + "\\*.*", static_cast<uint8_t>(attributes_)).empty())
      return false;  // no such directory (or nothing in it): nothing changes
    // Into that directory, so that the path field and the current directory show where the
    // file is, and the name alone in the name field, as DIALOG$ answers under Windows; the
    // name is then taken as if it had been typed there.
    name = NamePart(name);
    SetFieldText(field, name);
    FillLists(dir, pattern_);
  }
  if (save_) {
    Accept();
    return true;
  }
  const std::string found =
      files_ != nullptr ? files_->FindFirst(name, static_cast<uint8_t>(attributes_)) : "";
  if (!found.empty() && !host::fs::HasWildcards(found)) {
    SetFieldText(field, found);
    Accept();
    return true;
  }
  SetFieldText(field, name);
  FillLists("", name);  // the current directory again, listed for the name
  return false;
}

}  // namespace qv::dosrt
