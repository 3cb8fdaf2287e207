// Big-endian helpers for the image format: every number in the header groups, the literal table
// and the instruction stream is stored high byte first. Readers check bounds before calling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::image {

inline uint16_t ReadBigEndian16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

inline void AppendBigEndian16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value & 0xFF));
}

// A header group as the compiler writes it: 0, 0, high byte, low byte.
inline void AppendGroup(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(0);
  out.push_back(0);
  AppendBigEndian16(out, value);
}

}  // namespace qv::image
