// Drawing the terminal front: the whole screen again after every event (2000 cells; the
// presenter sends only the cells that changed).
#include <algorithm>
#include <cstring>

#include "editor/menu_table.h"
#include "editor/terminal_front.h"
#include "editor/terminal_look.h"
#include "host/win/menu.h"

namespace qv::editor {

using host::bios::kScreenColumns;
using host::bios::kScreenRows;

namespace {
// Row 0 is the menu bar, so grid row r is drawn at screen row r + 1.
constexpr int kTextTop = 1;
constexpr int kStatusRow = kScreenRows - 1;
}  // namespace

// A width below 0 means the length of the text; a larger width pads with blanks, a smaller one
// cuts. Writing moves the screen's cursor, so Cursor must be called after the last Put.
void TerminalFront::Put(int row, int col, std::string_view text, uint8_t attr, int width) {
  host::bios::TextScreen& s = io_.screen();
  if (width < 0) width = static_cast<int>(text.size());
  for (int i = 0; i < width; ++i) {
    const int c = col + i;
    // Skipping cells rather than stopping lets text that begins left of the screen show the rest:
    // at column -2 the first two characters are dropped.
    if (c < 0 || c >= kScreenColumns || row < 0 || row >= kScreenRows) continue;
    s.SetCursor(row, c);
    const uint8_t ch = i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[static_cast<size_t>(i)]) : ' ';
    s.WriteCharAttribute(ch, attr);
  }
}

// The bounds are inclusive. The inside is blanked as well, so the caller puts its contents
// afterwards.
void TerminalFront::Frame(int top, int left, int bottom, int right, uint8_t attr,
                          std::string_view caption) {
  const look::BoxChars& b = look::kDouble;
  const int inner = right - left - 1;
  for (int r = top + 1; r < bottom; ++r) {
    Put(r, left, std::string(1, static_cast<char>(b.vertical)), attr);
    Put(r, left + 1, "", attr, inner);
    Put(r, right, std::string(1, static_cast<char>(b.vertical)), attr);
  }
  std::string h(static_cast<size_t>(inner), static_cast<char>(b.horizontal));
  Put(top, left, std::string(1, static_cast<char>(b.top_left)) + h + static_cast<char>(b.top_right), attr);
  Put(bottom, left, std::string(1, static_cast<char>(b.bottom_left)) + h + static_cast<char>(b.bottom_right), attr);
  if (!caption.empty()) {
    const std::string c = " " + std::string(caption) + " ";
    // The caption with its blanks is centred on the top edge: "Find" takes 6 of 44 columns and
    // starts 19 from the left. The minimum of 1 spares the corner.
    Put(top, left + std::max(1, (right - left + 1 - static_cast<int>(c.size())) / 2), c, attr);
  }
}

void TerminalFront::Cursor(int row, int col, bool visible) {
  host::bios::TextScreen& s = io_.screen();
  s.SetCursor(row, col);
  if (!visible)
    s.SetCursorShape(host::bios::TextScreen::kHiddenCursorStart, 0);
  else if (editor_->insert_mode())
    s.SetCursorShape(host::bios::TextScreen::kNormalCursorStart, host::bios::TextScreen::kNormalCursorEnd);
  else
    s.SetCursorShape(0, host::bios::TextScreen::kNormalCursorEnd);  // a block: overwrite
}

// Each title takes its label plus two blanks, from column 1; after a first label of four
// characters the next starts at 1 + 4 + 2 = 7. Passing the number of titles gives the column where
// a further one would start.
int TerminalFront::TitleColumn(int title) const {
  int col = 1;
  for (int t = 0; t < title; ++t)
    col += static_cast<int>(host::win::SplitMenuText(EditorMenu()[static_cast<size_t>(t)].text).label.size()) + 2;
  return col;
}

