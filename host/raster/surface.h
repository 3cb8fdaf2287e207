// Pixel surfaces: the memory every window, backing bitmap, memory bitmap and screen of the
// runtimes draws into. A surface is a width x height grid of pixels of one format:
//   IndexedSurface  8 bits per pixel, a palette index (what a palette device of that era held;
//                   the colours come from a Palette only when the surface is shown or saved)
//   RgbSurface      32 bits per pixel, 0x00RRGGBB (XRGB; the top byte is kept 0)
// Every access is checked: reading outside the surface gives 0, and every write - Set and all
// the drawing operations built on it - lands only inside the clip rectangle, which is the whole
// surface unless narrowed with SetClip. Nothing here knows windows, presenters or Basic.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

#include "host/raster/rect.h"

namespace qv::host::raster {

// Larger sides are refused (made empty) so that a bad size from a file cannot exhaust memory.
inline constexpr int kMaxSurfaceSidePx = 16384;

template <typename PixelT>
class Surface {
 public:
  using Pixel = PixelT;

  Surface() = default;
  // A side that is not positive, or above kMaxSurfaceSidePx, gives an empty surface.
  Surface(int width_px, int height_px, Pixel fill = Pixel{}) {
    if (width_px <= 0 || height_px <= 0 || width_px > kMaxSurfaceSidePx ||
        height_px > kMaxSurfaceSidePx) {
      return;
    }
    width_px_ = width_px;
    height_px_ = height_px;
    pixels_.assign(static_cast<std::size_t>(width_px) * static_cast<std::size_t>(height_px), fill);
    clip_ = Bounds();
  }

  // The surface at the new size, as a new surface of that size filled with [fill] onto which
  // this one was copied at (0, 0) with CopyRect: the pixels keep their places (cut at the new
  // size), the rest is [fill] and the clip is the whole surface. The pixels move inside the
  // block they are in, so a window that changes its size needs no second block of memory.
  void Resize(int width_px, int height_px, Pixel fill) {
    if (IsEmpty() || width_px <= 0 || height_px <= 0 || width_px > kMaxSurfaceSidePx ||
        height_px > kMaxSurfaceSidePx) {
      *this = Surface(width_px, height_px, fill);
      return;
    }
    const std::size_t ow = static_cast<std::size_t>(width_px_), oh = static_cast<std::size_t>(height_px_);
    const std::size_t nw = static_cast<std::size_t>(width_px), nh = static_cast<std::size_t>(height_px);
    const std::size_t rows = std::min(oh, nh), kept = std::min(ow, nw);
    if (nw * nh > pixels_.size()) pixels_.resize(nw * nh);
    // A narrower row starts no later than it did, a wider one no earlier: narrower rows move
    // top first, wider ones bottom first, so no row is written over before it has moved.
    auto move_row = [&](std::size_t y) {
      Pixel* to = pixels_.data() + y * nw;
      std::memmove(to, pixels_.data() + y * ow, kept * sizeof(Pixel));
      if constexpr (sizeof(Pixel) == 4)
        for (std::size_t x = 0; x < kept; ++x) to[x] &= 0x00FFFFFFu;  // as CopyRect copies
      std::fill(to + kept, to + nw, fill);
    };
    if (nw <= ow) {
      for (std::size_t y = 0; y < rows; ++y) move_row(y);
    } else {
      for (std::size_t y = rows; y-- > 0;) move_row(y);
    }
    std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(rows * nw),
              pixels_.begin() + static_cast<std::ptrdiff_t>(nh * nw), fill);
    pixels_.resize(nw * nh);
    width_px_ = width_px;
    height_px_ = height_px;
    clip_ = Bounds();
  }

  int width() const { return width_px_; }
  int height() const { return height_px_; }
  bool IsEmpty() const { return pixels_.empty(); }
  Rect Bounds() const { return Rect{0, 0, width_px_, height_px_}; }
  bool Contains(int x, int y) const { return Bounds().Contains(x, y); }

  // The pixel at (x, y); 0 outside the surface (the clip does not limit reading).
  Pixel Get(int x, int y) const { return Contains(x, y) ? pixels_[Index(x, y)] : Pixel{}; }
  // Writes the pixel when (x, y) lies inside the clip rectangle; returns whether it did.
  bool Set(int x, int y, Pixel value) {
    if (!clip_.Contains(x, y)) return false;
    pixels_[Index(x, y)] = value;
    return true;
  }

  const Rect& clip() const { return clip_; }
  // Narrows every later write to `r` (limited to the surface).
  void SetClip(const Rect& r) { clip_ = Intersect(r, Bounds()); }
  void ResetClip() { clip_ = Bounds(); }

  // Row access for the bulk operations; callers index only within 0 .. width-1 of a row they
  // have checked with Contains. An empty span for a row outside the surface.
  std::span<Pixel> Row(int y) {
    if (y < 0 || y >= height_px_) return {};
    return std::span<Pixel>(pixels_).subspan(Index(0, y), static_cast<std::size_t>(width_px_));
  }
  std::span<const Pixel> Row(int y) const {
    if (y < 0 || y >= height_px_) return {};
    return std::span<const Pixel>(pixels_).subspan(Index(0, y),
                                                   static_cast<std::size_t>(width_px_));
  }
  std::span<const Pixel> pixels() const { return pixels_; }

  friend bool operator==(const Surface& a, const Surface& b) {
    return a.width_px_ == b.width_px_ && a.height_px_ == b.height_px_ && a.pixels_ == b.pixels_;
  }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_px_) +
           static_cast<std::size_t>(x);
  }

  int width_px_ = 0;
  int height_px_ = 0;
  std::vector<Pixel> pixels_;
  Rect clip_;
};

// Pixel values in the drawing operations take their type from the surface alone, so that
// FillRect(indexed, r, 7) needs no cast.
template <typename P>
using PixelArg = std::type_identity_t<P>;

using IndexedSurface = Surface<uint8_t>;
using RgbSurface = Surface<uint32_t>;

// XRGB pixel values of an RgbSurface.
constexpr uint32_t Xrgb(uint8_t r, uint8_t g, uint8_t b) {
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
}
constexpr uint8_t RedOf(uint32_t xrgb) {
  return static_cast<uint8_t>(xrgb >> 16);
}
constexpr uint8_t GreenOf(uint32_t xrgb) {
  return static_cast<uint8_t>(xrgb >> 8);
}
constexpr uint8_t BlueOf(uint32_t xrgb) {
  return static_cast<uint8_t>(xrgb);
}

}  // namespace qv::host::raster
