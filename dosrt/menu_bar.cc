/*
 * Keeps six menus, paints their titles across the top row and runs one open drop-down over the
 * screen. Define empties the menus, so AddItem and SetGrey belong after it; Open then places and
 * draws a box from the stored items. A DropDown holds a pointer to its MenuBar and reads items and
 * colours through it, so the bar must outlive it and Open must come before the other calls. Key
 * and Press leave closing to the caller: they return a Step, and the caller calls Close or opens
 * the other menu.
 */
#include "dosrt/menu_bar.h"

#include <algorithm>

namespace qv::dosrt {

namespace {

// The PC character set's box characters of a drop-down's sides and bottom edge.
constexpr char kSide = '\xB3', kBottomLeft = '\xC0', kBottomRight = '\xD9', kBottom = '\xC4';
constexpr uint8_t kScanUp = 72, kScanDown = 80, kScanLeft = 75, kScanRight = 77;
// An item text longer than this is cut, so that every drop-down fits on the screen.
constexpr size_t kLongestItem = 76;

}  // namespace

std::string WithoutAmpersands(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '&') out.push_back(c);
  return out;
}

// Leaves suspended_ as it is, so new menus defined while the bar is suspended do not make it
// answer.
void MenuBar::Define(const std::array<std::string, kMenuCount>& titles, int bar_colour,
                     int text_colour, int grey_colour, int menu_key) {
  colours_ = MenuColours{};
  menu_key_ = kDefaultMenuKey;
  if (bar_colour != kKeepSetting) colours_.bar = bar_colour;
  if (text_colour != kKeepSetting) colours_.text = text_colour;
  if (grey_colour != kKeepSetting) colours_.grey = grey_colour;
  if (menu_key != kKeepSetting) menu_key_ = menu_key;
  active_ = false;
  int column = 0;
  for (int i = 0; i < kMenuCount; ++i) {
    Menu& m = menus_[static_cast<size_t>(i)];
    m = Menu{};
    m.title = WithoutAmpersands(titles[static_cast<size_t>(i)]);
    if (m.title.empty()) continue;
    active_ = true;
    m.column = column;
    // One blank column separates titles: two titles of 4 letters stand at columns 0 and 5. A menu
    // without a title takes no room on the bar.
    column += static_cast<int>(m.title.size()) + 1;
  }
}

bool MenuBar::IsMenuKey(uint16_t word) const {
  int ch = word & 0xFF, scan = word >> 8;
  // The word 0x4400 has character 0 and scan code 68, giving 1068, the default key. With a
  // character the scan code stands alone: 0x1C0D gives 28, whatever the character is.
  int value = ch == 0 ? 1000 + scan : scan;
  return value == menu_key_;
}

void MenuBar::Draw(ScreenUi& ui) const {
  if (!active_) return;
  const Ink ink{colours_.text, colours_.bar};
  const int cw = ui.cell_width(), ch = ui.cell_height();
  ui.Fill(UiRect{0, 0, ui.screen_width(), ch}, ink);
  for (const Menu& m : menus_)
    if (!m.title.empty()) ui.Text(m.column * cw, 0, m.title, ink);
  ui.Rule(0, ui.screen_width() - 1, 0, colours_.text);
  ui.Rule(0, ui.screen_width() - 1, ch - 1, colours_.text);
}

void MenuBar::AddItem(int menu_number, std::string_view text, int id) {
  if (menu_number < 1 || menu_number > kMenuCount) return;
  Menu& m = menu(menu_number);
  // A menu holds ten items; more are left out.
  if (static_cast<int>(m.items.size()) >= kMenuItems) return;
  MenuItem item;
  if (text.empty()) {
    // A separator keeps id 0, so lookups by id or text test this flag to pass over it.
    item.separator = true;
    item.text = "---";
  } else {
    // The marks go before the cut, so they do not count towards the 76 characters. The widest box
    // is then 76 + 2 = 78 cells.
    item.text = WithoutAmpersands(text).substr(0, kLongestItem);
    item.id = id;
  }
  m.longest = std::max(m.longest, static_cast<int>(item.text.size()));
  m.items.push_back(std::move(item));
}

void MenuBar::SetGrey(int id, bool grey) {
  if (!active_) return;
  for (Menu& m : menus_)
    for (MenuItem& item : m.items)
      if (!item.separator && item.id == id) item.grey = grey;
}

