// DEVICE(n): the capabilities the emulated display reports, by the window system's index of
// device capabilities. The display is a 640 x 480 VGA-class screen with a palette of 256
// entries (20 of them static), as a display driver of that era reported it; while the printer
// is the output target, its page's figures.
#pragma once

namespace qv::winrt {

// The value for capability index [index]; 0 for an index the display does not report.
int DisplayCapability(int index);

inline constexpr int kDisplayPaletteSize = 256;

// The same for the printer: a raster printer whose page is [width_px] x [height_px] dots at
// [dpi] dots per inch, drawn in the display's 256 colours.
int PrinterCapability(int index, int width_px, int height_px, int dpi);

}  // namespace qv::winrt
