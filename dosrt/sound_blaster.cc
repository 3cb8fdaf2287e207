#include "dosrt/sound_blaster.h"

#include <cstring>

namespace qv::dosrt {

bool ParseBlaster(const char* value, BlasterSettings* settings) {
  if (value == nullptr) return false;
  const char* a = std::strchr(value, 'A');
  const char* i = std::strchr(value, 'I');
  if (a == nullptr || i == nullptr) return false;
  BlasterSettings s;
  for (int k = 1; k <= 3; ++k) {
    if (a[k] == '\0') break;  // the old code read on past a short value; this stops at its end
    s.port = static_cast<uint16_t>(s.port * 16 + (a[k] - '0'));
  }
  if (i[1] != '\0') s.irq = static_cast<uint16_t>(i[1] - '0');
  *settings = s;
  return true;
}

BlasterSettings ProbeBlaster() { return BlasterSettings{0x220, 2}; }

}  // namespace qv::dosrt
