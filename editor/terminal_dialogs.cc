// Message boxes and dialogs in the terminal: boxes of double lines in the middle of the
// screen. Buttons are chosen with Left, Right or Tab and Enter, or by their first letter;
// Escape is Cancel where the box has one. The file dialogs show the name field and the list
// of folders and files of host/win's FileDialogModel; Tab goes between the two.
#include <algorithm>
#include <cctype>

#include "editor/terminal_front.h"
#include "editor/terminal_look.h"
#include "editor/window_dialogs.h"
#include "host/win/file_dialog_model.h"
#include "host/win/messages.h"

namespace qv::editor {

using namespace host::win;
using host::bios::kScreenColumns;
using host::bios::kScreenRows;
using host::present::InputEvent;

namespace {

// Text without a newline gives one line, even when it is empty; a trailing newline adds an empty
// last line.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    out.emplace_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return out;
}

// An extended key has a zero low byte and its scan code in the high byte, so 0x4B00 is scan 0x4B.
bool Extended(const InputEvent& e, uint8_t scan) {
  return e.kind == InputEvent::Kind::kKey && (e.word & 0xFF) == 0 && (e.word >> 8) == scan;
}

// Zero stands for no character: mouse events and extended keys with a zero low byte both give it,
// so callers can compare without checking the kind.
uint8_t Char(const InputEvent& e) {
  return e.kind == InputEvent::Kind::kKey ? static_cast<uint8_t>(e.word & 0xFF) : 0;
}

}  // namespace

// An empty result from Next may just mean that no event came yet, so the wait goes on until the
// input has ended; null from here therefore means that no answer will come.
std::optional<InputEvent> TerminalFront::NextModal() {
  for (;;) {
    std::optional<InputEvent> e = io_.Next(io_.interactive() ? 100 : -1);
    if (e) return e;
    if (io_.ended()) return std::nullopt;
  }
}

// Runs the box until a button is chosen. Each pass redraws the whole screen and the box over it,
// so a moved focus leaves no trace. An escape_answer of 0 means Escape does nothing; when the
// input ends, such a box answers with the focused button.
int TerminalFront::RunButtons(const std::vector<std::string>& lines, std::string_view caption,
                              const std::vector<Button>& buttons, int focused, int escape_answer) {
  int width = static_cast<int>(caption.size()) + 4;
  for (const std::string& l : lines) width = std::max(width, static_cast<int>(l.size()));
  int buttons_width = 0;
  // Six more than the label: four for the brackets and their blanks, two for the gap. OK and
  // Cancel need 8 + 12 = 20.
  for (const Button& b : buttons) buttons_width += static_cast<int>(b.label.size()) + 6;
  // For lines of 21 and 26 characters over those two buttons the width is 26 + 4 = 30; it is held
  // four columns short of the screen.
  width = std::min(kScreenColumns - 4, std::max(width, buttons_width) + 4);
  // Two frame rows, a blank row above the buttons and the button row make the four.
  const int height = static_cast<int>(lines.size()) + 4;
  const int top = std::max(0, (kScreenRows - height) / 2);
  const int left = (kScreenColumns - width) / 2;
  for (;;) {
    Draw();
    Frame(top, left, top + height - 1, left + width - 1, look::kDialog, caption);
    for (size_t i = 0; i < lines.size(); ++i) {
      const int x = left + std::max(2, (width - static_cast<int>(lines[i].size())) / 2);
      Put(top + 1 + static_cast<int>(i), x, lines[i].substr(0, static_cast<size_t>(width - 4)), look::kDialog);
    }
    int x = left + (width - buttons_width) / 2 + 1;
    const int row = top + height - 2;
    for (size_t i = 0; i < buttons.size(); ++i) {
      const std::string label = "< " + buttons[i].label + " >";
      Put(row, x, label, static_cast<int>(i) == focused ? look::kButtonFocused : look::kDialog);
      if (static_cast<int>(i) == focused) Cursor(row, x + 2, false);
      x += static_cast<int>(label.size()) + 2;
    }
    io_.Refresh();
    std::optional<InputEvent> e = NextModal();
    if (!e) return escape_answer != 0 ? escape_answer : buttons[static_cast<size_t>(focused)].answer;
    const int n = static_cast<int>(buttons.size());
    const uint8_t ch = Char(*e);
    // Left or Shift-Tab; adding n first keeps the remainder from going negative, so button 0 of 3
    // goes to 2.
    if (Extended(*e, 0x4B) || Extended(*e, 0x0F)) focused = (focused + n - 1) % n;
    else if (Extended(*e, 0x4D) || ch == 9) focused = (focused + 1) % n;
    else if (ch == 13 || ch == ' ') return buttons[static_cast<size_t>(focused)].answer;
    else if (ch == 27 && escape_answer != 0) return escape_answer;
    else if (ch > ' ')
      for (const Button& b : buttons)
        if (std::toupper(static_cast<unsigned char>(b.label[0])) == std::toupper(ch)) return b.answer;
  }
}

