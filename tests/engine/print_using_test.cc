#include "engine/print_using.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace qv::engine {
namespace {

struct Case {
  const char* format;
  double value;
  const char* expected;
};

// One PRINT USING statement with a single numeric item: the text of the item alone.
std::string OneItem(const char* format, double value) {
  PrintUsingState state;
  ResetPrintUsing(state);
  LoadUsingFormat(state, format);
  return UsingNumberItem(state, value);
}

TEST(PrintUsing, NumberThroughOneField) {
  const Case cases[] = {
      {"##.##", 3.14159, " 3.14"},
      {"##.##", 9.999, "10.00"},       // carry through the point
      {"###.#", -9.99, "-10.0"},       // carry out of the leading digit, after the sign
      {"###", 2.7, "  2"},             // no decimals: cut, not rounded
      {"###", 12345, "123"},           // too wide: the first characters only
      {"#,###", 1234, "1,234"},
      {"#,###", 12, "   12"},          // no digit before the comma: a blank
      {"#,###", 1234567, "1,234"},
      {"##,###.##", 1234.5, " 1,234.50"},
      {"##.##", 0.125, " 0.13"},       // first dropped digit 5 rounds up
      {"##.##", 0.124, " 0.12"},
      {"##.##", 99.995, "100.0"},      // rounds to 100.00, then cut to the field
      {"###.##", 999.999, "1000.0"},
      {"#.###", 2, "2.000"},
      {"#.#########", 0.5, "0.500000000"},  // beyond six decimals: zeros appended
      {"##", -5, "-5"},
      {"#", -0.5, "-"},                // "-0" cut to one character
      {"##.##", -0.0, " 0.00"},
      {"##.##", -0.001, "-0.00"},
      {"##.##", 1e10, "10000"},
      {"#####", 0.999, "    0"},
      {"##.#", 0.96, " 1.0"},
      {"##.#", -0.96, "-1.0"},
      {"#.##", 0.005, "0.01"},         // the single is below 0.005, but its "%f" text rounds up
  };
  for (const Case& c : cases)
    EXPECT_EQ(OneItem(c.format, c.value), c.expected)
        << "format=\"" << c.format << "\" value=" << c.value;
}

// Whatever the number, a field prints exactly as many characters as it has: the text is
// padded to the width, or cut to it, and every comma position gives one character.
TEST(PrintUsing, FieldTextAlwaysFillsThePattern) {
  const char* formats[] = {"#", "##.##", "#,###", "##,###.##", "#.#########", "###.", ",#",
                           "#,,#", "##.##.##", "#.,#"};
  const double values[] = {0, 1, -1, 0.5, -0.5, 9.999, -9.999, 123456789, -123456789,
                           1e30, -3.4e38, 1e-30, 0.0049999, 1e40,
                           std::numeric_limits<double>::quiet_NaN()};
  for (const char* format : formats) {
    UsingField field = ScanUsingField(format, 0);
    for (double v : values)
      EXPECT_EQ(FormatUsingNumber(v, field).size(), field.pattern.size())
          << "format=\"" << format << "\" value=" << v;
  }
}

TEST(PrintUsing, ScanCountsWidthCommasAndDecimals) {
  struct ScanCase {
    const char* format;
    size_t position;
    int32_t width, commas, decimals;
    const char* pattern;
  };
  const ScanCase cases[] = {
      {"##.##", 0, 5, 0, 2, "##.##"},
      {"#,###", 0, 4, 1, 0, "#,###"},
      {"##.##, ##", 0, 5, 1, 2, "##.##,"},  // a comma after the point is not a decimal
      {"x ### y", 2, 3, 0, 0, "###"},
      {"abc", 0, 0, 0, 0, ""},
      {"###", 3, 0, 0, 0, ""},
      {"###", 9, 0, 0, 0, ""},
      {"#.", 0, 2, 0, 0, "#."},
  };
  for (const ScanCase& c : cases) {
    UsingField f = ScanUsingField(c.format, c.position);
    EXPECT_EQ(f.width, c.width) << c.format << " at " << c.position;
    EXPECT_EQ(f.commas, c.commas) << c.format << " at " << c.position;
    EXPECT_EQ(f.decimals, c.decimals) << c.format << " at " << c.position;
    EXPECT_EQ(f.pattern, c.pattern) << c.format << " at " << c.position;
  }
}

// A whole statement: the format's leading text, then each item's text in turn.
struct Item {
  bool is_string;
  double number;
  const char* text;
};
std::vector<std::string> Statement(PrintUsingState& state, const char* format,
                                   std::initializer_list<Item> items) {
  std::vector<std::string> out{LoadUsingFormat(state, format)};
  for (const Item& i : items)
    out.push_back(i.is_string ? UsingStringItem(state, i.text) : UsingNumberItem(state, i.number));
  return out;
}
Item Num(double v) { return {false, v, ""}; }
Item Str(const char* s) { return {true, 0, s}; }

TEST(PrintUsing, LiteralsAroundFieldsAndItemsBeyondThem) {
  struct StatementCase {
    const char* format;
    std::initializer_list<Item> items;
    std::vector<std::string> expected;
  };
  const StatementCase cases[] = {
      {"Total: ##.## units", {Num(3.14159)}, {"Total: ", " 3.14 units"}},
      {"## and ##", {Num(1), Num(2)}, {"", " 1 and ", " 2"}},
      // Items that outnumber the fields print unpadded, their fraction dropped.
      {"[##]", {Num(5), Num(2.5), Num(-7)}, {"[", " 5]", "2", "-7"}},
      {"Hello", {Num(12.5)}, {"Hello", "12"}},
      {"", {Num(4)}, {"", "4"}},
      // A string item uses up its field as it is.
      {"## x ##", {Str("ab"), Num(3)}, {"", "ab x ", " 3"}},
      {"<###>", {Str("")}, {"<", ">"}},
      // The comma right after a field is part of it: a comma, since digits came before.
      {"##.##, ##.##", {Num(3.14159), Num(2.5)}, {"", " 3.14, ", " 2.50"}},
      {"$#,###.##!", {Num(42)}, {"$", "   42.00!"}},
  };
  for (const StatementCase& c : cases) {
    PrintUsingState state;
    ResetPrintUsing(state);
    EXPECT_EQ(Statement(state, c.format, c.items), c.expected) << "format=\"" << c.format << "\"";
  }
}

TEST(PrintUsing, FormatStaysUntilTheNextLoadOrReset) {
  PrintUsingState state;
  ResetPrintUsing(state);
  EXPECT_EQ(UsingNumberItem(state, 3.5), "3") << "nothing loaded yet";

  EXPECT_EQ(LoadUsingFormat(state, "#-#"), "");
  EXPECT_EQ(UsingNumberItem(state, 1), "1-");
  // The next statement without a new format goes on where the last one stopped.
  EXPECT_EQ(UsingNumberItem(state, 2), "2");
  EXPECT_EQ(UsingNumberItem(state, 3), "3");

  EXPECT_EQ(LoadUsingFormat(state, "[##]"), "[");
  EXPECT_EQ(UsingNumberItem(state, 5), " 5]");

  LoadUsingFormat(state, "###");
  ClearUsingFormat(state);  // PRINT USING with a numeric format
  EXPECT_EQ(UsingNumberItem(state, 12.75), "12");

  LoadUsingFormat(state, "###");
  ResetPrintUsing(state);
  EXPECT_EQ(state.format, "\n");
  EXPECT_EQ(state.position, 0u);
}

}  // namespace
}  // namespace qv::engine
