// The library's default font: 8 x 8 glyphs of the PC's character set (CP437), the font of
// the adapters' 8-pixel character cells, read once from the Linux console's VGA fonts.
#pragma once

#include <string>

#include "host/raster/cell_font.h"

namespace qv::host::bgi {

// The font; when no console font can be read, a blank one (nothing is drawn) and the reason
// in [error].
const raster::CellFont& DefaultBitmapFont(std::string* error = nullptr);

}  // namespace qv::host::bgi
