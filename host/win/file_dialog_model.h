// What the Open and Save As dialogs decide, apart from how they are drawn: the folder shown,
// its sub-folders and the files that match the filter, and what a typed name or a chosen entry
// leads to (the file, another folder, another filter, or a refusal with its reason). The
// window system's dialogs (file_dialog.h) and a terminal's draw it each in their own way.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::host::win {

struct FileDialogSpec {
  std::string title;
  std::string filter_name;      // "Basic Files (*.bas)"
  std::string filter_pattern;   // "*.bas"
  std::string default_extension;  // added to a name typed without one; "" for none
  std::string initial_name;
  std::string initial_directory;  // "" for the current directory
  bool file_must_exist = false;
  bool overwrite_prompt = false;
  // How the folder shown is named to the user (a Basic program's dialog names DOS paths);
  // unset: as the model holds it.
  std::function<std::string(const std::string&)> show_directory;
};

struct FileEntry {
  std::string name;
  bool is_directory = false;
  std::string Label() const { return is_directory ? "[" + name + "]" : name; }
};

struct FileDialogOutcome {
  enum class Kind { kChosen, kDirectoryChanged, kPatternChanged, kRefused };
  Kind kind = Kind::kRefused;
  std::string path;     // kChosen: the file, relative to the current directory when inside it
  std::string message;  // kRefused: why, for a message box
  bool exists = false;  // kChosen: the file is there already (Save asks before replacing it)
};

class FileDialogModel {
 public:
  explicit FileDialogModel(FileDialogSpec spec);

  const FileDialogSpec& spec() const { return spec_; }
  const std::string& directory() const { return directory_; }
  const std::string& pattern() const { return pattern_; }
  const std::vector<FileEntry>& entries() const { return entries_; }
  // Reads the folder again.
  void Refresh();
  // The name typed in the name field, as OK takes it.
  FileDialogOutcome Accept(std::string_view typed);
  // An entry chosen in the list (double click, Enter): a folder is entered, a file chosen.
  FileDialogOutcome Activate(int index);

 private:
  std::string Resolve(std::string_view name) const;
  FileDialogSpec spec_;
  std::string directory_;
  std::string pattern_;
  std::vector<FileEntry> entries_;
};

}  // namespace qv::host::win
