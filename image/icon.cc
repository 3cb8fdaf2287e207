// The default icon, drawn as text: each character names a colour of the standard 16-colour
// palette, '.' is transparent. Rows are listed top first; the bitmap stores them bottom first.

#include "image/icon.h"

#include <string_view>

namespace qv::image {
namespace {

// clang-format off
constexpr std::string_view kArt[kIconSize] = {
    "................................",
    "....DDDDDDDDDDDDDDDDDD..........",
    "....DWWWWWWWWWWWWWWWWDD.........",
    "....DWWWWWWWWWWWWWWWWDGD........",
    "....DWWWWWWWWWWWWWWWWDGGD.......",
    "....DWWWWWWWWWWWWWWWWDGGGD......",
    "....DWWWWWWWWWWWWWWWWDDDDDD.....",
    "....DWWWWWWWWWBBBWWWWWWWWWD.....",
    "....DWWWWWWWBBBBBBBWWWWWWWD.....",
    "....DWWWWWBBBBBBBBBBBWWWWWD.....",
    "....DWWWWWBBBBWWWBBBBWWWWWD.....",
    "....DWWWWBBBBWWWWWBBBBWWWWD.....",
    "....DWWWWBBBWWWWWWWBBBWWWWD.....",
    "....DWWWBBBWWWWWWWWWBBBWWWD.....",
    "....DWWWBBBWWWWWWWWWBBBWWWD.....",
    "....DWWWBBBWWWWWWWWWBBBWWWD.....",
    "....DWWWWBBBWWWWWWWBBBWWWWD.....",
    "....DWWWWBBBBWWWWWBBBBWWWWD.....",
    "....DWWWWWBBBBWWWBBBBWWWWWD.....",
    "....DWWWWWBBBBBBBBBBBWWWWWD.....",
    "....DWWWWWWWBBBBBBBBBWWWWWD.....",
    "....DWWWWWWWWWBBBWWWBBWWWWD.....",
    "....DWWWWWWWWWWWWWWWWBBWWWD.....",
    "....DWWWWWWWWWWWWWWWWWBBWWD.....",
    "....DWWWWWWWWWWWWWWWWWWBBWD.....",
    "....DWWWWWWWWWWWWWWWWWWWWWD.....",
    "....DWWGGGGGGGGGGGGGGWWWWWD.....",
    "....DWWWWWWWWWWWWWWWWWWWWWD.....",
    "....DWWGGGGGGGGGWWWWWWWWWWD.....",
    "....DWWWWWWWWWWWWWWWWWWWWWD.....",
    "....DDDDDDDDDDDDDDDDDDDDDDD.....",
    "................................",
};
// clang-format on

// The standard 16-colour palette as 0xRRGGBB, in palette order.
constexpr uint32_t kPalette[kIconColours] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Indices into kPalette, and so the nibble values stored in the image: 4 selects 0x000080. They
// must stay below 16 to fit a nibble.
constexpr uint8_t kDarkBlue = 4, kGrey = 8, kBlue = 12, kWhite = 15;

uint8_t ColourOf(char c) {
  switch (c) {
    case 'D': return kDarkBlue;
    case 'G': return kGrey;
    case 'B': return kBlue;
    case 'W': return kWhite;
    default: return 0;  // transparent pixels keep colour 0, so XOR leaves the screen alone
  }
}

// Stores the lowest byte first, whatever the host's byte order: 40 over 4 bytes becomes 28 00 00
// 00 in hex. There is no bounds check, so at + bytes must stay within the area.
void PutLittleEndian(IconArea& area, std::size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) area[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The header constants are file offsets; subtracting the area's start gives array indices 40, 104
// and 616.
constexpr std::size_t kColoursAt = kIconColourTable - kIconArea;
constexpr std::size_t kXorAt = kIconXorImage - kIconArea;
constexpr std::size_t kAndAt = kIconAndMask - kIconArea;
constexpr std::size_t kXorRowBytes = kIconSize / 2;
constexpr std::size_t kAndRowBytes = kIconSize / 8;

}  // namespace

IconArea DefaultIconArea() {
  // The zero fill matters: pixels are ORed in below, header fields not set here stay 0, and a
  // clear mask bit means opaque.
  IconArea area{};
  // The header the runtime would build itself: size 40, 32 x 32, one plane, 4 bits per pixel.
  PutLittleEndian(area, 0, 40, 4);
  PutLittleEndian(area, 4, kIconSize, 4);
  PutLittleEndian(area, 8, kIconSize, 4);
  PutLittleEndian(area, 12, 1, 2);
  PutLittleEndian(area, 14, 4, 2);
  for (int i = 0; i < kIconColours; ++i) {
    std::size_t at = kColoursAt + 4 * i;
    // Entries are stored blue, green, red, so 0x000080 becomes 80 00 00 00; the fourth, reserved
    // byte keeps its 0.
    area[at] = static_cast<uint8_t>(kPalette[i]);
    area[at + 1] = static_cast<uint8_t>(kPalette[i] >> 8);
    area[at + 2] = static_cast<uint8_t>(kPalette[i] >> 16);
  }
  for (int y = 0; y < kIconSize; ++y) {
    int stored_row = kIconSize - 1 - y;
    for (int x = 0; x < kIconSize; ++x) {
      char c = kArt[y][x];
      uint8_t colour = ColourOf(c);
      std::size_t xor_byte = kXorAt + stored_row * kXorRowBytes + x / 2;
      // Two pixels share a byte, hence the OR. For y = 1, stored row 30, x = 4 and x = 5 both fall
      // in byte 104 + 480 + 2 = 586; both are 'D', giving 0x40 and then 0x44.
      area[xor_byte] |= static_cast<uint8_t>(x % 2 == 0 ? colour << 4 : colour);
      if (c == '.')
        area[kAndAt + stored_row * kAndRowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return area;
}

// Reverses the packing done by DefaultIconArea, using the colour table in the area instead of
// kPalette, so it also suits replaced icons. The header is not consulted: size and depth are
// fixed. The pointer's length cannot be checked here.
std::array<uint32_t, kIconSize * kIconSize> DecodeIconArea(const uint8_t* area) {
  std::array<uint32_t, kIconSize * kIconSize> pixels{};
  for (int y = 0; y < kIconSize; ++y) {
    int stored_row = kIconSize - 1 - y;
    for (int x = 0; x < kIconSize; ++x) {
      uint8_t two = area[kXorAt + stored_row * kXorRowBytes + x / 2];
      int index = x % 2 == 0 ? two >> 4 : two & 0x0F;
      const uint8_t* entry = area + kColoursAt + 4 * index;
      // Red is the third byte, so it moves to the top; the reserved byte is ignored. Bytes 80 00
      // 00 give 0x000080.
      uint32_t rgb = uint32_t{entry[2]} << 16 | uint32_t{entry[1]} << 8 | entry[0];
      bool transparent = area[kAndAt + stored_row * kAndRowBytes + x / 8] & (0x80 >> (x % 8));
      // An opaque 'D' pixel becomes 0xFF000080, while a '.' in the default icon becomes 0, since
      // its colour is black and its alpha 0.
      pixels[y * kIconSize + x] = (transparent ? 0u : 0xFF000000u) | rgb;
    }
  }
  return pixels;
}

}  // namespace qv::image
