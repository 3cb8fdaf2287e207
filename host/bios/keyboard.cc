#include "host/bios/keyboard.h"

#include <cctype>
#include <string_view>

namespace qv::host::bios {

bool KeyboardBuffer::Push(uint16_t bios_word) {
  int next = (tail_ + 1) % kKeyboardSlots;
  if (next == head_) return false;
  words_[tail_] = bios_word;
  tail_ = next;
  return true;
}

std::optional<uint16_t> KeyboardBuffer::Peek() const {
  if (head_ == tail_) return std::nullopt;
  return words_[head_];
}

std::optional<uint16_t> KeyboardBuffer::Take() {
  if (head_ == tail_) return std::nullopt;
  uint16_t word = words_[head_];
  head_ = (head_ + 1) % kKeyboardSlots;
  return word;
}

namespace {

// Ref: the IBM PC/AT keyboard's set-1 make codes, one key row after another. Each entry is a
// key's unshifted and shifted character; the scan code is the row's first code plus the index.
struct KeyRow {
  uint8_t first_scan;
  std::string_view plain;
  std::string_view shifted;
};
constexpr KeyRow kKeyRows[] = {
    {2, "1234567890-=", "!@#$%^&*()_+"},
    {16, "qwertyuiop[]", "QWERTYUIOP{}"},
    {30, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {43, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};

uint8_t ScanForChar(uint8_t ch) {
  switch (ch) {
    case 27: return 1;
    case 8: return 14;
    case 9: return 15;
    case 13: return 28;
    case 10: return 28;  // Ctrl+Enter
    case ' ': return 57;
    default: break;
  }
  if (ch >= 1 && ch <= 26) ch = static_cast<uint8_t>('a' + ch - 1);  // Ctrl+letter
  for (const KeyRow& row : kKeyRows) {
    for (size_t i = 0; i < row.plain.size(); ++i) {
      if (row.plain[i] == static_cast<char>(ch) || row.shifted[i] == static_cast<char>(ch))
        return static_cast<uint8_t>(row.first_scan + i);
    }
  }
  return 0;
}

}  // namespace

uint16_t BiosWordForChar(uint8_t ch) {
  return static_cast<uint16_t>(ScanForChar(ch) << 8 | ch);
}

}  // namespace qv::host::bios
