// STOREBITMAP: an area of the output target written as a bitmap file, 4 bits per pixel in the
// 16-colour modes and 8 bits with more colours, its colour table from the palette.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "host/raster/dib_file.h"
#include "winrt/window_platform.h"

namespace qv::winrt {

namespace raster = host::raster;

namespace {

constexpr int kErrBitmapFile = 1037;
// A bitmap file that cannot be opened or created is OPEN's failure: the program learns of it
// by the number it already knows.
constexpr int kErrOpenFile = 1000;
// The old runtime's 4096-byte work buffer bounds nothing here; an area wider than a surface
// can be is refused with the buffer's error.

// The colours a bitmap file's colour table holds, in its order: the program palette's entries
// 0 to the highest colour number (with a palette of 237 entries or more the system's static
// colours in places 0 to 9 and 246 to 255), else the system's first 8 and last 8 colours.
std::vector<raster::Rgb> Candidates(const Graphics& g) {
  std::vector<raster::Rgb> c;
  const raster::Palette& p = g.palette();
  if (g.has_program_palette()) {
    const raster::Palette system = raster::SystemPalette(256);
    for (int i = 0; i <= g.highest_colour && i < 256; ++i) {
      const bool fixed = p.size() >= 237 && (i < 10 || i >= 246);
      c.push_back(fixed ? system.Entry(i).colour : p.Entry(i).colour);
    }
  } else {
    for (int i = 0; i < 8; ++i) c.push_back(p.Entry(i).colour);
    for (int i = 248; i < 256; ++i) c.push_back(p.Entry(i).colour);
  }
  return c;
}

// The colour-table index a stored pixel index stands for.
uint8_t TableIndex(const Graphics& g, uint8_t index, const std::vector<raster::Rgb>& table) {
  if (g.has_program_palette()) {
    if (index < g.palette().size() && index < table.size()) return index;
  } else {
    if (index < 8) return index;
    if (index >= 248) return static_cast<uint8_t>(index - 240);
  }
  const raster::Rgb want = g.palette().Entry(index).colour;
  int best = 0, best_sum = 766;
  for (size_t i = 0; i < table.size(); ++i) {
    const int sum = std::abs(want.r - table[i].r) + std::abs(want.g - table[i].g) +
                    std::abs(want.b - table[i].b);
    if (sum <= best_sum) {
      best_sum = sum;
      best = static_cast<int>(i);
    }
  }
  return static_cast<uint8_t>(best);
}

}  // namespace

void WindowPlatform::StoreBitmap(engine::Args a) {
  EnsureWindow();
  FlushDrawing();
  const Graphics& g = graphics_;
  const int bits = g.highest_colour > 16 ? 8 : 4;
  const bool compress = a[6].Int() >= 1;
  const int d = g.line_doubling;
  const int x = a[2].Int(), y = a[3].Int() << d;
  const int w = a[4].Int(), h = a[5].Int();
  raster::IndexedSurface area(w, h);
  if (area.IsEmpty()) {
    Raise(kErrBitmapFile);
    return;
  }
  std::vector<raster::Rgb> table = Candidates(g);
  const raster::IndexedSurface& from = *g.TargetPixels(g.target());
  for (int row = 0; row < h; ++row) {
    auto out = area.Row(row);
    for (int col = 0; col < w; ++col)
      out[static_cast<size_t>(col)] = TableIndex(g, from.Get(x + col, y + (row << d)), table);
  }
  table.resize(bits == 4 ? 16 : 256);
  const std::vector<uint8_t> bytes = raster::EncodeDibFile(area, bits, compress, table);
  const std::string path = files_.HostPath(a[1].text);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "w+b"), std::fclose);
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
    Raise(kErrOpenFile);
    return;
  }
  if (std::fclose(f.release()) != 0) Raise(kErrOpenFile);
}

}  // namespace qv::winrt
