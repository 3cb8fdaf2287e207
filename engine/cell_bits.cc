#include "engine/cell_bits.h"

#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace qv::engine {
namespace {

constexpr auto kBitsInByte = [] {
  std::array<uint8_t, 256> t{};
  for (int b = 1; b < 256; ++b) t[b] = static_cast<uint8_t>(t[b >> 1] + (b & 1));
  return t;
}();

}  // namespace

// The compiler's own count is a library call on the base instruction set.
uint32_t BitCount(uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555ull;
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<uint32_t>((x * 0x0101010101010101ull) >> 56);
}

uint64_t LowestBits(uint64_t x, uint32_t n) {
  uint64_t kept = 0;
  for (uint32_t shift = 0; n > 0; shift += 8) {
    uint64_t byte = x >> shift & 0xFF;
    uint32_t c = kBitsInByte[byte];
    if (c <= n) {
      kept |= byte << shift;
      n -= c;
      continue;
    }
    for (; n > 0; --n) {
      kept |= (byte & (~byte + 1)) << shift;
      byte &= byte - 1;
    }
  }
  return kept;
}

uint64_t KeepLowestPortable(uint64_t take, uint32_t need, uint32_t& count) {
  count = BitCount(take);
  if (count <= need) return take;
  count = need;
  return LowestBits(take, need);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
namespace {

// The same with the bit instructions of the processors that have them (one deposit picks the
// bits), chosen once at run time.
[[gnu::target("popcnt,bmi2")]] uint64_t KeepLowestBmi2(uint64_t take, uint32_t need,
                                                        uint32_t& count) {
  count = static_cast<uint32_t>(__builtin_popcountll(take));
  if (count <= need) return take;
  count = need;
  return _pdep_u64((uint64_t{1} << need) - 1, take);
}

const bool kHasBmi2 = [] {
  __builtin_cpu_init();  // this runs among the constructors
  return __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
}();

}  // namespace

uint64_t KeepLowest(uint64_t take, uint32_t need, uint32_t& count) {
  return kHasBmi2 ? KeepLowestBmi2(take, need, count) : KeepLowestPortable(take, need, count);
}
#else
uint64_t KeepLowest(uint64_t take, uint32_t need, uint32_t& count) {
  return KeepLowestPortable(take, need, count);
}
#endif

}  // namespace qv::engine
