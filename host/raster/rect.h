// Rectangles in device pixels, half-open like the window system's own: a rectangle covers the
// columns left .. right-1 and the rows top .. bottom-1, so an empty one has right <= left or
// bottom <= top. Every clipping decision in the raster layer goes through Intersect.
#pragma once

#include <algorithm>

namespace qv::host::raster {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr Rect FromSize(int x, int y, int width_px, int height_px) {
    return Rect{x, y, x + width_px, y + height_px};
  }
  constexpr int Width() const { return right > left ? right - left : 0; }
  constexpr int Height() const { return bottom > top ? bottom - top : 0; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(int x, int y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  constexpr Rect Offset(int dx, int dy) const {
    return Rect{left + dx, top + dy, right + dx, bottom + dy};
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The common part of two rectangles; an empty rectangle when they do not meet.
constexpr Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.IsEmpty()) return Rect{};
  return r;
}

}  // namespace qv::host::raster
