// Bulk pixel operations on surfaces: fill a rectangle, combine a rectangle with a pattern,
// copy a rectangle between surfaces with a raster operation (1:1 or stretched), convert indexed
// pixels to XRGB through a palette, and scroll the pixels of a rectangle. All of them clip: the
// source rectangle to the source surface, every write to the destination's clip rectangle; a copy
// within one surface behaves as if the source had been taken whole before anything was written.
//
// Raster operations are the ternary codes of the window system (the byte in bits 16-23 of a
// 32-bit raster-operation value): bit (P*4 + S*2 + D) of the code is the result for pattern
// bit P, source bit S and destination bit D. They work on the bits of the stored pixel value:
// on palette indices for an IndexedSurface, on 0x00RRGGBB for an RgbSurface (its top byte stays
// 0). The pattern is a solid pixel value (the brush's colour), 0 unless given.
#pragma once

#include <cstdint>

#include "host/raster/palette.h"
#include "host/raster/rect.h"
#include "host/raster/surface.h"

namespace qv::host::raster {

inline constexpr uint8_t kRopBlackness = 0x00;
inline constexpr uint8_t kRopNotSrcErase = 0x11;  // ~(S | D)
inline constexpr uint8_t kRopNotSrcCopy = 0x33;   // ~S
inline constexpr uint8_t kRopSrcErase = 0x44;     // S & ~D
inline constexpr uint8_t kRopDstInvert = 0x55;    // ~D
inline constexpr uint8_t kRopPatInvert = 0x5A;    // P ^ D
inline constexpr uint8_t kRopSrcInvert = 0x66;    // S ^ D
inline constexpr uint8_t kRopSrcAnd = 0x88;       // S & D
inline constexpr uint8_t kRopMergePaint = 0xBB;   // ~S | D
inline constexpr uint8_t kRopMergeCopy = 0xC0;    // P & S
inline constexpr uint8_t kRopSrcCopy = 0xCC;      // S
inline constexpr uint8_t kRopSrcPaint = 0xEE;     // S | D
inline constexpr uint8_t kRopPatCopy = 0xF0;      // P
inline constexpr uint8_t kRopWhiteness = 0xFF;

// The ternary code of a 32-bit raster-operation value (0x00CC0020 gives kRopSrcCopy).
constexpr uint8_t Rop3Code(uint32_t raster_op) {
  return static_cast<uint8_t>(raster_op >> 16);
}

// The result of ternary code `code` on every bit of pattern p, source s and destination d.
constexpr uint32_t ApplyRop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  switch (code) {  // the common ones directly
    case kRopSrcCopy: return s;
    case kRopSrcInvert: return s ^ d;
    case kRopSrcAnd: return s & d;
    case kRopSrcPaint: return s | d;
    case kRopNotSrcCopy: return ~s;
    default: break;
  }
  uint32_t result = 0;
  for (int term = 0; term < 8; ++term) {
    if (((code >> term) & 1) == 0) continue;
    result |= ((term & 4) ? p : ~p) & ((term & 2) ? s : ~s) & ((term & 1) ? d : ~d);
  }
  return result;
}

// Fills `r` (clipped) with `value`.
template <typename P>
void FillRect(Surface<P>& surface, const Rect& r, PixelArg<P> value);

// Combines every pixel of `r` (clipped) with the pattern value by a ternary raster operation
// that uses no source (pattern blits: kRopPatCopy paints, kRopPatInvert flips the caret,
// kRopDstInvert inverts a selection).
template <typename P>
void PatternRect(Surface<P>& surface, const Rect& r, uint8_t rop3, PixelArg<P> pattern);

// Copies the pixels of `src_rect` of `src` to `dst` with their top-left at (dst_x, dst_y),
// combined by the ternary raster operation `rop3` with `pattern` as the brush value.
template <typename P>
void CopyRect(const Surface<P>& src, const Rect& src_rect, Surface<P>& dst, int dst_x, int dst_y,
              uint8_t rop3 = kRopSrcCopy, PixelArg<P> pattern = P{});

// Copies indexed pixels into an RgbSurface through `palette` (how an 8-bit picture is shown).
void CopyRect(const IndexedSurface& src, const Rect& src_rect, RgbSurface& dst, int dst_x,
              int dst_y, const Palette& palette);

// Copies the source rectangle of sw x sh pixels at (sx, sy) onto the destination rectangle of
// dw x dh pixels at (dx, dy), scaled by nearest pixel: destination column i shows source
// column i * sw / dw (rows alike), so shrinking drops pixels rather than mixing them. A
// negative size covers the pixels before its corner instead of after it (w = -3 at x = 10:
// columns 7, 8, 9); when a source and a destination size differ in sign the picture is
// mirrored on that axis. Destination pixels whose source pixel lies outside the source surface
// are left as they are.
template <typename P>
void StretchRect(const Surface<P>& src, int sx, int sy, int sw, int sh, Surface<P>& dst, int dx,
                 int dy, int dw, int dh, uint8_t rop3 = kRopSrcCopy, PixelArg<P> pattern = P{});

// Moves the pixels inside `area` (clipped) by dx, dy pixels (dy < 0 scrolls up); what moves
// out of the area is lost, what is uncovered is filled with `fill`.
template <typename P>
void ScrollRect(Surface<P>& surface, const Rect& area, int dx, int dy, PixelArg<P> fill);

}  // namespace qv::host::raster
