/*
 * Bytes go in at write_ and come out at read_, both wrapping at kKeyQueueSize. Append makes no
 * room check, so PushChar and PushExtended must test count_ before calling it.
 */
#include "winrt/key_queue.h"

namespace qv::winrt {

void KeyQueue::Append(uint8_t byte) {
  bytes_[write_] = byte;
  write_ = (write_ + 1) % kKeyQueueSize;
  ++count_;
}

bool KeyQueue::PushChar(uint8_t ch) {
  if (count_ >= 19) return false;
  Append(ch);
  return true;
}

bool KeyQueue::PushExtended(uint8_t number) {
  // Room for both bytes is checked before either is written: at 17 queued the pair makes 19, at 18
  // it is refused whole.
  if (count_ >= 18) return false;
  Append(0);
  Append(number);
  return true;
}

std::optional<uint8_t> KeyQueue::Peek(int ahead) const {
  if (ahead < 0 || ahead >= count_) return std::nullopt;
  return bytes_[(read_ + ahead) % kKeyQueueSize];
}

std::optional<uint8_t> KeyQueue::TakeByte() {
  if (count_ == 0) return std::nullopt;
  uint8_t byte = bytes_[read_];
  read_ = (read_ + 1) % kKeyQueueSize;
  --count_;
  return byte;
}

std::string KeyQueue::TakeKeyString() {
  std::optional<uint8_t> first = TakeByte();
  if (!first) return {};
  if (*first != 0) return std::string(1, static_cast<char>(*first));
  std::string key(1, '\0');
  // A 0 queued by PushChar also takes the next byte as its number; with nothing behind it, the 0
  // is returned alone.
  if (std::optional<uint8_t> number = TakeByte()) key.push_back(static_cast<char>(*number));
  return key;
}

}  // namespace qv::winrt
