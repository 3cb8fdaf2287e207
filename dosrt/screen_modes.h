// The DOS screen modes and the graphics drivers they run on: which driver and mode of the
// graphics library a SCREEN number takes on the adapter the machine has, and the limits that
// come with it. One table holds them all.
#pragma once

#include <cstdint>
#include <optional>

namespace qv::dosrt {

// The CIRCLE aspects of the modes, single-precision as the runtime always kept them.
inline constexpr float kAspect200Lines = 0.41667f;
inline constexpr float kAspect350Lines = 0.72917f;
inline constexpr float kAspect480Lines = 1.0f;

struct ScreenModeChoice {
  int driver = 0, mode = 0;      // of the graphics library; driver 0 for text mode
  float default_aspect = 0;      // 0: SCREEN 0 keeps the aspect it had
  int equivalent_mode = 0;       // SCREEN 1000: the mode whose rules apply (8, 9 or 12)
  uint32_t highest_colour = 15;
  uint32_t palette_mask = 31;
};

// The choice for SCREEN [screen] on an adapter of [driver] (the library's numbers; negative:
// no graphics adapter) whose highest mode is [highest_mode]; nothing when SCREEN must raise
// 1023. A missing graphics adapter is the caller's test (it raises 1023 only once it is about
// to enter a graphics mode).
std::optional<ScreenModeChoice> ChooseScreenMode(int screen, int driver, int highest_mode);

}  // namespace qv::dosrt
