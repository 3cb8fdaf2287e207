#include "host/present/sdl_display.h"

#include <cstdlib>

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
  if (end == v || *end != '\0' || n < 1 || n > 8) return 1;
  return static_cast<int>(n);
}

}  // namespace qv::host::present
