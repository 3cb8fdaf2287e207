// The cell search's bit picking against a one-bit-at-a-time reference, on both the portable
// path and the one this processor runs.
#include <gtest/gtest.h>

#include <random>

#include "engine/cell_bits.h"

namespace qv::engine::testing {
namespace {

uint64_t LowestByHand(uint64_t x, uint32_t n, uint32_t& count) {
  uint64_t kept = 0;
  count = 0;
  for (int b = 0; b < 64 && count < n; ++b)
    if (x >> b & 1) {
      kept |= uint64_t{1} << b;
      ++count;
    }
  return kept;
}

TEST(CellBits, KeepLowestAgreesWithTheReference) {
  std::mt19937_64 random(7);
  std::vector<uint64_t> words = {0, ~uint64_t{0}, 1, uint64_t{1} << 63, 0x8000000000000001ull,
                                 0x00FF00FF00FF00FFull, 0xAAAAAAAAAAAAAAAAull};
  for (int k = 0; k < 300; ++k) words.push_back(random() & random());  // sparse and dense
  for (int k = 0; k < 300; ++k) words.push_back(random());
  for (uint64_t w : words)
    for (uint32_t need = 0; need <= 64; ++need) {
      uint32_t expected_count = 0, portable_count = 0, fast_count = 0;
      uint64_t expected = LowestByHand(w, need, expected_count);
      EXPECT_EQ(KeepLowestPortable(w, need, portable_count), expected) << std::hex << w << " " << need;
      EXPECT_EQ(portable_count, expected_count);
      EXPECT_EQ(KeepLowest(w, need, fast_count), expected) << std::hex << w << " " << need;
      EXPECT_EQ(fast_count, expected_count);
    }
}

}  // namespace
}  // namespace qv::engine::testing
