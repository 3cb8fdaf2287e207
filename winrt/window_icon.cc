/*
 * Decodes the stored icon in one pass: the colour table is read first, then each pixel's colour
 * index and mask bit are looked up and combined into one XRGB value.
 */
#include "winrt/window_icon.h"

#include "host/win/look.h"

namespace qv::winrt {

namespace {
constexpr size_t kColoursAt = 40;
constexpr size_t kXorAt = 104;
constexpr size_t kAndAt = 616;
constexpr size_t kXorRowBytes = 16;
constexpr size_t kAndRowBytes = 4;
}  // namespace

std::vector<uint32_t> DecodeIconArea(std::span<const uint8_t> area) {
  // The only bounds check: the mask, stored last, ends at 616 + 32 * 4 = 744, so no index below
  // passes the end.
  if (area.size() < kIconAreaBytes) return {};
  uint32_t colours[16];
  for (size_t i = 0; i < 16; ++i) {
    const uint8_t* c = &area[kColoursAt + i * 4];
    // Bytes 0x10, 0x20, 0x30 give 0x302010; the fourth is ignored.
    colours[i] = (static_cast<uint32_t>(c[2]) << 16) | (static_cast<uint32_t>(c[1]) << 8) | c[0];
  }
  std::vector<uint32_t> pixels(static_cast<size_t>(kIconSidePx * kIconSidePx));
  for (int y = 0; y < kIconSidePx; ++y) {
    // Both images are stored bottom row first.
    const size_t row = static_cast<size_t>(kIconSidePx - 1 - y);
    for (int x = 0; x < kIconSidePx; ++x) {
      const uint8_t pair = area[kXorAt + row * kXorRowBytes + static_cast<size_t>(x / 2)];
      const uint8_t index = (x % 2 == 0) ? static_cast<uint8_t>(pair >> 4) : (pair & 0x0F);
      const uint8_t mask = area[kAndAt + row * kAndRowBytes + static_cast<size_t>(x / 8)];
      // For x = 10 this is byte 1 of the row, shifted right by 5.
      const bool see_through = (mask >> (7 - x % 8)) & 1;
      const uint32_t colour = colours[index];
      // With the mask bit set, colour 0 leaves the desktop's colour unchanged.
      pixels[static_cast<size_t>(y * kIconSidePx + x)] =
          see_through ? (host::win::kColourDesktop ^ colour) : colour;
    }
  }
  return pixels;
}

}  // namespace qv::winrt
