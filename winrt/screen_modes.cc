/*
 * Holds the figures of each screen mode in one constant table that FindScreenMode searches by
 * number. For a window without a mode of its own, EquivalentMode picks a mode from the height and
 * AspectOfEquivalent gives that mode's aspect.
 */
#include "winrt/screen_modes.h"

#include <array>

namespace qv::winrt {

namespace {

// The aspects are single-precision values exactly as the old runtime wrote them.
constexpr float kAspect200 = 0.41667f;
constexpr float kAspect350 = 0.72917f;
constexpr float kAspectSquare = 1.0f;

constexpr std::array<ScreenModeInfo, 6> kModes = {{
    {0, 0, 0, 0, 0.0f, 15, false},
    {2, 16, 8, 25, kAspect200, 15, true},
    {8, 16, 8, 25, kAspect200, 15, true},
    {9, 14, 14, 25, kAspect350, 63, false},
    {12, 16, 8, 30, kAspectSquare, 0x01FFFFFF, false},
    {1000, 0, 0, 0, 0.0f, 15, false},
}};

}  // namespace

const ScreenModeInfo* FindScreenMode(int mode) {
  for (const ScreenModeInfo& m : kModes)
    if (m.mode == mode) return &m;
  return nullptr;
}

int EquivalentMode(int window_height_px) {
  // Heights must match exactly: 200 gives 8, but 201 or 400 falls through to 12.
  if (window_height_px == 200) return 8;
  if (window_height_px == 350) return 9;
  return 12;
}

float AspectOfEquivalent(int equivalent_mode) {
  switch (equivalent_mode) {
    case 8: return kAspect200;
    case 9: return kAspect350;
    // Mode 12 comes here, as does any number other than 8 and 9.
    default: return kAspectSquare;
  }
}

}  // namespace qv::winrt
