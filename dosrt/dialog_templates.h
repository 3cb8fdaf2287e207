// The built-in dialogs of the DOS runtime, written in the item grammar of dialog_grammar.h: the
// message boxes and the file dialogs, with their rectangles, in one layout for the text mode
// (cells) and one for each height of graphics screen (pixels).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::dosrt {

// The screen a built-in dialog is laid out for.
enum class DialogLayout { kText, kLines200, kLines350, kLines480 };

struct DialogTemplate {
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<std::string> items;  // with the statement's strings appended
};

// MESSAGEBOX text$, caption$, type: the buttons by type AND 7, the icon by type AND 112.
// [screen_mode_8]: the graphics box is a little higher on that screen.
DialogTemplate MessageBoxTemplate(DialogLayout layout, std::string_view text, int type,
                                  bool screen_mode_8 = false);

// OPENFILEREAD and OPENFILESAVE filter$, name$, directory$: name$ starts the name field,
// directory$ the path field, the filter's first pattern the file list.
DialogTemplate FileDialogTemplate(DialogLayout layout, std::string_view filter,
                                  std::string_view name, std::string_view directory, bool save);

// The pattern a file dialog lists: the filter's first pattern (the text after its first
// CHR$(0), up to the next one).
std::string FirstFilterPattern(std::string_view filter);

}  // namespace qv::dosrt
