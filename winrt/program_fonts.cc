#include "winrt/program_fonts.h"

#include <algorithm>

namespace qv::winrt {

namespace raster = host::raster;

int ProgramFonts::Create(engine::Args a) {
  const int slot = a[0].Int();
  if (slot < 1 || slot > kHighestFontSlot) return kErrFontSlot;
  // The eight values from italic to pitch and family are bytes.
  auto byte = [&](size_t i) { return a[i].Int() & 0xFF; };
  raster::ScalableFontSpec spec;
  spec.height = a[1].Int();
  spec.width = a[2].Int();
  // The window system of that era turned outline text by its escapement alone; the
  // orientation of each character (a[4]) followed it.
  spec.escapement = a[3].Int();
  spec.weight = a[5].Int();
  spec.italic = byte(6) != 0;
  spec.underline = byte(7) != 0;
  spec.strike_out = byte(8) != 0;
  spec.charset = byte(9);
  spec.pitch_and_family = byte(13);
  spec.face = a[14].text;
  spec.dpi = kDisplayDpi;
  std::unique_ptr<raster::ScalableFont> font = raster::ScalableFont::Create(spec);
  if (!font) return kErrCreateFont;
  slots_[static_cast<size_t>(slot)] = std::move(font);
  return 0;
}

const raster::ScalableFont* ProgramFonts::Get(int slot) const {
  if (slot < 1 || slot > kHighestFontSlot) return nullptr;
  return slots_[static_cast<size_t>(slot)].get();
}

raster::TextMetrics CellFontMetrics(const raster::CellFont& font, int dpi) {
  raster::TextMetrics m;
  m.height = font.height();
  // The baseline a quarter of the cell above its bottom, where the VGA fonts have it (row 12
  // of 16, 11 of 14, 6 of 8).
  m.descent = std::max(1, font.height() / 4);
  m.ascent = m.height - m.descent;
  m.ave_char_width = m.max_char_width = font.width();
  m.weight = 400;
  m.first_char = 0;
  m.last_char = 255;
  m.default_char = '?';
  m.break_char = ' ';
  m.pitch_and_family = 0x30;  // the modern family, fixed pitch, a raster font
  m.char_set = raster::kCharsetOem;
  m.aspect_x = m.aspect_y = dpi;
  return m;
}

double FontMetric(const raster::TextMetrics& m, int n, int line_doubling) {
  switch (n) {
    case 1: return m.height >> line_doubling;
    case 2: return m.ascent >> line_doubling;
    case 3: return m.descent;
    case 4: return m.internal_leading;
    case 5: return m.external_leading;
    case 6: return m.ave_char_width;
    case 7: return m.max_char_width;
    case 8: return m.weight;
    case 9: return m.italic;
    case 10: return m.underlined;
    case 11: return m.struck_out;
    case 12: return m.first_char;
    case 13: return m.last_char;
    case 14: return m.default_char;
    case 15: return m.break_char;
    case 16: return m.pitch_and_family;
    case 17: return m.char_set;
    case 18: return m.overhang;
    case 19: return m.aspect_x;
    case 20: return m.aspect_y;
    default: return 0;
  }
}

}  // namespace qv::winrt
