// RND, IRND and RANDOMIZE over the old standard library's 15-bit generator.
//
// The generator is the classic linear congruential one (seed x 214013 + 2531011, bits 16..30
// of the seed as the result) with the library's default seed 1, so a program that never calls
// RANDOMIZE sees the same numbers on every run, as it did.
#pragma once

#include <cstdint>

namespace qv::engine {

inline constexpr int32_t kRandMax = 32767;

class RandomGenerator {
 public:
  // The next value, 0..32767.
  int32_t Next();
  // srand: restart the sequence from [seed].
  void Seed(uint32_t seed);

 private:
  uint32_t state_ = 1;
};

// RND: the next value divided by 32767, from 0 to 1 with both ends possible; as a single.
double Rnd(RandomGenerator& g);
// IRND(lo, hi): lo + truncation of (hi - lo + 1) x r / 32768; when hi < lo the range is 1, so
// the result is lo.
int32_t Irnd(RandomGenerator& g, int32_t lo, int32_t hi);
// RANDOMIZE: whatever its argument, seeds with the current time in seconds.
void Randomize(RandomGenerator& g, int64_t now_seconds);

}  // namespace qv::engine
