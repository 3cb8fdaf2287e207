/*
 * Checks the generator's fixed sequence and the two functions that scale its values, Rnd to a real
 * and Irnd to a whole number in a range. Every draw advances the generator passed in, so the
 * expected values depend on the order of calls. Separate generators share no state.
 */
#include "engine/builtin_random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace qv::engine {
namespace {

TEST(RandomGenerator, DefaultSeedGivesTheLibrarysSequence) {
  // The first values of the old library's rand() after start-up.
  const int32_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  RandomGenerator g;
  for (int32_t e : expected) EXPECT_EQ(g.Next(), e);
  g.Seed(1);
  EXPECT_EQ(g.Next(), 41) << "seed 1 restarts the default sequence";
}

// Dividing by 32767, the largest value drawn, is what makes 1.0 reachable. 2^20 draws are about 32
// for each of the 32768 values, and the fixed seed makes every run the same.
TEST(RandomGenerator, RndCoversZeroToOneWithBothEnds) {
  RandomGenerator g;
  EXPECT_EQ(Rnd(g), static_cast<double>(static_cast<float>(41 / 32767.0)));
  bool saw_zero = false, saw_one = false;
  for (int i = 0; i < (1 << 20); ++i) {
    double r = Rnd(g);
    ASSERT_GE(r, 0.0);
    ASSERT_LE(r, 1.0);
    saw_zero |= r == 0.0;
    saw_one |= r == 1.0;
  }
  EXPECT_TRUE(saw_zero);
  EXPECT_TRUE(saw_one);
}

TEST(RandomGenerator, IrndStaysInItsRange) {
  RandomGenerator g;
  EXPECT_EQ(Irnd(g, 1, 6), 1);  // 1 + 6 * 41 / 32768
  EXPECT_EQ(Irnd(g, 1, 6), 4);  // 1 + 6 * 18467 / 32768
  // Seven slots let the values 1 to 6 index directly; slot 0 stays unused.
  std::array<int, 7> seen{};
  for (int i = 0; i < 6000; ++i) {
    int32_t v = Irnd(g, 1, 6);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 6);
    ++seen[static_cast<size_t>(v)];
  }
  for (int v = 1; v <= 6; ++v) EXPECT_GT(seen[static_cast<size_t>(v)], 0) << v;
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(Irnd(g, 5, 5), 5);
    EXPECT_EQ(Irnd(g, 9, 2), 9) << "hi below lo gives lo";
    // The widest 16-bit range has 65536 values, a count that does not fit in 16 bits itself.
    int32_t wide = Irnd(g, -32768, 32767);
    EXPECT_GE(wide, -32768);
    EXPECT_LE(wide, 32767);
  }
}

TEST(RandomGenerator, RandomizeSeedsFromTheTime) {
  RandomGenerator a, b, fresh;
  Randomize(a, 1700000000);
  Randomize(b, 1700000000);
  std::vector<int32_t> from_a, from_b, from_fresh;
  for (int i = 0; i < 5; ++i) {
    from_a.push_back(a.Next());
    from_b.push_back(b.Next());
    from_fresh.push_back(fresh.Next());
  }
  EXPECT_EQ(from_a, from_b);
  EXPECT_NE(from_a, from_fresh);
}

}  // namespace
}  // namespace qv::engine
