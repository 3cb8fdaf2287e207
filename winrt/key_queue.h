// The Windows runtime's keyboard queue: a ring of 20 bytes that the window procedure fills and
// INKEY$ and the line editor empty.
//
// An ordinary key is one byte, its character code; an extended key is two, 0 and its key
// number (59 for F1, 75 for Left ...). A one-byte key is accepted while fewer than 19 bytes
// are queued, a two-byte key while fewer than 18, so the queue never holds more than 19 bytes
// and an extended key is never split. Keys that do not fit are dropped.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qv::winrt {

inline constexpr int kKeyQueueSize = 20;

class KeyQueue {
 public:
  bool PushChar(uint8_t ch);          // false when dropped
  bool PushExtended(uint8_t number);  // false when dropped
  int count() const { return count_; }
  bool empty() const { return count_ == 0; }
  // The next byte without taking it; [ahead] 1 is the byte after it.
  std::optional<uint8_t> Peek(int ahead = 0) const;
  std::optional<uint8_t> TakeByte();
  // INKEY$'s reading of the queue: "" when empty, one character, or CHR$(0) + key number.
  std::string TakeKeyString();

 private:
  void Append(uint8_t byte);
  std::array<uint8_t, kKeyQueueSize> bytes_{};
  int write_ = 0, read_ = 0, count_ = 0;
};

}  // namespace qv::winrt
