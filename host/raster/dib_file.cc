#include "host/raster/dib_file.h"

#include <algorithm>

namespace qv::host::raster {

namespace {

void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

// Pixels packed at [bits] per pixel, high nibble first for 4 bits.
void Pack(std::span<const uint8_t> pixels, int bits, std::vector<uint8_t>& out) {
  if (bits == 8) {
    out.insert(out.end(), pixels.begin(), pixels.end());
    return;
  }
  for (size_t i = 0; i < pixels.size(); i += 2) {
    const uint8_t hi = pixels[i] & 0x0F;
    const uint8_t lo = i + 1 < pixels.size() ? pixels[i + 1] & 0x0F : 0;
    out.push_back(static_cast<uint8_t>((hi << 4) | lo));
  }
}

}  // namespace

int DibRowBytes(int width, int bits) {
  const int64_t bytes = (int64_t{width} * bits + 7) / 8;
  return static_cast<int>((bytes + 3) & ~int64_t{3});
}

void EncodeRleRow(std::span<const uint8_t> p, int bits, std::vector<uint8_t>& out) {
  const size_t n = p.size();
  size_t i = 0;
  while (i < n) {
    size_t run = 1;
    while (i + run < n && run < 255 && p[i + run] == p[i]) ++run;
    if (run >= 2) {
      const uint8_t v = bits == 4 ? static_cast<uint8_t>(((p[i] & 0x0F) << 4) | (p[i] & 0x0F)) : p[i];
      out.push_back(static_cast<uint8_t>(run));
      out.push_back(v);
      i += run;
      continue;
    }
    // A stretch ends before a pixel that starts a run of its own.
    size_t stretch = 1;
    while (i + stretch < n && stretch < 255 &&
           (i + stretch + 1 >= n || p[i + stretch] != p[i + stretch + 1]))
      ++stretch;
    if (stretch >= 3) {
      out.push_back(0);
      out.push_back(static_cast<uint8_t>(stretch));
      const size_t start = out.size();
      Pack(p.subspan(i, stretch), bits, out);
      if ((out.size() - start) % 2 != 0) out.push_back(0);
    } else {
      for (size_t k = 0; k < stretch; ++k) {
        const uint8_t v = p[i + k];
        out.push_back(1);
        out.push_back(bits == 4 ? static_cast<uint8_t>((v & 0x0F) << 4) : v);
      }
    }
    i += stretch;
  }
  out.push_back(0);
  out.push_back(0);
}

std::vector<uint8_t> EncodeDibFile(const IndexedSurface& pixels, int bits, bool compress,
                                   std::span<const Rgb> table) {
  const int w = pixels.width(), h = pixels.height();
  const size_t table_bytes = table.size() * 4;
  const size_t data_at = kDibFileHeaderBytes + kDibInfoHeaderBytes + table_bytes;
  std::vector<uint8_t> f(data_at, 0);
  f[0] = 'B';
  f[1] = 'M';
  Put32(f, 10, static_cast<uint32_t>(data_at));
  Put32(f, 14, kDibInfoHeaderBytes);
  Put32(f, 18, static_cast<uint32_t>(w));
  Put32(f, 22, static_cast<uint32_t>(h));
  Put16(f, 26, 1);
  Put16(f, 28, static_cast<uint32_t>(bits));
  Put32(f, 30, compress ? (bits == 4 ? 2u : 1u) : 0u);
  for (size_t i = 0; i < table.size(); ++i) {
    f[54 + i * 4] = table[i].b;
    f[54 + i * 4 + 1] = table[i].g;
    f[54 + i * 4 + 2] = table[i].r;
  }
  const size_t row_bytes = static_cast<size_t>(DibRowBytes(w, bits));
  for (int y = h - 1; y >= 0; --y) {
    const auto row = pixels.Row(y);
    if (compress) {
      EncodeRleRow(row, bits, f);
    } else {
      const size_t start = f.size();
      Pack(row, bits, f);
      f.resize(start + row_bytes, 0);
    }
  }
  // The image size counts the rows' bytes; the end-of-bitmap escape follows them.
  Put32(f, 34, static_cast<uint32_t>(f.size() - data_at));
  if (compress) {
    f.push_back(0);
    f.push_back(1);
  }
  Put32(f, 2, static_cast<uint32_t>(f.size()));
  return f;
}

}  // namespace qv::host::raster
