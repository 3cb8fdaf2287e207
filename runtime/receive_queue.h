// A serial port's receive queue: a ring of the size the program opened the port with (its
// record length). What arrives while the ring is full is lost and marks an overflow, as the
// communication driver's queue did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::runtime {

class ReceiveQueue {
 public:
  ReceiveQueue() : ReceiveQueue(1) {}
  explicit ReceiveQueue(size_t capacity) : ring_(capacity < 1 ? 1 : capacity) {}

  // Appends what fits of [bytes]; the rest is dropped and sets the overflow mark.
  void Append(const uint8_t* bytes, size_t count) {
    for (size_t k = 0; k < count; ++k) {
      if (size_ == ring_.size()) {
        overflowed_ = true;
        return;
      }
      ring_[(read_ + size_) % ring_.size()] = bytes[k];
      ++size_;
    }
  }
  bool Take(uint8_t* byte) {
    if (size_ == 0) return false;
    *byte = ring_[read_];
    read_ = (read_ + 1) % ring_.size();
    --size_;
    return true;
  }
  size_t size() const { return size_; }
  size_t capacity() const { return ring_.size(); }
  size_t room() const { return ring_.size() - size_; }
  // True once after bytes were lost.
  bool TakeOverflow() {
    bool was = overflowed_;
    overflowed_ = false;
    return was;
  }

 private:
  std::vector<uint8_t> ring_;
  size_t read_ = 0;
  size_t size_ = 0;
  bool overflowed_ = false;
};

}  // namespace qv::runtime
