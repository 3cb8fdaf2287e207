/*
 * Converts the local wall-clock time of day into the PC's tick count.
 */
#include "host/bios/tick_clock.h"

#include <ctime>

namespace qv::host::bios {

uint32_t TicksSinceMidnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  uint64_t ms =
      (static_cast<uint64_t>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 +
      static_cast<uint64_t>(now.tv_nsec / 1000000);
  // Noon, 43200000 ms, gives 786520, half of kTicksPerDay.
  return TicksForMilliseconds(ms);
}

}  // namespace qv::host::bios