// The blank column after a title belongs to no menu: with 8-pixel cells a 4-letter title at column
// 0 answers for x from 0 to 31, and 32 to 39 give 0.
int MenuBar::TitleAt(const ScreenUi& ui, int x, int y) const {
  if (!OnBar(ui, y)) return 0;
  const int cw = ui.cell_width();
  for (int n = 1; n <= kMenuCount; ++n) {
    const Menu& m = menu(n);
    if (m.title.empty()) continue;
    if (x >= m.column * cw && x < (m.column + static_cast<int>(m.title.size())) * cw) return n;
  }
  return 0;
}

// Starts one before the first menu, so that menu 1 is tested too.
int MenuBar::FirstTitled() const { return NextTitled(0, 1); }

// Does not wrap: running past either end gives 0. [step] must not be 0, or the search would stay
// on an untitled menu for ever.
int MenuBar::NextTitled(int from, int step) const {
  for (int n = from + step; n >= 1 && n <= kMenuCount; n += step)
    if (!menu(n).title.empty()) return n;
  return 0;
}

// The first match in menu order wins, greyed items included. The menu number counts from 1, the
// item index from 0.
std::optional<std::pair<int, int>> MenuBar::FindItem(std::string_view text) const {
  for (int n = 1; n <= kMenuCount; ++n) {
    const std::vector<MenuItem>& items = menu(n).items;
    for (size_t i = 0; i < items.size(); ++i)
      if (!items[i].separator && CaptionsMatch(items[i].text, text))
        return std::make_pair(n, static_cast<int>(i));
  }
  return std::nullopt;
}

bool DropDown::Open(ScreenUi& ui, MenuBar& bar, int menu_number, int last_column) {
  bar_ = &bar;
  menu_ = menu_number;
  Menu& m = bar.menu(menu_number);
  const int cw = ui.cell_width(), ch = ui.cell_height();
  const int rows = static_cast<int>(m.items.size());
  UiRect box;
  box.x = m.column * cw;
  box.y = ch;  // below the bar
  box.width = (m.longest + 2) * cw;
  // One row per item above the bottom edge (graphics: half a cell of edge).
  box.height = ui.pixels() ? rows * ch + ch / 2 : rows + 1;
  // The last unit the box may cover, counted from 0: text mode with last_column 80 gives 79.
  int right_edge = ui.pixels() ? ui.screen_width() - 1 : last_column - 1;
  int overflow = box.right() - right_edge;
  // Moves one unit further than the overflow. In text mode a box at column 70, 12 wide, ends at
  // 81; against 79 the overflow is 2, the shift 3, and the box ends at 78.
  m.shift = overflow > 0 ? overflow + 1 : 0;
  box.x = std::max(0, box.x - m.shift);
  box_ = box;
  // On failure nothing is drawn and highlight_ is unchanged, but bar_, menu_, box_ and the menu's
  // shift already hold the new values.
  if (!ui.Save(box, saved_, ui.pixels() ? 0xFFFF : SIZE_MAX)) return false;

  const MenuColours& c = bar.colours();
  if (ui.pixels()) {
    ui.Fill(box, Ink{c.text, c.bar});
    ui.Frame(UiRect{box.x + 1, box.y + 1, box.width - 2, box.height - 2}, Ink{c.text, c.bar});
  } else {
    // The width is at least 2 even for an empty menu, so the two corners never fall on the same
    // character.
    std::string bottom(static_cast<size_t>(box.width), kBottom);
    bottom.front() = kBottomLeft;
    bottom.back() = kBottomRight;
    for (int i = 0; i < rows; ++i) {
      ui.Glyph(box.x, box.y + i, kSide, Ink{c.text, c.bar});
      ui.Glyph(box.right(), box.y + i, kSide, Ink{c.text, c.bar});
    }
    ui.Text(box.x, box.bottom(), bottom, Ink{c.text, c.bar});
  }
  // Starting from -1 lets item 0 be chosen. The result stays -1 when no item is selectable, and
  // Enter then closes with 0.
  highlight_ = NextSelectable(-1, 1);
  for (int i = 0; i < rows; ++i) DrawItem(ui, i, i == highlight_);
  return true;
}

