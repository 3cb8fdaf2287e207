// The filled figures: bars and flood fill, drawn from the fill pattern.
#include <utility>

#include "host/bgi/graphics.h"
#include "host/raster/draw.h"

namespace qv::host::bgi {

void Graphics::PatternPixel(int x, int y) {
  screen_.Set(x, y, PatternBit(fill_pattern_, x, y) ? fill_colour_ : uint8_t{0});
}

void Graphics::Bar(int left, int top, int right, int bottom) {
  if (!active_) return;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const raster::IndexedSurface& s = Clipped();
  // Only the part inside the clip is walked, so a bar of huge coordinates costs nothing.
  const raster::Rect area = raster::Intersect(
      raster::Rect{AbsX(left), AbsY(top), AbsX(right) + 1, AbsY(bottom) + 1}, s.clip());
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) PatternPixel(x, y);
}

void Graphics::Bar3d(int left, int top, int right, int bottom, int depth, bool top_face) {
  if (!active_) return;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  Bar(left, top, right, bottom);
  Rectangle(left, top, right, bottom);
  if (depth == 0) return;
  if (top_face) {
    Line(left, top, left + depth, top - depth);
    Line(left + depth, top - depth, right + depth, top - depth);
  }
  Line(right, top, right + depth, top - depth);
  Line(right + depth, top - depth, right + depth, bottom - depth);
  Line(right, bottom, right + depth, bottom - depth);
}

void Graphics::FloodFill(int x, int y, int border) {
  if (!active_) return;
  const raster::IndexedSurface& s = Clipped();
  const raster::Rect area = s.clip();
  const int ax = AbsX(x);
  const int ay = AbsY(y);
  if (!area.Contains(ax, ay)) return;
  // The area is found on a mask first, so that a pattern whose pixels include the border
  // colour, or colour 0 where the fill started, cannot change what the fill reaches.
  const uint8_t border_colour = Limit(border);
  raster::IndexedSurface mask(s.width(), s.height());
  for (int py = area.top; py < area.bottom; ++py)
    for (int px = area.left; px < area.right; ++px)
      mask.Set(px, py, s.Get(px, py) == border_colour ? 1 : 0);
  mask.SetClip(area);
  if (!raster::FloodFill(mask, ax, ay, uint8_t{1}, uint8_t{2}, raster::FloodMode::kBorder)) return;
  for (int py = area.top; py < area.bottom; ++py)
    for (int px = area.left; px < area.right; ++px)
      if (mask.Get(px, py) == 2) PatternPixel(px, py);
}

}  // namespace qv::host::bgi