void TerminalFront::DrawMenuBar(int open_title) {
  Put(0, 0, "", look::kBar, kScreenColumns);
  const auto menu = EditorMenu();
  for (int t = 0; t < static_cast<int>(menu.size()); ++t) {
    const host::win::MenuText text = host::win::SplitMenuText(menu[static_cast<size_t>(t)].text);
    const int col = TitleColumn(t);
    const bool open = t == open_title;
    Put(0, col - 1, " " + text.label + " ", open ? look::kHighlight : look::kBar);
    if (!open && text.mnemonic_index >= 0)
      Put(0, col + text.mnemonic_index, text.label.substr(static_cast<size_t>(text.mnemonic_index), 1), look::kMnemonic);
  }
  std::string title = title_.empty() ? "Quorvel Editor" : title_;
  const int room = kScreenColumns - TitleColumn(static_cast<int>(menu.size())) - 2;
  if (static_cast<int>(title.size()) > room) title = "..." + title.substr(title.size() - static_cast<size_t>(std::max(0, room - 3)));
  Put(0, kScreenColumns - 1 - static_cast<int>(title.size()), title, look::kBar);
}

void TerminalFront::DrawText() {
  const Editor& ed = *editor_;
  const int h = ed.horizontal_offset();
  const int rows = ed.grid().rows();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kScreenColumns; ++c) {
      const int abs = c + h;
      const uint8_t ch = abs < kGridColumns ? ed.grid().Cell(r, abs) : ' ';
      const bool sel = abs < kGridColumns && ed.IsSelected(r, abs);
      Put(kTextTop + r, c, std::string(1, static_cast<char>(ch)), sel ? look::kSelected : look::kText);
    }
  }
}

// Drawing also scrolls: list_top_ is moved so that the selected entry is visible, and Mouse later
// uses it to turn a row into an entry.
void TerminalFront::DrawErrorList() {
  if (!list_open_) return;
  const int top = kStatusRow - list_rows_;
  if (list_sel_ >= 0) {
    if (list_sel_ < list_top_) list_top_ = list_sel_;
    if (list_sel_ >= list_top_ + list_rows_) list_top_ = list_sel_ - list_rows_ + 1;
  }
  for (int i = 0; i < list_rows_; ++i) {
    const int index = list_top_ + i;
    const bool has = index < static_cast<int>(list_.size());
    const bool sel = has && index == list_sel_;
    Put(top + i, 0, has ? " " + list_[static_cast<size_t>(index)] : "", sel ? look::kListSelected : look::kList,
        kScreenColumns);
  }
}

void TerminalFront::DrawStatus() {
  const Editor& ed = *editor_;
  // The caret's line in the document, counted from the top line.
  const Document& doc = ed.document();
  // The grid's top is a position in the document, so the returns before it are counted again on
  // each draw. Three returns above and a caret in row 2 give 1 + 3 + 2 = 6.
  int line = 1;
  for (int32_t p = 0; p < ed.grid().top; ++p)
    if (doc.At(p) == kCr) ++line;
  line += ed.caret_row();
  // "Insert" is padded to the nine characters of "Overwrite", so the line and column do not shift
  // with the mode.
  char right[48];
  std::snprintf(right, sizeof right, "%s  Line %d  Col %d ", ed.insert_mode() ? "Insert   " : "Overwrite",
                line, ed.caret_column() + ed.horizontal_offset() + 1);
  std::string left = list_focus_ ? " Errors: Up/Down choose  Enter go  F6 text"
                                 : " F10 Menu  F6 Errors  F7 Find Next";
  Put(kStatusRow, 0, left, look::kStatus, kScreenColumns);
  Put(kStatusRow, kScreenColumns - static_cast<int>(std::strlen(right)), right, look::kStatus);
}

// The order matters: the list goes over the text, and the cursor comes last because Put moves it.
// Dialogs call this first and draw their box on top; the Refresh is left to the caller.
void TerminalFront::Draw() {
  DrawMenuBar(-1);
  DrawText();
  DrawErrorList();
  DrawStatus();
  const Editor& ed = *editor_;
  if (list_focus_ && list_open_)
    Cursor(kStatusRow - list_rows_ + std::max(0, list_sel_ - list_top_), 0, false);
  else
    Cursor(kTextTop + ed.caret_row(), ed.caret_column(), true);
}

}  // namespace qv::editor
