#include "winrt/device_caps.h"

#include <array>
#include <utility>

namespace qv::winrt {

namespace {

// Capability index and value.
constexpr std::array<std::pair<int, int>, 30> kDisplayCaps = {{
    {0, 0x030A},   // driver version 3.10
    {2, 1},        // technology: raster display
    {4, 208},      // width in millimetres
    {6, 156},      // height in millimetres
    {8, 640},      // pixels across
    {10, 480},     // pixels down
    {12, 8},       // bits per pixel
    {14, 1},       // colour planes
    {16, -1},      // brushes: more than can be counted
    {18, 100},     // pens
    {20, 0},       // markers
    {22, 0},       // device fonts
    {24, 20},      // colours the device has without a palette: the static ones
    {26, 35},      // size of the device record
    {28, 0},       // curves: drawn by the window system itself
    {30, 34},      // lines: polylines, styled lines
    {32, 8},       // polygons: scan lines
    {34, 0x2204},  // text: stroked output, raster fonts, device fonts scalable
    {36, 1},       // clipping to rectangles
    {38, 0x7F99},  // raster: BitBlt, bitmaps over 64K, palettes, DIBs, stretching, flood fill
    {40, 36},      // aspect x
    {42, 36},      // aspect y
    {44, 51},      // aspect diagonal
    {88, 96},      // logical pixels per inch across
    {90, 96},      // logical pixels per inch down
    {104, kDisplayPaletteSize},  // palette entries
    {106, 20},     // reserved (static) entries
    {108, 18},     // colour resolution in bits
    {110, 0},      // physical width (printers only)
    {112, 0},      // physical height (printers only)
}};

}  // namespace

int DisplayCapability(int index) {
  for (const auto& [i, value] : kDisplayCaps)
    if (i == index) return value;
  return 0;
}

int PrinterCapability(int index, int width_px, int height_px, int dpi) {
  const int mm_w = static_cast<int>(width_px * 25.4 / dpi + 0.5);
  const int mm_h = static_cast<int>(height_px * 25.4 / dpi + 0.5);
  switch (index) {
    case 2: return 2;           // technology: raster printer
    case 4: return mm_w;        // width in millimetres
    case 6: return mm_h;        // height in millimetres
    case 8: return width_px;    // dots across
    case 10: return height_px;  // dots down
    case 24: return kDisplayPaletteSize;  // colours
    case 26: return 35;         // size of the device record
    case 40: return dpi;        // aspect x
    case 42: return dpi;        // aspect y
    case 44: return static_cast<int>(dpi * 1.41421356 + 0.5);  // aspect diagonal
    case 88: return dpi;        // dots per inch across
    case 90: return dpi;        // dots per inch down
    case 104: return 0;         // no palette of its own
    case 106: return 0;
    case 110: return width_px;  // the physical page
    case 112: return height_px;
    case 114: return 0;         // printing offsets: the page is printed edge to edge
    case 116: return 0;
    default: return DisplayCapability(index);  // the rest as the display reports it
  }
}

}  // namespace qv::winrt
