// Typing and the caret keys. Typing touches only the grid and draws what changed; the
// document is rearranged only where a line is split or joined.
#include <algorithm>

#include "editor/editor.h"
#include "editor/menu_table.h"
#include "host/win/messages.h"

namespace qv::editor {

namespace vk = host::win;

// A repeat count of zero or less still types the character once. The caret is placed once, after
// the last repeat.
void Editor::Char(uint8_t ch, int repeat) {
  for (int i = 0; i < std::max(1, repeat); ++i) {
    switch (ch) {
      case 8: Backspace(); break;
      case 9: Tab(); break;
      case 13: Enter(); break;
      default: TypeCharacter(ch); break;
    }
  }
  PlaceCaret();
}

// Changes only the grid row; the text reaches the document at a later write-back. In insert mode
// the cells from the caret on move one to the right first, otherwise the cell under the caret is
// replaced.
void Editor::TypeCharacter(uint8_t ch) {
  SetDocumentFlags();
  GridRow& row = grid_.Row(caret_row_);
  const int abs = caret_col_ + hoffset_;
  if (insert_) {
    // Runs from the right end so that each cell is copied before its left neighbour overwrites it.
    for (int c = kGridColumns - 2; c >= abs; --c)
      row[static_cast<size_t>(c + 1)] = row[static_cast<size_t>(c)];
  }
  row[static_cast<size_t>(abs)] = ch;
  view_.DrawRow(caret_row_, insert_ ? hoffset_ : abs);
  AdvanceCaret();
  DropShownSelection();
}

// The caret moves inside the window up to its last column; from there the text scrolls under it
// instead. Scrolling ends once the absolute column reaches kGridColumns - columns_ - 1, and then
// nothing moves, which Tab relies on to notice the end.
void Editor::AdvanceCaret() {
  if (caret_col_ < columns_ - 1) {
    ++caret_col_;
  } else if (caret_col_ + hoffset_ < kGridColumns - columns_ - 1) {
    ++hoffset_;
    view_.InvalidateText();
    SetHorizontalBar();
  }
}

void Editor::Tab() {
  // Spaces up to the next multiple of 8 of the absolute column, at least one; the caret's
  // absolute column decides, so a window scrolled right keeps the same tab stops.
  do {
    const int before = caret_col_ + hoffset_;
    TypeCharacter(' ');
    // At the right limit AdvanceCaret leaves the column as it is, and without this exit the loop
    // might never meet a multiple of 8. Normally column 5 takes three spaces and column 8 takes
    // eight.
    if (caret_col_ + hoffset_ == before) break;
  } while ((caret_col_ + hoffset_) % 8 != 0);
}

void Editor::Backspace() {
  if (caret_col_ == 0) return;
  --caret_col_;
  const int abs = caret_col_ + hoffset_;
  // Beyond the row's text only the caret moves. DeleteAtCaret would find nothing but blanks there
  // and pull up the next line.
  if (grid_.RowLength(caret_row_) > abs) DeleteAtCaret();
}

void Editor::Enter() {
  if (insert_) {
    // SplitLine works on the document, so the grid's edits must be there first; LoadAllRows then
    // replaces the grid with the result.
    grid_.WriteBackWindow();
    if (!grid_.SplitLine(caret_row_, caret_col_ + hoffset_) &&
        grid_.LineOfRow(caret_row_) < doc_.length())
      view_.Beep();  // the document is full
    caret_col_ = 0;
    grid_.LoadAllRows();
    view_.InvalidateText();
    SetVerticalBar();
    SetDocumentFlags();
    if (caret_row_ == grid_.last_row()) {
      Down();
    } else {
      if (grid_.rows_in_use < grid_.last_row()) ++grid_.rows_in_use;
      ++caret_row_;
    }
  } else {
    // In overwrite mode Enter splits nothing: the caret goes to the start of the next row,
    // scrolling when it is on the last one.
    caret_col_ = 0;
    if (caret_row_ == grid_.last_row()) {
      WriteBackRowOrWindow(caret_row_);
      ScrollLineDown(/*blank_bottom=*/true);
      SetVerticalBar();
    } else {
      if (caret_row_ == grid_.rows_in_use && grid_.rows_in_use < grid_.last_row()) {
        ++grid_.rows_in_use;
        WriteBackRowOrWindow(caret_row_);
      }
      ++caret_row_;
    }
  }
  if (hoffset_ != 0) {
    hoffset_ = 0;
    view_.InvalidateText();
    SetHorizontalBar();
  }
}

void Editor::DeleteAtCaret() {
  SetDocumentFlags();
  GridRow& row = grid_.Row(caret_row_);
  const int abs = caret_col_ + hoffset_;
  bool anything = false;
  // Blanks are tested before they are shifted over. With the caret at column 2, "ab  c" loses one
  // blank, while "ab" followed only by blanks takes the join below.
  for (int c = abs; c <= kGridColumns - 2; ++c) {
    if (row[static_cast<size_t>(c)] != ' ') anything = true;
    row[static_cast<size_t>(c)] = row[static_cast<size_t>(c + 1)];
  }
  if (row[static_cast<size_t>(kGridColumns - 1)] != ' ') anything = true;
  row[static_cast<size_t>(kGridColumns - 1)] = ' ';
  if (anything) {
    view_.DrawRow(caret_row_, abs);
    return;
  }
  // Nothing right of the caret: the next line comes up onto this one, at the caret.
  grid_.WriteBackWindow();
  grid_.JoinLine(caret_row_);
  grid_.LoadAllRows();
  view_.InvalidateText();
  SetVerticalBar();
}

void Editor::KeyDown(unsigned key, bool shift, bool ctrl) {
  switch (key) {
    case vk::VK_PRIOR: PageUp(); break;
    case vk::VK_NEXT: PageDown(); break;
    case vk::VK_END: End(); break;
    case vk::VK_HOME: Home(); break;
    case vk::VK_LEFT:
      // The order matters: ShiftHandling records the selection's origin before the caret moves,
      // and KeyboardSelectionUpdate spans to where it arrived.
      ShiftHandling(shift);
      Left();
      KeyboardSelectionUpdate();
      break;
    case vk::VK_UP:
      ShiftHandling(shift);
      Up();
      KeyboardSelectionUpdate();
      break;
    case vk::VK_RIGHT:
      ShiftHandling(shift);
      Right();
      KeyboardSelectionUpdate();
      break;
    case vk::VK_DOWN:
      ShiftHandling(shift);
      Down();
      KeyboardSelectionUpdate();
      SetSearchPosition(grid_.top);
      break;
    case vk::VK_INSERT:
      if (shift && view_.ClipboardHasText()) {
        Command(kCmdPaste);
      } else {
        insert_ = !insert_;
        view_.SetCaretShape(insert_);
      }
      break;
    case vk::VK_DELETE:
      if (shift && sel_state_ != Selection::kNone)
        Command(kCmdCopy);
      else if (ctrl && sel_state_ != Selection::kNone)
        Command(kCmdCut);
      else
        DeleteAtCaret();
      break;
    case vk::VK_F1 + 6: Command(kCmdFindNext); break;
    default: return;
  }
  PlaceCaret();
}

void Editor::KeyUp(unsigned key) {
  if (key == vk::VK_SHIFT && sel_state_ == Selection::kKeyboard) {
    EndSelection();  // as a mouse release does
  }
}

void Editor::PageUp() {
  // AfterVerticalMove refills the grid from the document, so pending edits must be written back
  // before the top moves.
  grid_.WriteBackIfPending();
  MoveTopBack(grid_.rows());
  SetSearchPosition(grid_.top);
  AfterVerticalMove();
}

void Editor::PageDown() {
  grid_.WriteBackIfPending();
  MoveTopForward(grid_.rows());
  SetSearchPosition(grid_.top);
  AfterVerticalMove();
}

void Editor::End() {
  const int length = grid_.RowLength(caret_row_);
  if (length == 0) {
    // An empty line: the caret goes to its start.
    Home();
    return;
  }
  const int c = length - 1;
  if (c + 1 >= hoffset_ && c + 1 - hoffset_ < columns_ - 1) {
    // The line's end is in the window as it is scrolled.
    caret_col_ = c + 1 - hoffset_;
  } else if (c < columns_ - 1) {
    hoffset_ = 0;
    caret_col_ = c + 1;
    view_.InvalidateText();
  } else {
    // The line's last character goes to the window's left edge with the caret just after it: with
    // 80 columns, a line of 100 gives offset 99 and caret column 1.
    hoffset_ = c;
    caret_col_ = 1;
    if (kGridColumns - hoffset_ < columns_) {
      const int offset = std::max(0, kGridColumns - columns_ - 1);
      // Moving the offset back adds the same amount to the caret column, so the absolute column
      // stays the same unless the limit below cuts it.
      caret_col_ += hoffset_ - offset;
      hoffset_ = offset;
    }
    caret_col_ = std::min(caret_col_, columns_ - 1);
    view_.InvalidateText();
  }
  SetHorizontalBar();
}

void Editor::Home() {
  if (hoffset_ != 0) view_.InvalidateText();
  hoffset_ = 0;
  caret_col_ = 0;
  SetHorizontalBar();
}

void Editor::Left() {
  if (caret_col_ > 0 || hoffset_ == 0) {
    caret_col_ = std::max(0, caret_col_ - 1);
  } else {
    --hoffset_;
    view_.InvalidateText();
    SetHorizontalBar();
  }
}

void Editor::Right() {
  AdvanceCaret();
}

void Editor::Up() {
  WriteBackRowOrWindow(caret_row_);
  if (caret_row_ > 0) {
    --caret_row_;
    // SelectionTimer sends VK_UP during a mouse drag, and KeyboardSelectionUpdate ignores that
    // state, so the span is renewed here.
    if (sel_state_ == Selection::kMouse || sel_state_ == Selection::kKeyboard) {
      SpanFromOrigin();
      view_.InvalidateText();
    }
  } else if (grid_.top > 0) {
    ScrollLineUp();
    grid_.FillWindow();
    SetVerticalBar();
  }
  SetSearchPosition(grid_.top);
}

void Editor::Down() {
  if (caret_row_ == grid_.last_row()) {
    if (grid_.end < kDocumentCapacity) ScrollLineDown(/*blank_bottom=*/false);
    SetVerticalBar();
  } else {
    ++caret_row_;
    if (caret_row_ > grid_.rows_in_use && grid_.rows_in_use < grid_.last_row())
      grid_.rows_in_use = caret_row_;
  }
}

// With Shift held, a new selection starts at the caret unless a keyboard selection is already
// running, which keeps its origin and so grows or shrinks. An arrow without Shift ends the running
// one as kMade.
void Editor::ShiftHandling(bool shift) {
  if (shift && (sel_state_ == Selection::kNone || sel_state_ == Selection::kMade)) {
    grid_.WriteBackIfPending();
    sel_state_ = Selection::kKeyboard;
    origin_ = CaretGridPosition();
    SpanFromOrigin();
  } else if (!shift && sel_state_ == Selection::kKeyboard) {
    sel_state_ = Selection::kMade;
  }
}

void Editor::KeyboardSelectionUpdate() {
  if (sel_state_ != Selection::kKeyboard) return;
  SpanFromOrigin();
  view_.InvalidateText();
}

}  // namespace qv::editor
