/*
 * Rnd and Irnd each advance the same generator state by one step, so a call to either shifts what
 * both give next, until Seed or Randomize overwrites that state.
 */
#include "engine/builtin_random.h"

namespace qv::engine {

int32_t RandomGenerator::Next() {
  state_ = state_ * 214013u + 2531011u;
  return static_cast<int32_t>((state_ >> 16) & 0x7FFF);
}

void RandomGenerator::Seed(uint32_t seed) { state_ = seed; }

double Rnd(RandomGenerator& g) {
  return static_cast<double>(static_cast<float>(g.Next() / static_cast<double>(kRandMax)));
}

int32_t Irnd(RandomGenerator& g, int32_t lo, int32_t hi) {
  // Widened to 64 bits first, since hi - lo can overflow 32.
  int64_t range = hi < lo ? 1 : static_cast<int64_t>(hi) - lo + 1;
  int64_t r = g.Next();
  return static_cast<int32_t>(lo + range * r / 32768);
}

void Randomize(RandomGenerator& g, int64_t now_seconds) {
  g.Seed(static_cast<uint32_t>(now_seconds));
}

}  // namespace qv::engine
