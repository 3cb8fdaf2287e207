// The common Open and Save As dialogs: a name field, the folder's sub-folders and matching
// files in a list, OK and Cancel; the decisions are FileDialogModel's. Save asks before it
// replaces a file when [spec] allows it. The chosen file's path, or nothing for Cancel.
#pragma once

#include <optional>
#include <string>

#include "host/win/desktop.h"
#include "host/win/file_dialog_model.h"

namespace qv::host::win {

std::optional<std::string> GetOpenFileName(Desktop& desktop, Hwnd owner, const FileDialogSpec& spec);
std::optional<std::string> GetSaveFileName(Desktop& desktop, Hwnd owner, const FileDialogSpec& spec);

}  // namespace qv::host::win
