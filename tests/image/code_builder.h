// A small assembler for hand-made instruction streams in tests: every emit call returns the
// offset where its bytes start, so a test can compare the walker's findings with the builder's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace qv::image::testing {

class CodeBuilder {
 public:
  std::size_t Byte(uint8_t b) {
    bytes_.push_back(b);
    return bytes_.size() - 1;
  }
  std::size_t Bytes(std::initializer_list<uint8_t> list) {
    std::size_t at = bytes_.size();
    bytes_.insert(bytes_.end(), list);
    return at;
  }
  std::size_t Word(uint16_t w) { return Bytes({uint8_t(w >> 8), uint8_t(w & 0xFF)}); }
  // An operand without a tail: kind and big-endian index.
  std::size_t Ref(uint8_t kind, uint16_t index) {
    std::size_t at = Byte(kind);
    Word(index);
    return at;
  }
  std::size_t Jump(uint16_t target) {
    std::size_t at = Bytes({0, 0});
    Word(target);
    return at;
  }
  // 255 254 and a result operand of integer constant [index].
  std::size_t SimpleExpr(uint16_t index = 0) {
    std::size_t at = Bytes({255, 254});
    Ref(8, index);
    return at;
  }
  std::size_t Op(uint8_t op, uint8_t mode, uint8_t dest) { return Bytes({op, mode, dest}); }

  std::size_t size() const { return bytes_.size(); }
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace qv::image::testing
