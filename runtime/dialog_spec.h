// The items of a program's dialog as DIALOG gives them: one string each, "KIND, x, y, width,
// height, id, text". The kind word is read by its first letters; the Windows runtime's words are
// these (the DOS runtime's dialogs know other words).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::runtime {

enum class DialogItemKind {
  kOk,          // OK: the default push button; ends the dialog and collects the text fields
  kPush,        // P... and anything not listed
  kOption,      // R...
  kCheck,       // CH...
  kGroup,       // G...
  kStatic,      // LT...
  kFilePath,    // FP...: shows the file list's directory
  kList,        // LI...
  kFileList,    // FL...: a list of the directory listing
  kText,        // E...
  kFileName,    // FN...: the file name for the file list (FNW: need not exist)
};

struct DialogItemSpec {
  DialogItemKind kind = DialogItemKind::kPush;
  bool skip_existence_test = false;  // FNW
  int x = 0, y = 0, width = 0, height = 0, id = 0;
  std::string text;      // the text after the id (FL: the pattern)
  bool checked = false;  // R and CH: a further number 1 or more
  int attributes = 0;    // FL: the listing's file attributes
};

struct ParsedDialogItem {
  bool adds_item = false;  // false for a COL... element
  bool complete = true;    // false when the element ends before its five numbers
  DialogItemSpec spec;
};

ParsedDialogItem ParseDialogItem(std::string_view element);

}  // namespace qv::runtime
