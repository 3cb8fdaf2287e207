// How a running dialog shows its items (controls through the canvas, then the one line of a
// static text or an edit field and the rows of a list), and the editor of its edit fields.
#include <algorithm>

#include "dosrt/dialog_run.h"

namespace qv::dosrt {

namespace {

using runtime::ControlKind;

constexpr size_t kFieldLimit = 80;
constexpr int kBackspace = 8, kTab = 9, kEnter = 13;
constexpr int kScanLeft = 75, kScanRight = 77, kScanDelete = 83;

// Gives exactly [width] characters, so that a short text wipes a longer one drawn there before.
// [width] must not be negative: the cast would make it huge.
std::string Padded(std::string_view s, int width) {
  std::string out(s.substr(0, static_cast<size_t>(width)));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

}  // namespace

// An edit field is drawn twice over, first as a control and then its text line, which would be
// covered in the other order.
void RunningDialog::DrawItem(int i) {
  const runtime::ControlRecord& c = control(i);
  if (c.kind != ControlKind::kFree)
    canvas_.DrawControl(c, i == focus_, colours()[kFocusColour]);
  if (c.kind == ControlKind::kFree || c.kind == ControlKind::kEdit) DrawTextLine(i);
  if (c.kind == ControlKind::kList) DrawList(i);
}

void RunningDialog::DrawTextLine(int i) {
  const runtime::ControlRecord& c = control(i);
  std::string_view shown = c.text;
  if (c.kind == ControlKind::kEdit) {
    const std::string& t = text(i).text;
    // The min keeps substr from throwing when the text has become shorter than the scroll
    // position.
    shown = std::string_view(t).substr(std::min(t.size(), static_cast<size_t>(first_char_[static_cast<size_t>(i)])));
  } else if (HasRole(i, ItemRole::kFilePath)) {
    shown = text(i).text;
  }
  canvas_.Text(LineX(c), LineY(c), Padded(shown, FieldCells(c)), c.foreground, c.background);
}

void RunningDialog::DrawList(int i) {
  const runtime::ControlRecord& c = control(i);
  const DialogTextRecord& t = text(i);
  // A width of 96 units with cells of 8 is 12 cells, less 2, so each row shows 10 characters.
  const int width = std::max(0, c.width / cw() - 2);
  if (width == 0) return;
  // Rows beyond the last line are drawn blank, which clears what a longer list left there.
  for (int r = 0; r < t.rows_shown; ++r) {
    const int line = t.first_shown + r;
    const bool has = line < static_cast<int>(t.lines.size());
    const std::string shown = Padded(has ? std::string_view(t.lines[static_cast<size_t>(line)]) : "", width);
    const bool selected = has && line == t.selected;
    canvas_.Text(LineX(c), t.top_y + r * ch(), shown, selected ? c.background : c.foreground,
                 selected ? c.foreground : c.background);
  }
}

void RunningDialog::ScrollFieldToCursor(int i) {
  const int width = FieldCells(control(i));
  int& first = first_char_[static_cast<size_t>(i)];
  const int cursor = cursor_[static_cast<size_t>(i)];
  if (cursor < first) first = cursor;
  // Puts the cursor in the last visible cell: with 10 cells, first 0 and cursor 12, first becomes
  // 3.
  if (cursor - first >= width) first = cursor - width + 1;
}

// Edits the text record in place, so what was typed stays whichever way editing ends. The result
// holds the ending key or the clicked item's code, or -1 and true after a script event.
RunningDialog::EditEnd RunningDialog::EditField(int i) {
  const runtime::ControlRecord& c = control(i);
  std::string& t = text(i).text;
  int& cursor = cursor_[static_cast<size_t>(i)];
  cursor = std::clamp(cursor, 0, static_cast<int>(t.size()));
  for (;;) {
    ScrollFieldToCursor(i);
    // Redrawn on each pass, before the cursor is shown: in graphics modes this also removes the
    // inverted cell of the previous position.
    DrawTextLine(i);
    const size_t at = static_cast<size_t>(cursor);
    canvas_.ShowCursor(LineX(c) + (cursor - first_char_[static_cast<size_t>(i)]) * cw(), LineY(c),
                       at < t.size() ? t[at] : ' ', c.foreground, c.background);
    const DialogEvent e = input_.Next();
    if (e.kind == DialogEvent::Kind::kPress) {
      mouse_column_ = e.column;
      mouse_row_ = e.row;
      double_click_ = e.double_click;
      const int code = ClickedKeyCode(e.column, e.row);
      // A click with a negative code is ignored and editing goes on, though the mouse position has
      // been stored already.
      if (code < 0) continue;
      canvas_.HideCursor();
      // A double click in the field itself is Enter; on another item it is a click there.
      if (e.double_click && code == c.id) return {kEnter};
      return {code};
    }
    if (e.kind != DialogEvent::Kind::kKey) {
      canvas_.HideCursor();
      HandleScript(e);
      return {-1, true};
    }
    // The low byte is the character and the high byte the scan code, which counts only when the
    // character is 0.
    const int ch = e.word & 0xFF;
    const int scan = e.word >> 8;
    if (ch == 0) {
      if (scan == kScanLeft && cursor > 0) {
        --cursor;
      } else if (scan == kScanRight) {
        // Moving right at the end adds a blank: "AB" with the cursor at 2 becomes "AB " with the
        // cursor at 3.
        if (cursor >= static_cast<int>(t.size())) t.push_back(' ');
        ++cursor;
      } else if (scan == kScanDelete && cursor < static_cast<int>(t.size())) {
        t.erase(static_cast<size_t>(cursor), 1);
      }
    } else if (ch == kTab || ch == kEnter) {
      canvas_.HideCursor();
      return {ch};
    } else if (ch == kBackspace) {
      if (cursor > 0) t.erase(static_cast<size_t>(--cursor), 1);
    } else {
      t.insert(t.begin() + cursor, static_cast<char>(ch));
      ++cursor;
    }
    // In a full field an insertion pushes out the last character. Typed at the very end, the new
    // character is itself the one lost, and the cursor is brought back from 81 to 80.
    if (t.size() > kFieldLimit) t.resize(kFieldLimit);
    cursor = std::min(cursor, static_cast<int>(t.size()));
  }
}

}  // namespace qv::dosrt