// Maps the Windows style bits to buttons and an Escape answer. Yes/No keeps escape at 0, so Escape
// is ignored there. An unlisted type becomes a plain OK box.
int TerminalFront::MessageBox(std::string_view text, std::string_view caption, unsigned style) {
  std::vector<Button> buttons;
  int escape = 0;
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {{"OK", IDOK}, {"Cancel", IDCANCEL}}; escape = IDCANCEL; break;
    case MB_YESNO: buttons = {{"Yes", IDYES}, {"No", IDNO}}; break;
    case MB_YESNOCANCEL: buttons = {{"Yes", IDYES}, {"No", IDNO}, {"Cancel", IDCANCEL}}; escape = IDCANCEL; break;
    default: buttons = {{"OK", IDOK}}; escape = IDOK; break;
  }
  // The default button's index sits in bits 8 and up; a value of 0x100 there means the second
  // button. The clamp brings an index past the last button back to the last.
  const int def = std::min(static_cast<int>((style & MB_DEFMASK) >> 8), static_cast<int>(buttons.size()) - 1);
  return RunButtons(Lines(text), caption, buttons, def, escape);
}

bool TerminalFront::NeedFileNameDialog() {
  return RunButtons({"Program must be saved", "before it can be compiled."}, "",
                    {{"OK", IDOK}, {"Cancel", IDCANCEL}}, 0, IDCANCEL) == IDOK;
}

void TerminalFront::AboutDialog() {
  RunButtons(std::vector<std::string>(kInfoLines, kInfoLines + kInfoLineCount), "About",
             {{"OK", IDOK}}, 0, IDOK);
}

void TerminalFront::ZizovDialog() {
  RunButtons(std::vector<std::string>(kZizovLines, kZizovLines + kZizovLineCount), "Zizov",
             {{"OK", IDOK}}, 0, IDOK);
}

// Returns the text on Enter, or null on Escape or ended input. The text returned is never empty,
// because Enter is ignored until something is typed. The limit counts bytes and applies to typing,
// not to the starting text.
std::optional<std::string> TerminalFront::RunPrompt(std::string_view caption, std::string_view label,
                                                    std::string text, size_t limit) {
  const int width = 44, height = 7;
  const int top = (kScreenRows - height) / 2, left = (kScreenColumns - width) / 2;
  for (;;) {
    Draw();
    Frame(top, left, top + height - 1, left + width - 1, look::kDialog, caption);
    Put(top + 1, left + 2, label, look::kDialog);
    Put(top + 2, left + 2, text, look::kField, width - 4);
    Put(top + 4, left + 2, "Enter OK    Esc Cancel", look::kDialog);
    Cursor(top + 2, left + 2 + static_cast<int>(text.size()), true);
    io_.Refresh();
    std::optional<InputEvent> e = NextModal();
    if (!e) return std::nullopt;
    const uint8_t ch = Char(*e);
    if (ch == 27) return std::nullopt;
    if (ch == 13) {
      if (!text.empty()) return text;  // OK is greyed while the field is empty
    } else if (ch == 8) {
      if (!text.empty()) text.pop_back();
    } else if (ch >= ' ' && text.size() < limit) {
      text += static_cast<char>(ch);
    }
  }
}

std::optional<std::string> TerminalFront::FindDialog(std::string_view) {
  return RunPrompt("Find", "Find Text", "", 19);
}

