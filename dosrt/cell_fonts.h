// The character cells of the PC's video BIOS: the 8 x 8, 8 x 14 and 8 x 16 fonts it draws
// text with in the graphics cell modes, and that the picture of the text screen uses. Taken
// once, on first use, from the installed console fonts.
#pragma once

#include "host/raster/cell_font.h"

namespace qv::dosrt {

// The font of cells [height_px] high (the nearest installed height, stretched to it); blank
// glyphs when no console font is installed.
const host::raster::CellFont& BiosCellFont(int height_px);

}  // namespace qv::dosrt
