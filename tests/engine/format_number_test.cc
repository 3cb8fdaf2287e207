#include "engine/format_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <limits>

#include "engine/format_columns.h"

namespace qv::engine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Operand kinds as the evaluator reports them.
constexpr uint8_t kSingleConst = 1, kSingleVar = 3, kIntVar = 6, kIntElem = 7, kIntConst = 8,
                  kLongVar = 10, kLongElem = 11, kLongConst = 12, kRealTemp = 32, kIntTemp = 34,
                  kLocalInt = 70, kLocalIntElem = 71, kLocalLong = 74, kLocalLongElem = 75,
                  kFunction = 253;

struct Case {
  uint8_t kind;
  double value;
  const char* expected;
};

TEST(PrintNumberText, FollowsTheKindOfTheItem) {
  const Case cases[] = {
      {kIntVar, 5, " 5 "},
      {kIntVar, -5, "-5 "},
      {kIntVar, 0, " 0 "},
      {kIntElem, -32768, "-32768 "},
      {kLocalIntElem, 32767, " 32767 "},
      {kLongVar, 123456789, " 123456789 "},
      {kLongElem, -2147483648.0, "-2147483648 "},
      {kLocalLongElem, 100000, " 100000 "},
      // Everything else goes through a single first: nine digits do not survive.
      {kLongConst, 123456789, " 1.234568e+08 "},
      {kRealTemp, 123456789, " 1.234568e+08 "},
      {kLocalLong, 123456789, " 1.234568e+08 "},
      {kLocalInt, 300, " 300 "},
      {kIntConst, -7, "-7 "},
      {kIntTemp, 24464, " 24464 "},
      {kFunction, 3, " 3 "},
      {kRealTemp, 1.0 / 3, " 0.3333333 "},
      {kRealTemp, 2.0 / 3, " 0.6666667 "},
      {kSingleConst, 10000000, " 1e+07 "},
      {kSingleConst, 0.00001, " 1e-05 "},
      {kSingleConst, 0.0001, " 0.0001 "},
      {kRealTemp, 0.00005, " 5e-05 "},
      {kSingleVar, 2.5, " 2.5 "},
      {kSingleVar, -0.25, "-0.25 "},
      {kRealTemp, 1234567, " 1234567 "},
      {kRealTemp, 9999999, " 9999999 "},
      {kRealTemp, 12345678, " 1.234568e+07 "},
      {kRealTemp, 15000000, " 1.5e+07 "},
      {kRealTemp, -15000000, "-1.5e+07 "},
      {kRealTemp, 0.1 + 0.2, " 0.3 "},
      {kRealTemp, 16777217, " 1.677722e+07 "},
      {kRealTemp, 3.4e38, " 3.4e+38 "},
      {kRealTemp, -1.5e-20, "-1.5e-20 "},
      {kRealTemp, 100, " 100 "},
      {kRealTemp, -0.0, " 0 "},
      {kRealTemp, kInf, " inf "},
      {kRealTemp, -kInf, "-inf "},
      {kRealTemp, kNaN, " nan "},
      {kRealTemp, 1e39, " inf "},  // beyond the single range
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrintNumberText(c.kind, c.value), c.expected)
        << "kind=" << int(c.kind) << " value=" << c.value;
}

// The C library's own texts, as PRINT defines them: "%d" / "%ld" for integer kinds, else the
// value rounded to a single with "%10.7g", blanks removed; a sign position and a blank after.
std::string LibraryPrintText(bool integer_text, double value) {
  char buf[64];
  if (integer_text) {
    std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(value));
  } else {
    char raw[64];
    std::snprintf(raw, sizeof raw, "%10.7g", static_cast<double>(static_cast<float>(value)));
    size_t n = 0;
    for (const char* p = raw; *p; ++p)
      if (*p != ' ') buf[n++] = *p;
    buf[n] = 0;
  }
  std::string text = buf;
  if (text[0] != '-') text.insert(text.begin(), ' ');
  return text + ' ';
}

// The text PRINT writes into its buffer agrees with the library's on a wide range of values:
// the edges of each type, the switch to the exponent form, rounding at the seventh digit,
// denormal singles, and a sweep of values of every magnitude.
TEST(PrintNumberInto, AgreesWithTheLibraryTexts) {
  std::vector<double> reals = {0, 1, -1, 0.5, -0.5, 1.0 / 3, -2.0 / 3, 9999999, 10000000,
                               -10000000, 9999999.5, 99999995, 0.0001, 0.00001, 0.000099999,
                               1e-5, 1.5e7, 3.4028235e38, -3.4028235e38, 1.17549435e-38,
                               1.4e-45, -1.4e-45, 1e-40, 5.877472e-39, 123456789, 0.1 + 0.2,
                               32767, -32768, 2147483647, -2147483648.0, 1e300};
  for (int e = -45; e <= 38; ++e)
    for (double mantissa : {1.0, 1.2345678, 9.9999999, 5.5, 3.14159265})
      reals.push_back(mantissa * std::pow(10.0, e));
  uint32_t seed = 1;
  for (int k = 0; k < 20000; ++k) {
    seed = seed * 1664525u + 1013904223u;
    float f;
    std::memcpy(&f, &seed, 4);  // every bit pattern of a single, denormals among them
    if (std::isfinite(f)) reals.push_back(f);
  }
  for (double v : reals) {
    for (double x : {v, -v}) {
      if (x == 0 && std::signbit(x)) continue;  // negative zero prints as 0, not as "-0"
      char out[kPrintNumberRoom];
      std::string fast(out, PrintNumberInto(out, false, x));
      ASSERT_EQ(fast, LibraryPrintText(false, x)) << "value " << x;
      ASSERT_EQ(fast, PrintNumberText(kRealTemp, x));
    }
  }
  const double wholes[] = {0, 1, -1, 9, 10, -10, 99, 100, 32767, -32768, 65535, 99999, 100000,
                           123456789, 2147483647, -2147483648.0, 999999999, -1000000000};
  for (double v : wholes) {
    char out[kPrintNumberRoom];
    std::string fast(out, PrintNumberInto(out, true, v));
    EXPECT_EQ(fast, LibraryPrintText(true, v)) << "value " << v;
    EXPECT_EQ(fast, PrintNumberText(kLongVar, v));
  }
}

