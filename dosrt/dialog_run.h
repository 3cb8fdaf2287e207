// Inside the dialog engine: one dialog while it runs. Built from its item strings, it holds
// the focus, the special items (the OK button, the file name and path fields, the three
// lists), the file pattern and the directory text, and runs the loop of keys and clicks.
// dialog_run.cc builds it and runs the loop, dialog_lists.cc fills and works the file
// dialog's lists and the OK action, dialog_items_draw.cc draws texts, fields and lists and
// edits the fields.
#pragma once

#include <array>
#include <string>

#include "dosrt/dialog_engine.h"

namespace qv::dosrt {

class RunningDialog {
 public:
  RunningDialog(DialogEngine& engine, runtime::ControlTable& controls, DialogCanvas& canvas,
                DialogInput& input, engine::FileSystem* files);

  // Everything up to the loop; false when error 1044 was noted (nothing more is built).
  bool Build(const DialogRequest& request, DialogOrigin origin);
  void Loop();
  int count() const { return count_; }

 private:
  // What ended the field editor.
  struct EditEnd {
    int key = 0;  // 9 Tab, 13 Enter, or the key code of an item clicked (or a script's)
    bool scripted = false;
  };

  runtime::ControlRecord& control(int i) { return controls_.at(i); }
  DialogItemRecord& item(int i) { return engine_.items_.at(static_cast<size_t>(i)); }
  DialogTextRecord& text(int i) { return engine_.texts_.at(static_cast<size_t>(i)); }
  const DialogColours& colours() const { return engine_.colours_; }
  // The first item of this dialog with [id], or -1.
  int IndexOf(int id) const;
  bool IsStaticLike(int i);  // static texts, icons and group boxes never keep the focus
  bool HasRole(int i, ItemRole role) const { return i >= 0 && roles_[static_cast<size_t>(i)] == role; }

  // geometry in the screen's units: where a text line or a list's rows start, how many
  // characters a field shows, how many rows a list
  int cw() const { return canvas_.cell_width(); }
  int ch() const { return canvas_.cell_height(); }
  int LineX(const runtime::ControlRecord& c) const;
  int LineY(const runtime::ControlRecord& c) const;
  int FieldCells(const runtime::ControlRecord& c) const;

  // building
  void AddItem(const ParsedItem& p, int inner_x, int inner_y, int inner_right);
  void LinkOptionGroups();
  void StartItems();

  // the loop
  void MoveFocus(int to);            // to the next item that can keep the focus from [to] on
  int ClickedKeyCode(int column, int row);
  int ReadKeyCode();                 // a key, or the key code of an item clicked
  void ActOnKeyCode(int code);
  void ItemAction(int i);
  void SetMark(int i, int state);
  void HandleScript(const DialogEvent& e);
  void ListKey(int i, int code);
  void ListClick(int i);

  // lists, directories and the OK action (dialog_lists.cc)
  bool FillLists(std::string directory_text, const std::string& pattern);
  void TakeSelected(int i);
  bool OkAction();
  void Accept();
  void SetFieldText(int i, std::string_view t);
  void ShowPath();
  std::string CurrentDirectoryText();

  // drawing and the field editor (dialog_items_draw.cc)
  void DrawItem(int i);
  void DrawTextLine(int i);
  void DrawList(int i);
  EditEnd EditField(int i);
  void ScrollFieldToCursor(int i);

  DialogEngine& engine_;
  runtime::ControlTable& controls_;
  DialogCanvas& canvas_;
  DialogInput& input_;
  engine::FileSystem* files_;

  int count_ = 0;
  int focus_ = -1;
  bool ended_ = false;
  std::array<ItemRole, runtime::kMaxControls> roles_{};
  // The field editor's cursor and first shown character of each edit field.
  std::array<int, runtime::kMaxControls> cursor_{}, first_char_{};
  // The special items by id (0: none).
  int default_id_ = 0, name_id_ = 0, path_id_ = 0, file_list_id_ = 0, dir_list_id_ = 0,
      drive_list_id_ = 0;
  std::string pattern_;
  int attributes_ = 0;
  std::string directory_text_;
  bool save_ = false;
  // Where the mouse last went down, and whether that was a double click.
  int mouse_column_ = -1, mouse_row_ = -1;
  bool double_click_ = false;
  bool noted_error_ = false;
};

}  // namespace qv::dosrt
