// The emulated menu bar of MAINMENU and ADDSUBMENU: six menus of up to ten items on the top
// row of the screen, and the drop-down a menu opens below its title.
//
// MenuBar is the menu store and the bar; DropDown is one open drop-down: it saves the screen
// beneath it when it opens, answers keys (BIOS words) and presses, and puts the screen back
// when it closes. The wait for input between them belongs to the runtime (OpenMenu), which
// alone knows where keys and the mouse come from.
//
// A pick's result is the item's id, an id of 1000 or more as the extended key (id - 1000),
// i.e. (id - 1000) * 256, as INKEY$ delivers keys; 0 when nothing was picked.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dosrt/screen_ui.h"

namespace qv::dosrt {

inline constexpr int kMenuCount = 6;
inline constexpr int kMenuItems = 10;
inline constexpr int kKeepSetting = 32001;  // a MAINMENU number that keeps the setting
inline constexpr int kDefaultMenuKey = 1068;  // F10

struct MenuItem {
  std::string text;  // without "&"
  int id = 0;
  bool grey = false;
  bool separator = false;
  bool selectable() const { return !grey && !separator; }
};

struct Menu {
  std::string title;  // without "&"; empty: the menu has no title
  int column = 0;     // the title's column on the bar
  int shift = 0;      // how far the drop-down was moved left to stay on the screen
  int longest = 0;    // the width of the longest item text
  std::vector<MenuItem> items;
};

struct MenuColours {
  int bar = 7, text = 4, grey = 1;
};

// [text] without its "&" marks.
std::string WithoutAmpersands(std::string_view text);
// The result of picking [id].
inline int PickResult(int id) { return id >= 1000 ? (id - 1000) * 256 : id; }

class MenuBar {
 public:
  // MAINMENU: the settings back to their defaults, then each number that is not 32001 sets
  // its one; every menu emptied; the titles stored. Active when one title is not empty.
  void Define(const std::array<std::string, kMenuCount>& titles, int bar_colour, int text_colour,
              int grey_colour, int menu_key);
  bool active() const { return active_; }
  // While a dialog runs the bar does not answer.
  void Suspend(bool suspended) { suspended_ = suspended; }
  bool answering() const { return active_ && !suspended_; }
  const MenuColours& colours() const { return colours_; }
  int menu_key() const { return menu_key_; }
  // Whether a BIOS word is the menu key: 1000 + scan code for keys without a character,
  // the plain scan code for keys with one.
  bool IsMenuKey(uint16_t word) const;

  // The bar across the top row (graphics: one cell high, with lines along its edges).
  void Draw(ScreenUi& ui) const;
  // ADDSUBMENU menu, text$, id (an empty text is a separator); menus outside 1 to 6 and
  // items past the tenth: nothing.
  void AddItem(int menu, std::string_view text, int id);
  // MENUITEMGRAY (grey) and MENUITEMON: every item with [id] in all six menus.
  void SetGrey(int id, bool grey);

  // The menu (1 to 6) whose title lies under the press at ([x], [y]) (the screen's units),
  // or 0.
  int TitleAt(const ScreenUi& ui, int x, int y) const;
  bool OnBar(const ScreenUi& ui, int y) const { return active_ && y >= 0 && y < ui.cell_height(); }
  // The first menu with a title, and the next one after (or before) [menu]: 0 for none.
  int FirstTitled() const;
  int NextTitled(int menu, int step) const;
  // The menu holding an item with this text (as shown, any case), and the item's index.
  std::optional<std::pair<int, int>> FindItem(std::string_view text) const;

  const Menu& menu(int n) const { return menus_.at(static_cast<size_t>(n - 1)); }
  Menu& menu(int n) { return menus_.at(static_cast<size_t>(n - 1)); }

 private:
  std::array<Menu, kMenuCount> menus_{};
  MenuColours colours_;
  int menu_key_ = kDefaultMenuKey;
  bool active_ = false;
  bool suspended_ = false;
};

// One open drop-down.
class DropDown {
 public:
  // What a key or a press did: nothing, close with [result], or switch to menu [menu].
  struct Step {
    enum Kind { kNone, kClose, kSwitch } kind = kNone;
    int result = 0;
    int menu = 0;
  };

  // Draws menu [menu] below its title, the screen beneath saved first; false (nothing
  // drawn) when the screen beneath cannot be saved. [last_column]: text mode's last displayed
  // column, the right edge the drop-down must not pass.
  bool Open(ScreenUi& ui, MenuBar& bar, int menu, int last_column);
  // The screen beneath put back.
  void Close(ScreenUi& ui);

  Step Key(ScreenUi& ui, uint16_t word);
  Step Press(ScreenUi& ui, int x, int y);

  int menu() const { return menu_; }
  int highlighted() const { return highlight_; }
  UiRect box() const { return box_; }
  // Moves the highlight to item [index] (when it may be highlighted).
  void Highlight(ScreenUi& ui, int index);

 private:
  void DrawItem(ScreenUi& ui, int index, bool highlighted);
  int NextSelectable(int from, int step) const;
  UiRect ItemRect(const ScreenUi& ui, int index) const;

  MenuBar* bar_ = nullptr;
  int menu_ = 0;
  int highlight_ = -1;
  UiRect box_;
  SavedArea saved_;
};

}  // namespace qv::dosrt
