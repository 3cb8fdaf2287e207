/*
 * Checks the string built-ins, whose positions count from 1 and whose odd arguments mostly give a
 * plain result instead of an error. Asc is the one here that reports an error, through its
 * NumberResult. Counts below zero act as zero, counts past the end stop there, and made strings
 * are limited to 2048 characters. Strings may hold zero bytes, so some cases use the s suffix to
 * keep them.
 */
#include "engine/builtin_string.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace qv::engine {
namespace {

using namespace std::string_literals;

// A zero byte and an empty string both give the value 0; the error number alone tells them apart.
// The byte FF must give 255, not -1.
TEST(Asc, CodeOfTheFirstCharacterOrError1004) {
  const struct {
    std::string s;
    double value;
    int error;
  } cases[] = {
      {"A", 65, 0}, {"ab", 97, 0}, {"\xff", 255, 0}, {"\0x"s, 0, 0}, {"", 0, 1004},
  };
  for (const auto& c : cases) {
    NumberResult r = Asc(c.s);
    EXPECT_EQ(r.value, c.value) << '"' << c.s << '"';
    EXPECT_EQ(r.error, c.error) << '"' << c.s << '"';
  }
}

// A text that starts with &H after any blanks is read as hexadecimal, in either case. G is code
// 71, so it counts as 71 - 55 = 16, and g is 103 - 55 = 48. &HFFFF stays 65535 and does not wrap
// to -1. The result is rounded to a single, so &H7FFFFFFF comes back as 2147483648.
TEST(Val, HexadecimalOrAtof) {
  const struct {
    const char* s;
    double expected;
  } cases[] = {
      {"&HFF", 255},   {"&hff", 255},   {" 12abc", 12},  {"", 0},
      {"  &H10", 16},  {"&H", 0},       {"&HFFFF", 65535},
      {"&H1 0", 16},   // the blank is skipped and does not count as a digit
      {"&H-1", 1},
      {"&HG", 16},     // other characters count as their code - 55
      {"&Hg", 48},
      {"& H1", 0},     {"-2.5", -2.5},  {"1e3", 1000},   {"   ", 0},
      {"0.1", static_cast<double>(0.1f)},  // delivered as a single
      {"&H7FFFFFFF", static_cast<double>(2147483647.0f)},
  };
  for (const auto& c : cases) EXPECT_EQ(Val(c.s), c.expected) << '"' << c.s << '"';
}

TEST(Val, LongHexadecimalTexts) {
  // Leading zeros beyond the range of a real still add nothing.
  EXPECT_EQ(Val("&H" + std::string(300, '0') + "1F"), 31);
  // 300 digits F come close to 16^300 = 2^1200, beyond the largest double of just under 2^1024.
  EXPECT_EQ(Val("&H" + std::string(300, 'F')), std::numeric_limits<double>::infinity());
}

// The search respects case ("A" in "aAa" is at 2) and may start inside an earlier match ("aa" in
// "aaa" from 2 gives 2). An empty search text is found at the start position itself, even past the
// end, as with 9 in "ABC".
TEST(Instr, FirstMatchFromTheStart) {
  const struct {
    int32_t start;
    const char* s;
    const char* find;
    int32_t expected;
  } cases[] = {
      {5, "ABCABC", "BC", 5},  {1, "ABC", "", 1},      {1, "ABC", "X", 0},
      {1, "ABCABC", "BC", 2},  {3, "ABCABC", "BC", 5}, {7, "ABCABC", "C", 0},
      {6, "ABCABC", "C", 6},   {9, "ABC", "", 9},      {1, "AB", "ABC", 0},
      {1, "", "", 1},          {1, "", "A", 0},        {2, "aAa", "A", 2},
      {1, "aaa", "aa", 1},     {2, "aaa", "aa", 2},    {3, "aaa", "aa", 0},
      {0, "ABC", "A", 1},      {-5, "ABC", "C", 3},    // a start below 1 counts as 1
  };
  for (const auto& c : cases)
    EXPECT_EQ(Instr(c.start, c.s, c.find), c.expected)
        << "INSTR(" << c.start << ", \"" << c.s << "\", \"" << c.find << "\")";
}

// A MID$ start of 0 counts as 1 without shortening the piece, so two characters from 0 give "HE".
TEST(SubStrings, LeftRightMid) {
  const struct {
    const char* name;
    std::string got;
    const char* expected;
  } cases[] = {
      {"LEFT$(ABC,5)", Left("ABC", 5), "ABC"},   {"LEFT$(ABC,2)", Left("ABC", 2), "AB"},
      {"LEFT$(ABC,0)", Left("ABC", 0), ""},      {"LEFT$(ABC,-1)", Left("ABC", -1), ""},
      {"RIGHT$(ABC,2)", Right("ABC", 2), "BC"},  {"RIGHT$(ABC,5)", Right("ABC", 5), "ABC"},
      {"RIGHT$(ABC,0)", Right("ABC", 0), ""},    {"RIGHT$(ABC,-2)", Right("ABC", -2), ""},
      {"MID$(HELLO,2,3)", Mid("HELLO", 2, 3), "ELL"},
      {"MID$(HELLO,9,1)", Mid("HELLO", 9, 1), ""},
      {"MID$(HELLO,5,10)", Mid("HELLO", 5, 10), "O"},
      {"MID$(HELLO,6,1)", Mid("HELLO", 6, 1), ""},
      {"MID$(HELLO,1,0)", Mid("HELLO", 1, 0), ""},
      {"MID$(HELLO,2,-1)", Mid("HELLO", 2, -1), ""},
      {"MID$(HELLO,0,2)", Mid("HELLO", 0, 2), "HE"},
      {"MID$(,1,1)", Mid("", 1, 1), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

// Codes keep their low 8 bits: 322 - 256 = 66 is "B", and -1 is the byte FF. UCASE$ changes a to z
// alone; the edge case holds the characters just outside both letter ranges. The literal with E4
// is split because the escape would otherwise take the following a as another hex digit.
TEST(MadeStrings, CharactersCopiesAndBlanks) {
  const struct {
    const char* name;
    std::string got;
    std::string expected;
  } cases[] = {
      {"CHR$(65)", Chr(65), "A"},
      {"CHR$(322)", Chr(322), "B"},
      {"CHR$(-1)", Chr(-1), "\xff"},
      {"CHR$(0)", Chr(0), "\0"s},
      {"STRING$(3,65)", StringOfCode(3, 65), "AAA"},
      {"STRING$(2,321)", StringOfCode(2, 321), "AA"},
      {"STRING$(0,65)", StringOfCode(0, 65), ""},
      {"STRING$(-2,65)", StringOfCode(-2, 65), ""},
      {"STRING$(3,xyz)", StringOfText(3, "xyz"), "xxx"},
      {"STRING$(2,\"\")", StringOfText(2, ""), ""},
      {"SPACE$(3)", Space(3), "   "},
      {"SPACE$(0)", Space(0), ""},
      {"SPACE$(-1)", Space(-1), ""},
      {"UCASE$", Ucase("abc xyz"), "ABC XYZ"},
      {"UCASE$ mixed", Ucase("MiXeD 123 {}"), "MIXED 123 {}"},
      {"UCASE$ edges", Ucase("`az{@AZ["), "`AZ{@AZ["},
      {"UCASE$ high bytes", Ucase("\xe4" "a\xff"), "\xe4" "A\xff"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(MadeStrings, RequestedLengthsStopAt2048) {
  std::string long_text(3000, 'x');
  EXPECT_EQ(Mid(long_text, 1, 5000).size(), 2048u);
  // Here the text ends before the limit: characters 2500 to 3000 are 501.
  EXPECT_EQ(Mid(long_text, 2500, 5000).size(), 501u);
  EXPECT_EQ(StringOfCode(5000, 42), std::string(2048, '*'));
  EXPECT_EQ(StringOfText(2049, "-"), std::string(2048, '-'));
  EXPECT_EQ(Space(70000), std::string(2048, ' '));
}

}  // namespace
}  // namespace qv::engine
