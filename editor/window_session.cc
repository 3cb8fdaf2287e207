#include "editor/window_session.h"

#include <poll.h>
#include <sys/stat.h>

#include <chrono>

#include "editor/process_launch.h"
#include "editor/window_front.h"
#include "host/win/broadcast.h"
#include "host/win/message_box.h"

namespace qv::editor {

using namespace host::win;

namespace {

// How long the editor waits for a compiler that has ended without announcing it.
constexpr auto kCompilerGrace = std::chrono::seconds(3);

bool WaitReadable(int fd, int timeout_ms) {
  if (fd < 0) return false;
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, timeout_ms) > 0;
}

void OpenStartFile(Editor& editor, EditorView& view, const std::string& file) {
  if (file.empty()) return;
  struct stat st {};
  if (stat(file.c_str(), &st) != 0) {
    editor.NameNewFile(file);
  } else if (!editor.OpenFile(file)) {
    view.MessageBox("Cannot read " + file + ".", "Open", MB_ICONEXCLAMATION);
  }
}

}  // namespace

int RunWindowEditor(Desktop& desktop, host::present::WindowPresenter& presenter, bool interactive,
                    const std::string& file) {
  presenter.Attach(desktop);
  WindowFront front(desktop);
  if (!front.Create()) return 1;
  Editor& editor = front.editor();
  OpenStartFile(editor, front, file);
  BroadcastReceiver receiver;
  front.AboutDialog();

  int exit_code = 0;
  std::chrono::steady_clock::time_point compiler_ended{};
  while (front.alive()) {
    while (std::optional<BroadcastPacket> p = receiver.Poll())
      if (p->message == kCompileFinishedMessage)
        desktop.PostMessage(front.hwnd(), p->message, p->wparam, static_cast<LParam>(p->lparam));
    Msg m;
    if (desktop.PeekMessage(m, 0, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        exit_code = m.wparam;
        break;
      }
      editor.AfterMessage();
      desktop.TranslateMessage(m);
      desktop.DispatchMessage(m);
      continue;
    }
    if (editor.compile_pending()) {
      // The compiler's announcement is what comes next; a script waits for it, as a user
      // would watch the compile before going on.
      if (WaitReadable(receiver.fd(), interactive ? 10 : 50)) continue;
      if (ChildEnded(editor.compiler_pid())) {
        const auto now = std::chrono::steady_clock::now();
        if (compiler_ended == std::chrono::steady_clock::time_point{}) compiler_ended = now;
        if (now - compiler_ended > kCompilerGrace) {
          editor.CompilerGone();
          compiler_ended = {};
        }
      }
      if (!interactive) continue;
    } else {
      compiler_ended = {};
      ReapChildren();
    }
    if (interactive) {
      // Waits a little for the user, so that an idle editor does not spin.
      presenter.Idle(20);
    } else if (!presenter.WaitInput()) {
      // The script has ended: the session ends as if the user had left, without questions.
      break;
    }
  }
  presenter.Finish();
  return exit_code;
}

}  // namespace qv::editor
