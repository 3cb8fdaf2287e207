// Set-up, geometry, focus and the small shared steps of the editor core.
#include "editor/editor.h"

#include <algorithm>

#include "editor/menu_table.h"
#include "host/win/messages.h"

namespace qv::editor {

using host::win::MB_ICONEXCLAMATION;

Editor::Editor(EditorView& view, EditorOptions options) : view_(view), options_(std::move(options)) {
  // Size and UpdateGeometry divide by these, so neither may be 0.
  options_.cell_width = std::max(1, options_.cell_width);
  options_.cell_height = std::max(1, options_.cell_height);
}

void Editor::Create() {
  for (int id : {kCmdCut, kCmdCopy, kCmdPaste, kCmdSave, kCmdErrorWindow, kCmdFindNext})
    view_.EnableCommand(id, false);
  sel_state_ = Selection::kNone;
  anchor_ = sel_end_pos_ = -1;
  sel_start_ = sel_end_ = 0;
  click_guard_ = 0;
  warnings_countdown_ = 0;
  file_name_.clear();
  doc_.Clear();
  grid_.top = grid_.end = 0;
  grid_.rows_in_use = 0;
  // Paste depends on the clipboard rather than on the document, so it alone of the commands
  // disabled above can come back here.
  if (view_.ClipboardHasText()) view_.EnableCommand(kCmdPaste, true);
  view_.SetTitle("Quorvel Editor");
  view_.SetCaretShape(insert_);
}

void Editor::UpdateGeometry(int client_width, int client_height) {
  client_width_ = client_width;
  client_height_ = client_height;
  columns_ = std::clamp(client_width / options_.cell_width, 1, kGridColumns);
}

bool Editor::Size(int client_width, int client_height) {
  bool fits = true;
  const int rows = std::max(1, client_height / options_.cell_height);
  if (rows > kGridRows) {
    // The grid holds 100 rows; the rows below them stay unused.
    view_.MessageBox("Window too large.  Cannot allocate enough memory.", "Type",
                     MB_ICONEXCLAMATION);
    fits = false;
  }
  // The first call has no edits to save and just fills the grid. Later calls must write the grid
  // back before SetRows, which can lower rows in use and so leave edited rows out of the
  // write-back, and before LoadAllRows, which overwrites every shown row.
  if (!sized_) {
    sized_ = true;
    hoffset_ = 0;
    UpdateGeometry(client_width, client_height);
    grid_.SetRows(rows);
    grid_.FillWindow();
  } else {
    grid_.WriteBackWindow();
    if (error_window_) CloseErrorWindow();
    UpdateGeometry(client_width, client_height);
    grid_.SetRows(rows);
    grid_.RecomputeEnd();
    grid_.LoadAllRows();
    view_.InvalidateText();
    hoffset_ = 0;
  }
  // With 10 rows fitting, a caret in row 10 fails the test (10 < 11) and returns to the top left
  // cell.
  if (client_height / options_.cell_height < caret_row_ + 1 ||
      client_width / options_.cell_width < caret_col_ + 1 || caret_row_ > grid_.last_row()) {
    caret_row_ = caret_col_ = 0;
    if (focus_) PlaceCaret();
  }
  SetHorizontalBar();
  return fits;
}

void Editor::SetFocus() {
  focus_ = true;
  view_.SetCaretShape(insert_);
  PlaceCaret();
}

void Editor::KillFocus() {
  focus_ = false;
}

void Editor::SetDocumentFlags() {
  modified_ = true;
  // Makes the next WriteBackIfPending copy the rows into the document. A caller that has just
  // loaded the grid from the document clears it again afterwards, as Copy and Paste do.
  grid_.pending = true;
  changed_since_compile_ = true;
}

void Editor::PlaceCaret() {
  view_.PlaceCaret(caret_row_, caret_col_);
}

void Editor::SetVerticalBar() {
  const int32_t len = doc_.length();
  // The position is in thousandths of the document: top 50000 of 200000 gives 250. An empty
  // document gives 0 instead of dividing by zero.
  view_.SetVerticalBar(len == 0 ? 0 : static_cast<int>(int64_t{grid_.top} * 1000 / len));
}

void Editor::SetHorizontalBar(bool own_action) {
  // With 80 visible columns the range is 119, or 120 when own_action is set.
  const int range = std::max(0, kGridColumns - columns_ - (own_action ? 0 : 1));
  view_.SetHorizontalBar(range, hoffset_);
}

void Editor::DropShownSelection() {
  if (sel_state_ == Selection::kNone) return;
  // The state alone makes IsSelected answer false; the anchor and the document offsets keep their
  // values.
  sel_state_ = Selection::kNone;
  view_.InvalidateText();
}

void Editor::ClampCaretRow() {
  caret_row_ = std::min(caret_row_, grid_.rows_in_use);
}

// Leaves the document's text, the end offset and rows in use as they are, and asks for no redraw,
// so those remain the caller's job.
void Editor::ResetDocumentView() {
  grid_.BlankAll();
  grid_.top = 0;
  sel_state_ = Selection::kNone;
  anchor_ = sel_end_pos_ = -1;
  sel_start_ = sel_end_ = 0;
  hoffset_ = 0;
  caret_row_ = caret_col_ = 0;
}

bool Editor::IsSelected(int row, int column) const {
  if (sel_state_ == Selection::kNone || anchor_ < 0 || sel_end_pos_ < 0) return false;
  // Cells compare in reading order, both ends included and in either direction: anchor 405 and end
  // 198 cover row 0 from column 198, all of row 1, and row 2 up to column 5.
  const int pos = row * kGridColumns + column;
  const int lo = std::min(anchor_, sel_end_pos_), hi = std::max(anchor_, sel_end_pos_);
  return pos >= lo && pos <= hi;
}

std::string Editor::Text() const {
  // Edits still pending in the grid are not included; WriteBack has to run first.
  return std::string(doc_.View(0, doc_.length()));
}

void Editor::AfterMessage() {
  // A countdown of 3 takes two calls to reach 1, then stays there until the view has focus. It is
  // zeroed before the box opens, so a call arriving meanwhile cannot show it twice.
  if (warnings_countdown_ > 1) {
    --warnings_countdown_;
  } else if (warnings_countdown_ == 1 && view_.HasFocus()) {
    warnings_countdown_ = 0;
    char text[64];
    std::snprintf(text, sizeof text, "%u Warnings,  %u Errors", static_cast<unsigned>(warnings_),
                  static_cast<unsigned>(errors_));
    view_.MessageBox(text, "", MB_ICONEXCLAMATION);
  }
}

}  // namespace qv::editor
