// Whether a window can be shown, and how large: what every SDL presenter asks first.
#pragma once

namespace qv::host::present {

// True when a display can be used: DISPLAY or WAYLAND_DISPLAY is set and QV_HEADLESS is not.
bool WindowDisplayAvailable();

// The factor QV_SCALE asks for (1 .. 8; 1 when unset or not a number in that range).
int WindowScaleFromEnvironment();

}  // namespace qv::host::present
