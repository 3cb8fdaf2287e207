// The bit picking of the string store's cell search: which cells of a 64-cell word of used
// bits the first-fit search takes.
#pragma once

#include <cstdint>

namespace qv::engine {

uint32_t BitCount(uint64_t x);
// The lowest [n] set bits of [x] (n below the number of set bits), a byte at a time.
uint64_t LowestBits(uint64_t x, uint32_t n);
// The lowest [need] set bits of [take] (all of them when it has no more), and their number:
// with the processor's bit deposit where it has one, else with the two above.
uint64_t KeepLowest(uint64_t take, uint32_t need, uint32_t& count);
uint64_t KeepLowestPortable(uint64_t take, uint32_t need, uint32_t& count);

}  // namespace qv::engine
