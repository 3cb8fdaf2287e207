// Menus: the item lists of system menus, menu bars and drop-down menus, and the standard system
// menu of a top-level window. A menu is plain data: items with a command id, a text (with "&"
// before the mnemonic letter and an optional "\t" before the accelerator text), and the flags
// separator, greyed, checked and pop-up. Showing a menu and picking from it is the desktop's
// business (desktop.h); drawing it is the look's (look.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/win/messages.h"

namespace qv::host::win {

class Menu;

struct MenuItem {
  WParam id = 0;  // the command (0 for separators and pop-up items)
  std::string text;
  unsigned flags = MF_STRING;
  std::shared_ptr<Menu> popup;  // the drop-down of a pop-up item

  bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
  bool IsGrayed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
  bool IsChecked() const { return (flags & MF_CHECKED) != 0; }
  bool IsPopup() const { return (flags & MF_POPUP) != 0; }
  // Separators and greyed items cannot be picked.
  bool IsSelectable() const { return !IsSeparator() && !IsGrayed(); }
};

class Menu {
 public:
  // A menu holds at most this many items; AppendMenu beyond it fails.
  static constexpr int kMaxItems = 64;

  // Appends an item (MF_SEPARATOR: a separator; the text is ignored); false when full.
  bool Append(unsigned flags, WParam id, std::string_view text);
  // Appends a pop-up item that opens `popup` (a menu bar's title); false when full.
  bool AppendPopup(std::string_view text, std::shared_ptr<Menu> popup);
  // Changes the greyed / checked state of the item found by command (searched in the pop-ups
  // too) or by position with MF_BYPOSITION; the previous state's flags, or nothing when there
  // is no such item.
  std::optional<unsigned> Enable(WParam id_or_pos, unsigned flags);
  std::optional<unsigned> Check(WParam id_or_pos, unsigned flags);
  // Removes every item.
  void Clear() { items_.clear(); }

  int size() const { return static_cast<int>(items_.size()); }
  const std::vector<MenuItem>& items() const { return items_; }
  const MenuItem* At(int position) const;
  // The position of the first item with this command, or -1.
  int PositionOf(WParam id) const;
  // The position of the selectable item whose mnemonic (the letter after "&") is `ch`, case
  // ignored; -1 when none.
  int PositionOfMnemonic(char ch) const;
  // The next selectable position after (or, with step -1, before) `from`, wrapping; -1 when the
  // menu has no selectable item. From -1 forwards gives the first selectable item.
  int NextSelectable(int from, int step) const;

 private:
  // Pop-ups nest at most kMaxDepth deep, so a menu that holds itself cannot loop.
  static constexpr int kMaxDepth = 8;
  MenuItem* Find(WParam id_or_pos, unsigned flags, int depth = 0);
  std::vector<MenuItem> items_;
};

// The text of an item as shown: "&" prefixes removed ("&&" shows one "&"), split at "\t" into
// the label and the accelerator text; `mnemonic_index` is the index in `label` of the
// underlined letter, or -1.
struct MenuText {
  std::string label;
  std::string accelerator;
  int mnemonic_index = -1;
};
MenuText SplitMenuText(std::string_view text);

// The standard system menu of a top-level window of the given style: Restore, Move, Size,
// Minimize, Maximize, a separator, Close (Alt+F4), a separator and Switch To (Ctrl+Esc). Items
// the style or state does not allow are greyed: Restore unless minimised, Size without a sizing
// frame or when minimised, Minimize without a minimise box or when minimised, Maximize without a
// maximise box.
Menu StandardSystemMenu(uint32_t style, bool minimized);

}  // namespace qv::host::win
