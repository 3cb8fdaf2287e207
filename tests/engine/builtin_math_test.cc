/*
 * Checks the numeric built-ins against tables of exact results, including the odd ones at the
 * edges of their ranges. INT, FIX and TruncateToInt16 wrap to 16 bits instead of failing. The
 * functions that can fail return a MathResult, which carries a value as well as an error number,
 * and MathNotice turns that into the message. Those results go through CheckAll, which compares
 * with SameReal, so there is no rounding tolerance anywhere.
 */
#include "engine/builtin_math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace qv::engine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// 2^53, the first argument size at which SIN, COS and TAN give up with a TLOSS error; 2^53-1 is
// still calculated.
constexpr double kTwo53 = 9007199254740992.0;

// Equal as results are compared by programs: NaN matches NaN, and the sign of zero counts.
::testing::AssertionResult SameReal(double got, double expected) {
  // A plain == would not do: NaN is unequal even to itself, and 0.0 == -0.0 is true.
  bool same = std::isnan(expected) ? std::isnan(got)
                                   : got == expected && std::signbit(got) == std::signbit(expected);
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << got << ", expected " << expected;
}

// INT rounds down and FIX towards zero, then the low 16 bits are kept: 40000 - 65536 = -25536. At
// -32768.5 they part: INT reaches -32769, which wraps to 32767, while FIX stays at -32768. The
// nudge turns 2.99999995 into 3.00000005, but 2.9999998 only reaches 2.9999999 and gives 2. For
// FIX it works away from zero, so -2.99999995 gives -3.
TEST(IntAndFix, OldRecipesWithTheNudgeAndWrapAround) {
  const struct {
    double x;
    int16_t int_value, fix_value;
  } cases[] = {
      {-2.5, -3, -2},
      {2.5, 2, 2},
      {static_cast<double>(2.9999999f), 3, 3},
      {2.99999995, 3, 3},           // the 0.0000001 nudge lifts it over 3
      {2.9999998, 2, 2},
      {-2.99999995, -3, -2},
      {-3, -3, -3},
      {0, 0, 0},
      {-0.5, -1, 0},
      {-0.9, -1, 0},
      {0.99999999, 1, 1},
      {32767.5, 32767, 32767},
      {40000, -25536, -25536},
      {32768, -32768, -32768},
      {65536, 0, 0},
      {-32769, 32767, 32767},
      {-32768.5, 32767, -32768},
      {1e30, 0, 0},                 // beyond every integer: 0
      {kNaN, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntFunction(c.x), c.int_value) << "INT(" << c.x << ")";
    EXPECT_EQ(FixFunction(c.x), c.fix_value) << "FIX(" << c.x << ")";
  }
}

TEST(Abs, PositiveSingle) {
  EXPECT_EQ(AbsFunction(-3.5), 3.5);
  EXPECT_EQ(AbsFunction(2), 2);
  // The result is rounded to a single, so 0.1 comes back as 0.1f widened, which differs from the
  // double 0.1.
  EXPECT_EQ(AbsFunction(-0.1), static_cast<double>(0.1f));
  EXPECT_EQ(AbsFunction(-kInf), kInf);
}

// The function under test runs while the table is being built; got already holds its result. An
// error of 0 means success.
struct MathCase {
  const char* name;
  MathResult got;
  double value;
  int error;
  const char* notice;
};

void CheckAll(const MathCase* begin, const MathCase* end) {
  for (const MathCase* c = begin; c != end; ++c) {
    EXPECT_TRUE(SameReal(c->got.value, c->value)) << c->name;
    EXPECT_EQ(c->got.error(), c->error) << c->name;
    // Notices are compared just for failed calls; the empty texts in the other rows are
    // placeholders.
    if (c->error != 0) {
      EXPECT_EQ(MathNotice(c->got), c->notice) << c->name;
    }
  }
}

