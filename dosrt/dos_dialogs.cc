// MESSAGEBOX, OPENFILEREAD, OPENFILESAVE, DIALOG and DIALOG$ on the DOS screen: the statement's
// operands made into a dialog request for the dialog engine, the screen and the cursor kept
// around it, and the keys, clicks and script answers it waits for.
#include <algorithm>

#include "dosrt/dialog_cells.h"
#include "dosrt/dos_platform.h"
#include "dosrt/ui_text_cells.h"
#include "host/bios/tick_clock.h"

namespace qv::dosrt {

namespace {

constexpr int kStringElementBytes = 6;
// Two presses within this many ticks of the BIOS clock are a double click.
constexpr uint32_t kDoubleClickTicks = 10;

class PlatformInput final : public DialogInput {
 public:
  explicit PlatformInput(std::function<DialogEvent()> next) : next_(std::move(next)) {}
  DialogEvent Next() override { return next_(); }

 private:
  std::function<DialogEvent()> next_;
};

}  // namespace

DialogEvent DosPlatform::NextDialogEvent() {
  for (;;) {
    if (std::optional<uint16_t> word = keyboard_.Take()) {
      DialogEvent e;
      e.word = *word;
      return e;
    }
    // Presses are counted by the driver, so a click whose release came with it still counts;
    // the mouse works in a dialog whether or not the program asked for it.
    int x = 0, y = 0;
    if (mouse().TakePresses(0, &x, &y) > 0) {
      const uint32_t now = host::bios::TicksSinceMidnight();
      DialogEvent e;
      e.kind = DialogEvent::Kind::kPress;
      e.column = x / 8;
      e.row = y / 8;
      e.double_click = last_press_ticks_ != 0 && now - last_press_ticks_ <= kDoubleClickTicks;
      last_press_ticks_ = e.double_click ? 0 : now;
      return e;
    }
    // No input will come (stdin or the script has ended): the dialog stays on the screen
    // and the program ends.
    if (!WaitForInput()) {
      if (host::present::BreakRequested()) EndOnBreak();
      throw engine::ProgramEnd{0};
    }
  }
}

void DosPlatform::RunDialog(const DialogRequest& request) {
  stream_.Flush();
  // The mouse works in every dialog of a terminal that reports it, whether or not the
  // program asked for it; its pointer shows while the dialog runs.
  bool pointer_shown = false;
  if (terminal_.active()) {
    if (!mouse_present_ && !dialog_mouse_reset_) {
      dialog_mouse_reset_ = true;
      terminal_.ResetMouse();
      terminal_.mouse().DefineTextPointer(0xFFFF, 0xFF00);
    }
    if (!terminal_.mouse().pointer_visible()) {
      terminal_.mouse().Show();
      pointer_shown = true;
    }
  }
  mouse().TakePresses(0);  // presses made before the dialog are not its own
  const host::bios::CursorPosition cursor = screen_.GetCursor();
  const uint8_t shape_start = screen_.cursor_start(), shape_end = screen_.cursor_end();
  screen_.SetCursorShape(host::bios::TextScreen::kHiddenCursorStart, 0);

  const runtime::CellRect shown = console_.display_range();
  TextCellUi ui(screen_);
  TextDialogCanvas canvas(ui, screen_, std::clamp(shown.right, 1, host::bios::kScreenColumns) - 1,
                          std::clamp(shown.bottom, 1, host::bios::kScreenRows) - 1);
  PlatformInput input([this] { return NextDialogEvent(); });
  // The menu bar does not answer while a dialog runs.
  menu_.Suspend(true);
  const int error =
      dialogs_.Run(request, DialogOrigin{}, controls_.table(), canvas, input, &files_);
  menu_.Suspend(false);

  screen_.SetCursorShape(shape_start, shape_end);
  screen_.SetCursor(cursor.row, cursor.column);
  if (pointer_shown) terminal_.mouse().Hide();
  if (terminal_.active()) terminal_.Refresh();
  if (error != 0 && control_ != nullptr) control_->RaiseError(error);
}

void DosPlatform::MessageBox(engine::Args a) {
  if (a.size() < 3) return;
  DialogRequest r;
  r.layout = MessageBoxTemplate(DialogLayout::kText, a[0].text, a[2].Int());
  r.title = a[1].text;
  RunDialog(r);
}

void DosPlatform::FileDialog(engine::Args a, bool save) {
  if (a.size() < 4) return;
  DialogRequest r;
  r.layout = FileDialogTemplate(DialogLayout::kText, a[0].text, a[1].text, a[2].text, save);
  r.title = a[3].text;
  RunDialog(r);
}

void DosPlatform::Dialog(engine::Args a) {
  if (a.size() < 7) return;
  DialogRequest r;
  // The item strings: [count] consecutive elements of the array from the one named, never
  // beyond the array's end, at most as many as the item table holds.
  const int count = std::min(a[1].Int(), kDialogItemRecords);
  if (a[0].ref.valid() && control_ != nullptr && count > 0) {
    const size_t room = control_->ArrayBytesFrom(a[0].ref).size() / kStringElementBytes;
    const size_t n = std::min(static_cast<size_t>(count), room);
    for (size_t i = 0; i < n; ++i) {
      engine::VarRef ref = a[0].ref;
      ref.slot += static_cast<uint32_t>(i * kStringElementBytes);
      r.layout.items.push_back(control_->FetchString(ref));
    }
  } else if (count > 0) {
    r.layout.items.push_back(a[0].text);
  }
  r.layout.x = a[2].Int();
  r.layout.y = a[3].Int();
  r.layout.width = a[4].Int();
  r.layout.height = a[5].Int();
  r.title = a[6].text;
  RunDialog(r);
}

std::string DosPlatform::DialogResult(engine::Args a) {
  return a.empty() ? std::string() : dialogs_.Result(a[0].Int());
}

}  // namespace qv::dosrt
