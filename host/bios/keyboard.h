// The BIOS keyboard buffer: a ring of 16 BIOS words that holds at most 15 keys, as the PC's
// buffer at 40:1Eh does (one slot always stays empty to tell full from empty).
//
// A key is one BIOS word: scan code * 256 + character code. A key without a character (a
// function or cursor key) has character code 0. Interrupt 16h function 01h is Peek (look
// without taking), function 00h is Take. The presenter pushes keys; a key pushed into a full
// buffer is lost, as the PC loses it (with a beep the presenter may sound).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace qv::host::bios {

inline constexpr int kKeyboardSlots = 16;

class KeyboardBuffer {
 public:
  bool Push(uint16_t bios_word);  // false when the buffer is full and the key was lost
  std::optional<uint16_t> Peek() const;
  std::optional<uint16_t> Take();
  int count() const { return (tail_ - head_ + kKeyboardSlots) % kKeyboardSlots; }
  void Clear() { head_ = tail_ = 0; }

 private:
  std::array<uint16_t, kKeyboardSlots> words_{};
  int head_ = 0;  // next key to take
  int tail_ = 0;  // next free slot
};

// The BIOS word a US keyboard delivers for the character [ch]: the scan code of the key that
// types it (letters and digits with or without Shift, Ctrl+letter for 1..26, Enter, Escape,
// Backspace, Tab, space and the punctuation keys) and the character. Characters no key types
// directly (codes above 127, say) come with scan code 0.
uint16_t BiosWordForChar(uint8_t ch);

// The BIOS word of an extended key: [scan] * 256, character 0.
constexpr uint16_t BiosWordForScan(uint8_t scan) {
  return static_cast<uint16_t>(scan << 8);
}

}  // namespace qv::host::bios
