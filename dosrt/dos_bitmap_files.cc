// LOADBITMAP and STOREBITMAP on the DOS screen: the file format and the cropping and scaling
// are the Windows runtime's (runtime/bitmap_rows.h, host/raster/dib_file.h); the colours are
// the palette table's, and the pixels go through the graphics library one by one.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "dosrt/dos_graphics.h"
#include "runtime/bitmap_rows.h"

namespace qv::dosrt {

namespace raster = host::raster;

namespace {

// A bitmap file that cannot be opened or created is OPEN's failure, as under Windows.
constexpr int kErrOpenFile = 1000;
constexpr int kErrBitmapBuffer = 1037;

}  // namespace

int DosGraphics::LoadBitmap(const std::string& path, engine::Args a) {
  std::vector<uint8_t> file;
  if (!runtime::ReadBitmapFile(path, file)) return kErrOpenFile;
  raster::DibInfo info;
  if (const int e = raster::ReadDibInfo(file, info); e != 0) return e;
  // Each colour of the file's table is drawn as the palette table's nearest entry by the sum
  // of the differences of blue, green and red (the first of equal sums); without mapping,
  // index i is colour number i mod 16.
  std::array<uint8_t, 256> map{};
  const bool no_map = a[8].Int() != 0;
  for (size_t i = 0; i < map.size(); ++i) {
    map[i] = static_cast<uint8_t>(i % 16);
    if (no_map || i >= info.table.size()) continue;
    const raster::Rgb want = info.table[i];
    int best = 0, best_sum = 765;
    for (int n = 0; n < 16; ++n) {
      const TableColour& t = state_.palette_table[static_cast<size_t>(n)];
      const int sum = std::abs(want.b - t.blue) + std::abs(want.g - t.green) +
                      std::abs(want.r - t.red);
      if (sum < best_sum) {
        best_sum = sum;
        best = n;
      }
    }
    map[i] = static_cast<uint8_t>(best);
  }
  const int x = X(a[2].Int()), y = Y(a[3].Int());
  // Nothing right of the screen is drawn, so no row needs to be longer than that.
  const int max_width =
      static_cast<int>(std::clamp<int64_t>(int64_t{state_.width_px} - std::min(x, 0), 0,
                                           raster::kMaxSurfaceSidePx));
  const runtime::BitmapCrop crop{a[4].Int(), a[5].Int(), a[6].Int(), a[7].Int(), a[9].Int(),
                                 a[10].Int()};
  std::vector<std::vector<uint8_t>> rows;
  if (const int e = runtime::DecodeBitmapRows(file, info, crop, map, max_width, rows); e != 0)
    return e;
  if (x > state_.width_px) return 0;
  runtime::ForEachDrawnRow(rows, crop.vs, [&](int i, const std::vector<uint8_t>& row) {
    const int row_y = y + i;
    if (row_y > state_.height_px) return false;
    if (row_y < 0) return true;
    // Only the pixels that land on the screen are set.
    const int first = std::max(0, -x);
    const int end = std::min(static_cast<int>(row.size()), state_.width_px - x);
    for (int k = first; k < end; ++k) bgi_.PutPixel(x + k, row_y, row[static_cast<size_t>(k)]);
    return true;
  });
  return 0;
}

int DosGraphics::StoreBitmap(const std::string& path, engine::Args a) {
  const int bits = state_.highest_colour > 16 ? 8 : 4;
  const bool compress = a[6].Int() >= 1;
  const int x = X(a[2].Int()), y = Y(a[3].Int());
  raster::IndexedSurface area(a[4].Int(), a[5].Int());
  if (area.IsEmpty()) return kErrBitmapBuffer;
  for (int row = 0; row < area.height(); ++row) {
    std::span<uint8_t> out = area.Row(row);
    for (int col = 0; col < area.width(); ++col)
      out[static_cast<size_t>(col)] = static_cast<uint8_t>(bgi_.GetPixel(x + col, y + row));
  }
  std::vector<raster::Rgb> table(bits == 4 ? 16 : 256);
  for (size_t n = 0; n < state_.palette_table.size(); ++n) {
    const TableColour& t = state_.palette_table[n];
    table[n] = raster::Rgb{t.red, t.green, t.blue};
  }
  const std::vector<uint8_t> bytes = raster::EncodeDibFile(area, bits, compress, table);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "w+b"), std::fclose);
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size())
    return kErrOpenFile;
  if (std::fclose(f.release()) != 0) return kErrOpenFile;
  return 0;
}

}  // namespace qv::dosrt
