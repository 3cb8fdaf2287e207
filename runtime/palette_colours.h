// The colours of a program's palette codes, per screen mode: what both runtimes give a palette
// entry when SCREEN fills a palette, and what PALETTE's standard colours are.
#pragma once

#include "host/raster/palette.h"

namespace qv::runtime {

// The RGB value of palette code [code] in screen mode [mode] (for SCREEN 1000 the caller gives
// the equivalent mode 8, 9 or 12, so that a screen of that height gets that mode's colours).
// Modes 0, 2, 8, 12 and 1000 share the 16-colour table (codes above 15: the VGA's power-on
// colours); mode 9 raises the EGA base colours by the code's band of 16.
host::raster::Rgb PaletteColour(int code, int mode);

}  // namespace qv::runtime
