// Scrolling: by lines (the caret keys, Enter, the scroll bars' arrows), by pages and to the
// scroll bar's thumb. One line moves the shown pixels and draws only the new row.
#include <algorithm>

#include "editor/editor.h"

namespace qv::editor {

// Where the text only asks for one row to reach the document, the whole window is written
// back when it holds other edits, so no row's edits are left behind when the rows move.
void Editor::WriteBackRowOrWindow(int r) {
  if (grid_.pending)
    grid_.WriteBackWindow();
  else
    grid_.WriteBackRow(r);
}

void Editor::ScrollLineDown(bool blank_bottom) {
  WriteBackRowOrWindow(0);
  view_.ScrollText(/*up=*/true);
  grid_.ShiftRowsUp();
  grid_.top = doc_.SkipLines(grid_.top, 1);
  grid_.end = doc_.SkipLines(grid_.end, 1);
  if (!blank_bottom) grid_.LoadRow(grid_.last_row());
  if (sel_state_ == Selection::kMouse || sel_state_ == Selection::kKeyboard) {
    origin_ = std::max(0, origin_ - kGridColumns);
    SpanFromOrigin();
  } else {
    RecomputeGridRange();
  }
  view_.DrawRow(grid_.last_row(), hoffset_);
}

void Editor::ScrollLineUp() {
  WriteBackRowOrWindow(grid_.last_row());
  view_.ScrollText(/*up=*/false);
  grid_.ShiftRowsDown();
  grid_.top = doc_.PreviousLineStart(grid_.top);
  grid_.RecomputeEnd();
  grid_.LoadRow(0);
  if (sel_state_ == Selection::kMouse || sel_state_ == Selection::kKeyboard) {
    origin_ = std::min(origin_ + kGridColumns, kGridRows * kGridColumns - 1);
    SpanFromOrigin();
  } else {
    RecomputeGridRange();
  }
  view_.DrawRow(0, hoffset_);
}

void Editor::MoveTopBack(int lines) {
  for (int i = 0; i < lines && grid_.top > 0; ++i) grid_.top = doc_.PreviousLineStart(grid_.top);
}

void Editor::MoveTopForward(int lines) {
  for (int i = 0; i < lines; ++i) {
    const int32_t next = doc_.SkipLines(grid_.top, 1);
    if (next >= doc_.length()) break;  // the top stays on the last line at most
    grid_.top = next;
  }
}

void Editor::AfterVerticalMove() {
  grid_.FillWindow();
  ClampCaretRow();
  RecomputeGridRange();
  view_.InvalidateText();
  SetVerticalBar();
}

bool Editor::VerticalScroll(int code, int position) {
  switch (code) {
    case kScrollLineUp:
      if (grid_.top > 0) {
        ScrollLineUp();
        grid_.FillWindow();
      }
      break;
    case kScrollLineDown:
      if (grid_.end < kDocumentCapacity) ScrollLineDown(false);
      break;
    case kScrollPageUp: PageUp(); break;
    case kScrollPageDown: PageDown(); break;
    case kScrollThumbPosition: {
      grid_.WriteBackIfPending();
      const int32_t len = doc_.length();
      const int32_t at = static_cast<int32_t>(int64_t{std::clamp(position, 0, 1000)} * len / 1000);
      grid_.top = doc_.LineStart(std::min(at, std::max(0, len - 1)));
      grid_.FillWindow();
      ClampCaretRow();
      SetSearchPosition(grid_.top);
      if (sel_state_ != Selection::kNone) RecomputeGridRange();
      view_.InvalidateText();
      break;
    }
    default: return false;
  }
  SetVerticalBar();
  PlaceCaret();
  return true;
}

bool Editor::HorizontalScroll(int code, int position) {
  switch (code) {
    case kScrollLineUp:
      if (hoffset_ > 0) --hoffset_;
      break;
    case kScrollLineDown:
      if (caret_col_ + hoffset_ < kGridColumns - columns_ - 1) ++hoffset_;
      break;
    case kScrollThumbPosition:
      hoffset_ = std::clamp(position, 0, std::max(0, kGridColumns - columns_));
      break;
    case kScrollPageUp:
    case kScrollPageDown: return true;
    default: return false;
  }
  view_.InvalidateText();
  SetHorizontalBar(/*own_action=*/true);
  return true;
}

}  // namespace qv::editor
