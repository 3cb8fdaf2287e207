// QV_EVENTS scripts: a user's actions on a window runtime, written down one per line, so that a
// run without a display can be driven like a real session (docs/events.md has the format).
//
//   key [Shift+][Ctrl+][Alt+]NAME    a key pressed and released (names as KeyCodeByName)
//   text TEXT                         the characters of TEXT typed (the rest of the line)
//   move X Y                          the mouse moved to screen pixel (X, Y)
//   click X Y [left|right|middle]     a button pressed and released there
//   sysmenu ID | sysmenu ITEM TEXT    a system-menu item picked, by command or by its text
//   menu ID                           a menu-bar item picked by its command
//   answer OK|Cancel|Abort|Retry|Ignore|Yes|No    the answer to the next message box
//   close                             the window's close button
//   screenshot NAME.png               a picture of the windows at this point
// Blank lines and lines starting with "#" are ignored. Parsing stops at the first line that
// cannot be read; the error names its line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/win/keys.h"

namespace qv::host::present {

enum class EventKind { kKey, kText, kMove, kClick, kSysMenu, kMenu, kAnswer, kClose, kScreenshot };

struct ScriptEvent {
  EventKind kind = EventKind::kKey;
  int line = 0;                            // 1-based line of the script
  win::KeyCode key = win::KeyCode::kNone;  // kKey
  unsigned modifiers = 0;                  // kKey: win::kMod* bits
  std::string text;                        // kText, kSysMenu by text, kScreenshot file name
  int x = 0, y = 0;                        // kMove, kClick
  int button = 0;                          // kClick: 0 left, 1 right, 2 middle
  int id = -1;                             // kSysMenu by command, kMenu
  int answer = 0;                          // kAnswer: IDOK ..
};

struct EventScript {
  std::vector<ScriptEvent> events;
  std::string error;  // empty when the whole script was read
};

EventScript ParseEventScript(std::string_view text);
// The script in the file [path]; a file that cannot be read gives an error.
EventScript LoadEventScript(const std::string& path);

// Whether an event is input to the program (everything but answers and screenshots).
bool IsInput(const ScriptEvent& event);

}  // namespace qv::host::present
