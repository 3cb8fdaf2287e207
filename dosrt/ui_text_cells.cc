/*
 * Draws the same windows and controls as character cells on the BIOS text screen, and holds the
 * caption helpers that the graphics drawing calls as well. Single cells go through Put, which
 * drops those off the screen and moves the cursor to each one, while Fill and Save clip the whole
 * rectangle first. Operations that write take a CursorKeeper, so the program's cursor returns when
 * they end. DrawControl is built from the others: it fills, frames, writes the caption and lastly
 * sets the mark.
 */
#include "dosrt/ui_text_cells.h"

#include <algorithm>
#include <cctype>

#include "dosrt/console.h"
#include "host/fs/dos_match.h"

namespace qv::dosrt {

namespace bios = host::bios;
using runtime::ControlKind;
using runtime::ControlRecord;

namespace {

// The PC character set's single-line box characters and the marks.
constexpr uint8_t kTopLeft = 218, kTopRight = 191, kBottomLeft = 192, kBottomRight = 217;
constexpr uint8_t kHorizontal = 196, kVertical = 179;
// Codes below 32 can be used as pictures because the BIOS character-and-attribute write does not
// act on control codes.
constexpr uint8_t kArrowUp = 24, kArrowDown = 25;
// In the PC character set 4 is a diamond and 219 a solid block.
constexpr uint8_t kOptionOn = 4, kOptionOff = 'o', kCheckOn = 'x', kCheckOff = 219;

uint8_t Attr(Ink ink) { return MakeTextAttribute(ink.foreground, ink.background); }

// Restores the BIOS cursor when an operation is done with it.
class CursorKeeper {
 public:
  // Nested keepers are harmless: DrawControl's is destroyed last and restores the position held
  // before any drawing.
  explicit CursorKeeper(bios::TextScreen& s) : screen_(s), at_(s.GetCursor()) {}
  ~CursorKeeper() { screen_.SetCursor(at_.row, at_.column); }

