// The icon area inside the 19697-byte stub: one 32 x 32 icon of 16 colours. The compiler
// overwrites the colour table, the image and the mask with a program's own icon; the Windows
// runtime builds its window icon from these bytes; the stub generator puts the default there.
//
//   file offset  size  contents
//   0x4000        40   bitmap info header (the runtime builds its own and never reads it)
//   0x4028        64   16 colours of 4 bytes: blue, green, red, reserved
//   0x4068       512   XOR image: 32 rows of 16 bytes, high nibble = left pixel, bottom row first
//   0x4268       128   AND mask: 32 rows of 4 bytes, bit 7 = left pixel, bottom row first
//   0x42E8             end of the area
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qv::image {

inline constexpr std::size_t kIconArea = 0x4000;
inline constexpr std::size_t kIconColourTable = 0x4028;
inline constexpr std::size_t kIconXorImage = 0x4068;
inline constexpr std::size_t kIconAndMask = 0x4268;
inline constexpr std::size_t kIconAreaEnd = 0x42E8;
inline constexpr std::size_t kIconAreaSize = kIconAreaEnd - kIconArea;  // 744
inline constexpr int kIconSize = 32;                                    // pixels across and down
inline constexpr int kIconColours = 16;

using IconArea = std::array<uint8_t, kIconAreaSize>;

// The stub's own icon: a framed page with a folded corner, a blue Q and two lines of text.
IconArea DefaultIconArea();

// The pixels of an icon area as 0xAARRGGBB, top row first; pixels whose mask bit is set are
// transparent (alpha 0) and keep the colour their image bits name. [area] holds kIconAreaSize
// bytes starting at the area's offset 0.
std::array<uint32_t, kIconSize * kIconSize> DecodeIconArea(const uint8_t* area);

}  // namespace qv::image
