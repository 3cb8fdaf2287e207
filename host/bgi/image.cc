// Saved images: the rectangle's size, then its rows as colour planes.
#include <cstdlib>
#include <utility>

#include "host/bgi/graphics.h"

namespace qv::host::bgi {
namespace {

constexpr std::size_t kHeaderBytes = 4;

// Each plane is rounded up to whole bytes by itself: 10 pixels in 4 planes take 4 * 2 = 8 bytes.
std::size_t RowBytes(int width_px, int planes) {
  return static_cast<std::size_t>(planes) * ((static_cast<std::size_t>(width_px) + 7) / 8);
}

// `v` is the image's pixel and `d` the screen's. kNot ignores the screen and also sets the bits
// above the mode's colours, which PutImage removes with Limit: ~5 ends as 10 in 16 colours.
uint8_t Combine(PutOp op, uint8_t v, uint8_t d) {
  switch (op) {
    case PutOp::kXor: return v ^ d;
    case PutOp::kOr: return v | d;
    case PutOp::kAnd: return v & d;
    case PutOp::kNot: return static_cast<uint8_t>(~v);
    case PutOp::kCopy: break;
  }
  return v;
}

}  // namespace

// With 4 planes, (0,0)-(9,1) needs 4 + 2 * 4 * 2 = 20 bytes. In text mode, where the mode has no
// planes, 4 are assumed.
std::size_t Graphics::ImageSize(int left, int top, int right, int bottom) const {
  const std::size_t w = static_cast<std::size_t>(std::abs(static_cast<long>(right) - left)) + 1;
  const std::size_t h = static_cast<std::size_t>(std::abs(static_cast<long>(bottom) - top)) + 1;
  const int planes = mode_.planes > 0 ? mode_.planes : 4;
  return kHeaderBytes + h * static_cast<std::size_t>(planes) * ((w + 7) / 8);
}

bool Graphics::GetImage(int left, int top, int right, int bottom, std::span<uint8_t> out) const {
  if (!active_) return false;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const long w = static_cast<long>(right) - left + 1;
  const long h = static_cast<long>(bottom) - top + 1;
  // The header holds 16-bit sizes: a larger rectangle cannot be saved.
  const std::size_t size = ImageSize(left, top, right, bottom);
  // Sizes are stored less one, so 65536 still fits as 65535. Testing before the first write leaves
  // `out` untouched on failure.
  if (w > 65536 || h > 65536 || out.size() < size) return false;
  out[0] = static_cast<uint8_t>(w - 1);
  out[1] = static_cast<uint8_t>((w - 1) >> 8);
  out[2] = static_cast<uint8_t>(h - 1);
  out[3] = static_cast<uint8_t>((h - 1) >> 8);
  const std::size_t plane_bytes = (static_cast<std::size_t>(w) + 7) / 8;
  const std::size_t row_bytes = RowBytes(static_cast<int>(w), mode_.planes);
  // The loop below only sets bits, so old contents of the buffer would otherwise show through.
  for (std::size_t i = kHeaderBytes; i < size; ++i) out[i] = 0;
  for (int y = 0; y < h; ++y) {
    uint8_t* row = out.data() + kHeaderBytes + static_cast<std::size_t>(y) * row_bytes;
    for (int x = 0; x < w; ++x) {
      const int v = GetPixel(left + x, top + y);
      // Value 5 at x = 10 sets mask 0x20 in byte 1 of planes 0 and 2.
      for (int p = 0; p < mode_.planes; ++p)
        if ((v >> p) & 1)
          row[static_cast<std::size_t>(p) * plane_bytes + static_cast<std::size_t>(x) / 8] |=
              static_cast<uint8_t>(0x80 >> (x & 7));
    }
  }
  return true;
}

bool Graphics::PutImage(int x, int y, std::span<const uint8_t> image, PutOp op) {
  if (!active_ || image.size() < kHeaderBytes) return false;
  // Low byte first, and the + 1 means a size is never 0.
  const int w = (image[0] | image[1] << 8) + 1;
  const int h = (image[2] | image[3] << 8) + 1;
  const std::size_t plane_bytes = (static_cast<std::size_t>(w) + 7) / 8;
  const std::size_t row_bytes = RowBytes(w, mode_.planes);
  // Checked before drawing, so a short image leaves the screen as it was.
  if (image.size() < kHeaderBytes + static_cast<std::size_t>(h) * row_bytes) return false;
  raster::IndexedSurface& s = Clipped();
  for (int iy = 0; iy < h; ++iy) {
    const uint8_t* row = image.data() + kHeaderBytes + static_cast<std::size_t>(iy) * row_bytes;
    const int sy = AbsY(y) + iy;
    // Clipped rows and columns are passed over before their bits are decoded; the rest of the
    // image still lands in its place.
    if (sy < s.clip().top || sy >= s.clip().bottom) continue;
    for (int ix = 0; ix < w; ++ix) {
      const int sx = AbsX(x) + ix;
      if (sx < s.clip().left || sx >= s.clip().right) continue;
      uint8_t v = 0;
      for (int p = 0; p < mode_.planes; ++p)
        if (row[static_cast<std::size_t>(p) * plane_bytes + static_cast<std::size_t>(ix) / 8] &
            (0x80 >> (ix & 7)))
          v = static_cast<uint8_t>(v | (1 << p));
      s.Set(sx, sy, Limit(Combine(op, v, s.Get(sx, sy))));
    }
  }
  return true;
}

}  // namespace qv::host::bgi
