/*
 * Turns a SCREEN number and the adapter at hand into a driver, a mode and their limits by taking
 * the first fitting row of a constant table.
 */
#include "dosrt/screen_modes.h"

#include <array>

#include "host/bgi/modes.h"

namespace qv::dosrt {

namespace bgi = host::bgi;

namespace {

struct ModeRow {
  int screen;
  int adapter;       // the driver the adapter must be (0: any)
  int least_mode;    // the adapter's highest mode must be at least this
  int driver, mode;  // the library's; -1 = the adapter's own (SCREEN 1000)
  float aspect;
  int equivalent;
  uint32_t highest_colour, palette_mask;
};

constexpr uint32_t kVgaPaletteMask = 0x01FFFFFF;

// The first fit wins, so a row for any adapter must stand after the specific rows of the same
// screen.
constexpr std::array<ModeRow, 10> kRows = {{
    {0, 0, 0, 0, 0, 0, 0, 15, 31},
    {2, 0, 0, bgi::kCga, bgi::kCgaHigh, kAspect200Lines, 0, 15, 15},
    {8, bgi::kEga, 0, bgi::kEga, bgi::kEgaLow, kAspect200Lines, 0, 15, 15},
    {8, bgi::kVga, 0, bgi::kVga, bgi::kVgaLow, kAspect200Lines, 0, 15, 15},
    {9, bgi::kEga, 1, bgi::kEga, bgi::kEgaHigh, kAspect350Lines, 0, 15, 63},
    {9, bgi::kVga, 1, bgi::kVga, bgi::kVgaMed, kAspect350Lines, 0, 15, 63},
    {12, bgi::kVga, 1, bgi::kVga, bgi::kVgaHigh, kAspect480Lines, 0, 15, kVgaPaletteMask},
    {1000, bgi::kCga, 0, -1, -1, kAspect200Lines, 8, 15, 15},
    {1000, bgi::kEga, 0, -1, -1, kAspect350Lines, 9, 15, 63},
    {1000, bgi::kVga, 0, -1, -1, kAspect480Lines, 12, 15, kVgaPaletteMask},
}};

}  // namespace

std::optional<ScreenModeChoice> ChooseScreenMode(int screen, int driver, int highest_mode) {
  for (const ModeRow& r : kRows) {
    if (r.screen != screen) continue;
    // Adapter 0 skips both tests, so SCREEN 0 and 2 get a choice even for a negative driver.
    // SCREEN 9 on an EGA with highest mode 0 fits no row and gives nothing.
    if (r.adapter != 0 && (r.adapter != driver || highest_mode < r.least_mode)) continue;
    ScreenModeChoice c;
    // A -1 takes the caller's value: SCREEN 1000 on a VGA with highest mode 2 gets mode 2.
    c.driver = r.driver < 0 ? driver : r.driver;
    c.mode = r.mode < 0 ? highest_mode : r.mode;
    c.default_aspect = r.aspect;
    c.equivalent_mode = r.equivalent;
    c.highest_colour = r.highest_colour;
    c.palette_mask = r.palette_mask;
    return c;
  }
  return std::nullopt;
}

}  // namespace qv::dosrt
