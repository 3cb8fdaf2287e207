// The PC's clock tick: the timer interrupt counts 1573040 ticks a day (about 18.2 a second)
// from midnight, which interrupt 1Ah function 00h reads. Programs measure time and runtimes
// time tones with it, so it moves in steps of about 55 milliseconds, as on the PC.
#pragma once

#include <cstdint>

namespace qv::host::bios {

inline constexpr uint32_t kTicksPerDay = 0x1800B0;

// Ticks since local midnight by the system clock.
uint32_t TicksSinceMidnight();
// The tick count for [milliseconds] since midnight (the conversion, kept apart for tests).
constexpr uint32_t TicksForMilliseconds(uint64_t milliseconds) {
  return static_cast<uint32_t>(milliseconds * kTicksPerDay / 86400000u);
}

}  // namespace qv::host::bios
