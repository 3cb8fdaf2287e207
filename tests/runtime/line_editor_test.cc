// The INPUT line editor over both consoles with each runtime's keys: what the user types,
// edits and ends the line with; what is stored, echoed and where the cursor stays.
#include "runtime/consoles.h"

namespace qv::runtime::testing {
namespace {

template <typename C>
class LineEditor : public ::testing::Test {
 protected:
  C c_;
  // A key script: typed text, with L, R and D standing for Left, Right and Delete.
  static std::vector<int> Script(const std::string& s) {
    std::vector<int> keys;
    for (char ch : s) {
      const LineKeys& k = C::Keys();
      keys.push_back(ch == 'L' ? k.left : ch == 'R' ? k.right : ch == 'D' ? k.del : C::Typed(ch));
    }
    return keys;
  }
  static std::string Read(C& c, const std::string& script, bool drop_quotes = false) {
    std::vector<int> keys = Script(script);
    size_t next = 0;
    return ReadConsoleLine(
        c.console, [&] { return next < keys.size() ? keys[next++] : C::Typed('\r'); }, C::Keys(),
        drop_quotes);
  }
};
TYPED_TEST_SUITE(LineEditor, BothConsoles, ConsoleNames);

TYPED_TEST(LineEditor, EditsTheLineAsTheUserTypesIt) {
  struct Case {
    const char* name;
    std::string script;
    bool drop_quotes;
    std::string text, screen;
    int column;  // the cursor column after the line ended
  };
  const Case cases[] = {
      {"enter ends", "abc\r", false, "abc", "abc", 4},
      {"comma ends, echoed not stored", "12,34\r", false, "12", "12,", 4},
      {"quotes dropped for strings", "\"hi\"\r", true, "hi", "\"hi\"", 5},
      {"quotes kept for numbers", "\"hi\"\r", false, "\"hi\"", "\"hi\"", 5},
      {"backspace at the end", "abc\bd\r", false, "abd", "abd", 4},
      {"backspace at the start", "\b\bx\r", false, "x", "x", 2},
      {"left then type overwrites", "abcLLX\r", false, "aXc", "aXc", 3},
      {"right over the text keeps it", "abcLLRX\r", false, "abX", "abX", 4},
      {"delete in the middle closes the gap", "abcdLLLD\r", false, "acd", "acd", 2},
      {"delete at the end does nothing", "abD\r", false, "ab", "ab", 3},
      {"backspace inside the text closes the gap", "abcdLL\b\r", false, "acd", "acd", 2},
  };
  for (const Case& k : cases) {
    TypeParam c;
    EXPECT_EQ(this->Read(c, k.script, k.drop_quotes), k.text) << k.name;
    std::string row = c.Row(1);
    EXPECT_EQ(row.substr(0, row.find_last_not_of(' ') + 1), k.screen) << k.name;
    EXPECT_EQ(c.CursorColumn(), k.column) << k.name;
  }
}

TYPED_TEST(LineEditor, EditingALineThatWrappedStepsAcrossTheRowBoundary) {
  auto& c = this->c_;
  c.console.Locate(1, 75, 1);
  // f in column 80, g to j on row 2; seven steps back onto d in column 78; the delete pulls
  // f..j back across the boundary.
  EXPECT_EQ(this->Read(c, "abcdefghijLLLLLLLXD\r"), "abcXfghij");
  EXPECT_EQ(c.Row(1).substr(74), "abcXfg");
  EXPECT_EQ(c.Row(2).substr(0, 5), "hij  ");
  EXPECT_EQ(c.CursorRow(), 1);
  EXPECT_EQ(c.CursorColumn(), 79) << "the cursor stays where the character went";
}

TYPED_TEST(LineEditor, StoresAtMost256Characters) {
  auto& c = this->c_;
  EXPECT_EQ(this->Read(c, std::string(300, 'k')), std::string(256, 'k'));
  EXPECT_EQ(c.CursorRow(), 4) << "256 echoed characters wrap onto row 4";
}

}  // namespace
}  // namespace qv::runtime::testing
