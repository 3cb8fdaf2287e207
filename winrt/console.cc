#include "winrt/console.h"

#include <algorithm>
#include <cstring>

#include "runtime/print_cursor.h"

namespace qv::winrt {

Console::Console(ConsoleOutput& output) : PrintCursor(output) {
  store_.Fill(' ', attribute_);
}

void Console::HomeInScrollArea() {
  cursor_row_ = scroll_.top;
  cursor_column_ = scroll_.left;
}

// A wrap on the bottom row leaves the cursor below the scroll area; the scroll it owes is
// made by the next character. The line break itself was made by the wrap, so this scroll
// makes none of its own.
void Console::MakePendingScroll() {
  if (on_page_) return;
  if (cursor_row_ > BottomLimit() && scroll_.bottom >= (pixel_mode() ? line_height_ : 1)) {
    wrap_ = WrapState::kNone;
    NewLineImpl(scroll_.bottom, false);
  }
}

void Console::DrawCell(uint8_t ch) {
  if (StoreUsed()) store_.Set(cursor_row_, cursor_column_, ch, attribute_);
  out_.CellWritten(cursor_row_, cursor_column_, ch, attribute_);
}

void Console::PutChar(uint8_t ch) {
  if (printer_mode()) {
    PrinterByte(ch);
    return;
  }
  if (wrap_ == WrapState::kWrapped && (ch == 13 || ch == 10)) {
    wrap_ = WrapState::kNone;  // the wrap already broke the line
    return;
  }
  MakePendingScroll();
  switch (ch) {
    case 7: out_.Beep(); return;
    case 11: HomeInScrollArea(); return;
    case 12:
      if (pixel_mode() || on_page_) return;
      if (StoreUsed()) store_.Blank(scroll_.top, scroll_.left, scroll_.bottom, scroll_.right, attribute_);
      out_.CellsBlanked(scroll_.left, scroll_.top, scroll_.right, scroll_.bottom);
      HomeInScrollArea();
      return;
    case 10:
    case 13: NewLineImpl(scroll_.bottom, true); return;
    case 29:
      if (!pixel_mode() && cursor_column_ > scroll_.left) --cursor_column_;
      return;
    case 30:
      if (!pixel_mode() && cursor_row_ > scroll_.top) --cursor_row_;
      return;
    case 31:
      if (!pixel_mode() && cursor_row_ < scroll_.bottom) ++cursor_row_;
      return;
    case 28:
      DrawCell(' ');  // a blank on the screen, but no character of the program's text
      cursor_column_ += Advance(' ');
      break;
    default:
      DrawCell(ch);
      if (!quiet_) out_.DrawChar(ch);
      cursor_column_ += Advance(ch);
      break;
  }
  wrap_ = WrapState::kNone;
  // In pixel mode the next character must fit before the right edge, as a cell must in cell
  // mode.
  if (!on_page_ && cursor_column_ + (pixel_mode() ? Step() : 0) > scroll_.right) {
    // The automatic wrap goes to column 1 (pixel 0), not to the scroll area's left column; it
    // does not scroll (the next character does).
    cursor_column_ = pixel_mode() ? 0 : 1;
    cursor_row_ += Line();
    wrap_ = WrapState::kWrapped;
    out_.LineBreak();
  }
}

void Console::PutString(std::string_view text) {
  if (printer_mode()) {
    PrinterString(text);
    return;
  }
  // Nothing to draw changes nothing, not even an owed line break: an empty item behaves as
  // its (no) characters would.
  if (text.empty()) return;
  MakePendingScroll();
  const bool plain = !runtime::HasControlCharacter(text);
  // The piece ends where the cursor stays without a wrap (in pixel mode: room for one more).
  int last_column = cursor_column_ +
                    (pixel_mode() ? PixelExtent(text) : static_cast<int>(text.size())) - 1;
  if (plain && (on_page_ || last_column + (pixel_mode() ? Step() : 0) < scroll_.right)) {
    // In one piece: nothing wraps, so the cells and the cursor end as character by character.
    // An output that draws the run whole (a turned font turns the whole string) says so.
    const bool whole = out_.TextWritten(cursor_row_, cursor_column_, text, attribute_);
    if (!pixel_mode()) {
      // A cell a character: the run goes in whole, to the store, the window and the stream.
      if (StoreUsed()) store_.SetRun(cursor_row_, cursor_column_, text, attribute_);
      if (!whole) out_.CellsWritten(cursor_row_, cursor_column_, text, attribute_);
      if (!quiet_) out_.DrawText(text);
      cursor_column_ += static_cast<int>(text.size());
      wrap_ = WrapState::kNone;
      return;
    }
    for (char c : text) {
      if (StoreUsed()) store_.Set(cursor_row_, cursor_column_, static_cast<uint8_t>(c), attribute_);
      if (!whole) out_.CellWritten(cursor_row_, cursor_column_, static_cast<uint8_t>(c), attribute_);
      if (!quiet_) out_.DrawChar(static_cast<uint8_t>(c));
      cursor_column_ += Advance(static_cast<uint8_t>(c));
    }
    wrap_ = WrapState::kNone;
    return;
  }
  for (char c : text) PutChar(static_cast<uint8_t>(c));
}

void Console::NewLine(int bottom) {
  NewLineImpl(bottom, true);
}

void Console::NewLineImpl(int bottom, bool make_break) {
  if (wrap_ == WrapState::kWrapped) {
    wrap_ = WrapState::kNone;
    return;
  }
  if (printer_mode()) {
    PrinterNewLine();
    return;
  }
  // A new line while a wrap on the bottom row still owes its scroll makes that scroll first,
  // as the next character would, so that the line it starts is not lost.
  if (make_break) MakePendingScroll();
  cursor_column_ = scroll_.left;
  cursor_row_ += Line();
  if (make_break) out_.LineBreak();
  // On the page the next line is simply lower: there is nothing to scroll.
  if (!on_page_ && cursor_row_ > BottomLimit()) {
    cursor_row_ = pixel_mode() ? bottom - line_height_ : bottom;
    ScrollUp();
  }
}

void Console::ScrollUp() {
  out_.WillScroll();
  if (StoreUsed()) store_.ScrollUp(scroll_.top, scroll_.left, scroll_.bottom, scroll_.right, attribute_);
  out_.Scrolled();
}

void Console::PrintNewLine() {
  NewLineImpl(scroll_.bottom, true);
  if (!printer_mode()) cursor_column_ = scroll_.left;
}

void Console::AdvanceToZone() {
  if (printer_mode()) {
    PrinterToZone();
    return;
  }
  if (pixel_mode()) return;  // zones are columns of cells
  int zone = runtime::NextZone(cursor_column_);
  // Blanks that end left of the right column wrap nothing: they go in as one run.
  static constexpr std::string_view kBlanks =
      "                                                                                ";
  const int blanks = zone - cursor_column_;
  if (zone != 0 && blanks > 0 && blanks <= static_cast<int>(kBlanks.size()) &&
      cursor_column_ + blanks - 1 < scroll_.right) {
    PutString(kBlanks.substr(0, static_cast<size_t>(blanks)));
    return;
  }
  // A zone beyond the scroll area's right column is never reached: the padding stops where
  // the spaces wrap the line, and the next item starts the new line.
  for (int blanks = zone - cursor_column_; zone != 0 && blanks > 0 && cursor_column_ < zone;
       --blanks) {
    PutChar(' ');
    if (wrap_ == WrapState::kWrapped) break;
  }
}

void Console::Clear() {
  if (pixel_mode()) {
    out_.CellsBlanked(scroll_.left, scroll_.top, scroll_.right, scroll_.bottom);
    cursor_row_ = cursor_column_ = 0;
    wrap_ = WrapState::kNone;
    return;
  }
  if (StoreUsed()) store_.Blank(1, 1, kLastStoreRow, kLastStoreColumn, attribute_);
  out_.CellsBlanked(1, 1, kLastStoreColumn, kLastStoreRow);
  cursor_row_ = 1;
  cursor_column_ = 1;
  // The cursor left the line that an automatic wrap broke: the next new line is a line of
  // its own again.
  wrap_ = WrapState::kNone;
}

void Console::Locate(int row, int column, int cursor) {
  cursor_row_ = row;
  cursor_column_ = column;
  caret_wanted_ = cursor != 0;
  wrap_ = WrapState::kNone;
}

void Console::StepLeft() {
  wrap_ = WrapState::kNone;
  if (cursor_column_ > 1) {
    --cursor_column_;
  } else if (cursor_row_ > scroll_.top) {
    --cursor_row_;
    cursor_column_ = scroll_.right;
  }
}

void Console::StepRight() {
  wrap_ = WrapState::kNone;
  if (++cursor_column_ > scroll_.right) {
    cursor_column_ = 1;
    ++cursor_row_;  // below the bottom, the next character scrolls first
  }
}

void Console::BeginLine() {
  line_x_ = cursor_column_;
  line_y_ = cursor_row_;
  line_extent_ = 0;
}

void Console::DrawLine(const std::string& text, size_t cursor) {
  std::string shown = text;
  while (PixelExtent(shown) < line_extent_ && Advance(' ') > 0) shown.push_back(' ');
  cursor_column_ = line_x_;
  cursor_row_ = line_y_;
  wrap_ = WrapState::kNone;
  quiet_ = true;
  PutString(shown);
  quiet_ = false;
  line_extent_ = PixelExtent(text);
  cursor_column_ = line_x_ + PixelExtent(std::string_view(text).substr(0, cursor));
  cursor_row_ = line_y_;
  wrap_ = WrapState::kNone;
}

void Console::SetScrollArea(int left, int top, int right, int bottom) {
  scroll_ = CellRect{left, top, right, bottom};
}

std::vector<std::string> Console::DisplayedRows() const {
  std::vector<std::string> rows;
  for (int r = display_.top; r <= display_.bottom && r <= kLastStoreRow; ++r)
    if (r >= 1)
      rows.push_back(
          store_.Row(r, std::max(display_.left, 1), std::min(display_.right, kLastStoreColumn)));
  return rows;
}

}  // namespace qv::winrt
