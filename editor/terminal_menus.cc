// The menus in the terminal: a drop-down box under the open title; Left and Right go to the
// next title, Up and Down to the next item, Enter or the item's letter picks it, Escape or F10
// closes the menu. A click on an item picks it, a click elsewhere closes the menu.
#include <algorithm>
#include <cctype>

#include "editor/menu_table.h"
#include "editor/terminal_front.h"
#include "editor/terminal_look.h"
#include "host/win/menu.h"

namespace qv::editor {

using host::present::InputEvent;

namespace {

// The label is the text before the first three spaces, the key name what follows them, pushed to
// the right with one column left free. At width 20 a label of 4 (leading space included) and a key
// of 6 get 9 spaces between them, 19 characters in all.
std::string ItemLabel(const MenuEntry& e, int width) {
  const std::string text = e.text;
  const size_t gap = text.find("   ");
  const host::win::MenuText t = host::win::SplitMenuText(gap == std::string::npos ? text : text.substr(0, gap));
  std::string label = " " + t.label;
  if (gap != std::string::npos) {
    const std::string key = text.substr(gap + 3);
    label += std::string(static_cast<size_t>(std::max(1, width - static_cast<int>(label.size()) - static_cast<int>(key.size()) - 1)), ' ') + key;
  }
  return label;
}

// Width 0 makes ItemLabel put a single space before the key, which gives the shortest form; the 2
// added leave the widest item a gap of two and its free column.
int MenuWidth(const MenuTitle& title) {
  int width = 0;
  for (const MenuEntry& e : title.entries) width = std::max(width, static_cast<int>(ItemLabel(e, 0).size()) + 2);
  return width;
}

}  // namespace

// Each pass draws the text and the open box anew, then handles one event. The loop ends with the
// id of the picked command, or the method returns early and no command runs.
void TerminalFront::RunMenu(int title) {
  const auto menu = EditorMenu();
  const int count = static_cast<int>(menu.size());
  int item = 0;
  // Id 0 marks a separator, which is why pick can use 0 for "nothing yet".
  auto selectable = [&](int t, int i) { return menu[static_cast<size_t>(t)].entries[static_cast<size_t>(i)].id != 0; };
  // Goes round the menu past separators, at most once. Adding n keeps the remainder from going
  // negative: Up from item 0 of 5 gives (0 - 1 + 5) % 5 = 4. With nothing selectable the item
  // stays.
  auto step = [&](int t, int from, int dir) {
    const int n = static_cast<int>(menu[static_cast<size_t>(t)].entries.size());
    int i = from;
    for (int k = 0; k < n; ++k) {
      i = (i + dir + n) % n;
      if (selectable(t, i)) return i;
    }
    return from;
  };
  int pick = 0;
  while (pick == 0) {
    const MenuTitle& m = menu[static_cast<size_t>(title)];
    const int width = MenuWidth(m);
    // The second bound keeps the right side on the screen: for 80 columns and a width of 20, left
    // is at most 58 and the right side falls in column 79.
    const int left = std::min(TitleColumn(title) - 1, host::bios::kScreenColumns - width - 2);
    const int n = static_cast<int>(m.entries.size());
    Draw();
    DrawMenuBar(title);
    // The box, its items and the separators joined to its sides.
    const look::BoxChars& b = look::kSingle;
    Put(1, left, std::string(1, static_cast<char>(b.top_left)) + std::string(static_cast<size_t>(width), static_cast<char>(b.horizontal)) + static_cast<char>(b.top_right), look::kBar);
    for (int i = 0; i < n; ++i) {
      const MenuEntry& e = m.entries[static_cast<size_t>(i)];
      const int row = 2 + i;
      if (e.id == 0) {
        Put(row, left, std::string(1, static_cast<char>(look::kTeeLeft)) + std::string(static_cast<size_t>(width), static_cast<char>(b.horizontal)) + static_cast<char>(look::kTeeRight), look::kBar);
        continue;
      }
      // A command never reported to EnableCommand counts as enabled. The count is tested first
      // because enabled_[id] alone would add the id as disabled.
      const bool on = enabled_.count(e.id) == 0 || enabled_[e.id];
      const uint8_t attr = i == item ? look::kHighlight : on ? look::kBar : look::kGreyed;
      Put(row, left, std::string(1, static_cast<char>(b.vertical)), look::kBar);
      std::string label = ItemLabel(e, width);
      // The check mark takes the place of the label's leading space, so the text does not shift.
      if (checked_[e.id]) label[0] = static_cast<char>(0xFB);  // the check mark
      Put(row, left + 1, label, attr, width);
      Put(row, left + width + 1, std::string(1, static_cast<char>(b.vertical)), look::kBar);
    }
    Put(2 + n, left, std::string(1, static_cast<char>(b.bottom_left)) + std::string(static_cast<size_t>(width), static_cast<char>(b.horizontal)) + static_cast<char>(b.bottom_right), look::kBar);
    Cursor(0, 0, false);
    io_.Refresh();
    // A new menu, or the mouse, may have left item on a separator; it moves on before input is
    // read.
    if (!selectable(title, item)) item = step(title, item, 1);

    std::optional<InputEvent> e = NextModal();
    if (!e) return;
    auto enabled = [&](int i) {
      const int id = m.entries[static_cast<size_t>(i)].id;
      return id != 0 && (enabled_.count(id) == 0 || enabled_[id]);
    };
    if (e->kind == InputEvent::Kind::kMouse) {
      // Press and release are changes against the last report, so both are worked out before
      // mouse_buttons_ is updated.
      const bool pressed = (e->mouse.buttons & 1) && !(mouse_buttons_ & 1);
      const bool released = !(e->mouse.buttons & 1) && (mouse_buttons_ & 1);
      mouse_buttons_ = e->mouse.buttons;
      // Mouse reports count rows and columns from 1, the screen from 0.
      const int row = e->mouse.row - 1, col = e->mouse.column - 1;
      if (row == 0 && pressed) {
        // Searched from the right, the first title starting at or before the click is the one hit.
        // A click on the title already open closes the menu.
        for (int t = count - 1; t >= 0; --t)
          if (col >= TitleColumn(t)) {
            if (t == title) return;
            title = t;
            item = 0;
            break;
          }
        continue;
      }
      // Row 0 is the menu bar and row 1 the top of the box, so item 0 is on row 2.
      const int i = row - 2;
      const bool inside = col > left && col <= left + width && i >= 0 && i < n;
      // The release picks, not the press, so one can press on a title, drag down and let go on an
      // item.
      if (inside && released && enabled(i)) pick = m.entries[static_cast<size_t>(i)].id;
      else if (inside) item = i;
      else if (pressed) return;
      continue;
    }
    const uint8_t ch = static_cast<uint8_t>(e->word & 0xFF);
    const uint8_t scan = static_cast<uint8_t>(e->word >> 8);
    // Keys without a character carry 0 or 0xE0 in the low byte and are told apart by the scan code
    // in the high byte.
    if (ch == 0 || ch == 0xE0) {
      switch (scan) {
        case 0x4B: title = (title + count - 1) % count; item = 0; break;  // Left
        case 0x4D: title = (title + 1) % count; item = 0; break;          // Right
        case 0x48: item = step(title, item, -1); break;                   // Up
        case 0x50: item = step(title, item, 1); break;                    // Down
        case 0x44: return;                                                // F10
        default: break;
      }
      continue;
    }
    if (ch == 27) return;
    if (ch == 13) {
      if (enabled(item)) pick = m.entries[static_cast<size_t>(item)].id;
      continue;
    }
    for (int i = 0; i < n; ++i) {
      const host::win::MenuText t = host::win::SplitMenuText(m.entries[static_cast<size_t>(i)].text);
      if (t.mnemonic_index >= 0 && std::toupper(static_cast<unsigned char>(t.label[static_cast<size_t>(t.mnemonic_index)])) == std::toupper(ch) && enabled(i))
        pick = m.entries[static_cast<size_t>(i)].id;
    }
  }
  // The box is wiped off before the command runs, as the command may open a dialog of its own.
  Draw();
  editor_->Command(pick);
}

}  // namespace qv::editor
