// Pixel-exact figures on surfaces: lines, rectangle outlines, ellipses and elliptic arcs, and
// flood fill. Each is the classic integer algorithm, so the same call always sets the same
// pixels, and every pixel goes through the clip like any other write.
//
//   DrawLine     Bresenham; both end points are drawn unless LineEnds::kOmitLast is asked
//                for (the window system's lines leave out their last pixel).
//   Ellipses     the ellipse inscribed in an inclusive box of pixels (x0, y0)-(x1, y1), so
//                even and odd widths are both exact; the centre-and-radii form is the box
//                (cx - rx, cy - ry)-(cx + rx, cy + ry).
//   DrawArc      the pixels of that ellipse whose direction from the box's centre lies on the
//                counter-clockwise way from `start` to `end` (radians, 0 = towards +x, y up as
//                on paper). Equal angles, or a way of a full turn or more, draw the whole
//                ellipse.
//   FloodFill    from a seed, the 4-connected area bounded by pixels of a border value
//                (kBorder) or made of pixels of one value (kSurface), limited by the clip.
//
// Coordinates beyond +-kMaxDrawCoordinate, and ellipses with a side above 65536 pixels, draw
// nothing, so that no figure can run for ever or overflow its arithmetic.
#pragma once

#include "host/raster/rect.h"
#include "host/raster/surface.h"

namespace qv::host::raster {

inline constexpr int kMaxDrawCoordinate = 1 << 20;

enum class LineEnds { kBoth, kOmitLast };
enum class FloodMode { kBorder, kSurface };

template <typename P>
void DrawLine(Surface<P>& s, int x0, int y0, int x1, int y1, P value,
              LineEnds ends = LineEnds::kBoth);

// The pixels on the border of the half-open rectangle `r`.
template <typename P>
void DrawRectOutline(Surface<P>& s, const Rect& r, P value);

template <typename P>
void DrawEllipse(Surface<P>& s, int x0, int y0, int x1, int y1, P value);
template <typename P>
void FillEllipse(Surface<P>& s, int x0, int y0, int x1, int y1, P value);
template <typename P>
void DrawArc(Surface<P>& s, int x0, int y0, int x1, int y1, double start, double end, P value);

// The direction of (x, y) seen from (cx, cy), in radians 0 .. 2 pi, counter-clockwise with y
// pointing down on the surface (how callers turn the ray points of an arc into angles).
double DirectionOf(double cx, double cy, double x, double y);

// Returns false (and draws nothing) when the seed is outside the clip or is not part of the
// area (a border pixel for kBorder, another value for kSurface).
template <typename P>
bool FloodFill(Surface<P>& s, int x, int y, P colour, P fill, FloodMode mode = FloodMode::kBorder);

}  // namespace qv::host::raster
