// Pixel-exact figures on surfaces: lines, rectangle outlines, ellipses and elliptic arcs, and
// flood fill. Each is the classic integer algorithm, so the same call always sets the same
// pixels, and every pixel goes through the clip like any other write.
//
//   DrawLine     Bresenham; both end points are drawn unless LineEnds::kOmitLast is asked
//                for (the window system's lines leave out their last pixel).
//   Ellipses     the ellipse inscribed in an inclusive box of pixels (x0, y0)-(x1, y1), so
//                even and odd widths are both exact; the centre-and-radii form is the box
//                (cx - rx, cy - ry)-(cx + rx, cy + ry); the window system's bounding rectangle
//                (l, t, r, b), whose right and bottom edges are outside, is (l, t)-(r-1, b-1).
//   DrawArc      the pixels of that ellipse whose direction from the box's centre lies on the
//                counter-clockwise way from `start` to `end` (radians, 0 = towards +x, y up as
//                on paper). Equal angles, or a way of a full turn or more, draw the whole
//                ellipse.
//   FloodFill    from a seed, the 4-connected area bounded by pixels of a border value
//                (kBorder) or made of pixels of one value (kSurface), limited by the clip.
//
// Every figure writes each of its pixels once, combined with what is there by a binary raster
// operation (the window system's drawing modes, codes 1-16: kR2CopyPen paints, kR2XorPen
// flips, so a figure drawn twice in that mode disappears again).
//
// These are the conventions of that era's display drivers, and every output device here (a
// window, a memory bitmap, a printed page) draws with them: a line leaves out its last pixel
// (so lines drawn end to end meet without a pixel drawn twice), a rectangle (l, t, r, b) covers
// the columns l .. r-1 and the rows t .. b-1, an ellipse is the midpoint ellipse of its
// bounding rectangle, and a flood fill stops at the border colour, 4-connected.
//
// Coordinates beyond +-kMaxDrawCoordinate, and ellipses with a side above 65536 pixels, draw
// nothing, so that no figure can run for ever or overflow its arithmetic.
#pragma once

#include <cstdint>

#include "host/raster/rect.h"
#include "host/raster/surface.h"

namespace qv::host::raster {

inline constexpr int kMaxDrawCoordinate = 1 << 20;

enum class LineEnds { kBoth, kOmitLast };

inline constexpr uint8_t kR2Black = 1;
inline constexpr uint8_t kR2Not = 6;      // ~D
inline constexpr uint8_t kR2XorPen = 7;   // P ^ D
inline constexpr uint8_t kR2MaskPen = 9;  // P & D
inline constexpr uint8_t kR2NotXorPen = 10;
inline constexpr uint8_t kR2Nop = 11;       // D
inline constexpr uint8_t kR2CopyPen = 13;   // P
inline constexpr uint8_t kR2MergePen = 15;  // P | D
inline constexpr uint8_t kR2White = 16;

// Binary raster operation `code` (1-16) of pen p and destination d: bit (2P + D) of code - 1 is
// the result; codes outside 1-16 paint like kR2CopyPen.
constexpr uint32_t ApplyRop2(uint8_t code, uint32_t p, uint32_t d) {
  if (code < 1 || code > 16 || code == kR2CopyPen) return p;
  const unsigned t = code - 1u;
  uint32_t result = 0;
  if (t & 1) result |= ~p & ~d;
  if (t & 2) result |= ~p & d;
  if (t & 4) result |= p & ~d;
  if (t & 8) result |= p & d;
  return result;
}
enum class FloodMode { kBorder, kSurface };

template <typename P>
void DrawLine(Surface<P>& s, int x0, int y0, int x1, int y1, PixelArg<P> value,
              LineEnds ends = LineEnds::kBoth, uint8_t rop2 = kR2CopyPen);

// The pixels on the border of the half-open rectangle `r`.
template <typename P>
void DrawRectOutline(Surface<P>& s, const Rect& r, PixelArg<P> value, uint8_t rop2 = kR2CopyPen);

template <typename P>
void DrawEllipse(Surface<P>& s, int x0, int y0, int x1, int y1, PixelArg<P> value,
                 uint8_t rop2 = kR2CopyPen);
template <typename P>
void FillEllipse(Surface<P>& s, int x0, int y0, int x1, int y1, PixelArg<P> value,
                 uint8_t rop2 = kR2CopyPen);
template <typename P>
void DrawArc(Surface<P>& s, int x0, int y0, int x1, int y1, double start, double end,
             PixelArg<P> value, uint8_t rop2 = kR2CopyPen);

// The window system's Arc: the ellipse inscribed in the bounding rectangle `box` (right and
// bottom edges outside), counter-clockwise from the ray through (xs, ys) to the ray through
// (xe, ye), both rays from the centre the pixels are measured from. Rays in one direction
// (as when both points are the same) draw the whole ellipse.
template <typename P>
void DrawArcThrough(Surface<P>& s, const Rect& box, int xs, int ys, int xe, int ye,
                    PixelArg<P> value, uint8_t rop2 = kR2CopyPen);

// The direction of (x, y) seen from (cx, cy), in radians 0 .. 2 pi, counter-clockwise with y
// pointing down on the surface (how callers turn the ray points of an arc into angles).
double DirectionOf(double cx, double cy, double x, double y);

// Returns false (and draws nothing) when the seed is outside the clip or is not part of the
// area (a border pixel for kBorder, another value for kSurface).
template <typename P>
bool FloodFill(Surface<P>& s, int x, int y, PixelArg<P> colour, PixelArg<P> fill,
               FloodMode mode = FloodMode::kBorder);

}  // namespace qv::host::raster
