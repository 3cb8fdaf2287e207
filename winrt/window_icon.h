// The program window's icon, built from the icon area of the executable's stub.
//
// Icon area layout (offsets from the area's start, 0x4000 in the file):
//   0    40   a bitmap header, never read (the runtime knows the shape: 32 x 32, 4 bits)
//   40   64   16 colours of 4 bytes: blue, green, red, reserved
//   104  512  XOR image: 32 rows of 16 bytes, 4 bits a pixel (high nibble left), bottom row
//             first
//   616  128  AND mask: 32 rows of 4 bytes, 1 bit a pixel (bit 7 left), bottom row first
// A pixel with its AND bit clear shows its colour; one with the bit set lets the screen show
// through, changed by its colour (XOR). The icon is drawn here over the desktop's colour, as
// it would be seen on the desktop of that era.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qv::winrt {

inline constexpr int kIconSidePx = 32;
inline constexpr size_t kIconAreaBytes = 744;

// 32 x 32 XRGB pixels, top row first; empty (the standard application icon) when the area is
// shorter than kIconAreaBytes.
std::vector<uint32_t> DecodeIconArea(std::span<const uint8_t> area);

}  // namespace qv::winrt
