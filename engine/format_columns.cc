/*
 * Turns print columns into counts of blanks and writes nothing itself; a comma at column 16 gives
 * 29 - 16 = 13.
 */
#include "engine/format_columns.h"

#include <array>

namespace qv::engine {

TabMove ComputeTab(int32_t n, int32_t column) {
  if (n < 1) return {};
  if (n < column) return {true, n - 1};
  return {false, n - column};
}

int32_t FileZoneSpaces(int32_t column) {
  static constexpr std::array<int32_t, 5> kZones = {15, 29, 43, 57, 71};
  for (int32_t zone : kZones)
    if (zone >= column) return zone - column;
  return 0;
}

}  // namespace qv::engine
