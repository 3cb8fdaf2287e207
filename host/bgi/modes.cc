/*
 * Answers questions about modes by searching one fixed table: Init asks HighestMode whether a
 * driver exists, then FindMode for the mode's size and colours.
 */
#include "host/bgi/modes.h"

#include <array>

namespace qv::host::bgi {
namespace {

constexpr std::array<ModeInfo, 6> kModes = {{
    {kCga, kCgaHigh, 640, 200, 2, 1},
    {kEga, kEgaLow, 640, 200, 16, 4},
    {kEga, kEgaHigh, 640, 350, 16, 4},
    {kVga, kVgaLow, 640, 200, 16, 4},
    {kVga, kVgaMed, 640, 350, 16, 4},
    {kVga, kVgaHigh, 640, 480, 16, 4},
}};

}  // namespace

std::optional<ModeInfo> FindMode(int driver, int mode) {
  for (const ModeInfo& m : kModes)
    if (m.driver == driver && m.mode == mode) return m;
  return std::nullopt;
}

int HighestMode(int driver) {
  // Stays -1 when no row matches, which Init reads as an invalid driver.
  int highest = -1;
  for (const ModeInfo& m : kModes)
    if (m.driver == driver && m.mode > highest) highest = m.mode;
  return highest;
}

}  // namespace qv::host::bgi
