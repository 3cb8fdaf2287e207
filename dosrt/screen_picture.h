// The picture of the DOS screen as the monitor shows it, in any mode: the text screen's cells
// drawn with the BIOS font (80 x 25 cells of 8 x 16 pixels), or the graphics screen's pixels in
// the colours the adapter's palette gives them now. The screen dump and the presenters show it.
#pragma once

#include "host/bgi/graphics.h"
#include "host/bios/text_screen.h"
#include "host/raster/surface.h"

namespace qv::dosrt {

// The picture of the screen: [graphics] when a graphics mode is active, else [text].
host::raster::RgbSurface ScreenPicture(const host::bios::TextScreen& text,
                                       const host::bgi::Graphics& graphics);

// The text screen alone.
host::raster::RgbSurface TextScreenPicture(const host::bios::TextScreen& text);

}  // namespace qv::dosrt
