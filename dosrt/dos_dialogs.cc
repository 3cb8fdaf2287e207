// MESSAGEBOX, OPENFILEREAD, OPENFILESAVE, DIALOG and DIALOG$ on the DOS screen: the statement's
// operands made into a dialog request for the dialog engine, the screen and the cursor kept
// around it, and the keys, clicks and script answers it waits for.
#include <algorithm>

#include "dosrt/dialog_canvas.h"
#include "dosrt/dos_platform.h"
#include "host/bios/tick_clock.h"
#include "runtime/dialog_strings.h"

namespace qv::dosrt {

namespace {

class PlatformInput final : public DialogInput {
 public:
  explicit PlatformInput(std::function<DialogEvent()> next) : next_(std::move(next)) {}
  DialogEvent Next() override { return next_(); }
  void Unanswered(const DialogEvent& e) override {
    std::fflush(stdout);
    std::fprintf(stderr, "QV_EVENTS line %d: the dialog has no such item\n", e.script_line);
  }

 private:
  std::function<DialogEvent()> next_;
};

}  // namespace

DialogEvent DosPlatform::NextDialogEvent() {
  for (;;) {
    if (!dialog_script_.empty()) {
      DialogEvent e = std::move(dialog_script_.front());
      dialog_script_.pop_front();
      return e;
    }
    if (std::optional<uint16_t> word = keyboard_.Take()) {
      DialogEvent e;
      e.word = *word;
      return e;
    }
    // Presses are counted by the driver, so a click whose release came with it still counts;
    // the mouse works in a dialog whether or not the program asked for it.
    int x = 0, y = 0;
    const int presses = mouse().TakePresses(0, &x, &y);
    if (presses_.NewPress(presses, host::bios::TicksSinceMidnight())) {
      DialogEvent e;
      e.kind = DialogEvent::Kind::kPress;
      // The screen's units: cells of 8 driver pixels in text mode, pixels in graphics.
      const bool cells = !Ui().pixels();
      e.column = cells ? x / 8 : x;
      e.row = cells ? y / 8 : y;
      e.double_click = presses_.double_click();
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

void DosPlatform::RunDialog(const DialogRequest& request, bool message_box) {
  stream_.Flush();
  dialog_script_.clear();
  if (message_box) {
    // The button of that answer: the message box ids are the answers.
    if (std::optional<int> answer = TakeScriptAnswer()) {
      DialogEvent e;
      e.kind = DialogEvent::Kind::kButton;
      e.id = *answer;
      e.script_line = script_next_ > 0 ? script_.events[script_next_ - 1].line : 0;
      dialog_script_.push_back(e);
    }
  }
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

  // In pixel mode the dialog draws in the control text style whatever font the program chose,
  // and the program has its font back when the dialog closes.
  const bool pixel_mode = graphics_.state().screen_mode >= 1000;
  const DosGraphics::FontSelection font = graphics_.SaveFontSelection();
  if (pixel_mode) graphics_.SelectControlTextStyle();

  PlatformInput input([this] { return NextDialogEvent(); });
  ScreenUi& ui = Ui();
  const ScreenOffsets& at = console_.offsets();
  DialogOrigin origin{at.window_column, at.window_row + at.menu_bar_rows};
  const runtime::CellRect shown = console_.display_range();
  int last_x = std::clamp(shown.right, 1, host::bios::kScreenColumns) - 1;
  int last_y = std::clamp(shown.bottom, 1, host::bios::kScreenRows) - 1;
  if (ui.pixels()) {
    origin = DialogOrigin{at.window_x, at.window_y + at.menu_bar_height};
    last_x = graphics_.state().width_px - 1;
    last_y = graphics_.state().height_px - 1;
  }
  UiDialogCanvas canvas(ui, screen_, last_x, last_y);
  // The menu bar does not answer while a dialog runs.
  menu_.Suspend(true);
  dialog_running_ = true;
  const int error = dialogs_.Run(request, origin, controls_.table(), canvas, input, &files_);
  dialog_running_ = false;
  dialog_script_.clear();
  menu_.Suspend(false);
  if (pixel_mode) graphics_.RestoreFontSelection(font);

  screen_.SetCursorShape(shape_start, shape_end);
  screen_.SetCursor(cursor.row, cursor.column);
  if (pointer_shown) terminal_.mouse().Hide();
  if (terminal_.active()) terminal_.Refresh();
  if (error != 0 && control_ != nullptr) control_->RaiseError(error);
}

DialogLayout DosPlatform::DialogLayoutNow() const {
  switch (graphics_.state().RuleMode()) {
    case 2:
    case 8: return DialogLayout::kLines200;
    case 9: return DialogLayout::kLines350;
    case 12: return DialogLayout::kLines480;
    default: return graphics_.state().graphics() ? DialogLayout::kLines200 : DialogLayout::kText;
  }
}

DialogRequest DosPlatform::NewDialogRequest() const {
  DialogRequest r;
  // On these screens a text in the background colour would not be seen.
  const int mode = graphics_.state().screen_mode;
  if (mode == 8 || mode == 9 || mode == 1000) r.avoid_background = console_.background();
  return r;
}

void DosPlatform::MessageBox(engine::Args a) {
  if (a.size() < 3) return;
  DialogRequest r = NewDialogRequest();
  r.layout = MessageBoxTemplate(DialogLayoutNow(), a[0].text, a[2].Int(),
                                graphics_.state().RuleMode() == 8);
  r.title = a[1].text;
  RunDialog(r, true);
}

void DosPlatform::FileDialog(engine::Args a, bool save) {
  if (a.size() < 4) return;
  DialogRequest r = NewDialogRequest();
  r.layout = FileDialogTemplate(DialogLayoutNow(), a[0].text, a[1].text, a[2].text, save);
  r.title = a[3].text;
  RunDialog(r);
}

void DosPlatform::Dialog(engine::Args a) {
  if (a.size() < 7) return;
  DialogRequest r = NewDialogRequest();
  // At most as many item strings as the item table holds.
  r.layout.items = runtime::DialogItemStrings(control_, a[0], std::min(a[1].Int(), kDialogItemRecords));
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
