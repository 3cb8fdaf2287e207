// The editor's life in a window: the message loop of WinMain with the compile-finished
// broadcast heard between messages and the warnings box shown after them. Runs with any
// window presenter: SDL2 on a display, or the headless one playing a QV_EVENTS script.
#pragma once

#include <string>

#include "host/present_win/window_presenter.h"
#include "host/win/desktop.h"

namespace qv::editor {

// Opens [file] (when not empty), shows the About box and runs until the editor is closed or
// the presenter's input has ended. The exit status.
int RunWindowEditor(host::win::Desktop& desktop, host::present::WindowPresenter& presenter,
                    bool interactive, const std::string& file);

}  // namespace qv::editor
