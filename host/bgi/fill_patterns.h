// The library's fill patterns: 8 x 8 bit masks, the top row first, bit 7 the leftmost pixel.
// A set bit shows the fill colour, a clear bit colour 0. The pattern is anchored to the
// screen, not to the figure, so neighbouring fills line up.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace qv::host::bgi {

using FillPattern = std::array<uint8_t, 8>;

inline constexpr int kEmptyFill = 0;
inline constexpr int kSolidFill = 1;
inline constexpr int kUserFill = 12;  // set through SetFillPattern

// The pattern of style 0 to 11; nothing for kUserFill and beyond.
std::optional<FillPattern> StandardPattern(int style);

constexpr bool PatternBit(const FillPattern& p, int x, int y) {
  return (p[static_cast<unsigned>(y) & 7] >> (7 - (static_cast<unsigned>(x) & 7))) & 1;
}

}  // namespace qv::host::bgi
