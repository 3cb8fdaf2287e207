#include "dosrt/console.h"

#include <algorithm>

namespace qv::dosrt {

namespace bios = host::bios;

uint8_t MakeTextAttribute(int foreground, int background, bool pixel_mode) {
  int limit = pixel_mode ? 15 : 7;
  int step = pixel_mode ? 16 : 8;
  if (background > limit) background -= ((background - limit + step - 1) / step) * step;
  if (foreground >= 32) foreground -= ((foreground - 32) / 8 + 1) * 8;
  int blink = 0, bright = 0;
  if (foreground >= 16) {
    foreground -= 16;
    blink = 1;
  }
  if (foreground >= 8) {
    foreground -= 8;
    bright = 1;
  }
  return static_cast<uint8_t>(blink * 128 + background * 16 + bright * 8 + foreground);
}

Console::Console(bios::TextScreen& screen, ConsoleOutput& output)
    : PrintCursor(output), screen_(screen) {}

bios::CellWindow Console::BiosArea() const {
  return bios::CellWindow{scroll_.top - 1, scroll_.left - 1, scroll_.bottom - 1, scroll_.right - 1};
}

// Scroll the area up one line and put the cursor at its bottom row, left column.
void Console::Scroll() {
  bios::CellWindow a = BiosArea();
  ScrollArea(a, 1);
  screen_.SetCursor(a.bottom, a.left);
}

void Console::WriteCell(uint8_t ch, uint8_t attribute) {
  screen_.WriteCharAttribute(ch, attribute);
  if (cells_ != nullptr) {
    bios::CursorPosition at = screen_.GetCursor();
    cells_->DrawCell(at.row, at.column, ch, attribute);
  }
}

void Console::Teletype(uint8_t ch) {
  const bios::CursorPosition at = screen_.GetCursor();
  screen_.Teletype(ch);
  if (pixel_ != nullptr) {
    // Pixel mode has no cells for the BIOS to draw in: the message is written as console text
    // at the graphics position, a carriage return going back to the left edge and a line feed
    // to the next line, so that CR LF breaks the line once.
    if (ch == 13) {
      pixel_->PixelMoveTo(0, pixel_->PixelY());
    } else if (ch != 7 && ch != 8) {
      pixel_->PixelPutChar(ch);
    }
    return;
  }
  if (cells_ == nullptr || ch == 7 || ch == 8 || ch == 13) return;
  const bool bottom = at.row == bios::kScreenRows - 1;
  const bool last_cell = at.column == bios::kScreenColumns - 1;
  // A line feed on the bottom row, or a character in its last cell, scrolled the screen.
  const bool scrolled = bottom && (ch == 10 || last_cell);
  if (scrolled) cells_->ScrollCells(bios::CellWindow{}, 1);
  if (ch == 10) return;
  const int row = scrolled ? at.row - 1 : at.row;
  cells_->DrawCell(row, at.column, ch, screen_.At(row, at.column).attribute);
}

void Console::ScrollArea(bios::CellWindow window, int lines) {
  screen_.ScrollUp(window, lines, FillAttribute());
  if (cells_ != nullptr) cells_->ScrollCells(window, lines);
}

WrapState Console::CellPutChar(uint8_t attribute, uint8_t ch, WrapState wrap_state) {
  bool line_end = ch == 13 || ch == 10;
  if (wrap_state == WrapState::kScrollOwed) {
    Scroll();  // the owed line break, made now
    out_.LineBreak();
    if (line_end) return WrapState::kNone;
  }
  if (wrap_state == WrapState::kWrapped && line_end) return WrapState::kNone;  // the wrap broke it
  bios::CellWindow a = BiosArea();
  bios::CursorPosition at = screen_.GetCursor();
  switch (ch) {
    case 13:
    case 10:
      out_.LineBreak();
      if (at.row + 1 > a.bottom) {
        Scroll();
      } else {
        screen_.SetCursor(at.row + 1, a.left);
      }
      return WrapState::kNone;
    case 7: out_.Beep(); return WrapState::kNone;
    case 11: screen_.SetCursor(a.top, a.left); return WrapState::kNone;
    case 12:
      ScrollArea(a, 0);
      screen_.SetCursor(a.top, a.left);
      return WrapState::kNone;
    case 29:
      if (at.column > a.left) screen_.SetCursor(at.row, at.column - 1);
      return WrapState::kNone;
    case 30:
      if (at.row > a.top) screen_.SetCursor(at.row - 1, at.column);
      return WrapState::kNone;
    case 31:
      if (at.row < a.bottom) screen_.SetCursor(at.row + 1, at.column);
      return WrapState::kNone;
    case 28:
      WriteCell(' ', attribute);  // a blank, not a character of the text
      break;
    default:
      WriteCell(ch, attribute);
      out_.DrawChar(ch);
      break;
  }
  if (at.row == a.bottom && at.column == a.right) return WrapState::kScrollOwed;  // cursor stays
  if (at.column + 1 > a.right) {
    out_.LineBreak();
    if (at.row + 1 > a.bottom) {
      Scroll();
      return WrapState::kNone;
    }
    screen_.SetCursor(at.row + 1, a.left);
    return WrapState::kWrapped;
  }
  screen_.SetCursor(at.row, at.column + 1);
  return WrapState::kNone;
}

void Console::PutChar(uint8_t ch) {
  if (printer_mode()) {
    PrinterByte(ch);
    return;
  }
  if (pixel_ != nullptr) {
    pixel_->PixelPutChar(ch);
    if (ch == 13 || ch == 10) {
      out_.LineBreak();
    } else if (ch == 7) {
      out_.Beep();
    } else if (ch != 11 && (ch < 28 || ch > 31)) {
      out_.DrawChar(ch);
    }
    return;
  }
  wrap_ = CellPutChar(attribute_, ch, wrap_);
}

namespace {

// The characters CellPutChar does more with than draw and step right: 7, 10 to 13, 28 to 31.
constexpr uint32_t kCursorControls = 1u << 7 | 0xFu << 10 | 0xFu << 28;
constexpr bool IsCursorControl(uint8_t ch) { return ch < 32 && (kCursorControls >> ch & 1); }

}  // namespace

size_t Console::PutRun(std::string_view text) {
  if (wrap_ != WrapState::kNone || pixel_ != nullptr) return 0;
  bios::CellWindow a = BiosArea();
  bios::CursorPosition at = screen_.GetCursor();
  // Every character of the run is one CellPutChar would draw and step right after, without a
  // wrap: a plain character whose cell lies left of the area's right column.
  size_t room = at.column < a.right ? static_cast<size_t>(a.right - at.column) : 0;
  size_t limit = std::min(text.size(), room);
  size_t n = 0;
  while (n < limit && !IsCursorControl(static_cast<uint8_t>(text[n]))) ++n;
  if (n == 0) return 0;
  std::string_view run = text.substr(0, n);
  if (cells_ == nullptr && at.column + n <= static_cast<size_t>(bios::kScreenColumns)) {
    // Text mode, all on the screen: the cells in one write, the stream in one copy.
    screen_.WriteText(run, attribute_);
    out_.DrawText(run);
  } else {
    for (size_t k = 0; k < n; ++k) {
      uint8_t ch = static_cast<uint8_t>(run[k]);
      screen_.SetCursor(at.row, at.column + static_cast<int>(k));
      WriteCell(ch, attribute_);
      out_.DrawChar(ch);
    }
  }
  screen_.SetCursor(at.row, at.column + static_cast<int>(n));
  return n;
}

void Console::PutString(std::string_view text) {
  if (printer_mode()) {
    for (char c : text) PutChar(static_cast<uint8_t>(c));
    return;
  }
  // Runs of plain characters that fit on the row go straight into the cells; the character
  // that ends a run (a control character, the one at the right edge) takes the full path.
  for (size_t k = 0; k < text.size();) {
    k += PutRun(text.substr(k));
    if (k < text.size()) PutChar(static_cast<uint8_t>(text[k++]));
  }
  cursor_column_ += static_cast<int>(text.size());
}

void Console::NewLine() {
  if (printer_mode()) {
    PrinterNewLine();
    return;
  }
  PutChar(13);
}

void Console::PrintNewLine() {
  NewLine();
  if (!printer_mode()) cursor_column_ = 1;
}

int Console::PrintColumn() const {
  return PrintColumnFor(Pos());
}

void Console::AdvanceToZone() {
  if (printer_mode()) {
    PrinterToZone();
    return;
  }
  if (pixel_ != nullptr) return;  // pixel mode adds nothing for a comma
  int column = Pos();
  int zone = runtime::NextZone(column);
  // A zone the row never reaches (a scroll area narrower than the zone) ends the padding at
  // the line break, where the next item then starts.
  // The padding never needs more blanks than the zone is away, whatever the area is.
  int blanks = zone - column;
  if (blanks > 0) {
    // The blanks that fit on the row go in as one run (a zone is at most 14 columns away).
    static constexpr std::string_view kBlanks = "              ";
    blanks -= static_cast<int>(PutRun(kBlanks.substr(0, std::min<size_t>(blanks, kBlanks.size()))));
  }
  for (; blanks > 0 && Pos() < zone; --blanks) {
    PutChar(' ');
    if (wrap_ != WrapState::kNone) break;
  }
}

bool Console::PutRunWhole(std::string_view text, size_t blanks) {
  if (printer_mode() || wrap_ != WrapState::kNone || pixel_ != nullptr || cells_ != nullptr)
    return false;
  bios::CellWindow a = BiosArea();
  bios::CursorPosition at = screen_.GetCursor();
  size_t total = text.size() + blanks;
  size_t room = at.column < a.right ? static_cast<size_t>(a.right - at.column) : 0;
  if (total > room || at.column + total > static_cast<size_t>(bios::kScreenColumns) ||
      (runtime::HasControlCharacter(text) &&
       std::any_of(text.begin(), text.end(),
                   [](char c) { return IsCursorControl(static_cast<uint8_t>(c)); })))
    return false;
  char run[bios::kScreenColumns];
  std::string_view cells = text;
  if (blanks > 0) {
    text.copy(run, text.size());
    std::fill_n(run + text.size(), blanks, ' ');
    cells = std::string_view(run, total);
  }
  screen_.WriteText(cells, attribute_);
  out_.DrawText(cells);
  screen_.SetCursor(at.row, at.column + static_cast<int>(total));
  cursor_column_ += static_cast<int>(text.size());
  return true;
}

void Console::PutLine(std::string_view text) {
  if (!PutRunWhole(text, 0)) {
    PutString(text);
    PrintNewLine();
    return;
  }
  // The run left the cursor short of the right column, nothing owed: the new line is the
  // line break CellPutChar makes for CHR$(13) there.
  out_.LineBreak();
  bios::CellWindow a = BiosArea();
  bios::CursorPosition at = screen_.GetCursor();
  if (at.row + 1 > a.bottom)
    Scroll();
  else
    screen_.SetCursor(at.row + 1, a.left);
  cursor_column_ = 1;
}

void Console::PutStringToZone(std::string_view text) {
  // The common case of PRINT a; b, c in text mode: the text and the blanks up to the zone lie
  // left of the area's right column, so PutString and AdvanceToZone would put them in as two
  // runs; here they go in as one.
  int after = Pos() + static_cast<int>(text.size());
  int blanks = std::max(runtime::NextZone(after) - after, 0);
  if (PutRunWhole(text, static_cast<size_t>(blanks))) return;
  PutString(text);
  AdvanceToZone();
}

void Console::Clear() {
  if (pixel_ != nullptr) {
    pixel_->PixelClear();
  } else if (cells_ != nullptr) {
    // The graphics modes clear the whole graphics screen (the BIOS cells with it).
    screen_.ScrollUp(bios::CellWindow{}, 0, 0);
    cells_->ClearScreen();
  } else {
    screen_.ScrollUp(bios::CellWindow{offsets_.menu_bar_rows, 0, 25, 80}, 0, attribute_);
  }
  screen_.SetCursor(0, 0);
  // An owed scroll or a wrap belongs to the screen that was cleared.
  wrap_ = WrapState::kNone;
  cursor_row_ = cursor_column_ = 1;
}

bool Console::Locate(int row, int column, int cursor) {
  if (pixel_ != nullptr) return LocatePixel(row, column, cursor);
  // Inside an emulated window, rows and columns count from the window's origin.
  row += offsets_.TextRow();
  column += offsets_.TextColumn();
  if (row < offsets_.TextRow() || row > scroll_.bottom || column < offsets_.TextColumn())
    return false;
  if (column > scroll_.right) return false;
  cursor_row_ = row;
  cursor_column_ = column;
  SetCursorWanted(cursor);
  screen_.SetCursor(row - 1, column - 1);
  wrap_ = WrapState::kNone;
  return true;
}

void Console::SetCursorWanted(int cursor) {
  cursor_wanted_ = cursor != 0;
  if (cursor_wanted_) {
    screen_.SetCursorShape(bios::TextScreen::kNormalCursorStart,
                           bios::TextScreen::kNormalCursorEnd);
  } else {
    screen_.SetCursorShape(bios::TextScreen::kHiddenCursorStart, 0);
  }
}

bool Console::LocatePixel(int row, int column, int cursor) {
  const int cell_height = std::max(pixel_->PixelCellHeight(), 1);
  const int cell_width = std::max(pixel_->PixelCellWidth(), 1);
  if (row < 0 || row / cell_height > scroll_.bottom || column < 0) return false;
  if (column / cell_width > scroll_.right) return false;
  cursor_row_ = row;
  cursor_column_ = column;
  SetCursorWanted(cursor);
  pixel_->PixelMoveTo(column + offsets_.window_x,
                      row + offsets_.menu_bar_height + offsets_.window_y);
  wrap_ = WrapState::kNone;
  return true;
}

void Console::StepLeft() {
  if (pixel_ != nullptr) {
    pixel_->PixelStep(-1);
    return;
  }
  WrapState owed = wrap_;
  wrap_ = WrapState::kNone;
  if (owed == WrapState::kScrollOwed) return;
  bios::CellWindow a = BiosArea();
  bios::CursorPosition at = screen_.GetCursor();
  if (at.column > a.left) {
    screen_.SetCursor(at.row, at.column - 1);
  } else if (at.row > a.top) {
    screen_.SetCursor(at.row - 1, a.right);
  }
}

void Console::StepRight() {
  if (pixel_ != nullptr) {
    pixel_->PixelStep(1);
    return;
  }
  wrap_ = WrapState::kNone;
  bios::CellWindow a = BiosArea();
  bios::CursorPosition at = screen_.GetCursor();
  if (at.column < a.right) {
    screen_.SetCursor(at.row, at.column + 1);
  } else if (at.row < a.bottom) {
    screen_.SetCursor(at.row + 1, a.left);
  }
}

void Console::SetScrollArea(int left, int top, int right, int bottom) {
  if (pixel_ != nullptr) {
    // Pixel mode keeps its scroll area in pixels, as SCREEN 1000 set it and as its line
    // breaks compare it.
    const int down = offsets_.menu_bar_height + offsets_.window_y;
    scroll_ = CellRect{left + offsets_.window_x, top + down, right + offsets_.window_x,
                       bottom + down};
    return;
  }
  const int rows = offsets_.menu_bar_rows + offsets_.window_row;
  scroll_ = CellRect{left + offsets_.window_column, top + rows, right + offsets_.window_column,
                     bottom + rows};
}

void Console::EnterMode(int screen_mode, CellRect scroll, CellRect display, GraphicsCells* cells,
                        PixelText* pixel) {
  screen_mode_ = screen_mode;
  cells_ = cells;
  pixel_ = pixel;
  scroll_ = scroll;
  display_ = display;
  // Setting a mode clears the screen, the BIOS cells with it.
  screen_.ScrollUp(bios::CellWindow{}, 0, bios::kNormalAttribute);
  // Pixel mode keeps its cursor at the graphics position; the BIOS cursor stays home.
  if (screen_mode >= 1000)
    screen_.SetCursor(0, 0);
  else
    screen_.SetCursor(scroll.top - 1, scroll.left - 1);
  cursor_row_ = cursor_column_ = 1;
  wrap_ = WrapState::kNone;
  attribute_ = MakeTextAttribute(foreground_, background_, screen_mode >= 1000);
}

void Console::SetColors(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
  attribute_ = MakeTextAttribute(foreground, background, screen_mode_ >= 1000);
}

Console::View Console::SaveView() const {
  View v;
  bios::CursorPosition at = screen_.GetCursor();
  v.cursor_row = at.row - offsets_.TextRow();
  v.cursor_column = at.column - offsets_.TextColumn();
  int dx = offsets_.window_column, dy = offsets_.window_row + offsets_.menu_bar_rows;
  v.scroll = CellRect{scroll_.left - dx, scroll_.top - dy, scroll_.right - dx, scroll_.bottom - dy};
  v.display = display_;
  return v;
}

void Console::LoadView(const View& v) {
  int dx = offsets_.window_column, dy = offsets_.window_row + offsets_.menu_bar_rows;
  scroll_ = CellRect{v.scroll.left + dx, v.scroll.top + dy, v.scroll.right + dx,
                     v.scroll.bottom + dy};
  display_ = v.display;
  MoveCursor(v.cursor_row + offsets_.TextRow(), v.cursor_column + offsets_.TextColumn());
}

void Console::MoveCursor(int row, int column) {
  screen_.SetCursor(std::max(row, 0), std::max(column, 0));
  wrap_ = WrapState::kNone;
}

std::vector<std::string> Console::DisplayedRows() const {
  std::vector<std::string> rows;
  for (int r = 0; r < bios::kScreenRows; ++r) {
    std::string row;
    for (int c = 0; c < bios::kScreenColumns; ++c)
      row.push_back(static_cast<char>(screen_.At(r, c).ch));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace qv::dosrt