TEST(FileNumberText, IntegerKindsIncludeConstantsAndLocals) {
  const Case cases[] = {
      {kIntVar, 5, " 5 "},
      {kIntConst, -3, "-3 "},
      {kLocalInt, 7, " 7 "},
      {kLocalIntElem, 0, " 0 "},
      {kIntTemp, 40, " 40 "},
      // A long variable in a file is a single: PRINT # never used "%ld".
      {kLongVar, 123456789, " 1.234568e+08 "},
      {kSingleVar, 0.5, " 0.5 "},
      {kRealTemp, -1.0 / 3, "-0.3333333 "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileNumberText(c.kind, c.value), c.expected)
        << "kind=" << int(c.kind) << " value=" << c.value;
}

TEST(WriteNumberText, HasNoAddedBlanks) {
  const Case cases[] = {
      {kIntVar, 5, "5"},
      {kIntConst, -3, "-3"},
      {kSingleVar, 0.5, "0.5"},
      {kSingleVar, -2.5, "-2.5"},
      {kRealTemp, 10000000, "1e+07"},
      {kLongVar, 70000, "70000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WriteNumberText(c.kind, c.value), c.expected)
        << "kind=" << int(c.kind) << " value=" << c.value;
}

TEST(StrText, SixDecimalsWithTrailingZerosRemoved) {
  const Case cases[] = {
      {kIntVar, -5, "-5"},
      {kIntConst, 3, " 3"},
      {kLocalInt, 0, " 0"},
      {kSingleVar, 2.5, " 2.5"},
      {kRealTemp, -0.25, "-0.25"},
      {kRealTemp, 1.0 / 3, " 0.333333"},
      {kRealTemp, 2.0 / 3, " 0.666667"},
      {kSingleVar, 100000, " 100000"},
      {kRealTemp, 0, " 0"},
      {kRealTemp, -0.0, " 0"},
      {kLongVar, 123456789, " 123456789"},  // no single rounding in STR$
      {kRealTemp, 1e20, " 100000000000000000000"},
      {kRealTemp, 123456.7, " 123456.7"},
      {kSingleVar, static_cast<double>(123456.7f), " 123456.703125"},
      {kRealTemp, 1e-7, " 0"},   // rounds to 0.000000: the point goes too
      {kRealTemp, -1e-7, "-0"},  // the minus sign of the "%f" text stays
      {kRealTemp, 0.0000006, " 0.000001"},
      {kRealTemp, 10, " 10"},    // zeros before the point are not touched
      {kRealTemp, kNaN, " nan"},
      {kRealTemp, -kInf, "-inf"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StrText(c.kind, c.value), c.expected)
        << "kind=" << int(c.kind) << " value=" << c.value;
}

TEST(KindTables, MatchTheOperandKinds) {
  for (int kind = 0; kind < 256; ++kind) {
    auto k = static_cast<uint8_t>(kind);
    EXPECT_EQ(PrintsAsInteger(k), kind == 6 || kind == 7 || kind == 71) << kind;
    EXPECT_EQ(PrintsAsLong(k), kind == 10 || kind == 11 || kind == 75) << kind;
    EXPECT_EQ(IsIntegerKind(k), kind == 6 || kind == 7 || kind == 71 || kind == 8 || kind == 70)
        << kind;
  }
}

TEST(ComputeTab, MovesForwardOrToTheNextLine) {
  struct TabCase {
    int32_t n, column;
    bool new_line;
    int32_t spaces;
  };
  const TabCase cases[] = {
      {0, 5, false, 0}, {-3, 5, false, 0}, {10, 1, false, 9}, {10, 10, false, 0},
      {5, 10, true, 4}, {1, 3, true, 0},   {1, 1, false, 0},  {80, 79, false, 1},
  };
  for (const TabCase& c : cases) {
    TabMove m = ComputeTab(c.n, c.column);
    EXPECT_EQ(m.new_line, c.new_line) << "TAB(" << c.n << ") at column " << c.column;
    EXPECT_EQ(m.spaces, c.spaces) << "TAB(" << c.n << ") at column " << c.column;
  }
}

TEST(FileZoneSpaces, ReachTheNextZoneColumn) {
  const std::pair<int32_t, int32_t> cases[] = {
      {1, 14}, {14, 1}, {15, 0}, {16, 13}, {29, 0}, {60, 11}, {71, 0}, {72, 0}, {200, 0},
  };
  for (auto [column, spaces] : cases) EXPECT_EQ(FileZoneSpaces(column), spaces) << column;
}

}  // namespace
}  // namespace qv::engine
