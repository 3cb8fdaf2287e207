// What the DOS runtime keeps of its graphics besides the library's own state: the screen mode
// and its equivalent, the sizes, the limits SYSTEM reports, the palette table the bitmap files
// use, and the font slots of CREATEFONT and SELECTFONT.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dosrt/screen_modes.h"
#include "runtime/graphics_numbers.h"

namespace qv::dosrt {

using runtime::kErrColorMode;
using runtime::kErrColourNumber;
using runtime::kErrEmptyFontSlot;
using runtime::kErrFontSlot;
using runtime::kErrGetArray;
using runtime::kErrPutArray;
using runtime::kErrScreenMode;
using runtime::kErrTextMode;
using runtime::kHighestFontSlot;
using runtime::kNotGiven;

struct FontSlot {
  int height = 0;  // 0 = empty
  int width = 0;
  int reserved = 0;
  int pitch = 0;   // CREATEFONT's last numeric argument; 1 = fixed
  std::string face;  // at most 19 bytes, as the slot's 20-byte field holds it
};

// A palette table entry in the byte order of a bitmap file's colour table.
struct TableColour {
  uint8_t blue = 0, green = 0, red = 0, zero = 0;
  friend bool operator==(const TableColour&, const TableColour&) = default;
};

struct GraphicsState {
  int screen_mode = 0;
  int equivalent_mode = 0;  // SCREEN 1000 only
  int width_px = 640, height_px = 200;
  int cell_width = 8, cell_height = 8;
  float default_aspect = kAspect200Lines;
  uint32_t highest_colour = 15;
  uint32_t palette_mask = 31;
  int font_slot = 0;
  std::array<TableColour, 16> palette_table{};
  std::array<FontSlot, kHighestFontSlot + 1> fonts{};

  // The mode whose rules apply: the equivalent in pixel mode, else the mode.
  int RuleMode() const { return screen_mode == 1000 ? equivalent_mode : screen_mode; }
  bool graphics() const { return screen_mode != 0; }
};

}  // namespace qv::dosrt
