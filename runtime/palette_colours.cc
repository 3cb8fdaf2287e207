#include "runtime/palette_colours.h"

#include <array>

namespace qv::runtime {

namespace raster = host::raster;

namespace {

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

}  // namespace qv::runtime
