/*
 * Keeps the items of a menu in order, finds and changes them, and takes item texts apart into
 * label, mnemonic and accelerator. Items are added at the end, and a submenu hangs on its item as
 * a shared pointer, so menus form a tree that Find searches by command id. Enable and Check both
 * go through Find, while the position functions look at this menu alone.
 */
#include "host/win/menu.h"

#include <cctype>

namespace qv::host::win {

bool Menu::Append(unsigned flags, WParam id, std::string_view text) {
  if (size() >= kMaxItems) return false;
  MenuItem item;
  // MF_BYPOSITION says how to look an item up and is no property of the item, so it is not stored.
  item.flags = flags & ~MF_BYPOSITION;
  if (item.IsSeparator()) {
    item.id = 0;
  } else {
    item.id = id;
    item.text = std::string(text);
  }
  items_.push_back(std::move(item));
  return true;
}

// Refuses a null popup, since Find follows the pointer of a popup item without testing it.
bool Menu::AppendPopup(std::string_view text, std::shared_ptr<Menu> popup) {
  if (size() >= kMaxItems || popup == nullptr) return false;
  MenuItem item;
  item.flags = MF_POPUP;
  item.text = std::string(text);
  item.popup = std::move(popup);
  items_.push_back(std::move(item));
  return true;
}

// A position counts in this menu alone. An id is searched depth first, the first match wins, and
// an item that opens a submenu is never itself the match. The pointer goes into items_, so a later
// append to that menu can invalidate it.
MenuItem* Menu::Find(WParam id_or_pos, unsigned flags, int depth) {
  if (flags & MF_BYPOSITION) {
    if (id_or_pos >= items_.size()) return nullptr;
    return &items_[id_or_pos];
  }
  for (MenuItem& item : items_) {
    if (item.IsSeparator()) continue;
    if (item.IsPopup()) {
      // Ends the search even if a menu contains itself through its shared pointers.
      if (depth >= kMaxDepth) continue;
      if (MenuItem* inner = item.popup->Find(id_or_pos, MF_BYCOMMAND, depth + 1)) return inner;
      continue;
    }
    if (item.id == id_or_pos) return &item;
  }
  return nullptr;
}

// flags carries both the lookup mode and the new state; with neither MF_GRAYED nor MF_DISABLED set
// the item becomes enabled. Returns the old state bits, so 0 means it was enabled and nullopt that
// it was not found.
std::optional<unsigned> Menu::Enable(WParam id_or_pos, unsigned flags) {
  MenuItem* item = Find(id_or_pos, flags);
  if (item == nullptr) return std::nullopt;
  const unsigned old = item->flags & (MF_GRAYED | MF_DISABLED);
  item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return old;
}

std::optional<unsigned> Menu::Check(WParam id_or_pos, unsigned flags) {
  MenuItem* item = Find(id_or_pos, flags);
  if (item == nullptr) return std::nullopt;
  const unsigned old = item->flags & MF_CHECKED;
  item->flags = (item->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return old;
}

const MenuItem* Menu::At(int position) const {
  if (position < 0 || position >= size()) return nullptr;
  return &items_[static_cast<size_t>(position)];
}

int Menu::PositionOf(WParam id) const {
  for (int i = 0; i < size(); ++i)
    if (!items_[static_cast<size_t>(i)].IsSeparator() && items_[static_cast<size_t>(i)].id == id)
      return i;
  return -1;
}

int Menu::PositionOfMnemonic(char ch) const {
  // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
  // have.
  const int want = std::tolower(static_cast<unsigned char>(ch));
  for (int i = 0; i < size(); ++i) {
    const MenuItem& item = items_[static_cast<size_t>(i)];
    if (!item.IsSelectable()) continue;
    const MenuText t = SplitMenuText(item.text);
    if (t.mnemonic_index < 0) continue;
    const int got =
        std::tolower(static_cast<unsigned char>(t.label[static_cast<size_t>(t.mnemonic_index)]));
    if (got == want) return i;
  }
  return -1;
}

int Menu::NextSelectable(int from, int step) const {
  const int n = size();
  if (n == 0) return -1;
  int pos = from;
  if (pos < 0 && step < 0) pos = n;  // backwards from nothing: start at the end
  for (int tries = 0; tries < n; ++tries) {
    // The % of a negative number is negative or zero in C++, so n is added and the remainder taken
    // again: with n = 5, going back from 0 gives -1, then 4.
    pos = ((pos + step) % n + n) % n;
    if (items_[static_cast<size_t>(pos)].IsSelectable()) return pos;
  }
  return -1;
}

// "&Close\tAlt+F4" gives the label "Close", mnemonic index 0 and accelerator "Alt+F4"; "Save &&
// E&xit" gives "Save & Exit" and index 8. A lone & at the end is dropped.
MenuText SplitMenuText(std::string_view text) {
  MenuText out;
  std::string* target = &out.label;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\t' && target == &out.label) {
      target = &out.accelerator;
      continue;
    }
    if (c == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        target->push_back('&');
        ++i;
        continue;
      }
      if (target == &out.label && out.mnemonic_index < 0 && i + 1 < text.size())
        out.mnemonic_index = static_cast<int>(out.label.size());
      continue;
    }
    target->push_back(c);
  }
  return out;
}

// Size and Minimize need their style bit and a window that is not minimized; Maximize needs just
// its bit, so it stays available from the minimized state.
Menu StandardSystemMenu(uint32_t style, bool minimized) {
  Menu m;
  auto grey_if = [](bool cond) { return cond ? MF_GRAYED : MF_ENABLED; };
  m.Append(MF_STRING | grey_if(!minimized), SC_RESTORE, "&Restore");
  m.Append(MF_STRING, SC_MOVE, "&Move");
  m.Append(MF_STRING | grey_if(!(style & WS_THICKFRAME) || minimized), SC_SIZE, "&Size");
  m.Append(MF_STRING | grey_if(!(style & WS_MINIMIZEBOX) || minimized), SC_MINIMIZE, "Mi&nimize");
  m.Append(MF_STRING | grey_if(!(style & WS_MAXIMIZEBOX)), SC_MAXIMIZE, "Ma&ximize");
  m.Append(MF_SEPARATOR, 0, "");
  m.Append(MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
  m.Append(MF_SEPARATOR, 0, "");
  m.Append(MF_STRING, SC_TASKLIST, "S&witch To...\tCtrl+Esc");
  return m;
}

}  // namespace qv::host::win
