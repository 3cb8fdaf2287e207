// What the last modal dialog, message box or file dialog answered: up to 50 item records
// (id, the first and last id of its option group, its state, its type, where its text lies in
// the result buffer) and the result buffer of 100 bytes per text field. The statement that
// shows a dialog fills the table; DIALOG$(id) reads it until the next one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv::runtime {

inline constexpr int kMaxDialogItems = 50;
inline constexpr int kDialogTextBytes = 100;

// Record types.
inline constexpr int kItemPush = 0;
inline constexpr int kItemDefaultPush = 1;
inline constexpr int kItemList = 3;
inline constexpr int kItemOption = 4;
inline constexpr int kItemGroup = 7;
inline constexpr int kItemCheck = 8;
inline constexpr int kItemText = 128;
inline constexpr int kItemStatic = 129;

struct DialogItemRecord {
  int id = 0;
  int group_last = 0, group_first = 0;
  int state = 0;
  int type = 0;
  int text_offset = 0;  // text fields: where their text lies in the result buffer
  bool used = false;
};

class DialogItems {
 public:
  // Forgets everything (a new dialog begins).
  void Clear();
  // Appends a record; nullptr when the table is full.
  DialogItemRecord* Add(int id, int type);
  DialogItemRecord* Find(int id);
  // A message box: records 1 to 7 for the answers IDOK .. IDNO, the answer's state 1.
  void SetMessageBoxAnswer(int answer);
  // The text of a text field, stored at its offset (cut to 99 bytes and a terminating zero).
  void SetText(int id, std::string_view text);
  // DIALOG$(id): a text field's text, "1" / "0" for any other item by its state, "" for none.
  std::string Result(int id);
  // The buffer grows to hold [bytes] (text fields at 100 bytes each).
  void SizeBuffer(size_t bytes) { buffer_.assign(bytes, '\0'); }
  size_t buffer_size() const { return buffer_.size(); }

 private:
  std::array<DialogItemRecord, kMaxDialogItems> records_{};
  std::string buffer_;
};

}  // namespace qv::runtime
