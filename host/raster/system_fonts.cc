/*
 * Builds the two system fonts from the first console font that loads at 16 pixels high; later ones
 * only fill its gaps, and one of another height is passed over without an error.
 */
#include "host/raster/system_fonts.h"

namespace qv::host::raster {

std::optional<SystemFonts> LoadSystemFonts(const std::string& dir,
                                           std::vector<std::string>* errors) {
  std::optional<CellFont> fixed;
  for (const char* name : {"Uni2-VGA16", "Lat15-VGA16", "default8x16"}) {
    FontLoadResult loaded = LoadPsfFile(dir + "/" + name + ".psf.gz", AnsiToUnicode());
    if (!loaded.font) {
      if (errors != nullptr) errors->push_back(loaded.error);
      continue;
    }
    if (loaded.font->height() != 16) continue;
    if (!fixed) {
      fixed = std::move(loaded.font);
    } else {
      FillMissingGlyphs(*fixed, &*loaded.font);
    }
  }
  if (!fixed) return std::nullopt;
  // Has to be built before fixed is moved from.
  ProportionalFont proportional(*fixed, /*bold=*/true);
  return SystemFonts{std::move(*fixed), std::move(proportional)};
}

}  // namespace qv::host::raster