// menu_ and box_ keep their values, so menu() and box() still describe the drop-down just closed.
void DropDown::Close(ScreenUi& ui) {
  ui.Restore(saved_);
  saved_ = SavedArea{};
}

// One cell in from each side, which leaves exactly the menu's longest text as the width.
UiRect DropDown::ItemRect(const ScreenUi& ui, int index) const {
  const int cw = ui.cell_width(), ch = ui.cell_height();
  return UiRect{box_.x + cw, box_.y + index * ch, box_.width - 2 * cw, ch};
}

void DropDown::DrawItem(ScreenUi& ui, int index, bool highlighted) {
  const Menu& m = bar_->menu(menu_);
  const MenuItem& item = m.items.at(static_cast<size_t>(index));
  const MenuColours& c = bar_->colours();
  std::string text = item.text;
  // Padding to the longest text makes the highlight fill the row and overwrites the old colours
  // there.
  text.resize(static_cast<size_t>(m.longest), ' ');
  Ink ink = highlighted ? Ink{c.bar, c.text} : Ink{item.grey ? c.grey : c.text, c.bar};
  UiRect r = ItemRect(ui, index);
  ui.Text(r.x, r.y, text, ink);
}

// Skips grey items and separators and stops at the ends, so Up on the first selectable item gives
// -1 and the highlight stays.
int DropDown::NextSelectable(int from, int step) const {
  const std::vector<MenuItem>& items = bar_->menu(menu_).items;
  for (int i = from + step; i >= 0 && i < static_cast<int>(items.size()); i += step)
    if (items[static_cast<size_t>(i)].selectable()) return i;
  return -1;
}

void DropDown::Highlight(ScreenUi& ui, int index) {
  const std::vector<MenuItem>& items = bar_->menu(menu_).items;
  if (index < 0 || index >= static_cast<int>(items.size()) || index == highlight_ ||
      !items[static_cast<size_t>(index)].selectable())
    return;
  if (highlight_ >= 0) DrawItem(ui, highlight_, false);
  highlight_ = index;
  DrawItem(ui, highlight_, true);
}

DropDown::Step DropDown::Key(ScreenUi& ui, uint16_t word) {
  const int ch = word & 0xFF, scan = word >> 8;
  if (ch == 27) return Step{Step::kClose, 0, 0};
  if (ch == 13) {
    if (highlight_ < 0) return Step{Step::kClose, 0, 0};
    // An item with id 1068 returns 68 * 256 = 17408, the word of that extended key.
    return Step{Step::kClose, PickResult(bar_->menu(menu_).items[highlight_].id), 0};
  }
  // Cursor keys come with character 0 or 0xE0. Without this test an 8 typed on the number pad,
  // which shares scan code 72 with Up, would move the highlight.
  if (ch != 0 && ch != 0xE0) return Step{};
  switch (scan) {
    case kScanDown:
    case kScanUp: {
      int next = NextSelectable(highlight_, scan == kScanDown ? 1 : -1);
      if (next >= 0) Highlight(ui, next);
      return Step{};
    }
    case kScanRight:
    case kScanLeft: {
      int other = bar_->NextTitled(menu_, scan == kScanRight ? 1 : -1);
      if (other == 0) return Step{};
      return Step{Step::kSwitch, 0, other};
    }
    default: return Step{};
  }
}

// The box is tested before the bar. A grey item, a separator or the bottom edge leaves the
// drop-down open.
DropDown::Step DropDown::Press(ScreenUi& ui, int x, int y) {
  const std::vector<MenuItem>& items = bar_->menu(menu_).items;
  if (box_.Contains(x, y)) {
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      UiRect r = ItemRect(ui, i);
      // The whole row of the item counts, its sides included.
      if (y < r.y || y >= r.y + r.height) continue;
      if (!items[static_cast<size_t>(i)].selectable()) return Step{};
      return Step{Step::kClose, PickResult(items[static_cast<size_t>(i)].id), 0};
    }
    return Step{};  // the bottom edge
  }
  int title = bar_->TitleAt(ui, x, y);
  // The open menu's own title does not switch; like a press outside box and titles, it closes with
  // 0.
  if (title != 0 && title != menu_) return Step{Step::kSwitch, 0, title};
  return Step{Step::kClose, 0, 0};
}

}  // namespace qv::dosrt
