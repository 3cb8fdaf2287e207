/*
 * Edits and navigates text held in a buffer that is allocated once and never resized; only the
 * length changes. Insert and Delete both go through Replace, the one place that shifts the bytes
 * after an edit. Forward steps look for a CR and backward steps for an LF, so the two directions
 * agree only while lines end in CR LF.
 */
#include "editor/document.h"

#include <algorithm>
#include <cstring>

namespace qv::editor {

bool Document::Assign(std::string_view text) {
  if (text.size() > static_cast<size_t>(kDocumentCapacity)) return false;
  std::memcpy(bytes_.data(), text.data(), text.size());
  length_ = static_cast<int32_t>(text.size());
  return true;
}

bool Document::Insert(int32_t at, std::string_view text) {
  return Replace(at, 0, text);
}

void Document::Delete(int32_t start, int32_t count) {
  start = std::clamp(start, 0, length_);
  count = std::clamp(count, 0, length_ - start);
  // The result can be ignored: removing bytes never needs room, so Replace cannot refuse.
  Replace(start, count, {});
}

bool Document::Replace(int32_t start, int32_t count, std::string_view text) {
  start = std::clamp(start, 0, length_);
  count = std::clamp(count, 0, length_ - start);
  const int32_t n = static_cast<int32_t>(text.size());
  // Only net growth counts, and it is tested before any byte moves: with 1 byte of room, 3 bytes
  // may still replace 2.
  if (n - count > room()) return false;
  uint8_t* p = bytes_.data();
  // The tail moves first, since a longer text would overwrite it, and its old and new places may
  // overlap, hence memmove.
  std::memmove(p + start + n, p + start + count, static_cast<size_t>(length_ - start - count));
  if (n > 0) std::memcpy(p + start, text.data(), static_cast<size_t>(n));
  length_ += n - count;
  return true;
}

int32_t Document::LineEnd(int32_t from) const {
  const uint8_t* p = bytes_.data();
  const void* cr = from < length_ ? std::memchr(p + from, kCr, static_cast<size_t>(length_ - from))
                                  : nullptr;
  return cr == nullptr ? length_ : static_cast<int32_t>(static_cast<const uint8_t*>(cr) - p);
}

int32_t Document::SkipLines(int32_t from, int lines) const {
  int32_t pos = std::clamp(from, 0, length_);
  for (int i = 0; i < lines && pos < length_; ++i) {
    pos = LineEnd(pos);
    if (pos < length_) ++pos;                               // the CR
    if (pos < length_ && bytes_[static_cast<size_t>(pos)] == kLf) ++pos;  // its LF
  }
  return pos;
}

int32_t Document::LineStart(int32_t offset) const {
  int32_t pos = std::clamp(offset, 0, length_);
  // A line's CR LF belongs to the line it ends.
  if (pos > 0 && pos < length_ && bytes_[static_cast<size_t>(pos)] == kLf &&
      bytes_[static_cast<size_t>(pos - 1)] == kCr)
    --pos;
  while (pos > 0 && bytes_[static_cast<size_t>(pos - 1)] != kLf) --pos;
  return pos;
}

int32_t Document::PreviousLineStart(int32_t line_start) const {
  int32_t pos = std::clamp(line_start, 0, length_);
  if (pos == 0) return 0;
  // Back over the CR LF that ends the previous line, then to that line's start.
  if (pos > 0 && bytes_[static_cast<size_t>(pos - 1)] == kLf) --pos;
  // In "ab\r\ncd", line start 4 steps back to 3, then 2, and LineStart(2) gives 0.
  if (pos > 0 && bytes_[static_cast<size_t>(pos - 1)] == kCr) --pos;
  return LineStart(pos);
}

}  // namespace qv::editor
