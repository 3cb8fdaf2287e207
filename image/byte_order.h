// Byte-order helpers for the files this system writes: every number in the image's header
// groups, literal table and instruction stream is stored high byte first; the error file's
// line numbers low byte first. Readers check bounds before calling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::image {

inline uint16_t ReadBigEndian16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

inline void WriteBigEndian16(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value >> 8);
  p[1] = static_cast<uint8_t>(value & 0xFF);
}

inline void AppendBigEndian16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value & 0xFF));
}

// The line numbers of the compiler's error file are the one number it stores low byte first.
inline void AppendLittleEndian16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

// A header group as the compiler writes it: 0, 0, high byte, low byte.
inline void AppendGroup(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(0);
  out.push_back(0);
  AppendBigEndian16(out, value);
}

}  // namespace qv::image
