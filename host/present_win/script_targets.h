// What a script's action names, found in the windows as they are: a button by its caption or its
// id (the program's controls, a dialog's buttons), an edit field by its id, a menu-bar item by its
// text. Windows are searched from the topmost down, so a dialog's items come before those of the
// window beneath it; captions are compared as shown (without "&" marks), ignoring case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/win/desktop.h"

namespace qv::host::present {

// A shown, enabled BUTTON window whose caption is [name] or, when [name] is a number, whose id
// is that number.
win::Hwnd FindButton(const win::Desktop& desktop, std::string_view name);
// A shown edit field with this id; with [id] < 0 the first one of the topmost window.
win::Hwnd FindEditField(const win::Desktop& desktop, int id);
// The command of the menu-bar item (in any of its drop-downs) shown as [text].
std::optional<win::WParam> FindMenuItem(const win::Menu& bar, std::string_view text);
bool SameLabel(std::string_view shown, std::string_view wanted);

}  // namespace qv::host::present
