// Selections: made with the mouse (press, drag, release, the timer scrolling while the
// pointer is outside) or with Shift and the arrow keys, kept both as a range of grid positions
// (what is drawn inverted) and as document offsets (what Cut and Copy take).
#include <algorithm>

#include "editor/editor.h"
#include "editor/menu_table.h"
#include "host/win/messages.h"

namespace qv::editor {

int Editor::CaretGridPosition() const {
  return caret_row_ * kGridColumns + caret_col_ + hoffset_;
}

// The offsets of the grid range: the start is the smaller of the anchor's offset and the
// start recorded so far (a new selection records the document's length).
void Editor::RecomputeOffsets() {
  const int32_t len = doc_.length();
  const int32_t a = grid_.OffsetOfGridPosition(anchor_);
  if (a >= len) {
    sel_start_ = sel_end_ = std::max(0, len - 1);
    return;
  }
  sel_start_ = std::min(a, sel_start_);
  const int32_t e = grid_.OffsetOfGridPosition(sel_end_pos_);
  sel_end_ = e >= len ? len - 1 : e;
}

// The grid range of the offsets, after the window moved: -1 for a selection out of sight.
// A selection of one character is shown too (a match of Find for one letter).
void Editor::RecomputeGridRange() {
  if (sel_state_ == Selection::kNone) return;
  if (grid_.top > sel_end_) {
    anchor_ = sel_end_pos_ = -1;
    return;
  }
  auto walk = [&](int32_t target, bool* reached_end) {
    int row = 0, col = 0;
    *reached_end = false;
    for (int32_t p = grid_.top; p < target; ++p) {
      if (p >= grid_.end) {
        *reached_end = true;
        break;
      }
      const uint8_t c = doc_.At(p);
      if (c == kCr) {
        ++row;
        col = 0;
      } else if (c != kLf) {
        ++col;
      }
    }
    return std::min(row, kGridRows - 1) * kGridColumns + std::min(col, kGridColumns - 1);
  };
  bool at_end = false;
  const int a = walk(std::max(sel_start_, grid_.top), &at_end);
  if (at_end) {
    anchor_ = sel_end_pos_ = -1;
    return;
  }
  anchor_ = a;
  sel_end_pos_ = walk(sel_end_, &at_end);
}

void Editor::MoveCaretToCell(int x, int y) {
  caret_col_ = std::clamp(x / options_.cell_width, 0, columns_ - 1);
  caret_row_ = std::clamp(y / options_.cell_height, 0, grid_.last_row());
  PlaceCaret();
}

// The span between where the selection began and the caret: the cells from the earlier of
// the two up to the cell before the later one, so a drag to the left selects what it passed
// over just as a drag to the right does. Less than two cells is no selection.
bool Editor::SpanFromOrigin() {
  const int caret = CaretGridPosition();
  const int lo = std::min(origin_, caret);
  const int hi = std::max(origin_, caret) - 1;
  if (hi <= lo) {
    anchor_ = origin_;
    sel_end_pos_ = -1;
    sel_start_ = sel_end_ = 0;
    return false;
  }
  anchor_ = lo;
  sel_end_pos_ = hi;
  sel_start_ = doc_.length();
  RecomputeOffsets();
  return true;
}

void Editor::MouseDown(int x, int y) {
  if (click_guard_ > 0) --click_guard_;
  if (click_guard_ != 0 || !focus_) return;
  const bool shown = sel_state_ != Selection::kNone;
  sel_state_ = Selection::kMouse;
  if (shown) view_.InvalidateText();
  MoveCaretToCell(x, y);
  grid_.rows_in_use = std::max(grid_.rows_in_use, caret_row_);
  view_.CaptureMouse(true);
  view_.StartSelectionTimer();
  origin_ = CaretGridPosition();
  SpanFromOrigin();
}

void Editor::MouseMove(int x, int y) {
  if (sel_state_ != Selection::kMouse || !focus_) return;
  MoveCaretToCell(x, y);
  SpanFromOrigin();
  view_.InvalidateText();
}

void Editor::MouseUp(int x, int y) {
  if (sel_state_ != Selection::kMouse || !focus_) return;
  MoveCaretToCell(x, y);
  EndSelection();
}

void Editor::EndSelection() {
  view_.CaptureMouse(false);
  view_.StopSelectionTimer();
  view_.InvalidateText();
  const bool made = SpanFromOrigin();
  sel_state_ = made ? Selection::kMade : Selection::kNone;
  view_.EnableCommand(kCmdCut, made);
  view_.EnableCommand(kCmdCopy, made);
}

void Editor::SelectionTimer(int pointer_y) {
  if (sel_state_ != Selection::kMouse) return;
  if (pointer_y >= grid_.rows() * options_.cell_height)
    KeyDown(host::win::VK_DOWN, false, false);
  else if (pointer_y < 0)
    KeyDown(host::win::VK_UP, false, false);
}

}  // namespace qv::editor
