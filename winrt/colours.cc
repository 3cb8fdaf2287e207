#include "winrt/colours.h"

#include <algorithm>
#include <array>

namespace qv::winrt {

namespace raster = host::raster;

namespace {

// Colour numbers 0-15 as indices of the default palette (its dark colours first, then the
// extra system colours, then the bright ones).
constexpr std::array<uint8_t, 16> kDefaultIndex = {0, 4, 2, 6, 1, 5, 3, 7, 12, 16, 14, 18, 13, 17, 15, 19};
// A 256-entry palette keeps the static colours 10-19 of the default palette at 246-255.
constexpr int kUpperStaticShift = 236;

constexpr std::array<raster::Rgb, 16> kVgaColours = {{
    {0, 0, 0},     {0, 0, 192},    {0, 192, 0},    {0, 192, 192},
    {192, 0, 0},   {192, 0, 192},  {192, 192, 0},  {192, 192, 192},
    {96, 96, 96},  {0, 0, 255},    {0, 255, 0},    {0, 255, 255},
    {255, 0, 0},   {255, 0, 255},  {255, 255, 0},  {255, 255, 255},
}};
constexpr std::array<raster::Rgb, 16> kEgaBase = {{
    {0, 0, 0},     {0, 0, 128},    {0, 128, 0},    {0, 128, 128},
    {128, 0, 0},   {128, 0, 128},  {128, 128, 0},  {128, 128, 128},
    {96, 96, 96},  {0, 0, 192},    {0, 192, 0},    {0, 192, 192},
    {192, 0, 0},   {192, 0, 192},  {192, 192, 0},  {192, 192, 192},
}};

uint8_t SixToEight(int v) {
  return static_cast<uint8_t>((v << 2) | (v >> 4));
}

// Codes 16-255 of the 16-colour modes have no colour of their own in the old runtime (its
// entries beyond 15 were whatever the palette held). A program that asks for 256 colours
// expects the colours a 256-colour display of that era started with, so these are the VGA's
// power-on colours: a grey ramp (16-31), then three bands of brightness, each a wheel of 24
// hues at three saturations (32-247), then black.
raster::Rgb VgaDefaultColour(int code) {
  static constexpr std::array<int, 16> kGrey = {0, 5, 8, 11, 14, 17, 20, 24,
                                                28, 32, 36, 40, 45, 50, 56, 63};
  // Five component levels (least to most) per band and saturation.
  static constexpr int kLevels[3][3][5] = {
      {{0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63}},
      {{0, 7, 14, 21, 28}, {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28}},
      {{0, 4, 8, 12, 16}, {8, 10, 12, 14, 16}, {11, 12, 13, 15, 16}},
  };
  // For hue k of the wheel, the level of red, green and blue: blue, magenta, red, yellow,
  // green, cyan and back.
  static constexpr int kWheel[24][3] = {
      {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
      {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
      {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
  };
  if (code < 16) return kVgaColours[static_cast<size_t>(code)];
  if (code < 32) {
    const uint8_t g = SixToEight(kGrey[static_cast<size_t>(code - 16)]);
    return raster::Rgb{g, g, g};
  }
  if (code >= 248) return raster::Rgb{};
  const int n = code - 32;
  const int band = n / 72, saturation = (n % 72) / 24, hue = n % 24;
  const int* levels = kLevels[band][saturation];
  return raster::Rgb{SixToEight(levels[kWheel[hue][0]]), SixToEight(levels[kWheel[hue][1]]),
                     SixToEight(levels[kWheel[hue][2]])};
}

}  // namespace

uint8_t ColourIndex(int n, const ColourMapping& m) {
  if (m.screen_mode == 2) {
    if (n <= 0) return 0;
    return m.program_palette ? 15 : 19;
  }
  if (m.program_palette) return static_cast<uint8_t>(n);
  if (n < 0 || n > 15) return 0;
  int index = kDefaultIndex[static_cast<size_t>(n)];
  if (m.highest_colour > 235 && n > 7) index += kUpperStaticShift;
  return static_cast<uint8_t>(index);
}

raster::Rgb PaletteColour(int code, int mode) {
  if (code < 0) return raster::Rgb{};
  switch (mode) {
    case 0: case 2: case 8: case 12: case 1000:
      return VgaDefaultColour(code & 0xFF);
    case 9: {
      const raster::Rgb base = kEgaBase[static_cast<size_t>(code % 16)];
      const int raise = code < 16 ? 0 : code < 32 ? 40 : code < 48 ? 16 : 63;
      auto up = [raise](uint8_t c) { return static_cast<uint8_t>(c == 0 ? 0 : c + raise); };
      return raster::Rgb{up(base.r), up(base.g), up(base.b)};
    }
    default: return raster::Rgb{};
  }
}

raster::Palette BuildProgramPalette(int highest_colour, int mode) {
  const int count = highest_colour > 15 ? std::min(highest_colour + 1, 256) : 16;
  raster::Palette palette(count);
  const raster::Palette system = raster::SystemPalette(256);
  for (int i = 0; i < 10; ++i) palette.SetEntry(i, system.Entry(i).colour);
  if (count >= 256)
    for (int i = 246; i < 256; ++i) palette.SetEntry(i, system.Entry(i).colour);
  const int first = count > 236 ? 10 : 0;
  const int last = count > 236 ? 245 : count - 1;
  for (int i = first; i <= last; ++i) {
    const int code = mode == 9 && i > 7 ? i + 48 : i;
    palette.SetEntry(i, PaletteColour(code, mode), true);
  }
  return palette;
}

raster::Palette DisplayDefaultPalette() {
  raster::Palette p(256);
  for (int i = 0; i < raster::kStaticColourCount; ++i) {
    p.SetEntry(i, raster::kStaticColours[static_cast<size_t>(i)]);
    if (i >= 10) p.SetEntry(i + kUpperStaticShift, raster::kStaticColours[static_cast<size_t>(i)]);
  }
  return p;
}

int ColourNumberOfIndex(uint8_t index, const ColourMapping& m) {
  for (int n = 0; n < 16; ++n)
    if (ColourIndex(n, m) == index) return n;
  return 0;
}

}  // namespace qv::winrt
