// The Sound Blaster settings of the DOS runtime's sound driver: the BLASTER variable, read as
// the runtime read it, and the card found by probing when the variable does not do.
#pragma once

#include <cstdint>

namespace qv::dosrt {

struct BlasterSettings {
  uint16_t port = 0;
  uint16_t irq = 0;
};

// [value] of BLASTER: the three characters after "A" are the base port as hexadecimal digits
// (each taken as character - "0", so that "A220" is 0x220 and only 0 to 9 are understood),
// the one after "I" the interrupt. False when "A" or "I" is missing (or [value] is null).
bool ParseBlaster(const char* value, BlasterSettings* settings);

// Probing: the first of the ports 0x220, 0x210, ... and of the interrupts 2, 3, 5, ... that
// answers. The card here is the machine's audio (or its silent stand-in), which is always
// there, so the first of each is reported.
BlasterSettings ProbeBlaster();

}  // namespace qv::dosrt
