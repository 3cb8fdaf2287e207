/*
 * Runs one dialog from its item strings to its answers. DialogEngine::Run builds a RunningDialog,
 * runs its loop and then puts back the screen and the program's control table, so answers outlive
 * the dialog only in the engine's records, where Result looks them up by item id. An index i means
 * the same item in the control table, the item and text records and the role, cursor and
 * first-character arrays. Keys and clicks become a key code, and ActOnKeyCode finds the control
 * with that id. Build must succeed before Loop may run.
 */
#include "dosrt/dialog_run.h"

#include <algorithm>

#include "host/fs/dos_match.h"

namespace qv::dosrt {

namespace {

using runtime::ControlKind;
using runtime::ControlRecord;

constexpr int kTab = 9, kEnter = 13, kSpace = 32;
// Arrow codes as KeyCodeOf makes them: 1000 plus the scan codes 72 and 80.
constexpr int kKeyUp = 1072, kKeyDown = 1080;
constexpr int kGroupSteps = 99;

// The key code a key word stands for: its character, or 1000 + the scan code of a key
// without one.
int KeyCodeOf(uint16_t word) {
  // The word 0x4800 has character 0 and scan code 72, so it gives 1072. A word of 0 gives -1,
  // which ReadKeyCode passes over.
  const int ch = word & 0xFF;
  if (ch != 0) return ch;
  const int scan = word >> 8;
  return scan != 0 ? 1000 + scan : -1;
}

// Captions as a script names them: without the blank before a mark, ignoring case.
bool SameCaption(std::string_view shown, std::string_view wanted) {
  // Blanks inside a caption still count; only those at its two ends are dropped.
  auto trim = [](std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  };
  return host::fs::SameNameIgnoringCase(trim(shown), trim(wanted));
}

}  // namespace

RunningDialog::RunningDialog(DialogEngine& engine, runtime::ControlTable& controls,
                             DialogCanvas& canvas, DialogInput& input, engine::FileSystem* files)
    : engine_(engine), controls_(controls), canvas_(canvas), input_(input), files_(files) {}

int RunningDialog::IndexOf(int id) const {
  // Id 0 stands for "none" in the special item ids, so an unset one must not match an item here.
  if (id == 0) return -1;
  for (int i = 0; i < count_; ++i)
    if (engine_.items_[static_cast<size_t>(i)].id == id) return i;
  return -1;
}

bool RunningDialog::IsStaticLike(int i) {
  const ControlKind k = control(i).kind;
  return item(i).item_class == kClassStatic || k == ControlKind::kIcon || k == ControlKind::kGroup;
}

// With cells 8 wide, x 20 gives (20 / 8 + 1) * 8 = 24 in graphics; in text mode it gives 21.
int RunningDialog::LineX(const ControlRecord& c) const {
  // One cell right of the left edge (in the graphics modes on the cell grid).
  return canvas_.pixels() ? (c.x / cw() + 1) * cw() : c.x + 1;
}

int RunningDialog::LineY(const ControlRecord& c) const {
  // Text mode: one row lower in an item higher than one row; graphics: the cell row at or
  // below its top.
  if (canvas_.pixels()) return (c.y + ch() - 1) / ch() * ch();
  // In graphics with cells 8 high, y 20 gives 27 / 8 * 8 = 24, while y 16 is already on the grid
  // and stays 16.
  return c.y + (c.height > 1 ? 1 : 0);
}

int RunningDialog::FieldCells(const ControlRecord& c) const {
  // One cell is left free at each side; a field of two cells or fewer still counts as one
  // character wide.
  return std::max(1, c.width / cw() - 2);
}

bool RunningDialog::Build(const DialogRequest& request, DialogOrigin origin) {
  const DialogTemplate& t = request.layout;
  // A text colour equal to the background would be unreadable, so it moves on by one. This comes
  // before the items are added because AddItem copies the colours. A negative value means there is
  // nothing to avoid.
  if (request.avoid_background >= 0) {
    for (int k : {kDialogText, kControlText})
      if (engine_.colours_[static_cast<size_t>(k)] == request.avoid_background)
        ++engine_.colours_[static_cast<size_t>(k)];
  }
  // Text mode: the frame covers the columns x to x + width + 2 and the rows y to y + height
  // + 1. Graphics: from x and y rounded down to whole cells, width + 2 cells across and
  // height + 2 cells down. The items count from the cell inside its top-left corner.
  UiRect frame{t.x + origin.x, t.y + origin.y, t.width + 3, t.height + 2};
  UiRect saved{frame.x, frame.y, frame.width, frame.height + 1};  // as the box always was
  if (canvas_.pixels()) {
    // With cells 8 by 8 and no origin offset, x 140 and y 50 become 136 and 48, and a width of 250
    // becomes 250 + 16 + 1 = 267.
    const int x = (t.x + origin.x) / cw() * cw(), y = (t.y + origin.y) / ch() * ch();
    frame = UiRect{x, y, t.width + 2 * cw() + 1, t.height + 2 * ch() + 1};
    saved = frame;
  }
  // Every control is freed first, not just those this dialog will use, so that no control of the
  // program answers to a key code. Run holds the copy that brings them back.
  for (int i = 0; i < runtime::kMaxControls; ++i) {
    ControlRecord& c = control(i);
    c.kind = ControlKind::kFree;
    c.state = 0;
    c.foreground = colours()[kControlText];
    c.background = colours()[kButtonBackground];
  }
  const int inner_x = frame.x + cw(), inner_y = frame.y + ch();
  // Order matters: a colour string reaches only the items after it, while the frame and title
  // below use the final colours. Items beyond the record limit are dropped, but colour strings
  // after them still count.
  for (const std::string& s : t.items) {
    const ParsedItem p = ParseDosDialogItem(s);
    if (p.what == ParsedItem::What::kColours) {
      for (int k = 0; k < kDialogColourCount; ++k)
        if (p.colours[static_cast<size_t>(k)]) engine_.colours_[static_cast<size_t>(k)] = *p.colours[static_cast<size_t>(k)];
    } else if (p.what == ParsedItem::What::kItem && count_ < kDialogItemRecords) {
      AddItem(p, inner_x, inner_y, inner_x + t.width - 1);
    }
  }
  // Needs all items in place, since a group is found through the ids of its neighbours.
  LinkOptionGroups();

  // The screen must be saved before anything is drawn over it. On failure nothing has been drawn,
  // and Run skips the restore.
  if (!canvas_.Save(saved)) {
    noted_error_ = true;
    return false;
  }
  canvas_.Frame(frame, colours()[kDialogText], colours()[kDialogBackground]);
  // Cut to what the frame can hold. The lower bound of 0 keeps a negative width from turning into
  // a huge length.
  const std::string title =
      request.title.substr(0, static_cast<size_t>(std::max(0, frame.width / cw())));
  if (!title.empty())
    canvas_.Text(frame.x + (frame.width - static_cast<int>(title.size()) * cw()) / 2, frame.y,
                 title, colours()[kDialogText], colours()[kDialogBackground]);

  for (int i = 0; i < count_; ++i) {
    const ControlKind k = control(i).kind;
    // Lists are passed over for the starting focus. If nothing qualifies it falls to item 0, and
    // the first MoveFocus in Loop leaves that item if it is static.
    if (focus_ < 0 && (k == ControlKind::kPush || k == ControlKind::kOption ||
                       k == ControlKind::kCheck || k == ControlKind::kEdit))
      focus_ = i;
  }
  if (focus_ < 0) focus_ = 0;
  for (int i = 0; i < count_; ++i) DrawItem(i);
  StartItems();
  return true;
}

// Fills the control, the item record and the text record at the next free index. The caller has
// checked that a record is free.
void RunningDialog::AddItem(const ParsedItem& p, int inner_x, int inner_y, int inner_right) {
  const int i = count_++;
  ControlRecord& c = control(i);
  // Text mode: items stay within the last displayed column and row. Graphics: within the
  // dialog's inner width (and on the screen).
  c.x = std::clamp(inner_x + p.x, 0, canvas_.last_x());
  c.y = std::clamp(inner_y + p.y, 0, canvas_.last_y());
  const int right = canvas_.pixels() ? std::min(inner_right, canvas_.last_x()) : canvas_.last_x();
  // In text mode with last column 79, an item at x 70 asking for 20 cells gets 10. The inner
  // maximum covers an item that starts right of the limit.
  c.width = std::clamp(p.width, 0, std::max(0, right - c.x + 1));
  c.height = std::clamp(p.height, 0, canvas_.last_y() - c.y + 1);
  // The offset puts item ids in the range of keys without a character: item 102 answers to key
  // code 1102, never to a typed character.
  c.id = p.id + 1000;
  c.kind = p.kind;
  const bool marked = p.kind == ControlKind::kOption || p.kind == ControlKind::kCheck;
  // An option button or check box that starts on answers "1" until it is changed, as under
  // Windows.
  c.state = marked && p.starts_on ? 1 : 0;
  c.foreground = colours()[kControlText] + (p.blinking ? 16 : 0);
  switch (p.background) {
    case ItemBackground::kDialog: c.background = colours()[kDialogBackground]; break;
    case ItemBackground::kOption: c.background = colours()[kOptionBackground]; break;
    case ItemBackground::kButton: c.background = colours()[kButtonBackground]; break;
  }
  // Comes after the switch because it overrides the background chosen there.
  if (p.static_background_in_pixel_mode && canvas_.pixel_mode())
    c.background = colours()[kDialogBackground];
  c.text = p.caption;

  DialogItemRecord& r = item(i);
  r = DialogItemRecord{};
  r.used = true;
  r.id = p.id;
  r.group_first = r.group_last = p.id;
  r.state = c.state;
  r.item_class = p.item_class;
  // Decides whether Result answers with the text or with "1" or "0".
  r.gives_text = p.item_class == kClassEdit || p.role == ItemRole::kFilePath;

  DialogTextRecord& tr = text(i);
  tr = DialogTextRecord{};
  tr.text = p.text;
  tr.list_bytes = static_cast<size_t>(p.list_bytes);
  // A list's rows begin in the row below its top edge; text mode: inside its frame.
  tr.rows_shown = std::max(0, canvas_.pixels() ? c.height / ch() - 1 : c.height - 2);
  // In text mode a list at y 7 with height 12 has its rows from 8 to 17, ten of them, between
  // frame rows 7 and 18.
  tr.top_y = canvas_.pixels() ? (c.y / ch() + 1) * ch() : c.y + 1;
  cursor_[static_cast<size_t>(i)] = static_cast<int>(tr.text.size());
  first_char_[static_cast<size_t>(i)] = 0;
  ScrollFieldToCursor(i);

  roles_[static_cast<size_t>(i)] = p.role;
  // The first item with a role keeps it. If name fields 100 and 110 both appear, name_id_ stays
  // 100 and the save flag of 110 is ignored.
  auto remember = [&](int& id) {
    if (id == 0) id = p.id;
  };
  switch (p.role) {
    case ItemRole::kDefault: remember(default_id_); break;
    case ItemRole::kFileName:
      remember(name_id_);
      if (name_id_ == p.id) save_ = p.save_flag;
      break;
    case ItemRole::kFilePath:
      remember(path_id_);
      if (path_id_ == p.id) directory_text_ = p.text;
      break;
    case ItemRole::kFileList:
      remember(file_list_id_);
      if (file_list_id_ == p.id) {
        pattern_ = p.pattern;
        attributes_ = p.attributes;
      }
      break;
    case ItemRole::kDirList: remember(dir_list_id_); break;
    case ItemRole::kDriveList: remember(drive_list_id_); break;
    case ItemRole::kPlain: break;
  }
}

// Options with consecutive ids form one group, whatever their order in the template. Options 5, 6,
// 7 and 9 give the group 5 to 7 and 9 alone; an id that is missing or belongs to another class
// ends a group.
void RunningDialog::LinkOptionGroups() {
  auto is_option = [this](int id) {
    const int j = IndexOf(id);
    return j >= 0 && item(j).item_class == kClassOption;
  };
  for (int i = 0; i < count_; ++i) {
    DialogItemRecord& r = item(i);
    if (r.item_class != kClassOption) continue;
    int first = r.id, last = r.id;
    // The step limit bounds the walk to 99 ids in each direction.
    for (int s = 0; s < kGroupSteps && is_option(first - 1); ++s) --first;
    for (int s = 0; s < kGroupSteps && is_option(last + 1); ++s) ++last;
    r.group_first = first;
    r.group_last = last;
  }
}

void RunningDialog::StartItems() {
  if (file_list_id_ != 0) {
    // The path item and file list have left their directory and pattern in these members while the
    // items were added.
    FillLists(directory_text_, pattern_);
    if (directory_text_.empty()) directory_text_ = CurrentDirectoryText();
  }
  ShowPath();
}

void RunningDialog::MoveFocus(int to) {
  if (count_ == 0) return;
  // Wraps both ways: with 5 items, 5 becomes 0 and -1 becomes 4.
  int next = ((to % count_) + count_) % count_;
  // At most one full round, so a dialog of static items alone ends the search and leaves the focus
  // as it was.
  for (int n = 0; n < count_ && IsStaticLike(next); ++n) next = (next + 1) % count_;
  if (IsStaticLike(next) || next == focus_) return;
  const int lost = focus_;
  // Changed before the redraws, so that neither item is drawn while focus_ holds the old index.
  focus_ = next;
  if (lost >= 0 && lost < count_) DrawItem(lost);
  DrawItem(focus_);
}

int RunningDialog::ClickedKeyCode(int column, int row) {
  // The first item under the pointer, group boxes and static texts left out.
  for (int i = 0; i < count_; ++i) {
    const ControlRecord& c = control(i);
    // Icons are not skipped, so a click on one gives its code. Where items overlap, the one added
    // first wins.
    if (c.kind == ControlKind::kFree || c.kind == ControlKind::kGroup) continue;
    if (UiRect{c.x, c.y, c.width, c.height}.Contains(column, row)) return c.id;
  }
  return -1;
}

// Waits until something usable comes: keys without a code and clicks beside the items are
// swallowed.
int RunningDialog::ReadKeyCode() {
  for (;;) {
    const DialogEvent e = input_.Next();
    switch (e.kind) {
      case DialogEvent::Kind::kKey:
        if (const int code = KeyCodeOf(e.word); code >= 0) return code;
        break;
      case DialogEvent::Kind::kPress: {
        // Kept even before the hit test because ListClick later works out the row from this
        // position.
        mouse_column_ = e.column;
        mouse_row_ = e.row;
        double_click_ = e.double_click;
        if (const int code = ClickedKeyCode(e.column, e.row); code >= 0) return code;
        break;
      }
      default:
        // The event is already carried out here, so -1 tells Loop to do nothing more than check
        // ended_ and the focus again.
        HandleScript(e);
        return -1;
    }
  }
}

void RunningDialog::Loop() {
  while (!ended_) {
    // Repeated on each turn, since a click or script event may have left the focus on another
    // item.
    MoveFocus(focus_);
    int code = -1;
    const bool on_list = focus_ >= 0 && control(focus_).kind == ControlKind::kList;
    if (focus_ >= 0 && control(focus_).kind == ControlKind::kEdit) {
      const EditEnd end = EditField(focus_);
      if (end.key == kEnter) {
        // Enter in a field acts as the OK button, except that a refusal by OkAction keeps the
        // dialog open. Without an OK button it simply ends the dialog.
        if (IndexOf(default_id_) < 0 || OkAction()) ended_ = true;
        continue;
      }
      if (end.key == kTab) {
        MoveFocus(focus_ + 1);
        continue;
      }
      code = end.key;
    } else {
      code = ReadKeyCode();
      if (code == kTab) {
        MoveFocus(focus_ + 1);
        continue;
      }
      if (on_list && (code == kEnter || code == kKeyUp || code == kKeyDown)) {
        ListKey(focus_, code);
        continue;
      }
      // Space or Enter presses the focused item by taking on its key code, as if it had been
      // clicked.
      if ((code == kSpace || code == kEnter) && focus_ >= 0) code = control(focus_).id;
    }
    if (code >= 0) ActOnKeyCode(code);
  }
}

void RunningDialog::ActOnKeyCode(int code) {
  for (int i = 0; i < count_; ++i) {
    ControlRecord& c = control(i);
    if (c.kind == ControlKind::kFree || c.id != code) continue;
    // Unlike MoveFocus, this goes to exactly item i and redraws it even if it already had the
    // focus.
    auto take_focus = [this, i] {
      const int lost = focus_;
      focus_ = i;
      if (lost != i && lost >= 0) DrawItem(lost);
      DrawItem(i);
    };
    switch (c.kind) {
      case ControlKind::kOption:
      case ControlKind::kCheck:
        take_focus();
        ItemAction(i);
        break;
      case ControlKind::kList:
        take_focus();
        ListClick(i);
        break;
      case ControlKind::kEdit:
        take_focus();
        break;
      default:
        // Push buttons (the OK button too, whether or not it accepted) and icons end it.
        c.state = 1;
        ItemAction(i);
        ended_ = true;
        break;
    }
    return;
  }
}

void RunningDialog::ItemAction(int i) {
  DialogItemRecord& r = item(i);
  switch (control(i).kind) {
    case ControlKind::kOption:
      for (int j = 0; j < count_; ++j)
        if (control(j).kind == ControlKind::kOption && item(j).id >= r.group_first &&
            item(j).id <= r.group_last)
          SetMark(j, 0);
      // Must follow the loop, which clears this item along with the rest of its group.
      SetMark(i, 1);
      return;
    case ControlKind::kCheck:
      SetMark(i, r.state == 1 ? 0 : 1);
      return;
    default:
      // Only the remembered OK button goes to OkAction; a further one with another id is recorded
      // like a plain button.
      if (HasRole(i, ItemRole::kDefault) && r.id == default_id_) {
        OkAction();
      } else {
        r.state = 1;
      }
  }
}

void RunningDialog::SetMark(int i, int state) {
  // Both copies are kept equal, but only the item record is left for Result once Run puts the
  // control table back.
  item(i).state = state;
  control(i).state = state;
  DrawItem(i);
}

void RunningDialog::ListKey(int i, int code) {
  DialogTextRecord& t = text(i);
  if (code == kEnter) {
    TakeSelected(i);
    return;
  }
  const int last = static_cast<int>(t.lines.size()) - 1;
  if (last < 0) return;
  if (code == kKeyDown) {
    // Without a selection, Down starts at the first line shown and Up at the first line of the
    // list.
    t.selected = t.selected == kNoLine ? t.first_shown : std::min(t.selected + 1, last);
  } else {
    t.selected = t.selected == kNoLine ? 0 : std::max(t.selected - 1, 0);
  }
  t.selected = std::min(t.selected, last);
  if (t.selected < t.first_shown) t.first_shown = t.selected;
  if (t.rows_shown > 0 && t.selected >= t.first_shown + t.rows_shown)
    t.first_shown = t.selected - t.rows_shown + 1;
  DrawList(i);
}

void RunningDialog::ListClick(int i) {
  const ControlRecord& c = control(i);
  DialogTextRecord& t = text(i);
  const int lines = static_cast<int>(t.lines.size());
  // The arrows: the list's right-hand cell column, in its top and bottom cell rows.
  const UiRect box{c.x, c.y, c.width, c.height};
  const bool on_arrows = box.Contains(mouse_column_, mouse_row_) && mouse_column_ >= c.x + c.width - cw();
  if (on_arrows && mouse_row_ < c.y + ch()) {
    t.selected = kNoLine;
    t.first_shown = std::max(0, t.first_shown - 1);
    DrawList(i);
    return;
  }
  if (on_arrows && mouse_row_ >= c.y + c.height - ch()) {
    if (t.first_shown + t.rows_shown < lines) ++t.first_shown;
    DrawList(i);
    return;
  }
  if (!box.Contains(mouse_column_, mouse_row_) || mouse_row_ < t.top_y) return;
  // With rows from y 64 and cells 8 high, a click at 75 falls in row 1. Rows below the last line
  // are ignored.
  const int row = (mouse_row_ - t.top_y) / ch();
  if (row >= t.rows_shown || t.first_shown + row >= lines) return;
  t.selected = t.first_shown + row;
  DrawList(i);
  const bool file_list = HasRole(i, ItemRole::kFileList);
  TakeSelected(i);
  // The line is taken first, by single clicks too; only a double click in the file list goes on to
  // the OK action.
  if (file_list && double_click_ && OkAction()) ended_ = true;
}

// Carries out one scripted step through the same methods a user's input reaches. A step that finds
// no fitting item is handed back through Unanswered.
void RunningDialog::HandleScript(const DialogEvent& e) {
  switch (e.kind) {
    case DialogEvent::Kind::kField: {
      const int i = IndexOf(e.id);
      if (i >= 0 && control(i).kind == ControlKind::kEdit) {
        SetFieldText(i, e.text);
      } else {
        input_.Unanswered(e);
      }
      return;
    }
    case DialogEvent::Kind::kChoose: {
      const int i = IndexOf(name_id_);
      if (i < 0) {
        input_.Unanswered(e);
        return;
      }
      SetFieldText(i, e.text);
      // Choosing a file counts as typing its name and pressing Enter, so a refused name leaves the
      // dialog open.
      if (IndexOf(default_id_) < 0 || OkAction()) ended_ = true;
      return;
    }
    case DialogEvent::Kind::kButton:
      for (int i = 0; i < count_; ++i) {
        const ControlRecord& c = control(i);
        if (c.kind == ControlKind::kFree) continue;
        // An empty caption means the script names the item by its own id, without the 1000 added
        // for key codes.
        const bool match = e.text.empty() ? item(i).id == e.id : SameCaption(c.text, e.text);
        if (!match) continue;
        // Stands in for a click at the item's centre, because ListClick reads the mouse position;
        // an item at x 10 with width 8 is hit at 14.
        mouse_column_ = c.x + c.width / 2;
        mouse_row_ = c.y + c.height / 2;
        double_click_ = false;
        ActOnKeyCode(c.id);
        return;
      }
      input_.Unanswered(e);
      return;
    default:
      return;
  }
}

int DialogEngine::Run(const DialogRequest& request, DialogOrigin origin,
                      runtime::ControlTable& controls, DialogCanvas& canvas, DialogInput& input,
                      engine::FileSystem* files) {
  // The dialog works in the program's own table, so a full copy is taken before Build overwrites
  // it and is put back whether or not Build succeeded.
  const runtime::ControlTable programs_controls = controls;
  RunningDialog dialog(*this, controls, canvas, input, files);
  const bool built = dialog.Build(request, origin);
  // A dialog without items is drawn and taken away at once, since Loop would have nothing to
  // focus.
  if (built && dialog.count() > 0) dialog.Loop();
  canvas.HideCursor();
  if (built) canvas.RestoreSaved();
  controls = programs_controls;
  // Only the list contents are let go; the text of each record stays for Result.
  for (DialogTextRecord& t : texts_) {
    t.lines.clear();
    t.list_bytes = 0;
  }
  return built ? 0 : kErrDialogMemory;
}

std::string DialogEngine::Result(int id) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    const DialogItemRecord& r = items_[i];
    // The first used record with the id answers; an id not found gives an empty string, not "0".
    if (!r.used || r.id != id) continue;
    if (r.gives_text) return texts_[i].text;
    return r.state == 1 ? "1" : "0";
  }
  return {};
}

}  // namespace qv::dosrt