 private:
  bios::TextScreen& screen_;
  bios::CursorPosition at_;
};

}  // namespace

std::string ShownCaption(std::string_view caption, bool focus) {
  std::string s(caption);
  // The cast to unsigned char matters for codes above 127, which as negative values would be
  // outside toupper's range. The length stays the same, so centring does not depend on the focus.
  if (focus)
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Blanks inside the text still count; only those at the two ends are dropped.
bool CaptionsMatch(std::string_view a, std::string_view b) {
  auto trim = [](std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  };
  return host::fs::SameNameIgnoringCase(trim(a), trim(b));
}

bool ControlIsFramed(const ControlRecord& c, int width_cells) {
  // The two extra cells are for the sides: "OK" is framed from a width of 4 on, and an empty
  // caption from 2.
  return width_cells >= static_cast<int>(c.text.size()) + 2 && !c.checkable();
}

// The part of the rectangle on the screen: x -2 with width 5 becomes x 0 with width 3. Nothing
// visible gives zero width and height, which the row loops of the callers pass over.
UiRect TextCellUi::Clipped(UiRect r) {
  int left = std::max(r.x, 0), top = std::max(r.y, 0);
  int right = std::min(r.right(), bios::kScreenColumns - 1);
  int bottom = std::min(r.bottom(), bios::kScreenRows - 1);
  if (right < left || bottom < top) return UiRect{left, top, 0, 0};
  return UiRect{left, top, right - left + 1, bottom - top + 1};
}

void TextCellUi::Put(int column, int row, uint8_t ch, uint8_t attribute) {
  // Dropping single cells lets Frame and Text run past an edge and still show the part that fits.
  if (column < 0 || row < 0 || column >= bios::kScreenColumns || row >= bios::kScreenRows) return;
  screen_.SetCursor(row, column);
  screen_.WriteCharAttribute(ch, attribute);
}

// Two bytes for each visible cell, character then attribute, so 10 by 3 cells need 60.
size_t TextCellUi::SaveSize(UiRect r) const {
  UiRect c = Clipped(r);
  return static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 2;
}

bool TextCellUi::Save(UiRect r, SavedArea& out, size_t limit) const {
  out = SavedArea{};
  UiRect c = Clipped(r);
  size_t size = SaveSize(c);
  if (size > limit) return false;
  // The clipped rectangle is kept, not the requested one, so Restore walks the same cells in the
  // same order as the bytes. An area wholly off the screen succeeds with no bytes.
  out.rect = c;
  out.pixels = false;
  out.bytes.reserve(size);
  for (int row = c.y; row <= c.bottom(); ++row)
    for (int col = c.x; col <= c.right(); ++col) {
      bios::Cell cell = screen_.At(row, col);
      out.bytes.push_back(cell.ch);
      out.bytes.push_back(cell.attribute);
    }
  return true;
}

void TextCellUi::Restore(const SavedArea& saved) {
  if (saved.pixels) return;  // a picture of another screen mode
  CursorKeeper keep(screen_);
  const UiRect& c = saved.rect;
  size_t i = 0;
  for (int row = c.y; row <= c.bottom(); ++row)
    for (int col = c.x; col <= c.right() && i + 1 < saved.bytes.size(); ++col, i += 2)
      Put(col, row, saved.bytes[i], saved.bytes[i + 1]);
}

void TextCellUi::Fill(UiRect r, Ink ink) {
  CursorKeeper keep(screen_);
  UiRect c = Clipped(r);
  uint8_t a = Attr(ink);
  for (int row = c.y; row <= c.bottom(); ++row) {
    if (c.width <= 0) break;
    screen_.SetCursor(row, c.x);
    // One call writes the whole row as a run, bypassing Put's check; hence the clipping
    // beforehand.
    screen_.WriteCharAttribute(' ', a, c.width);
  }
}

void TextCellUi::Text(int x, int y, std::string_view text, Ink ink) {
  CursorKeeper keep(screen_);
  uint8_t a = Attr(ink);
  for (size_t i = 0; i < text.size(); ++i)
    Put(x + static_cast<int>(i), y, static_cast<uint8_t>(text[i]), a);
}

void TextCellUi::Glyph(int x, int y, uint8_t code, Ink ink) {
  CursorKeeper keep(screen_);
  Put(x, y, code, Attr(ink));
}

void TextCellUi::Frame(UiRect r, Ink ink, bool top) {
  // A smaller box has no room for separate corners.
  if (r.width < 2 || r.height < 2) return;
  CursorKeeper keep(screen_);
  uint8_t a = Attr(ink);
  int first_side_row = top ? r.y + 1 : r.y;
  if (top) {
    Put(r.x, r.y, kTopLeft, a);
    for (int col = r.x + 1; col < r.right(); ++col) Put(col, r.y, kHorizontal, a);
    Put(r.right(), r.y, kTopRight, a);
  }
  for (int row = first_side_row; row < r.bottom(); ++row) {
    Put(r.x, row, kVertical, a);
    Put(r.right(), row, kVertical, a);
  }
  Put(r.x, r.bottom(), kBottomLeft, a);
  for (int col = r.x + 1; col < r.right(); ++col) Put(col, r.bottom(), kHorizontal, a);
  Put(r.right(), r.bottom(), kBottomRight, a);
}

void TextCellUi::Panel(UiRect r, Ink ink) {
  // Only the interior is blanked; Frame writes the border cells in the same attribute.
  Fill(UiRect{r.x + 1, r.y + 1, r.width - 2, r.height - 2}, ink);
  Frame(r, ink);
}

void TextCellUi::DrawControl(const ControlRecord& c, bool focus, int focus_colour) {
  if (c.kind == ControlKind::kHotArea || c.kind == ControlKind::kFree) return;
  CursorKeeper keep(screen_);
  const Ink ink{c.foreground, c.background};
  const uint8_t a = Attr(ink);
  const UiRect r{c.x, c.y, c.width, c.height};
  const bool list = c.kind == ControlKind::kList;
  const bool group = c.kind == ControlKind::kGroup;
  const bool framed = group || ControlIsFramed(c, c.width);
  // A group is not filled, so the controls inside it survive.
  if (!group) Fill(r, ink);
  if (framed && r.width >= 2 && r.height >= 1) {
    // One row has room only for brackets: "OK" in 6 cells reads "[ OK ]".
    if (r.height == 1) {
      Put(r.x, r.y, '[', a);
      Put(r.right(), r.y, ']', a);
    } else if (r.height == 2) {
      Put(r.x, r.y, kTopLeft, a);
      for (int col = r.x + 1; col < r.right(); ++col) Put(col, r.y, kHorizontal, a);
      Put(r.right(), r.y, list ? kArrowUp : kTopRight, a);
      Put(r.x, r.y + 1, kVertical, a);
      Put(r.right(), r.y + 1, kVertical, a);
    } else {
      Frame(r, ink);
      // The arrows replace the right-hand corners, so they must follow Frame.
      if (list) {
        Put(r.right(), r.y, kArrowUp, a);
        Put(r.right(), r.bottom(), kArrowDown, a);
      }
    }
  }
  bool has_caption = c.kind != ControlKind::kEdit && !list && !group &&
                     c.kind != ControlKind::kIcon;
  if (has_caption && r.width > 0) {
    std::string caption = ShownCaption(c.text, focus);
    Ink caption_ink = focus ? Ink{focus_colour, c.background} : ink;
    int row = MiddleRow(r.y, r.height);
    int column = c.checkable() ? r.x + 1
                               : r.x + (r.width - static_cast<int>(caption.size())) / 2;
    // A caption of 9 in a width of 5 would start 2 cells to the left; it is moved to the control's
    // edge and shows its first 5 characters.
    column = std::max(column, r.x);
    // A caption wider than its control is cut at the control's right edge.
    int room = r.right() - column + 1;
    if (room > 0) Text(column, row, std::string_view(caption).substr(0, room), caption_ink);
  }
  // Comes after Fill, which has blanked the mark's cell.
  if (c.checkable()) DrawMark(c);
}

void TextCellUi::DrawMark(const ControlRecord& c) {
  if (!c.checkable()) return;
  uint8_t mark = c.kind == ControlKind::kOption ? (c.state ? kOptionOn : kOptionOff)
                                                : (c.state ? kCheckOn : kCheckOff);
  Glyph(c.x, c.y, mark, Ink{c.foreground, c.background});
}

}  // namespace qv::dosrt
