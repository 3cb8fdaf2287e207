/*
 * Fills, copies, stretches and scrolls rectangles of pixels, on surfaces of palette indices or of
 * 32-bit colours. Each operation first limits itself to the destination's clip and then works row
 * by row. Operations with a raster code combine pattern, source and destination through ApplyRop3.
 * Where source and destination are the same surface, the row order or a snapshot keeps pixels from
 * being overwritten before they are read. ScrollRect is built from CopyRect and FillRect. The
 * templates are instantiated at the end for the two surface types, so a further pixel type needs
 * its own lines there.
 */
#include "host/raster/blit.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace qv::host::raster {
namespace {

// The part of a copy that both surfaces allow: `src_rect` limited to the source, then the
// destination rectangle limited to the destination's clip, and the source moved to match.
struct CopyPlan {
  // In source coordinates; the destination area has the same size and starts at dst_x, dst_y.
  Rect src;
  int dst_x = 0;
  int dst_y = 0;
  bool IsEmpty() const { return src.IsEmpty(); }
};

// The offset is taken from the rectangle as asked for, not as clipped, so that cutting the source
// does not shift the picture. Example in x: columns -10 to 30 go to 0, with a clip of 0 to 20. The
// source is cut to 0 to 30, the offset is 10, and the destination 10 to 40 is cut to 10 to 20. The
// plan reads columns 0 to 10 and writes from 10.
CopyPlan PlanCopy(const Rect& src_bounds, const Rect& src_rect, const Rect& dst_clip, int dst_x,
                  int dst_y) {
  const Rect s = Intersect(src_rect, src_bounds);
  if (s.IsEmpty()) return {};
  const int dx = dst_x - src_rect.left;  // source to destination offset
  const int dy = dst_y - src_rect.top;
  const Rect d = Intersect(s.Offset(dx, dy), dst_clip);
  if (d.IsEmpty()) return {};
  return CopyPlan{d.Offset(-dx, -dy), d.left, d.top};
}

}  // namespace

template <typename P>
void FillRect(Surface<P>& surface, const Rect& r, PixelArg<P> value) {
  const Rect c = Intersect(r, surface.clip());
  for (int y = c.top; y < c.bottom; ++y) {
    auto row = surface.Row(y);
    for (int x = c.left; x < c.right; ++x) row[static_cast<std::size_t>(x)] = value;
  }
}

template <typename P>
void PatternRect(Surface<P>& surface, const Rect& r, uint8_t rop3, PixelArg<P> pattern) {
  // For 32-bit pixels the mask clears the top byte, which an inverting raster code would otherwise
  // set; for narrower pixels it keeps all bits, 0xFF for one byte.
  const uint32_t keep = sizeof(P) == 4 ? 0x00FFFFFFu : static_cast<uint32_t>(static_cast<P>(~P{}));
  const Rect c = Intersect(r, surface.clip());
  for (int y = c.top; y < c.bottom; ++y) {
    auto row = surface.Row(y);
    for (int x = c.left; x < c.right; ++x) {
      P& d = row[static_cast<std::size_t>(x)];
      // This operation has no source, so zero is passed in its place.
      d = static_cast<P>(ApplyRop3(rop3, pattern, 0, d) & keep);
    }
  }
}

