// DEVICE(n): the capabilities the emulated display reports, by the window system's index of
// device capabilities. The display is a 640 x 480 VGA-class screen with a palette of 256
// entries (20 of them static), as a display driver of that era reported it.
#pragma once

namespace qv::winrt {

// The value for capability index [index]; 0 for an index the display does not report.
int DisplayCapability(int index);

inline constexpr int kDisplayPaletteSize = 256;

}  // namespace qv::winrt
