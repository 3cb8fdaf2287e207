// STOREBITMAP: an area of the output target written as a bitmap file, 4 bits per pixel in the
// 16-colour modes and 8 bits with more colours, its colour table from the palette.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "host/raster/dib_file.h"
#include "runtime/bitmap_rows.h"
#include "winrt/window_platform.h"

namespace qv::winrt {

namespace raster = host::raster;

namespace {

constexpr int kErrBitmapFile = 1037;
// A bitmap file that cannot be opened or created is OPEN's failure: the program learns of it
// by the number it already knows.
constexpr int kErrOpenFile = 1000;
constexpr int kErrNoPictureMemory = 1034;
// Without a program palette the system's last 8 colours are the default palette's entries
// 12 to 19, where the display's pixels name them.
constexpr int kHighStatics = 12;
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
    for (int i = kHighStatics; i < kHighStatics + 8; ++i) c.push_back(p.Entry(i).colour);
  }
  return c;
}

// The colour-table index a stored pixel index stands for.
uint8_t TableIndex(const Graphics& g, uint8_t index, const std::vector<raster::Rgb>& table) {
  if (g.has_program_palette()) {
    if (index < g.palette().size() && index < table.size()) return index;
  } else {
    if (index < 8) return index;
    if (index >= kHighStatics && index < kHighStatics + 8)
      return static_cast<uint8_t>(index - kHighStatics + 8);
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

// The display index a colour-table entry of a loaded file is drawn with: the nearest
// candidate by the sum of the differences of red, green and blue, the later one on equal sums.
uint8_t MappedIndex(const Graphics& g, raster::Rgb want, const std::vector<raster::Rgb>& c) {
  int best = 0, best_sum = 765;
  for (size_t i = 0; i < c.size(); ++i) {
    const int sum = std::abs(want.r - c[i].r) + std::abs(want.g - c[i].g) + std::abs(want.b - c[i].b);
    if (sum <= best_sum) {
      best_sum = sum;
      best = static_cast<int>(i);
    }
  }
  return g.has_program_palette() || best < 8 ? static_cast<uint8_t>(best)
                                             : static_cast<uint8_t>(best - 8 + kHighStatics);
}

}  // namespace

void WindowPlatform::LoadBitmap(engine::Args a) {
  EnsureWindow();
  FlushDrawing();
  const Graphics& g = graphics_;
  std::vector<uint8_t> file;
  if (!runtime::ReadBitmapFile(files_.HostPath(a[0].text), file)) {
    Raise(kErrOpenFile);
    return;
  }
  raster::DibInfo info;
  if (const int e = raster::ReadDibInfo(file, info); e != 0) {
    Raise(e);
    return;
  }
  const int d = g.line_doubling;
  const int x = a[2].Int(), y = a[3].Int() << d;
  const int sx = std::max(a[4].Int(), 0);
  const int sw = std::min(a[6].Int(), info.width);
  const int rows = std::min(a[7].Int(), info.height);
  const bool no_map = a[8].Int() != 0;
  const int hs = a[9].Int();
  int vs = a[10].Int();
  if (d != 0) vs = vs == 0 ? 2 : vs * 2;
  if (sw <= 0 || rows <= 0) return;
  // 1:1 draws sw columns from sx (as far as the row goes); scaled rows take columns sx to sw.
  const int end = std::abs(hs) >= 2 ? sw : std::min(sx + sw, info.width);
  if (sx >= end) return;
  // An enlargement no picture can hold is refused before anything is built.
  if (int64_t{end - sx} * std::max(hs, 1) > raster::kMaxSurfaceSidePx ||
      int64_t{rows} * std::max(vs, 1) > raster::kMaxSurfaceSidePx) {
    Raise(kErrNoPictureMemory);
    return;
  }
  // The table: entry i drawn as the nearest candidate, or as index i itself.
  std::array<uint8_t, 256> map{};
  const std::vector<raster::Rgb> candidates = Candidates(g);
  for (size_t i = 0; i < map.size(); ++i) {
    if (!no_map && i < info.table.size()) {
      map[i] = MappedIndex(g, info.table[i], candidates);
    } else {
      map[i] = !g.has_program_palette() && i >= 8 && i <= 15
                   ? static_cast<uint8_t>(i - 8 + kHighStatics)
                   : static_cast<uint8_t>(i);
    }
  }
  std::vector<std::vector<uint8_t>> used;  // top row first
  const runtime::BitmapCrop crop{a[4].Int(), a[5].Int(), a[6].Int(), a[7].Int(), hs, vs};
  if (const int e = runtime::DecodeBitmapRows(file, info, crop, map, raster::kMaxSurfaceSidePx, used);
      e != 0) {
    Raise(e);
    return;
  }
  if (used.empty() || used.front().empty()) return;
  std::vector<const std::vector<uint8_t>*> drawn;
  runtime::ForEachDrawnRow(used, vs, [&](int, const std::vector<uint8_t>& r) {
    drawn.push_back(&r);
    return true;
  });
  const int w = static_cast<int>(used.front().size());
  raster::IndexedSurface picture(w, static_cast<int>(drawn.size()));
  if (picture.IsEmpty()) {
    Raise(kErrNoPictureMemory);
    return;
  }
  for (size_t i = 0; i < drawn.size(); ++i)
    std::copy(drawn[i]->begin(), drawn[i]->end(), picture.Row(static_cast<int>(i)).begin());
  graphics_.PutPicture(picture, x, y);
}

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