template <typename P>
void CopyRect(const Surface<P>& src, const Rect& src_rect, Surface<P>& dst, int dst_x, int dst_y,
              uint8_t rop3, PixelArg<P> pattern) {
  const CopyPlan plan = PlanCopy(src.Bounds(), src_rect, dst.clip(), dst_x, dst_y);
  if (plan.IsEmpty()) return;
  const uint32_t keep = sizeof(P) == 4 ? 0x00FFFFFFu : static_cast<uint32_t>(static_cast<P>(~P{}));
  if (rop3 == kRopSrcCopy) {
    // A plain copy (every scroll of a console is one) moves rows whole; inside one surface the
    // rows go in the order that reads each source row before it is written over.
    const int height = plan.src.Height();
    const std::size_t width = static_cast<std::size_t>(plan.src.Width());
    // Moving rows 0 to 9 down by one has to start with row 9; starting at the top would overwrite
    // row 1 before it was read. For a move up or sideways, top first is right.
    const bool bottom_first = &src == &dst && plan.dst_y > plan.src.top;
    for (int i = 0; i < height; ++i) {
      const int y = bottom_first ? height - 1 - i : i;
      const P* in = src.Row(plan.src.top + y).data() + plan.src.left;
      P* out = dst.Row(plan.dst_y + y).data() + plan.dst_x;
      if constexpr (sizeof(P) == 4) {
        // When the two runs do not overlap, copying and masking fit in one loop. Otherwise
        // memmove, which allows overlap, goes first and the mask is applied in place afterwards.
        if (in + width <= out || out + width <= in) {  // distinct rows: one pass
          for (std::size_t x = 0; x < width; ++x) out[x] = static_cast<P>(in[x] & keep);
          continue;
        }
      }
      std::memmove(out, in, width * sizeof(P));
      if constexpr (sizeof(P) == 4) {
        for (std::size_t x = 0; x < width; ++x) out[x] &= keep;
      }
    }
    return;
  }
  // A copy inside one surface reads from a snapshot, so overlapping areas move intact.
  Surface<P> snapshot;
  const Surface<P>* from = &src;
  Rect from_rect = plan.src;
  if (&src == &dst) {
    snapshot = Surface<P>(plan.src.Width(), plan.src.Height());
    for (int y = 0; y < plan.src.Height(); ++y) {
      auto in = src.Row(plan.src.top + y);
      auto out = snapshot.Row(y);
      for (int x = 0; x < plan.src.Width(); ++x) {
        out[static_cast<std::size_t>(x)] = in[static_cast<std::size_t>(plan.src.left + x)];
      }
    }
    from = &snapshot;
    // The snapshot holds just the planned part, so reading now starts at its own corner and no
    // longer at plan.src.
    from_rect = snapshot.Bounds();
  }
  for (int y = 0; y < from_rect.Height(); ++y) {
    auto in = from->Row(from_rect.top + y);
    auto out = dst.Row(plan.dst_y + y);
    for (int x = 0; x < from_rect.Width(); ++x) {
      const P s = in[static_cast<std::size_t>(from_rect.left + x)];
      P& d = out[static_cast<std::size_t>(plan.dst_x + x)];
      d = static_cast<P>(ApplyRop3(rop3, pattern, s, d) & keep);
    }
  }
}

// Replaces each index by its colour from the palette's table, with no raster code. The surfaces
// differ in type, so they cannot overlap and no snapshot is needed.
void CopyRect(const IndexedSurface& src, const Rect& src_rect, RgbSurface& dst, int dst_x,
              int dst_y, const Palette& palette) {
  const CopyPlan plan = PlanCopy(src.Bounds(), src_rect, dst.clip(), dst_x, dst_y);
  if (plan.IsEmpty()) return;
  const auto& table = palette.XrgbTable();
  for (int y = 0; y < plan.src.Height(); ++y) {
    auto in = src.Row(plan.src.top + y);
    auto out = dst.Row(plan.dst_y + y);
    for (int x = 0; x < plan.src.Width(); ++x) {
      out[static_cast<std::size_t>(plan.dst_x + x)] =
          table[in[static_cast<std::size_t>(plan.src.left + x)]];
    }
  }
}

namespace {

// One axis of a stretch: the first pixel covered and the step direction of a signed size.
struct StretchAxis {
  int first = 0;   // lowest coordinate covered
  int length = 0;  // pixels covered
  bool reversed = false;
};

// A negative size runs back from the origin: origin 50 with size -20 covers 30 to 49, reversed.
// The sums are done in 64 bits, so even the lowest int can be negated. A value beyond the limit
// gives length 0, which makes StretchRect do nothing.
StretchAxis AxisOf(int origin, int size) {
  const int64_t first = size >= 0 ? int64_t{origin} : int64_t{origin} + size;
  const int64_t length = size >= 0 ? int64_t{size} : -int64_t{size};
  constexpr int64_t kLimit = int64_t{1} << 30;  // far beyond any surface; keeps sums in range
  if (first < -kLimit || first > kLimit || length > kLimit) return {};
  return StretchAxis{static_cast<int>(first), static_cast<int>(length), size < 0};
}

}  // namespace

