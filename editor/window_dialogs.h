// The editor's own dialogs in the window: "find", "needfilename", "info" (the About box) and
// "zizov", as templates for host/win's dialog layer with the one dialog procedure they share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/win/desktop.h"

namespace qv::editor {

// The text of the find dialog's edit control (at most 19 characters) for OK, nothing for
// Cancel.
std::optional<std::string> RunFindDialog(host::win::Desktop& desktop, host::win::Hwnd owner,
                                         std::string_view current);
// True for OK.
bool RunNeedFileNameDialog(host::win::Desktop& desktop, host::win::Hwnd owner);
void RunInfoDialog(host::win::Desktop& desktop, host::win::Hwnd owner);
void RunZizovDialog(host::win::Desktop& desktop, host::win::Hwnd owner);

// What the About and Zizov boxes say, line by line (the terminal shows the same).
extern const char* const kInfoLines[];
extern const int kInfoLineCount;
extern const char* const kZizovLines[];
extern const int kZizovLineCount;

}  // namespace qv::editor
