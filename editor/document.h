// The document: the whole source text as lines ended by CR LF, in one buffer of fixed capacity.
// Bytes past the length are not part of the document. Nothing here knows of the window; the
// edit grid (edit_grid.h) is the only writer apart from loading, cutting and pasting.
//
// Every change that would take the document past its capacity is refused (false), so the
// buffer can never be overrun and nothing is silently cut, except where the caller asks for a
// row to be cut to fit.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace qv::editor {

inline constexpr int32_t kDocumentCapacity = 230000;
inline constexpr uint8_t kCr = 13;
inline constexpr uint8_t kLf = 10;

class Document {
 public:
  Document() : bytes_(kDocumentCapacity, 0) {}

  int32_t length() const { return length_; }
  uint8_t At(int32_t offset) const { return bytes_[static_cast<size_t>(offset)]; }
  const uint8_t* data() const { return bytes_.data(); }
  std::string_view View(int32_t start, int32_t count) const {
    return {reinterpret_cast<const char*>(bytes_.data()) + start, static_cast<size_t>(count)};
  }
  int32_t room() const { return kDocumentCapacity - length_; }

  // Replaces the whole document; false (and nothing changed) when it does not fit.
  bool Assign(std::string_view text);
  void Clear() { length_ = 0; }
  // Inserts [text] at [at]; false when it does not fit.
  bool Insert(int32_t at, std::string_view text);
  // Removes [count] bytes from [start] (clamped to the document).
  void Delete(int32_t start, int32_t count);
  // Replaces [count] bytes at [start] by [text]; false when the result does not fit.
  bool Replace(int32_t start, int32_t count, std::string_view text);

  // --- line navigation -----------------------------------------------------------------
  // The offset [lines] lines after [from]: each step goes to the next CR and past its CR LF,
  // never past the document end.
  int32_t SkipLines(int32_t from, int lines) const;
  // Where the CR that ends the line at [from] is, or the length when there is none.
  int32_t LineEnd(int32_t from) const;
  // The start of the line holding [offset].
  int32_t LineStart(int32_t offset) const;
  // The start of the line before the one that starts at [line_start] (0 stays 0).
  int32_t PreviousLineStart(int32_t line_start) const;
  // The start of line [line] counted from the document's start (0-based).
  int32_t StartOfLine(int line) const { return SkipLines(0, line); }

 private:
  std::vector<uint8_t> bytes_;
  int32_t length_ = 0;
};

}  // namespace qv::editor
