/*
 * Checks how typed text becomes a number and which operand kinds take it as text. Parsing never
 * fails: what can't be read as a number counts as 0.
 */
#include "engine/input_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv::engine {
namespace {

// An exponent without digits is dropped, so "5e+" gives 5. Blanks may lead but not follow the
// sign, and words such as "inf" are 0, though a number too large does become infinity.
TEST(AsciiToReal, ReadsTheLongestNumberAtTheStart) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"", 0},           {"12", 12},        {"  12abc", 12},   {"\t 42", 42},
      {"-3.5", -3.5},    {"+7", 7},         {".5", 0.5},       {"5.", 5},
      {"-.25", -0.25},   {"1e3", 1000},     {"1E+2", 100},     {"2.5e-1", 0.25},
      {"5e", 5},         {"5e+", 5},        {"5ex", 5},        {"abc", 0},
      {"-", 0},          {".", 0},          {"- 5", 0},        {"--5", 0},
      {"inf", 0},        {"nan", 0},        {"0x1A", 0},       {"1,2", 1},
      {"3 4", 3},        {"\"12\"", 0},     {"1e999", kInf},   {"-1e999", -kInf},
      {"1e-999", 0},     {"007", 7},        {"1.5.5", 1.5},    {"12d3", 12},
  };
  for (const auto& c : cases) EXPECT_EQ(AsciiToReal(c.text), c.expected) << '"' << c.text << '"';
}

TEST(InputNumber, RoundsToASingle) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"2.7", static_cast<double>(2.7f)},
      {"0.1", static_cast<double>(0.1f)},
      {"abc", 0},
      {"16777217", 16777216},
      {" -12 ", -12},
      {"1e39", std::numeric_limits<double>::infinity()},
  };
  for (const auto& c : cases) EXPECT_EQ(InputNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(IsStringTargetKind, OnlyStringVariablesAndElements) {
  // Trying all 256 values also catches a kind accepted by mistake.
  for (int kind = 0; kind < 256; ++kind)
    EXPECT_EQ(IsStringTargetKind(static_cast<uint8_t>(kind)),
              kind == 2 || kind == 66 || kind == 5 || kind == 69)
        << kind;
}

}  // namespace
}  // namespace qv::engine
