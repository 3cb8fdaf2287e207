/*
 * Turns an indexed surface into the bytes of a bitmap file, and such a file back into rows of
 * palette indices. Writing fills a zeroed header block in place, appends the rows bottom first and
 * then patches in the sizes known only once the rows are coded. Reading takes two steps:
 * ReadDibInfo checks the headers and fills a DibInfo, then a DibRowReader built on it walks the
 * pixel data with one cursor, each Next starting where the last stopped. The reader holds a view
 * of the bytes and a reference to the DibInfo, so both must outlive it.
 */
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
    // An odd count leaves the last low nibble 0: pixels 1, 2, 3 become 0x12 0x30.
    const uint8_t lo = i + 1 < pixels.size() ? pixels[i + 1] & 0x0F : 0;
    out.push_back(static_cast<uint8_t>((hi << 4) | lo));
  }
}

}  // namespace

int DibRowBytes(int width, int bits) {
  // Five pixels at 4 bits are 20 bits, so 3 bytes, padded to 4. The product is 64-bit so that a
  // large width cannot overflow it.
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
      // A 4-bit run alternates between the two nibbles of its value, so a single colour must fill
      // both: 5 becomes 0x55.
      const uint8_t v = bits == 4 ? static_cast<uint8_t>(((p[i] & 0x0F) << 4) | (p[i] & 0x0F)) : p[i];
      out.push_back(static_cast<uint8_t>(run));
      out.push_back(v);
      i += run;
      continue;
    }
    // A stretch ends before a pixel that starts a run of its own.
    size_t stretch = 1;
    // For 1 2 3 3 the stretch stops at two pixels, leaving 3 3 to be coded as a run.
    while (i + stretch < n && stretch < 255 &&
           (i + stretch + 1 >= n || p[i + stretch] != p[i + stretch + 1]))
      ++stretch;
    // After a zero byte the counts 0, 1 and 2 mean end of line, end of bitmap and delta, so
    // absolute mode starts at 3.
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
  // The fourth byte of an entry keeps the 0 it was created with. The colour count at offset 46
  // also stays 0, which ReadDibInfo takes as a full table, so the table must have 16 entries for 4
  // bits and 256 for 8.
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
      // Adds the zero padding that Pack leaves out; an uncompressed row has to fill exactly
      // DibRowBytes.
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

namespace {

uint32_t Get32(std::span<const uint8_t> b, size_t at) {
  // The top byte is widened to unsigned before the shift, since 0x80 or more shifted by 24 does
  // not fit an int. The caller checks that four bytes are there.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

}  // namespace

int ReadDibInfo(std::span<const uint8_t> file, DibInfo& info) {
  // The signature is tested before the length, so a short file of another kind gives 1009 and not
  // 1036.
  if (file.size() < 2 || file[0] != 'B' || file[1] != 'M') return 1009;
  if (file.size() < kDibFileHeaderBytes + kDibInfoHeaderBytes) return 1036;
  if (Get32(file, 14) != kDibInfoHeaderBytes) return 1036;
  const auto width = static_cast<int32_t>(Get32(file, 18));
  const auto height = static_cast<int32_t>(Get32(file, 22));
  const int bits_field = file[28] | (file[29] << 8);
  const uint32_t compression = Get32(file, 30);
  if (compression > 2) return 1033;
  // Other depths count as 24 and are turned down with 1036 below.
  const int bits = bits_field == 1 || bits_field == 4 || bits_field == 8 ? bits_field : 24;
  uint32_t colours = Get32(file, 46);
  if (colours == 0) colours = bits == 24 ? 0 : 1u << bits;
  // True-colour files load only on devices of more than 256 colours, which this display is not.
  if (colours == 0 || colours > 256 || bits == 24) return 1036;
  if (width <= 0 || height <= 0) return 1036;
  if (width > kMaxSurfaceSidePx) return 1034;
  const size_t table_at = kDibFileHeaderBytes + kDibInfoHeaderBytes;
  if (file.size() < table_at + 4 * colours) return 1036;
  // The checks are over by here, so a failed call leaves info as it was.
  info.table.clear();
  for (uint32_t i = 0; i < colours; ++i) {
    const size_t e = table_at + 4 * i;
    info.table.push_back(Rgb{file[e + 2], file[e + 1], file[e]});
  }
  info.width = width;
  info.height = height;
  info.bits = bits;
  info.compression = static_cast<int>(compression);
  info.data_at = table_at + 4 * colours;
  return 0;
}

int DibRowReader::Next(std::vector<uint8_t>& row) {
  const int w = info_.width, bits = info_.bits;
  // Pixels that a run-length row never reaches keep index 0.
  row.assign(static_cast<size_t>(w), 0);
  auto pixel_of = [&](size_t byte_at, int i) -> uint8_t {  // pixel i of packed data
    // At 4 bits pixel 5 is the low nibble of byte 2; at 1 bit pixel 10 is bit 5 of byte 1.
    const uint8_t b = file_[byte_at + static_cast<size_t>(i * bits / 8)];
    if (bits == 8) return b;
    if (bits == 4) return (i % 2 == 0) ? b >> 4 : b & 0x0F;
    return (b >> (7 - i % 8)) & 1;
  };
  if (info_.compression == 0) {
    const size_t bytes = static_cast<size_t>(DibRowBytes(w, bits));
    if (at_ + bytes > file_.size()) return 1035;
    for (int i = 0; i < w; ++i) row[static_cast<size_t>(i)] = pixel_of(at_, i);
    at_ += bytes;
    return 0;
  }
  if (ended_) return 0;
  const bool rle4 = info_.compression == 2;
  int x = 0;
  for (;;) {
    if (at_ + 2 > file_.size()) return 1035;
    const uint8_t count = file_[at_], value = file_[at_ + 1];
    at_ += 2;
    if (count > 0) {
      // Pixels past the width are counted but dropped; only an escape ends the row, so the cursor
      // stays in step with the codes.
      for (int i = 0; i < count; ++i, ++x)
        if (x < w) row[static_cast<size_t>(x)] = rle4 ? ((i % 2 == 0) ? value >> 4 : value & 0x0F) : value;
      continue;
    }
    if (value == 0) return 0;  // end of line
    if (value == 1) {          // end of bitmap
      ended_ = true;
      return 0;
    }
    if (value == 2) return 1036;  // delta
    // Absolute mode: [value] pixels, padded to 16 bits.
    const size_t bytes = rle4 ? (value + 1) / 2 : value;
    const size_t padded = (bytes + 1) & ~size_t{1};
    // The padding must be present too; the check comes before the first pixel is read.
    if (at_ + padded > file_.size()) return 1035;
    for (int i = 0; i < value; ++i, ++x) {
      const uint8_t b = file_[at_ + (rle4 ? static_cast<size_t>(i / 2) : static_cast<size_t>(i))];
      if (x < w) row[static_cast<size_t>(x)] = rle4 ? ((i % 2 == 0) ? b >> 4 : b & 0x0F) : b;
    }
    at_ += padded;
  }
}

}  // namespace qv::host::raster
