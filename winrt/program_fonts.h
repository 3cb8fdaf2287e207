// The program's own fonts: slots 1 to 10 of the font table, filled by CREATEFONT with
// scalable fonts (host/raster/scalable_font.h), and what FONT(n) reports of a font. Slot 0,
// the console's cell font, is the window's (window_platform.h); its figures come from
// CellFontMetrics.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/platform.h"
#include "host/raster/cell_font.h"
#include "host/raster/scalable_font.h"
#include "runtime/graphics_numbers.h"

namespace qv::winrt {

inline constexpr int kErrCreateFont = 1027;
using runtime::kErrEmptyFontSlot;
using runtime::kErrFontSlot;
using runtime::kHighestFontSlot;
// The display's pixels per inch: its fonts' digitised aspect.
inline constexpr int kDisplayDpi = 96;

class ProgramFonts {
 public:
  // CREATEFONT slot, height, width, escapement, orientation, weight, italic, underline,
  // strike-out, character set, output precision, clip precision, quality, pitch and family,
  // face$: the font takes the slot's place (the old one goes). 0 or the error number.
  int Create(engine::Args a);
  // The font of slot 1 to 10; null for an empty slot or another number.
  const host::raster::ScalableFont* Get(int slot) const;

 private:
  std::array<std::unique_ptr<host::raster::ScalableFont>, kHighestFontSlot + 1> slots_;
};

// The figures the window system gave for a fixed cell font of the OEM character set.
host::raster::TextMetrics CellFontMetrics(const host::raster::CellFont& font, int dpi);
// FONT(n): metric n (1 height, 2 ascent, ... 20 digitised aspect y; heights shifted right by
// [line_doubling]); 0 for any other n.
double FontMetric(const host::raster::TextMetrics& m, int n, int line_doubling);

}  // namespace qv::winrt
