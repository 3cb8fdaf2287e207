// Column arithmetic of PRINT items that move the print position: TAB(n) on the console or
// printer, and the comma zones of PRINT # in files. The console's own print zones belong to the
// platform console; this is only the count of what to write.
#pragma once

#include <cstdint>

namespace qv::engine {

// What TAB(n) writes at 1-based [column]: n below 1 writes nothing; n before the column makes a
// new line and then n - 1 blanks; otherwise n - column blanks.
struct TabMove {
  bool new_line = false;
  int32_t spaces = 0;
};
TabMove ComputeTab(int32_t n, int32_t column);

// Blanks PRINT # writes after an item ended with "," at 1-based [column]: up to the next of
// the zone columns 15, 29, 43, 57, 71 that is not below the column; none beyond 71.
int32_t FileZoneSpaces(int32_t column);

}  // namespace qv::engine
