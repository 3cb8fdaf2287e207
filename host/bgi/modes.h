// The graphics drivers and their modes: which adapter a driver serves, and the pixel size and
// colour count of each of its modes. One table holds them all, so detection, initialisation
// and the image layout agree on a mode's size and number of colour planes.
//
// The numbers are the library's own (CGA 1, EGA 3, VGA 9; CGA high resolution is mode 4),
// because programs and the DOS runtime choose resolutions by them.
#pragma once

#include <optional>

namespace qv::host::bgi {

inline constexpr int kDetect = 0;
inline constexpr int kCga = 1;
inline constexpr int kEga = 3;
inline constexpr int kVga = 9;

inline constexpr int kCgaHigh = 4;  // 640 x 200, 2 colours
inline constexpr int kEgaLow = 0;   // 640 x 200, 16 colours
inline constexpr int kEgaHigh = 1;  // 640 x 350, 16 colours
inline constexpr int kVgaLow = 0;   // 640 x 200, 16 colours
inline constexpr int kVgaMed = 1;   // 640 x 350, 16 colours
inline constexpr int kVgaHigh = 2;  // 640 x 480, 16 colours

struct ModeInfo {
  int driver = 0;
  int mode = 0;
  int width_px = 0;
  int height_px = 0;
  int colours = 0;  // 2 or 16
  int planes = 0;   // bits per pixel in a saved image: 1 or 4
};

// The mode `mode` of `driver`, or nothing when the driver has no such mode.
std::optional<ModeInfo> FindMode(int driver, int mode);
// The highest mode number of `driver`; -1 for a driver that is not known.
int HighestMode(int driver);

}  // namespace qv::host::bgi