// One loop serves Open and Save: keys change the local state (name, sel, in_list), and Enter asks
// the model, whose outcome decides whether the dialog closes. Returns null on Escape or ended
// input.
std::optional<std::string> TerminalFront::RunFileDialog(const FileDialogRequest& r, bool save) {
  FileDialogModel model(r);
  // Open shows the filter in the empty name field; Save leaves it empty for the name.
  std::string name = !r.initial_name.empty() ? r.initial_name : save ? "" : model.pattern();
  bool in_list = false;
  int sel = 0, first = 0;
  const int width = 60, height = 20, list_rows = 12;
  const int top = (kScreenRows - height) / 2, left = (kScreenColumns - width) / 2;
  for (;;) {
    const int n = static_cast<int>(model.entries().size());
    // Key handling may push sel out of range, so it is brought back here before use; an empty list
    // gives 0. Then first follows it: with 12 rows and first at 0, sel 15 makes first 4, showing 4
    // to 15.
    sel = std::clamp(sel, 0, std::max(0, n - 1));
    if (sel < first) first = sel;
    if (sel >= first + list_rows) first = sel - list_rows + 1;
    Draw();
    Frame(top, left, top + height - 1, left + width - 1, look::kDialog, r.title);
    Put(top + 1, left + 2, "File Name:", look::kDialog);
    Put(top + 2, left + 2, name, look::kField, width - 4);
    std::string dir = model.directory();
    // The field is 56 wide, so a longer path keeps its last 53 characters behind the three dots.
    if (static_cast<int>(dir.size()) > width - 4) dir = "..." + dir.substr(dir.size() - static_cast<size_t>(width - 7));
    Put(top + 3, left + 2, dir, look::kDialog);
    for (int i = 0; i < list_rows; ++i) {
      const int index = first + i;
      const bool has = index < n;
      Put(top + 5 + i, left + 2, has ? " " + model.entries()[static_cast<size_t>(index)].Label() : "",
          has && in_list && index == sel ? look::kListSelected : look::kList, width - 4);
    }
    Put(top + height - 2, left + 2, r.filter_name + "   Tab list/name  Enter OK  Esc Cancel", look::kDialog);
    if (in_list)
      Cursor(top + 5 + sel - first, left + 2, false);
    else
      Cursor(top + 2, left + 2 + static_cast<int>(name.size()), true);
    io_.Refresh();
    std::optional<InputEvent> e = NextModal();
    if (!e) return std::nullopt;
    const uint8_t ch = Char(*e);
    if (ch == 27) return std::nullopt;
    if (ch == 9 || Extended(*e, 0x0F)) {
      in_list = !in_list;
      continue;
    }
    FileDialogOutcome out;
    bool acted = false;
    if (in_list) {
      if (Extended(*e, 0x48)) sel--;
      else if (Extended(*e, 0x50)) sel++;
      else if (Extended(*e, 0x49)) sel -= list_rows;
      else if (Extended(*e, 0x51)) sel += list_rows;
      else if (ch == 13) {
        out = model.Activate(sel);
        acted = true;
      }
      // The file under the bar is copied into the name field; a folder leaves the field alone. sel
      // has not been clamped yet, so the range test must come before the indexing.
      if (!acted && sel >= 0 && sel < n && !model.entries()[static_cast<size_t>(std::clamp(sel, 0, n - 1))].is_directory)
        name = model.entries()[static_cast<size_t>(std::clamp(sel, 0, n - 1))].name;
    } else if (ch == 13) {
      out = model.Accept(name);
      acted = true;
    } else if (ch == 8) {
      if (!name.empty()) name.pop_back();
    } else if (ch >= ' ' && name.size() < 95) {
      name += static_cast<char>(ch);
    }
    if (!acted) continue;
    // Leaving the switch keeps the dialog open; only kChosen returns. Declining to replace a file
    // also lands back in the loop, with the name as it was.
    switch (out.kind) {
      case FileDialogOutcome::Kind::kChosen:
        if (save && out.exists && r.overwrite_prompt &&
            MessageBox(out.path + " already exists.\nDo you want to replace it?", r.title,
                       MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
          break;
        return out.path;
      case FileDialogOutcome::Kind::kDirectoryChanged:
      case FileDialogOutcome::Kind::kPatternChanged:
        // The entries may be different now, so the old selection and scroll position no longer
        // apply.
        name = model.pattern();
        sel = first = 0;
        break;
      case FileDialogOutcome::Kind::kRefused:
        if (!out.message.empty()) MessageBox(out.message, r.title, MB_OK | MB_ICONEXCLAMATION);
        else io_.Bell();
        break;
    }
  }
}

std::optional<std::string> TerminalFront::OpenFileDialog(const FileDialogRequest& r) {
  return RunFileDialog(r, false);
}

std::optional<std::string> TerminalFront::SaveFileDialog(const FileDialogRequest& r) {
  return RunFileDialog(r, true);
}

}  // namespace qv::editor
