// Cut, Copy and Paste through the front's clipboard (text with CR LF line ends).
#include <algorithm>
#include <string>

#include "editor/editor.h"
#include "editor/menu_table.h"

namespace qv::editor {

void Editor::Copy(bool cut) {
  grid_.WriteBackIfPending();
  const int32_t size = sel_end_ - sel_start_ + 1;
  if (size <= 0 || sel_start_ < 0 || sel_start_ + size > doc_.length()) {
    view_.Beep();
    return;
  }
  if (!view_.SetClipboardText(doc_.View(sel_start_, size))) {
    view_.Beep();
    return;
  }
  view_.EnableCommand(kCmdPaste, view_.ClipboardHasText());
  if (!cut) return;
  if (sel_start_ < grid_.top) grid_.top = doc_.LineStart(sel_start_);
  doc_.Delete(sel_start_, size);
  grid_.top = std::min(grid_.top, doc_.LineStart(doc_.length()));
  grid_.FillWindow();
  ClampCaretRow();
  SetDocumentFlags();
  grid_.pending = false;  // the grid was just filled from the document
  sel_state_ = Selection::kNone;
  anchor_ = sel_end_pos_ = 0;
  sel_start_ = 0;
  view_.EnableCommand(kCmdCut, false);
  view_.EnableCommand(kCmdCopy, false);
  view_.InvalidateText();
  SetVerticalBar();
}

void Editor::Paste() {
  if (!view_.ClipboardHasText()) {
    view_.EnableCommand(kCmdPaste, false);
    return;
  }
  // The caret's row becomes part of the document first (as typing there would make it), so
  // that text can be pasted below the document's end, into an empty one too.
  grid_.rows_in_use = std::max(grid_.rows_in_use, caret_row_);
  grid_.WriteBackWindow();
  std::optional<std::string> text = view_.ClipboardText();
  if (!text) {
    view_.EnableCommand(kCmdPaste, false);
    return;
  }
  // The clipboard's text ends at its first NUL, as CF_TEXT did.
  if (size_t nul = text->find('\0'); nul != std::string::npos) text->resize(nul);
  if (!grid_.InsertText(caret_row_, caret_col_ + hoffset_, *text)) {
    view_.Beep();
    return;
  }
  grid_.end = doc_.SkipLines(grid_.top, grid_.rows_in_use + 1);
  grid_.LoadAllRows();
  view_.InvalidateText();
  SetVerticalBar();
  SetDocumentFlags();
  grid_.pending = false;
  sel_state_ = Selection::kNone;
  anchor_ = sel_end_pos_ = 0;
  sel_start_ = 0;
}

}  // namespace qv::editor
