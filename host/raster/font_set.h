// The console's cell fonts: one CellFont per cell height, taken from the PSF fonts installed
// for the Linux console, and the choice of the nearest height for a request (the console asks
// for heights that may not exist, and takes whatever it gets).
//
// Every font in a set is complete: codes its file lacks are filled from the 8 x 16 reference
// font (scaled to the cell), and the shade, box and block characters 176-223 are always drawn
// from their geometry so that lines join at every size.
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "host/raster/cell_font.h"

namespace qv::host::raster {

inline constexpr const char* kConsoleFontDir = "/usr/share/consolefonts";

// The console font files looked for, without directory or extension, in the order they are
// looked for.
std::span<const char* const> ConsoleFontFiles();

// Fills the glyphs `font` lacks from `reference` (any size; scaled to the cell by nearest
// pixel, may be null), for fonts of the same character set.
void FillMissingGlyphs(CellFont& font, const CellFont* reference);
// `font` drawn in cells of width_px x height_px by nearest pixel, the way the window system
// stretched a raster font to a larger height (an 8 x 8 font asked for at height 16 shows every
// row twice). Which glyphs are present is kept.
CellFont ScaleFont(const CellFont& font, int width_px, int height_px);
// FillMissingGlyphs, then draws 176-223 geometrically (CP437 fonts only).
void CompleteFont(CellFont& font, const CellFont* reference);

class ConsoleFontSet {
 public:
  ConsoleFontSet() = default;
  // Moves keep the fonts where they are; a copy would point into its original.
  ConsoleFontSet(ConsoleFontSet&&) = default;
  ConsoleFontSet& operator=(ConsoleFontSet&&) = default;
  ConsoleFontSet(const ConsoleFontSet&) = delete;
  ConsoleFontSet& operator=(const ConsoleFontSet&) = delete;

  // Completes `font` and keeps it, unless the set already has a font of its height; returns
  // whether it was kept. The first 8 x 16 font kept becomes the reference for later fonts.
  // Fonts already given out stay where they are.
  bool Add(CellFont font);

  // The font of the height nearest to `height_px`; between two equally near heights the
  // smaller, as a font mapper avoids fonts taller than asked for. Null only for an empty set.
  const CellFont* Nearest(int height_px) const;
  // The heights present, ascending.
  std::vector<int> Heights() const;
  bool IsEmpty() const { return fonts_.empty(); }

  // The installed console fonts of `dir`: for each height the file that covers the most of
  // CP437 among a list of VGA-style fonts (default8x16, default8x9, Uni2-VGA8, Uni2-VGA14, ...).
  // Files that are missing or broken are skipped; their errors are appended to `errors` when
  // it is given. The set is empty when nothing could be loaded.
  static ConsoleFontSet LoadInstalled(const std::string& dir = kConsoleFontDir,
                                      std::vector<std::string>* errors = nullptr);

 private:
  std::map<int, CellFont> fonts_;       // by height
  const CellFont* reference_ = nullptr;  // the 8 x 16 font
};

}  // namespace qv::host::raster
