// The window system's own fonts, in the ANSI character set: the system fixed font (8 x 16
// cells) and the bold proportional system font of the same height that captions, menus,
// buttons and message boxes use. Both come from the VGA console fonts, so the window look
// matches the console's glyphs. Who draws the window frames, menus and dialogs loads them once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/raster/cell_font.h"
#include "host/raster/font_set.h"
#include "host/raster/proportional_font.h"

namespace qv::host::raster {

struct SystemFonts {
  CellFont fixed;
  ProportionalFont proportional;
};

// From the first of Uni2-VGA16, Lat15-VGA16 and default8x16 found in `dir`, with glyphs it
// lacks taken from the others; nothing when none of them loads (their errors are appended to
// `errors` when given).
std::optional<SystemFonts> LoadSystemFonts(const std::string& dir = kConsoleFontDir,
                                           std::vector<std::string>* errors = nullptr);

}  // namespace qv::host::raster
