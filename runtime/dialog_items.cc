/*
 * Keeps a dialog's answers in item records, with the text of text fields in one shared buffer that
 * each record points into by offset. Add leaves that offset at 0, so whoever fills the table must
 * give each text field its own, such as 0 and 100, before SetText is called.
 */
#include "runtime/dialog_items.h"

#include <algorithm>
#include <cstring>

namespace qv::runtime {

void DialogItems::Clear() {
  records_ = {};
  buffer_.clear();
}

DialogItemRecord* DialogItems::Add(int id, int type) {
  for (DialogItemRecord& r : records_) {
    if (r.used) continue;
    r = DialogItemRecord{};
    r.used = true;
    r.id = id;
    r.type = type;
    return &r;
  }
  return nullptr;
}

DialogItemRecord* DialogItems::Find(int id) {
  for (DialogItemRecord& r : records_)
    if (r.used && r.id == id) return &r;
  return nullptr;
}

void DialogItems::SetMessageBoxAnswer(int answer) {
  // Only the seven answer records are made anew; the rest of the table is left as it was.
  for (int i = 0; i < 7; ++i) {
    DialogItemRecord& r = records_[static_cast<size_t>(i)];
    r = DialogItemRecord{};
    r.used = true;
    r.id = i + 1;
    r.type = kItemPush;
  }
  // Answer 6 sets the state of record 5, whose id is 6, so Result(6) gives "1" and the other six
  // give "0".
  if (answer >= 1 && answer <= 7) records_[static_cast<size_t>(answer - 1)].state = 1;
}

void DialogItems::SetText(int id, std::string_view text) {
  DialogItemRecord* r = Find(id);
  if (r == nullptr || r->type != kItemText) return;
  const size_t at = static_cast<size_t>(r->text_offset);
  if (at + kDialogTextBytes > buffer_.size()) buffer_.resize(at + kDialogTextBytes, '\0');
  const size_t n = std::min<size_t>(text.size(), kDialogTextBytes - 1);
  // Zeroing the whole slot removes the tail of a longer earlier text and leaves the terminator
  // Result looks for.
  std::memset(&buffer_[at], 0, kDialogTextBytes);
  std::memcpy(&buffer_[at], text.data(), n);
}

std::string DialogItems::Result(int id) {
  DialogItemRecord* r = Find(id);
  if (r == nullptr) return {};
  if (r->type == kItemText) {
    const size_t at = static_cast<size_t>(r->text_offset);
    if (at >= buffer_.size()) return {};
    const size_t end = buffer_.find('\0', at);
    return buffer_.substr(at, (end == std::string::npos ? buffer_.size() : end) - at);
  }
  return r->state != 0 ? "1" : "0";
}

}  // namespace qv::runtime
