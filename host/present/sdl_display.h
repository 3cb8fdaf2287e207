// Whether a window can be shown, and how large: what every SDL presenter asks first.
#pragma once

#include <string>

namespace qv::host::present {

// True when a display can be used: DISPLAY or WAYLAND_DISPLAY is set and QV_HEADLESS is not.
bool WindowDisplayAvailable();

// The factor QV_SCALE asks for (1 .. 8; 1 when unset or not a number in that range).
int WindowScaleFromEnvironment();

// Starts SDL's video for a presenter's windows; false with the reason in [error] when it
// cannot start, or when no display answers and SDL would fall back to drawing off the screen
// (windows nobody sees, waiting for input that never comes): that counts as a window only
// when SDL_VIDEODRIVER asks for it by name. A true answer is ended by SDL_QuitSubSystem.
bool StartSdlVideo(std::string* error);

}  // namespace qv::host::present
