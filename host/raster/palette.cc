/*
 * Keeps a table of 256 ready XRGB values in step with the palette's entries, so that converting an
 * indexed picture takes one lookup per pixel. SetEntry and Animate both end in Rebuild, which
 * refills the table and raises the generation. ToRgb reads the table as it stands at the call, so
 * a picture converted earlier does not follow later changes.
 */
#include "host/raster/palette.h"

#include <algorithm>
#include <cstdlib>

namespace qv::host::raster {

Palette::Palette(int size) : size_(std::clamp(size, 1, kMaxEntries)) {
  Rebuild();
}

PaletteEntry Palette::Entry(int index) const {
  if (index < 0 || index >= size_) return entries_[0];
  return entries_[static_cast<std::size_t>(index)];
}

bool Palette::SetEntry(int index, Rgb colour, bool reserved) {
  if (index < 0 || index >= size_) return false;
  entries_[static_cast<std::size_t>(index)] = PaletteEntry{colour, reserved};
  Rebuild();
  return true;
}

bool Palette::Animate(int index, Rgb colour) {
  if (index < 0 || index >= size_) return false;
  PaletteEntry& e = entries_[static_cast<std::size_t>(index)];
  if (!e.reserved) return false;
  e.colour = colour;
  Rebuild();
  return true;
}

int Palette::NearestEntry(Rgb colour, int first, int last) const {
  first = std::max(first, 0);
  last = std::min(last, size_ - 1);
  int best = -1;
  // 765 is the largest possible sum, 3 x 255 for black against white, so the first candidate is
  // taken whatever its colour. In the 256-entry SystemPalette a search for black over 0 .. 255
  // gives 245, the last of the black fillers, not 0.
  int best_sum = 765 + 1;
  for (int i = first; i <= last; ++i) {
    const Rgb& c = entries_[static_cast<std::size_t>(i)].colour;
    const int sum = std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b);
    if (sum <= best_sum) {  // "<=": the later of equal candidates wins
      best_sum = sum;
      best = i;
    }
  }
  return best;
}

void Palette::Rebuild() {
  for (int i = 0; i < kMaxEntries; ++i) {
    // Slots past the size repeat entry 0, so a change to that entry shows in them too.
    const int source = i < size_ ? i : 0;
    lookup_[static_cast<std::size_t>(i)] =
        entries_[static_cast<std::size_t>(source)].colour.ToXrgb();
  }
  // Counts calls, not differences: setting the same colour again raises it as well. DefaultPalette
  // returns at 21, one from the constructor and 20 from SetEntry.
  ++generation_;
}

Palette DefaultPalette() {
  Palette p(kStaticColourCount);
  for (int i = 0; i < kStaticColourCount; ++i)
    p.SetEntry(i, kStaticColours[static_cast<std::size_t>(i)]);
  return p;
}

Palette SystemPalette(int size) {
  // At least 20 entries keep the two blocks of ten apart: size 20 puts the upper one at 10-19,
  // size 256 at 246-255.
  size = std::clamp(size, kStaticColourCount, Palette::kMaxEntries);
  Palette p(size);
  for (int i = 0; i < 10; ++i) {
    p.SetEntry(i, kStaticColours[static_cast<std::size_t>(i)]);
    p.SetEntry(size - 10 + i, kStaticColours[static_cast<std::size_t>(10 + i)]);
  }
  return p;
}

RgbSurface ToRgb(const IndexedSurface& src, const Palette& palette) {
  RgbSurface out(src.width(), src.height());
  const auto& table = palette.XrgbTable();
  for (int y = 0; y < src.height(); ++y) {
    auto in_row = src.Row(y);
    auto out_row = out.Row(y);
    for (std::size_t x = 0; x < in_row.size(); ++x) out_row[x] = table[in_row[x]];
  }
  return out;
}

}  // namespace qv::host::raster
