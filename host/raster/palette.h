// Palettes: how the indices of an IndexedSurface become colours.
//
// The display of that era had a system palette of 20 static colours: the default palette below
// (entries 0-9 and 10-19 here) and, on a 256-colour device, the same colours at 0-9 and 246-255
// with the room between them for programs. A program palette is a Palette of up to 256 entries;
// entries marked reserved may be animated, which changes at once how every pixel holding that
// index looks: conversion to 32 bits always reads the palette as it is now. The generation
// number rises with every change, so a presenter knows when to convert again.
//
// An index beyond the palette's size shows as entry 0, as a palette-index colour reference
// beyond the selected palette did.
#pragma once

#include <array>
#include <cstdint>

#include "host/raster/surface.h"

namespace qv::host::raster {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  constexpr uint32_t ToXrgb() const { return Xrgb(r, g, b); }
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

struct PaletteEntry {
  Rgb colour;
  bool reserved = false;  // may be changed by Animate
  friend constexpr bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

// The 20 static colours in the order of the default palette: the 8 dark colours and light grey,
// four extra system colours (money green, sky blue, cream, medium grey), dark grey, then the
// 7 bright colours and white.
inline constexpr int kStaticColourCount = 20;
inline constexpr std::array<Rgb, kStaticColourCount> kStaticColours = {{
    {0, 0, 0},        // 0 black
    {128, 0, 0},      // 1 dark red
    {0, 128, 0},      // 2 dark green
    {128, 128, 0},    // 3 dark yellow
    {0, 0, 128},      // 4 dark blue
    {128, 0, 128},    // 5 dark magenta
    {0, 128, 128},    // 6 dark cyan
    {192, 192, 192},  // 7 light grey
    {192, 220, 192},  // 8 money green
    {166, 202, 240},  // 9 sky blue
    {255, 251, 240},  // 10 cream
    {160, 160, 164},  // 11 medium grey
    {128, 128, 128},  // 12 dark grey
    {255, 0, 0},      // 13 red
    {0, 255, 0},      // 14 green
    {255, 255, 0},    // 15 yellow
    {0, 0, 255},      // 16 blue
    {255, 0, 255},    // 17 magenta
    {0, 255, 255},    // 18 cyan
    {255, 255, 255},  // 19 white
}};

class Palette {
 public:
  static constexpr int kMaxEntries = 256;

  // `size` entries (clamped to 1 .. 256), all black and not reserved.
  explicit Palette(int size = kStaticColourCount);

  int size() const { return size_; }
  uint32_t generation() const { return generation_; }

  // The entry at `index`; entry 0 for an index beyond the size.
  PaletteEntry Entry(int index) const;
  // Sets colour and reserved flag; false (and no change) for an index beyond the size.
  bool SetEntry(int index, Rgb colour, bool reserved = false);
  // Palette animation: changes the colour of a reserved entry. Entries not marked reserved, and
  // indices beyond the size, are left alone and give false.
  bool Animate(int index, Rgb colour);

  // The XRGB value an indexed pixel shows.
  uint32_t ToXrgb(uint8_t index) const { return lookup_[index]; }
  // All 256 XRGB values, indices beyond the size already resolved to entry 0.
  const std::array<uint32_t, kMaxEntries>& XrgbTable() const { return lookup_; }

  // The entry among first .. last (limited to the palette) whose colour has the smallest sum of
  // absolute red, green and blue differences from `colour`; on equal sums the later entry wins.
  // -1 when the range holds no entry.
  int NearestEntry(Rgb colour, int first, int last) const;

  friend bool operator==(const Palette& a, const Palette& b) {
    return a.size_ == b.size_ && a.entries_ == b.entries_;
  }

 private:
  void Rebuild();

  int size_ = 0;
  uint32_t generation_ = 0;
  std::array<PaletteEntry, kMaxEntries> entries_{};
  std::array<uint32_t, kMaxEntries> lookup_{};
};

// The default palette: the 20 static colours, none reserved.
Palette DefaultPalette();
// A device palette of `size` entries (at least 20): static colours 0-9 at the bottom, 10-19 at
// the top (size-10 .. size-1), black between.
Palette SystemPalette(int size = Palette::kMaxEntries);

// Every pixel of `src` through `palette` into a new RgbSurface of the same size.
RgbSurface ToRgb(const IndexedSurface& src, const Palette& palette);

}  // namespace qv::host::raster
