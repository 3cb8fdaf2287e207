/*
 * Resolves the words of a script action to windows or menu commands, walking the desktop as it
 * stands at the call. The button and edit lookups hand a predicate to SearchAll, which runs a
 * depth-first Search in one top-level window after another and stops at the first match; 0 means
 * nothing matched. The menu lookup walks the bar itself and shares only the caption comparison.
 */
#include "host/present_win/script_targets.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "host/win/menu.h"

namespace qv::host::present {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool SameClass(std::string_view a, std::string_view b) {
  return Lower(a) == Lower(b);
}

// Depth first, the window before its children.
template <typename Match>
win::Hwnd Search(const win::Desktop& d, win::Hwnd h, const Match& match) {
  // A hidden window ends the search of its whole subtree.
  if (!d.IsWindowVisible(h)) return 0;
  if (match(h)) return h;
  for (win::Hwnd c : d.GetChildren(h))
    if (win::Hwnd found = Search(d, c, match)) return found;
  return 0;
}

template <typename Match>
win::Hwnd SearchAll(const win::Desktop& d, const Match& match) {
  std::vector<win::TopLevelView> tops = d.TopLevelWindows();
  // Walked from the back, because the topmost window comes last in the list.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (win::Hwnd found = Search(d, it->hwnd, match)) return found;
  return 0;
}

bool IsNumber(std::string_view s, int& n) {
  if (s.empty()) return false;
  // A lone "-" is no number, while "-1" is; [n] is written only on success.
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(s[k]))) return false;
  n = std::atoi(std::string(s).c_str());
  return true;
}

}  // namespace

bool SameLabel(std::string_view shown, std::string_view wanted) {
  std::string label = win::SplitMenuText(shown).label;
  while (!label.empty() && label.back() == ' ') label.pop_back();  // padded option captions
  return Lower(label) == Lower(wanted);
}

win::Hwnd FindButton(const win::Desktop& d, std::string_view name) {
  int id = 0;
  const bool by_id = IsNumber(name, id);
  return SearchAll(d, [&](win::Hwnd h) {
    if (!SameClass(d.GetClassName(h), "BUTTON") || !d.IsWindowEnabled(h)) return false;
    // The cast makes a control id of 65535 match -1. A numeric name is never compared with
    // captions.
    if (by_id) return static_cast<int16_t>(d.GetDlgCtrlID(h)) == id;
    return SameLabel(d.GetWindowText(h), name);
  });
}

win::Hwnd FindEditField(const win::Desktop& d, int id) {
  return SearchAll(d, [&](win::Hwnd h) {
    return SameClass(d.GetClassName(h), "edit") &&
           (id < 0 || static_cast<int16_t>(d.GetDlgCtrlID(h)) == id);
  });
}

std::optional<win::WParam> FindMenuItem(const win::Menu& bar, std::string_view text) {
  for (const win::MenuItem& title : bar.items()) {
    // A title without a drop-down is itself a command.
    if (!title.IsPopup() || !title.popup) {
      if (!title.IsSeparator() && SameLabel(title.text, text)) return title.id;
      continue;
    }
    // Nested popups are skipped, not entered.
    for (const win::MenuItem& item : title.popup->items())
      if (!item.IsSeparator() && !item.IsPopup() && SameLabel(item.text, text)) return item.id;
  }
  return std::nullopt;
}

}  // namespace qv::host::present
