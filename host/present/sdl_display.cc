/*
 * Decides from the environment whether a window can be opened and at what scale, and starts SDL's
 * video, refusing a driver that draws off the screen unless it was asked for.
 */
#include "host/present/sdl_display.h"

#include "host/present/sdl_api.h"

#include <cstdlib>
#include <cstring>

#include "host/present/headless.h"

namespace qv::host::present {

bool WindowDisplayAvailable() {
  if (HeadlessRequested()) return false;
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && x[0] != '\0') || (w != nullptr && w[0] != '\0');
}

int WindowScaleFromEnvironment() {
  const char* v = std::getenv("QV_SCALE");
  if (v == nullptr) return 1;
  char* end = nullptr;
  long n = std::strtol(v, &end, 10);
  // Trailing characters void the whole value, so "2x" gives 1. The range is checked on the long,
  // before the cast, so a huge number gives 1 too.
  if (end == v || *end != '\0' || n < 1 || n > 8) return 1;
  return static_cast<int>(n);
}

bool StartSdlVideo(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      (asked == nullptr || std::strcmp(asked, driver) != 0)) {
    // Undoes the start made above, since the caller owes SDL_QuitSubSystem only after a true
    // answer.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (error) *error = "the display cannot be reached";
    return false;
  }
  return true;
}

}  // namespace qv::host::present