// These functions deliver singles, so expected values are calculated as doubles and narrowed to
// float before the exact comparison. The sign of zero survives SQR.
TEST(MathFunctions, SquareRootAndTrigonometry) {
  const MathCase cases[] = {
      {"SQR(4)", Sqr(4), 2, 0, ""},
      {"SQR(2)", Sqr(2), static_cast<double>(static_cast<float>(std::sqrt(2.0))), 0, ""},
      {"SQR(0)", Sqr(0), 0, 0, ""},
      {"SQR(-0)", Sqr(-0.0), -0.0, 0, ""},
      {"SQR(-1)", Sqr(-1), kNaN, 2001, "sqrt: DOMAIN error"},
      {"SQR(-1e-30)", Sqr(-1e-30), kNaN, 2001, "sqrt: DOMAIN error"},
      {"SIN(0)", Sin(0), 0, 0, ""},
      {"COS(0)", Cos(0), 1, 0, ""},
      {"TAN(0)", Tan(0), 0, 0, ""},
      {"SIN(1)", Sin(1), static_cast<double>(static_cast<float>(std::sin(1.0))), 0, ""},
      {"SIN(2^53)", Sin(kTwo53), kNaN, 2005, "sin: TLOSS error"},
      {"COS(-2^53)", Cos(-kTwo53), kNaN, 2005, "cos: TLOSS error"},
      {"TAN(inf)", Tan(kInf), kNaN, 2005, "tan: TLOSS error"},
      {"SIN(2^53-1)", Sin(kTwo53 - 1),
       static_cast<double>(static_cast<float>(std::sin(kTwo53 - 1))), 0, ""},
  };
  CheckAll(std::begin(cases), std::end(cases));
  EXPECT_EQ(Atn(1), static_cast<double>(static_cast<float>(std::atan(1.0))));
  EXPECT_EQ(Atn(1e300), static_cast<double>(static_cast<float>(std::atan(1e300))));
  EXPECT_EQ(Atn(0), 0);
}

// Unlike SQR, Power keeps the full double. The order of its checks shows where two conditions
// meet: 0^nan and nan^0 report 2003, so NaN is handled before a zero base or exponent. The
// exponents 2049 and 2050 check that a negative base keeps the right sign beyond the 2048 limit.
TEST(MathFunctions, PowerChecksInTheLibrarysOrder) {
  const MathCase cases[] = {
      {"2^3", Power(2, 3), 8, 0, ""},
      {"2^0.5", Power(2, 0.5), std::pow(2.0, 0.5), 0, ""},
      {"(-8)^3", Power(-8, 3), -512, 0, ""},
      {"(-8)^-3", Power(-8, -3), -1.0 / 512, 0, ""},
      {"2^-2", Power(2, -2), 0.25, 0, ""},
      {"5^0", Power(5, 0), 1, 0, ""},
      {"(-2)^0", Power(-2, 0), 1, 0, ""},
      {"0.5^2.5", Power(0.5, 2.5), std::pow(0.5, 2.5), 0, ""},
      {"(-8)^0.5", Power(-8, 0.5), kNaN, 2001, "pow: DOMAIN error"},
      {"0^0", Power(0, 0), 1, 2001, "pow: DOMAIN error"},
      {"0^2", Power(0, 2), 0, 0, ""},
      {"0^-1", Power(0, -1), DBL_MAX, 2001, "pow: DOMAIN error"},
      {"0^nan", Power(0, kNaN), kNaN, 2003, "pow: OVERFLOW error"},
      {"inf^2", Power(kInf, 2), kInf, 2003, "pow: OVERFLOW error"},
      {"inf^-1", Power(kInf, -1), 0, 2004, "pow: UNDERFLOW error"},
      {"nan^2", Power(kNaN, 2), kNaN, 2003, "pow: OVERFLOW error"},
      {"nan^0", Power(kNaN, 0), kNaN, 2003, "pow: OVERFLOW error"},
      {"2^inf", Power(2, kInf), kInf, 2003, "pow: OVERFLOW error"},
      {"2^nan", Power(2, kNaN), kNaN, 2003, "pow: OVERFLOW error"},
      // Whole exponents below 2048 never report: the product simply overflows.
      {"10^400", Power(10, 400), kInf, 0, ""},
      {"10^400.5", Power(10, 400.5), DBL_MAX, 2003, "pow: OVERFLOW error"},
      {"10^-400.5", Power(10, -400.5), 0, 2004, "pow: UNDERFLOW error"},
      {"(-1.0001)^2049", Power(-1.0001, 2049), -std::pow(1.0001, 2049), 0, ""},
      {"(-1.0001)^2050", Power(-1.0001, 2050), std::pow(1.0001, 2050), 0, ""},
      {"(-2)^4096", Power(-2, 4096), DBL_MAX, 2003, "pow: OVERFLOW error"},
  };
  CheckAll(std::begin(cases), std::end(cases));
}

// The fraction is dropped towards zero first, then 16 bits are kept: 65537 - 65536 = 1 and -40000
// + 65536 = 25536. 1e19 is a multiple of 2^19, so its low 16 bits are zero.
TEST(MathFunctions, TruncateToInt16KeepsTheLowBits) {
  const struct {
    double x;
    int16_t expected;
  } cases[] = {
      {2.9, 2}, {-2.9, -2}, {40000, -25536}, {-40000, 25536}, {65537, 1}, {1e19, 0}, {-kInf, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TruncateToInt16(c.x), c.expected) << c.x;
}

}  // namespace
}  // namespace qv::engine
