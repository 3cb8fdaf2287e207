#include "runtime/bitmap_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace qv::runtime {

namespace raster = host::raster;

namespace {

// The row drawn from [src]'s columns [first] .. [end) at horizontal scale [scale], at most
// [max_width] pixels of it.
std::vector<uint8_t> ScaleRow(const std::vector<uint8_t>& src, int first, int end, int scale,
                              int max_width) {
  std::vector<uint8_t> out;
  const auto full = [&] { return static_cast<int>(out.size()) >= max_width; };
  if (scale >= 2) {
    for (int i = first; i < end && !full(); ++i)
      out.insert(out.end(), static_cast<size_t>(std::min(scale, max_width - static_cast<int>(out.size()))),
                 src[static_cast<size_t>(i)]);
  } else if (scale <= -2) {
    // Of every group of k pixels the last is kept.
    const int k = -scale;
    for (int i = first + k - 1; i < end && !full(); i += k) out.push_back(src[static_cast<size_t>(i)]);
  } else {
    for (int i = first; i < end && !full(); ++i) out.push_back(src[static_cast<size_t>(i)]);
  }
  return out;
}

}  // namespace

bool ReadBitmapFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!f) return false;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  return std::ferror(f.get()) == 0;
}

int DecodeBitmapRows(std::span<const uint8_t> file, const raster::DibInfo& info, BitmapCrop c,
                     const std::array<uint8_t, 256>& map, int max_width,
                     std::vector<std::vector<uint8_t>>& rows) {
  rows.clear();
  const int sx = std::max(c.sx, 0), sy = std::max(c.sy, 0);
  const int sw = std::min(c.sw, info.width);
  const int used = std::min(c.rows, info.height);
  if (sw <= 0 || used <= 0) return 0;
  // 1:1 draws sw columns from sx (as far as the row goes); scaled rows take columns sx to sw.
  const int end = std::abs(c.hs) >= 2 ? sw : std::min(sx + sw, info.width);
  if (sx >= end) return 0;
  // The rows used are sy to sy + rows - 1 from the top; those below them are read and dropped.
  const int skip = std::max(info.height - sy - used, 0);
  raster::DibRowReader reader(file, info);
  std::vector<uint8_t> row;
  for (int r = 0; r < skip + used && r < info.height; ++r) {
    // Past the end-of-bitmap escape every row is blank: the skipped ones need no reading.
    if (r < skip && reader.ended()) r = skip;
    if (const int e = reader.Next(row); e != 0) return e;
    if (r < skip) continue;
    for (auto& p : row) p = map[p];
    rows.push_back(ScaleRow(row, sx, end, c.hs, max_width));
  }
  std::reverse(rows.begin(), rows.end());
  return 0;
}

void ForEachDrawnRow(const std::vector<std::vector<uint8_t>>& rows, int vs,
                     const std::function<bool(int, const std::vector<uint8_t>&)>& draw) {
  int drawn = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (vs >= 2) {
      for (int k = 0; k < vs; ++k)
        if (!draw(drawn++, rows[i])) return;
    } else if (vs <= -2) {
      if (static_cast<int>(i) % -vs == 0 && !draw(drawn++, rows[i])) return;
    } else if (!draw(drawn++, rows[i])) {
      return;
    }
  }
}

}  // namespace qv::runtime
