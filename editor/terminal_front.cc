/*
 * Runs the editor on a text terminal by standing between an Editor and a TerminalIo. Run loops: it
 * services the compiler, draws, takes one event, passes it through Dispatch to Key or Mouse, and
 * calls AfterMessage. The Editor is given this object as its host and a launcher that leads back
 * into LaunchProgram. The error list's state is shared by keys, mouse and drawing, and the end of
 * a compile is heard from a broadcast receiver polled between events.
 */
#include "editor/terminal_front.h"

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <iostream>

#include "editor/menu_table.h"
#include "editor/process_launch.h"
#include "host/bios/text_screen.h"
#include "host/os/foreground.h"
#include "host/present/terminal_keys.h"
#include "host/present/terminal_signals.h"
#include "host/win/clipboard.h"
#include "host/win/messages.h"

namespace qv::editor {

using namespace host::win;
using host::present::InputEvent;

namespace {

constexpr int kTextTop = 1;      // the menu bar is row 0
constexpr int kTextRows = 23;    // rows 1 .. 23; the status line is row 24
// How long after the compiler's process has ended its finish broadcast may still arrive before
// CompilerGone is called.
constexpr auto kCompilerGrace = std::chrono::seconds(3);

// PC scan codes of the extended keys the editor uses.
constexpr uint8_t kScanF6 = 0x40, kScanF7 = 0x41, kScanF10 = 0x44;
constexpr uint8_t kScanHome = 0x47, kScanUp = 0x48, kScanPgUp = 0x49, kScanLeft = 0x4B;
constexpr uint8_t kScanRight = 0x4D, kScanEnd = 0x4F, kScanDown = 0x50, kScanPgDn = 0x51;
constexpr uint8_t kScanIns = 0x52, kScanDel = 0x53, kScanCtrlDel = 0x93, kScanCtrlIns = 0x92;

}  // namespace

// A cell size of 1 by 1 makes the editor's coordinates plain rows and columns. The launcher
// captures this, so the object must stay where it was built.
TerminalFront::TerminalFront(TerminalIo& io) : io_(io) {
  EditorOptions o;
  o.cell_width = o.cell_height = 1;
  o.compiler_runs_program = false;
  o.launcher = [this](const Launch& l) { return LaunchProgram(l); };
  editor_ = std::make_unique<Editor>(*this, std::move(o));
}

TerminalFront::~TerminalFront() = default;

// The compiler and the icon editor are left running and give their process id, or -1. A compiled
// program is waited for; run interactively, it gives what RunForeground returns, not a process id.
int TerminalFront::LaunchProgram(const Launch& launch) {
  switch (launch.kind) {
    case Launch::Kind::kCompiler:
    case Launch::Kind::kIconEditor: return StartDetached(launch.argv, true);
    case Launch::Kind::kProgram: break;
  }
  // The program runs on this terminal, as the DOS runtime; the editor waits for its end.
  setenv("QV_PLATFORM", "dos", 1);
  if (!io_.interactive()) {
    const int pid = StartDetached(launch.argv, false);
    // The guard matters: waitpid with -1 would wait for any child.
    if (pid > 0) waitpid(pid, nullptr, 0);
    return pid;
  }
  // The program needs the terminal to itself, so the editor gives it up until Enter has been read;
  // Resume must follow before anything is drawn again.
  io_.Suspend();
  const int status = host::os::RunForeground(launch.argv, nullptr);
  std::printf("\n[%s ended%s. Press Enter to return to the editor.]", launch.argv[0].c_str(),
              status < 0 ? ": it could not be started" : "");
  std::fflush(stdout);
  std::string line;
  std::getline(std::cin, line);
  std::cin.clear();
  io_.Resume();
  return status;
}

// Hears the compile-finished broadcast; with [wait], waits a little for it.
void TerminalFront::ServiceCompiler(bool wait) {
  // The wait of at most 50 milliseconds keeps the script loop in Run from spinning while a compile
  // is pending.
  if (wait && editor_->compile_pending() && receiver_.ok()) {
    pollfd p{receiver_.fd(), POLLIN, 0};
    poll(&p, 1, 50);
  }
  while (std::optional<BroadcastPacket> p = receiver_.Poll()) {
    if (p->message != kCompileFinishedMessage) continue;
    editor_->CompileFinished(p->wparam, static_cast<int32_t>(p->lparam));
    // The messages a window would see before the warnings box are no keys here: the box
    // comes at once, over the error list.
    Draw();
    for (int i = 0; i < 5; ++i) editor_->AfterMessage();
  }
  if (!editor_->compile_pending()) {
    compiler_ended_ = {};
    // Children are reaped wholesale only when no compile is pending, so the compiler's exit is
    // left for ChildEnded.
    ReapChildren();
    return;
  }
  // ChildEnded stays true on later passes, so the first one notes the time and the others measure
  // from it. A process id of 0 or less counts as ended too.
  if (ChildEnded(editor_->compiler_pid())) {
    const auto now = std::chrono::steady_clock::now();
    if (compiler_ended_ == std::chrono::steady_clock::time_point{}) compiler_ended_ = now;
    if (now - compiler_ended_ > kCompilerGrace) editor_->CompilerGone();
  }
}

// The editor is created, sized and focused before a file is opened in it. A path on which stat
// fails becomes the name of a new file; one that exists but cannot be opened gets a message. The
// result is 0 on each way out.
int TerminalFront::Run(const std::string& file) {
  Editor& ed = *editor_;
  ed.Create();
  ed.Size(host::bios::kScreenColumns, kTextRows);
  ed.SetFocus();
  if (!file.empty()) {
    struct stat st {};
    if (stat(file.c_str(), &st) != 0)
      ed.NameNewFile(file);
    else if (!ed.OpenFile(file))
      MessageBox("Cannot read " + file + ".", "Open", MB_ICONEXCLAMATION);
  }
  AboutDialog();
  while (!done_) {
    ServiceCompiler(!io_.interactive());
    if (!io_.interactive() && ed.compile_pending()) continue;  // a script waits for the compile
    // Input that has ended leaves the screen as it was last shown (a menu or box included).
    if (io_.ended()) break;
    Draw();
    io_.Refresh();
    std::optional<InputEvent> e = io_.Next(io_.interactive() ? 100 : -1);
    if (host::present::TerminationSignal() != 0) {
      // The terminal has gone (a hang-up) or the editor is told to end: the changes are kept
      // beside the file, since nobody is there to be asked.
      if (ed.modified())
        ed.WriteCopy((ed.file_name().empty() ? std::string("UNTITLED.BAS") : ed.file_name()) + ".SAV");
      break;
    }
    if (host::present::BreakRequested()) host::present::ClearBreakRequest();  // Ctrl-C
    if (!e) {
      if (io_.ended()) break;
      continue;
    }
    Dispatch(*e);
    ed.AfterMessage();
  }
  io_.Refresh();
  return 0;
}

void TerminalFront::Dispatch(const InputEvent& e) {
  if (e.kind == InputEvent::Kind::kMouse) {
    Mouse(e.mouse);
    return;
  }
  const uint8_t scan = static_cast<uint8_t>(e.word >> 8);
  const bool arrow = (e.word & 0xFF) == 0 &&
                     (scan == kScanUp || scan == kScanDown || scan == kScanLeft || scan == kScanRight);
  // A terminal does not report the release of Shift: the first key without it ends a
  // selection made with Shift and the arrows.
  if (!(arrow && e.shift) && editor_->selection() == Selection::kKeyboard) editor_->KeyUp(VK_SHIFT);
  Key(e.word, e.shift);
}

// Menus opened with Alt are tried first and so work from the error list too; then the list takes
// the key if it has the focus; what remains is for the text.
void TerminalFront::Key(uint16_t word, bool shift) {
  Editor& ed = *editor_;
  const uint8_t ch = static_cast<uint8_t>(word & 0xFF);
  const uint8_t scan = static_cast<uint8_t>(word >> 8);
  if (ch == 0 || ch == 0xE0) {
    for (int t = 0; t < static_cast<int>(EditorMenu().size()); ++t) {
      const char* title = EditorMenu()[static_cast<size_t>(t)].text;
      const char* amp = std::strchr(title, '&');
      if (amp != nullptr && word == host::present::AltCharWord(static_cast<uint8_t>(amp[1]))) {
        RunMenu(t);
        return;
      }
    }
    if (list_focus_ && list_open_) {
      const int n = static_cast<int>(list_.size());
      if (scan == kScanUp && list_sel_ > 0) ed.ErrorListSelected(--list_sel_), list_focus_ = true;
      if (scan == kScanDown && list_sel_ + 1 < n) ed.ErrorListSelected(++list_sel_), list_focus_ = true;
      if (scan == kScanF6) list_focus_ = false;
      return;
    }
    switch (scan) {
      case kScanF10: RunMenu(0); return;
      case kScanF6:
        // An empty list cannot take the focus. With nothing selected yet, the first entry is
        // marked without calling ErrorListSelected.
        if (list_open_ && !list_.empty()) {
          list_focus_ = true;
          if (list_sel_ < 0) list_sel_ = 0;
        }
        return;
      case kScanF7: ed.KeyDown(VK_F1 + 6, false, false); return;
      case kScanHome: ed.KeyDown(VK_HOME, shift, false); return;
      case kScanEnd: ed.KeyDown(VK_END, shift, false); return;
      case kScanPgUp: ed.KeyDown(VK_PRIOR, shift, false); return;
      case kScanPgDn: ed.KeyDown(VK_NEXT, shift, false); return;
      case kScanUp: ed.KeyDown(VK_UP, shift, false); return;
      case kScanDown: ed.KeyDown(VK_DOWN, shift, false); return;
      case kScanLeft: ed.KeyDown(VK_LEFT, shift, false); return;
      case kScanRight: ed.KeyDown(VK_RIGHT, shift, false); return;
      case kScanIns: ed.KeyDown(VK_INSERT, shift, false); return;
      case kScanCtrlIns: ed.KeyDown(VK_INSERT, shift, true); return;
      case kScanDel: ed.KeyDown(VK_DELETE, shift, false); return;
      case kScanCtrlDel: ed.KeyDown(VK_DELETE, shift, true); return;
      default: return;
    }
  }
  if (list_focus_ && list_open_) {
    if (ch == 13 && list_sel_ >= 0) ed.ErrorListSelected(list_sel_);
    if (ch == 27 || ch == 9) list_focus_ = false;
    return;
  }
  if (ch == 27) return;  // Escape has no use in the text
  ed.Char(ch);
}

void TerminalFront::Mouse(const host::present::MouseReport& m) {
  Editor& ed = *editor_;
  const int row = m.row - 1, col = m.column - 1;
  // Comparing with the last report tells the three apart: 0 then 1 is a press, 1 then 1 a drag, 1
  // then 0 a release. mouse_buttons_ must therefore be updated after these lines.
  const bool pressed = (m.buttons & 1) && !(mouse_buttons_ & 1);
  const bool released = !(m.buttons & 1) && (mouse_buttons_ & 1);
  const bool held = (m.buttons & 1) && (mouse_buttons_ & 1);
  mouse_buttons_ = m.buttons;
  const int text_rows = ed.grid().rows();
  if (m.wheel != 0) {
    for (int i = 0; i < host::win::kWheelLines; ++i)
      ed.VerticalScroll(m.wheel > 0 ? kScrollLineUp : kScrollLineDown, 0);
    return;
  }
  // The same top row as in DrawErrorList: 5 rows start at 1 + 23 - 5 = 19, and the last is 23.
  const int list_row = kTextTop + kTextRows - list_rows_;
  if (pressed && row == 0) {
    // Going from the right, the first title starting at or before the click is the one hit; a
    // click behind the last title opens the last menu.
    for (int t = static_cast<int>(EditorMenu().size()) - 1; t >= 0; --t) {
      if (col >= TitleColumn(t)) {
        RunMenu(t);
        return;
      }
    }
    return;
  }
  if (pressed && list_open_ && row >= list_row && row < kTextTop + kTextRows) {
    const int index = list_top_ + row - list_row;
    if (index < static_cast<int>(list_.size())) {
      list_sel_ = index;
      ed.ErrorListSelected(index);
    }
    return;
  }
  const int y = row - kTextTop;
  if (pressed && y >= 0 && y < text_rows) {
    list_focus_ = false;
    ed.MouseDown(col, y);
  } else if (held) {
    // The timer call gets the unclamped row, which tells above from below; the move after it stays
    // within the text.
    if (y < 0 || y >= text_rows) ed.SelectionTimer(y);
    ed.MouseMove(col, std::clamp(y, 0, text_rows - 1));
  } else if (released) {
    ed.MouseUp(col, std::clamp(y, 0, text_rows - 1));
  }
}

// clipboard_ keeps the text as the editor gave it; the host gets a copy with its line ends
// converted.
bool TerminalFront::SetClipboardText(std::string_view text) {
  clipboard_ = std::string(text);
  io_.CopyToHost(ToHostLineEnds(clipboard_));
  return true;
}

std::optional<std::string> TerminalFront::ClipboardText() {
  if (clipboard_.empty()) return std::nullopt;
  return clipboard_;
}

// Starts an empty list with nothing selected; entries follow through AddErrorEntry, and their
// order gives the index passed to ErrorListSelected.
void TerminalFront::OpenErrorList(int height_cells) {
  list_open_ = true;
  list_rows_ = height_cells;
  list_.clear();
  list_sel_ = -1;
  list_top_ = 0;
}

// DrawStatus looks at list_focus_ alone, so it has to be dropped with the list. The entries stay.
void TerminalFront::CloseErrorList() {
  list_open_ = false;
  list_focus_ = false;
}

void TerminalFront::ClearErrorList() {
  list_.clear();
  list_sel_ = -1;
  list_top_ = 0;
}

void TerminalFront::AddErrorEntry(std::string_view text) {
  list_.emplace_back(text);
}

}  // namespace qv::editor
