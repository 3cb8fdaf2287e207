/*
 * Works out the pixels of lines, rectangle outlines, ellipses, arcs and flood fills and sets them
 * on a surface of palette indices or RGB values. The ellipse figures share EllipsePoints, which
 * gives the outline as a sorted list without duplicates: DrawEllipse plots it as it is,
 * FillEllipse joins the ends of each row, and DrawArc keeps the pixels within its angles. These
 * figures, like the lines, write through Plot, which applies the drawing mode. FloodFill stands
 * apart: it reads the surface to find its area and sets the fill value directly.
 */
#include "host/raster/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

namespace qv::host::raster {
namespace {

// With both ends limited to 2^20 in size, two coordinates differ by at most 2^21, which keeps the
// doubled error in DrawLine inside an int.
bool InRange(int v) {
  return v >= -kMaxDrawCoordinate && v <= kMaxDrawCoordinate;
}

struct Point {
  int x;
  int y;
  friend bool operator<(const Point& a, const Point& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  }
  friend bool operator==(const Point&, const Point&) = default;
};

// The outline pixels of the ellipse in the inclusive box, each once.
std::vector<Point> EllipsePoints(int x0, int y0, int x1, int y1) {
  std::vector<Point> points;
  // The corners may come in either order. a and b are one less than the width and height in
  // pixels, so a box from 0 to 4 has a = 4.
  int64_t a = std::abs(int64_t{x1} - x0);
  int64_t b = std::abs(int64_t{y1} - y0);
  if (a == 0 || b == 0) {  // a box one pixel thin: the ellipse is the box itself
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
      for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) points.push_back(Point{x, y});
    return points;
  }
  // b1 is 1 when the box has an even number of rows and so two middle rows. The walk starts there
  // and moves outwards, top towards larger y: rows 0 to 3 start at top 2 and bottom 1, rows 0 to 4
  // at 2 and 2.
  int64_t b1 = b & 1;
  int64_t dx = 4 * (1 - a) * b * b;
  int64_t dy = 4 * (b1 + 1) * a * a;
  int64_t err = dx + dy + b1 * a * a;
  int64_t left = std::min(x0, x1);
  int64_t right = left + a;
  int64_t top = std::min(y0, y1) + (b + 1) / 2;
  int64_t bottom = top - b1;
  const int64_t a8 = 8 * a * a;
  const int64_t b8 = 8 * b * b;
  auto add = [&points](int64_t x, int64_t y) {
    points.push_back(Point{static_cast<int>(x), static_cast<int>(y)});
  };
  do {
    add(right, top);
    add(left, top);
    add(left, bottom);
    add(right, bottom);
    // Both steps can happen in one turn, which gives a diagonal move. For a box of 0 to 4 each
    // way, dx = -192, dy = 64 and err = -128, so the first turn moves only vertically and column 0
    // gets rows 1 to 3.
    const int64_t e2 = 2 * err;
    if (e2 <= dy) {
      ++top;
      --bottom;
      // dy grows first, and its new value is then added to err; dx works the same way below.
      err += dy += a8;
    }
    if (e2 >= dx || 2 * err > dy) {
      ++left;
      --right;
      err += dx += b8;
    }
  } while (left <= right);
  while (top - bottom < b) {  // the tips of very flat ellipses
    add(left - 1, top);
    add(right + 1, top++);
    add(left - 1, bottom);
    add(right + 1, bottom--);
  }
  // The four mirrored pixels coincide on middle rows and columns. A duplicate left in would be
  // flipped back by kR2XorPen, and FillEllipse needs the order by row and column.
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

bool BoxInRange(int x0, int y0, int x1, int y1) {
  return InRange(x0) && InRange(y0) && InRange(x1) && InRange(y1);
}

// The ellipse's error terms grow with a * a * b: sides up to 2^16 keep them inside 64 bits.
bool EllipseBoxInRange(int x0, int y0, int x1, int y1) {
  constexpr int64_t kMaxSide = int64_t{1} << 16;
  return BoxInRange(x0, y0, x1, y1) && std::abs(int64_t{x1} - x0) <= kMaxSide &&
         std::abs(int64_t{y1} - y0) <= kMaxSide;
}

// Writes one pixel of a figure through the drawing mode.
template <typename P>
void Plot(Surface<P>& s, int x, int y, PixelArg<P> value, uint8_t rop2) {
  if (rop2 == kR2CopyPen) {
    s.Set(x, y, value);
    return;
  }
  if (!s.clip().Contains(x, y)) return;
  // ApplyRop2 works on 32 bits and its complements set bits above the pixel. kR2Not on index 0x0F
  // gives 0xFFFFFFF0, of which 0xF0 is kept; four-byte pixels keep their low 24 bits.
  const uint32_t keep = sizeof(P) == 4 ? 0x00FFFFFFu : static_cast<uint32_t>(static_cast<P>(~P{}));
  s.Set(x, y, static_cast<P>(ApplyRop2(rop2, value, s.Get(x, y)) & keep));
}

double Normalised(double angle) {
  constexpr double kTurn = 2 * std::numbers::pi;
  // fmod keeps the sign of the angle, so -pi/2 needs a turn added to become 3 pi/2.
  angle = std::fmod(angle, kTurn);
  if (angle < 0) angle += kTurn;
  return angle;
}

}  // namespace

template <typename P>
void DrawLine(Surface<P>& s, int x0, int y0, int x1, int y1, PixelArg<P> value, LineEnds ends,
              uint8_t rop2) {
  if (!BoxInRange(x0, y0, x1, y1)) return;
  const int dx = std::abs(x1 - x0);
  // dy is kept negative so that one error term serves all slopes. From (0, 0) to (3, 1) err starts
  // at 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    const bool last = x0 == x1 && y0 == y1;
    // With kOmitLast a line from a point to itself draws nothing.
    if (last && ends == LineEnds::kOmitLast) break;
    Plot(s, x0, y0, value, rop2);
    if (last) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

template <typename P>
void DrawRectOutline(Surface<P>& s, const Rect& r, PixelArg<P> value, uint8_t rop2) {
  if (r.IsEmpty() || !BoxInRange(r.left, r.top, r.right, r.bottom)) return;
  const int right = r.right - 1;
  const int bottom = r.bottom - 1;
  // Each pixel once: the full top and bottom rows, the sides between them.
  DrawLine(s, r.left, r.top, right, r.top, value, LineEnds::kBoth, rop2);
  if (bottom == r.top) return;
  DrawLine(s, r.left, bottom, right, bottom, value, LineEnds::kBoth, rop2);
  // With two rows there is nothing between them; the side lines would run backwards and draw the
  // corners again.
  if (bottom - r.top < 2) return;
  DrawLine(s, r.left, r.top + 1, r.left, bottom - 1, value, LineEnds::kBoth, rop2);
  if (right != r.left)
    DrawLine(s, right, r.top + 1, right, bottom - 1, value, LineEnds::kBoth, rop2);
}

template <typename P>
void DrawEllipse(Surface<P>& s, int x0, int y0, int x1, int y1, PixelArg<P> value, uint8_t rop2) {
  if (!EllipseBoxInRange(x0, y0, x1, y1)) return;
  for (const Point& p : EllipsePoints(x0, y0, x1, y1)) Plot(s, p.x, p.y, value, rop2);
}

template <typename P>
void FillEllipse(Surface<P>& s, int x0, int y0, int x1, int y1, PixelArg<P> value, uint8_t rop2) {
  if (!EllipseBoxInRange(x0, y0, x1, y1)) return;
  // The outline is sorted by row: each row's span runs from its leftmost to its rightmost.
  const std::vector<Point> points = EllipsePoints(x0, y0, x1, y1);
  for (std::size_t i = 0; i < points.size();) {
    // i and j are the first and last outline pixels of one row; the span between them fills any
    // gap.
    std::size_t j = i;
    while (j + 1 < points.size() && points[j + 1].y == points[i].y) ++j;
    for (int x = points[i].x; x <= points[j].x; ++x) Plot(s, x, points[i].y, value, rop2);
    i = j + 1;
  }
}

double DirectionOf(double cx, double cy, double x, double y) {
  // y grows downwards on the surface, so it is subtracted from cy: a point straight above the
  // centre gives pi/2.
  return Normalised(std::atan2(cy - y, x - cx));
}

template <typename P>
void DrawArc(Surface<P>& s, int x0, int y0, int x1, int y1, double start, double end,
             PixelArg<P> value, uint8_t rop2) {
  if (!EllipseBoxInRange(x0, y0, x1, y1) || !std::isfinite(start) || !std::isfinite(end)) return;
  // Decided before the sweep is reduced, because a full turn reduces to 0 and would keep hardly
  // any pixels.
  const bool whole =
      std::abs(end - start) >= 2 * std::numbers::pi || Normalised(start) == Normalised(end);
  const double from = Normalised(start);
  // From 3 pi/2 to pi/2 the sweep is pi. A pixel at direction 0 lies pi/2 along it and is drawn;
  // one at pi lies 3 pi/2 along and is skipped.
  const double sweep = Normalised(end - start);  // counter-clockwise way from start to end
  const double cx = (static_cast<double>(x0) + x1) / 2;
  const double cy = (static_cast<double>(y0) + y1) / 2;
  for (const Point& p : EllipsePoints(x0, y0, x1, y1)) {
    if (!whole && Normalised(DirectionOf(cx, cy, p.x, p.y) - from) > sweep) continue;
    Plot(s, p.x, p.y, value, rop2);
  }
}

template <typename P>
void DrawArcThrough(Surface<P>& s, const Rect& box, int xs, int ys, int xe, int ye,
                    PixelArg<P> value, uint8_t rop2) {
  if (box.IsEmpty()) return;
  // The rectangle's right and bottom edges lie outside it, while the ellipse box includes its last
  // pixels.
  const int x0 = box.left, y0 = box.top, x1 = box.right - 1, y1 = box.bottom - 1;
  // The same centre DrawArc measures its pixels from, so a ray through a pixel includes it.
  const double cx = (static_cast<double>(x0) + x1) / 2;
  const double cy = (static_cast<double>(y0) + y1) / 2;
  if (xs == xe && ys == ye) {
    DrawEllipse(s, x0, y0, x1, y1, value, rop2);
    return;
  }
  DrawArc(s, x0, y0, x1, y1, DirectionOf(cx, cy, xs, ys), DirectionOf(cx, cy, xe, ye), value,
          rop2);
}

template <typename P>
bool FloodFill(Surface<P>& s, int x, int y, PixelArg<P> colour, PixelArg<P> fill, FloodMode mode) {
  const Rect area = s.clip();
  if (!area.Contains(x, y)) return false;
  const int w = area.Width();
  // One mark for each pixel of the clip. The surface alone cannot tell what is finished: in
  // kBorder mode a filled pixel still differs from the border, and would be taken again without
  // end.
  std::vector<bool> done(static_cast<std::size_t>(w) * static_cast<std::size_t>(area.Height()));
  auto index = [&](int px, int py) {
    return static_cast<std::size_t>(py - area.top) * static_cast<std::size_t>(w) +
           static_cast<std::size_t>(px - area.left);
  };
  auto inside = [&](int px, int py) {
    if (!area.Contains(px, py) || done[index(px, py)]) return false;
    const P v = s.Get(px, py);
    return mode == FloodMode::kBorder ? v != colour : v == colour;
  };
  if (!inside(x, y)) return false;
  std::vector<std::pair<int, int>> seeds = {{x, y}};
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    // A span filled since this seed was pushed may already have covered it.
    if (!inside(sx, sy)) continue;
    int left = sx;
    int right = sx;
    while (inside(left - 1, sy)) --left;
    while (inside(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      done[index(px, sy)] = true;
      s.Set(px, sy, fill);
    }
    // One seed for each run of the area on the rows above and below this span.
    for (const int ny : {sy - 1, sy + 1}) {
      // If the span covers columns 2 to 8 and the next row is open at 2 to 4 and 6 to 8, seeds go
      // in at 2 and 6. A run reaching past the span is widened when its seed is taken.
      bool in_run = false;
      for (int px = left; px <= right; ++px) {
        const bool in = inside(px, ny);
        if (in && !in_run) seeds.emplace_back(px, ny);
        in_run = in;
      }
    }
  }
  return true;
}

// The template bodies are in this file, so other files can link only to the forms listed here; a
// new pixel type needs its own lines.
template void DrawLine(IndexedSurface&, int, int, int, int, uint8_t, LineEnds, uint8_t);
template void DrawLine(RgbSurface&, int, int, int, int, uint32_t, LineEnds, uint8_t);
template void DrawRectOutline(IndexedSurface&, const Rect&, uint8_t, uint8_t);
template void DrawRectOutline(RgbSurface&, const Rect&, uint32_t, uint8_t);
template void DrawEllipse(IndexedSurface&, int, int, int, int, uint8_t, uint8_t);
template void DrawEllipse(RgbSurface&, int, int, int, int, uint32_t, uint8_t);
template void FillEllipse(IndexedSurface&, int, int, int, int, uint8_t, uint8_t);
template void FillEllipse(RgbSurface&, int, int, int, int, uint32_t, uint8_t);
template void DrawArc(IndexedSurface&, int, int, int, int, double, double, uint8_t, uint8_t);
template void DrawArc(RgbSurface&, int, int, int, int, double, double, uint32_t, uint8_t);
template void DrawArcThrough(IndexedSurface&, const Rect&, int, int, int, int, uint8_t, uint8_t);
template void DrawArcThrough(RgbSurface&, const Rect&, int, int, int, int, uint32_t, uint8_t);
template bool FloodFill(IndexedSurface&, int, int, uint8_t, uint8_t, FloodMode);
template bool FloodFill(RgbSurface&, int, int, uint32_t, uint32_t, FloodMode);

}  // namespace qv::host::raster
