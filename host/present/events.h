// QV_EVENTS scripts: a user's actions on a window runtime, written down one per line, so that a
// run without a display can be driven like a real session (docs/events.md has the format).
//
//   key [Shift+][Ctrl+][Alt+]NAME    a key pressed and released (names as KeyCodeByName)
//   text TEXT                         the characters of TEXT typed (the rest of the line)
//   move X Y                          the mouse moved to screen pixel (X, Y)
//   click X Y [left|right|middle]     a button pressed and released there
//   move cell C R, click cell C R [b] the same at the text cell of column C, row R (from 1;
//                                     the DOS runtime's text screen)
//   sysmenu ID | sysmenu ITEM TEXT    a system-menu item picked, by command or by its text
//   menu ID | menu ITEM TEXT          a menu-bar item picked by its command or by its text
//   button CAPTION | button ID        a click on a button (a control, a dialog's button)
//   field ID TEXT                     the text of a dialog's edit field with that id, as typed
//   choose NAME                       a file dialog's name field set to NAME, then OK
//   answer OK|Cancel|Abort|Retry|Ignore|Yes|No    the answer to the next message box
//   close                             the window's close button
//   screenshot NAME.png               a picture of the windows at this point
// Blank lines and lines starting with "#" are ignored. Parsing stops at the first line that
// cannot be read; the error names its line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/keys/key_code.h"

namespace qv::host::present {

enum class EventKind {
  kKey, kText, kMove, kClick, kSysMenu, kMenu, kAnswer, kClose, kScreenshot,
  kButton, kField, kChoose
};

struct ScriptEvent {
  EventKind kind = EventKind::kKey;
  int line = 0;                            // 1-based line of the script
  keys::KeyCode key = keys::KeyCode::kNone;  // kKey
  unsigned modifiers = 0;                  // kKey: keys::kMod* bits
  std::string text;                        // kText, kSysMenu / kMenu by text, kScreenshot file
                                           // name, kButton caption, kField and kChoose text
  int x = 0, y = 0;                        // kMove, kClick
  bool cells = false;                      // kMove, kClick: x and y are a column and a row
  int button = 0;                          // kClick: 0 left, 1 right, 2 middle
  int id = -1;                             // kSysMenu / kMenu by command, kField
  int answer = 0;                          // kAnswer: kAnswerOk ..
};

// The answers, numbered as the message box's buttons are.
inline constexpr int kAnswerOk = 1, kAnswerCancel = 2, kAnswerAbort = 3, kAnswerRetry = 4,
                     kAnswerIgnore = 5, kAnswerYes = 6, kAnswerNo = 7;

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