template <typename P>
void StretchRect(const Surface<P>& src, int sx, int sy, int sw, int sh, Surface<P>& dst, int dx,
                 int dy, int dw, int dh, uint8_t rop3, PixelArg<P> pattern) {
  const StretchAxis src_x = AxisOf(sx, sw);
  const StretchAxis src_y = AxisOf(sy, sh);
  const StretchAxis dst_x = AxisOf(dx, dw);
  const StretchAxis dst_y = AxisOf(dy, dh);
  if (src_x.length == 0 || src_y.length == 0 || dst_x.length == 0 || dst_y.length == 0) return;
  const Rect target =
      Intersect(Rect::FromSize(dst_x.first, dst_y.first, dst_x.length, dst_y.length), dst.clip());
  if (target.IsEmpty()) return;
  Surface<P> snapshot;
  const Surface<P>* from = &src;
  // The whole surface is saved, as a scaled copy has no row order that would protect every source
  // pixel.
  if (&src == &dst) {
    snapshot = src;
    from = &snapshot;
  }
  // Two reversed sizes on one axis cancel out; only a single one mirrors.
  const bool mirror_x = src_x.reversed != dst_x.reversed;
  const bool mirror_y = src_y.reversed != dst_y.reversed;
  for (int y = target.top; y < target.bottom; ++y) {
    // Counted from the unclipped start of the destination, so clipping does not change the scale
    // or the mirroring.
    int64_t i = y - dst_y.first;
    if (mirror_y) i = dst_y.length - 1 - i;
    // Scales by whole-number division: stretching 4 rows to 8 takes destination row 5 from source
    // row 2, as 5 * 4 / 8 is 2. The product needs 64 bits, since both lengths may reach the limit
    // in AxisOf.
    const int source_y = src_y.first + static_cast<int>(i * src_y.length / dst_y.length);
    // Destination pixels whose source lies outside the surface keep their old value.
    if (source_y < 0 || source_y >= from->height()) continue;
    auto in = from->Row(source_y);
    auto out = dst.Row(y);
    for (int x = target.left; x < target.right; ++x) {
      int64_t j = x - dst_x.first;
      if (mirror_x) j = dst_x.length - 1 - j;
      const int source_x = src_x.first + static_cast<int>(j * src_x.length / dst_x.length);
      if (source_x < 0 || source_x >= from->width()) continue;
      P& d = out[static_cast<std::size_t>(x)];
      const uint32_t keep =
          sizeof(P) == 4 ? 0x00FFFFFFu : static_cast<uint32_t>(static_cast<P>(~P{}));
      d = static_cast<P>(ApplyRop3(rop3, pattern, in[static_cast<std::size_t>(source_x)], d) &
                         keep);
    }
  }
}

template <typename P>
void ScrollRect(Surface<P>& surface, const Rect& area, int dx, int dy, PixelArg<P> fill) {
  const Rect a = Intersect(area, surface.clip());
  if (a.IsEmpty()) return;
  // A move by the full width or height leaves nothing of the old picture, so the area is simply
  // filled.
  if (std::abs(dx) >= a.Width() || std::abs(dy) >= a.Height()) {
    FillRect(surface, a, fill);
    return;
  }
  const Rect saved_clip = surface.clip();
  // Narrowing the clip to the area keeps the moved pixels from spilling over its edges. The
  // caller's clip is put back at the end, so a return added in between would have to restore it as
  // well.
  surface.SetClip(a);
  CopyRect(surface, a, surface, a.left + dx, a.top + dy);
  // The strips the move uncovered.
  if (dy > 0) FillRect(surface, Rect{a.left, a.top, a.right, a.top + dy}, fill);
  // In an area of rows 0 to 9 with dy -2, rows 2 to 9 move to 0 to 7 and rows 8 and 9 are filled.
  // In a diagonal move the two strips share a corner, which is just filled twice.
  if (dy < 0) FillRect(surface, Rect{a.left, a.bottom + dy, a.right, a.bottom}, fill);
  if (dx > 0) FillRect(surface, Rect{a.left, a.top, a.left + dx, a.bottom}, fill);
  if (dx < 0) FillRect(surface, Rect{a.right + dx, a.top, a.right, a.bottom}, fill);
  surface.SetClip(saved_clip);
}

template void FillRect(IndexedSurface&, const Rect&, uint8_t);
template void FillRect(RgbSurface&, const Rect&, uint32_t);
template void PatternRect(IndexedSurface&, const Rect&, uint8_t, uint8_t);
template void PatternRect(RgbSurface&, const Rect&, uint8_t, uint32_t);
template void CopyRect(const IndexedSurface&, const Rect&, IndexedSurface&, int, int, uint8_t,
                       uint8_t);
template void CopyRect(const RgbSurface&, const Rect&, RgbSurface&, int, int, uint8_t, uint32_t);
template void StretchRect(const IndexedSurface&, int, int, int, int, IndexedSurface&, int, int, int,
                          int, uint8_t, uint8_t);
template void StretchRect(const RgbSurface&, int, int, int, int, RgbSurface&, int, int, int, int,
                          uint8_t, uint32_t);
template void ScrollRect(IndexedSurface&, const Rect&, int, int, uint8_t);
template void ScrollRect(RgbSurface&, const Rect&, int, int, uint32_t);

}  // namespace qv::host::raster
