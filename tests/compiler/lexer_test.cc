// The lexer: character classes, line preparation with comments and metacommands, statement
// splitting and normalisation.
#include <gtest/gtest.h>

#include "compile_support.h"

namespace qv::compiler::core_testing {
namespace {

// The class decides where a word begins and ends. Class 1 takes in more than letters: the dot,
// quote, tilde, backquote, ampersand and bar belong to it too. Brackets share class 2 with the
// digits, the type suffixes are class 3, and separators, the newline among them, are 0.
TEST(Lexer, CharacterClasses) {
  struct C {
    char ch;
    int cls;
  } cases[] = {{'A', 1}, {'z', 1}, {'.', 1}, {'"', 1}, {'~', 1}, {'`', 1}, {'&', 1}, {'|', 1},
               {'0', 2}, {'9', 2}, {'[', 2}, {']', 2}, {'%', 3}, {'#', 3}, {'!', 3}, {'$', 3},
               {' ', 0}, {'(', 0}, {')', 0}, {',', 0}, {';', 0}, {':', 0}, {'=', 0}, {'\n', 0}};
  for (const C& c : cases) EXPECT_EQ(CharClass(c.ch), c.cls) << "'" << c.ch << "'";
}

TEST(Lexer, LinesAndStatementsOnTextAlone) {
  LexedLine l = LexLine("print \"a:b\" : x = 1 ' $INCLUDE: 'f'");
  EXPECT_EQ(l.line, "PRINT \"a:b\" : X = 1 \n") << "upper case outside the literal, cut at '";
  EXPECT_EQ(l.shown, "print \"a:b\" : x = 1 ");
  EXPECT_EQ(l.meta, LexedLine::Meta::kDollar);
  // meta_at indexes the raw text, because the comment that holds the metacommand is already cut
  // from line and shown.
  EXPECT_EQ(l.raw.substr(l.meta_at, 8), "$INCLUDE");
  EXPECT_EQ(LexLine("X = 1 REM WINDOWS SIZE 1,2,3,4").meta, LexedLine::Meta::kWindows);
  EXPECT_EQ(LexLine("X$ = \"it's\"").meta, LexedLine::Meta::kNone) << "an apostrophe in a literal";

  SplitResult first = SplitStatement(l.line, 0);
  EXPECT_TRUE(first.stmt.starts_with("PRINT \"a:b\" ")) << "the colon in the literal stays";
  // The literal's colon stands at index 8 and the separating one at index 12, so the next
  // statement starts at 13.
  EXPECT_EQ(first.next, 13);
  SplitResult second = SplitStatement(l.line, first.next);
  EXPECT_EQ(second.next, 0) << "the line has ended";
  // The last statement of a line keeps the line's own newline and gets a second one as terminator.
  EXPECT_TRUE(second.stmt.ends_with("\n\n"));
}

// The third argument is the number of characters given. PRIN agrees with the keyword in all four
// of its characters and still fails, so a prefix is never taken for the keyword.
TEST(Lexer, KeywordMatchNeedsTheWholeKeyword) {
  EXPECT_TRUE(KeywordMatch("PRINT", "PRINT", 5));
  EXPECT_TRUE(KeywordMatch("print", "PRINT", 5));
  EXPECT_TRUE(KeywordMatch("PrInT", "PRINT", 5));
  EXPECT_FALSE(KeywordMatch("PRIN", "PRINT", 4));
  EXPECT_FALSE(KeywordMatch("PRINX", "PRINT", 5));
}

// Word operators become one code byte padded with blanks to the width of the word, while
// two-character comparisons shrink to a single byte. In a hex literal the prefix turns into two
// blanks, the decimal value follows, and each hex digit leaves a blank: &HFF gives two blanks, 255
// and two blanks.
TEST(Lexer, Normalisation) {
  struct N {
    const char* in;
    // Some expected texts are split into two adjacent literals because a hex escape would
    // otherwise swallow a following B as another digit.
    std::string out;
  } cases[] = {
      {"if a or b then", "IF A \xD8  B THEN"},
      {"X = A AND(B)", "X = A  \xDA (B)"},
      {"X = A MOD 3", "X = A  \xC7  3"},
      {"X = (A)OR (B)", "X = (A)\xD8  (B)"},
      {"X = FOR1", "X = FOR1"},
      {"A<=B", "A\xDB" "B"},
      {"A=<B", "A\xDB" "B"},
      {"A>=B", "A\xD9" "B"},
      {"A=>B", "A\xD9" "B"},
      {"A<>B", "A\xDC" "B"},
      {"A><B", "A><B"},
      {"X = &HFF", "X =   255  "},
      {"X = &hff AND 1", "X =   255    \xDA  1"},
      {"X = &H10<=Y", "X =   16  \xDB" "Y"},
      {"PRINT \"a or b <= &H1\"", "PRINT \"a or b <= &H1\""},
      // Beyond 32 bits only the low bits are kept; a value too large for a single is 0.
      {"X=&H100000001", "X=  0         "},
      {"X=&HFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", std::string("X=  0") + std::string(36, ' ')},
      {"\tprint", " PRINT"},
  };
  for (const N& n : cases) {
    std::string s = std::string(n.in) + "\n";
    NormaliseStatement(s);
    EXPECT_EQ(s, n.out + "\n") << "input: " << n.in;
  }
}

struct Prepared {
  std::string line;
  std::string display;
};

// Settings and messages pile up in the Compiler passed in, so a test can prepare several lines and
// look at the sum. The include request is dropped here.
Prepared Prepare(Compiler& c, const std::string& raw) {
  IncludeRequest include;
  PrepareLine(c, raw + "\n", include);
  return {c.line, c.display_line};
}

TEST(Lexer, CommentsCutTheLine) {
  struct L {
    const char* raw;
    const char* line;
  } cases[] = {
      {"x = 5 ' set x", "X = 5 \n"},
      {"x = 5' set x", "X = 5\n"},
      {"REM all of it", "\n"},
      {"rem all of it", "\n"},
      {"PRINT 1 REM the rest", "PRINT 1 \n"},
      {"PRINT \"it's\"", "PRINT \"it's\"\n"},
      {"PRINT \"a rem b\"", "PRINT \"a rem b\"\n"},
      // An upper-case REM between blanks cuts the line even inside a literal.
      {"PRINT \"a REM b\"", "PRINT \"a \n"},
      {"REMARK = 1", "REMARK = 1\n"},
      {"print \"Mixed Case\"", "PRINT \"Mixed Case\"\n"},
  };
  for (const L& l : cases) {
    // A new Compiler for each case keeps one line's state out of the next.
    Compiler c;
    EXPECT_EQ(Prepare(c, l.raw).line, l.line) << "line: " << l.raw;
  }
}

TEST(Lexer, WindowMetacommands) {
  Compiler c;
  Prepare(c, "REM WINDOWS SIZE 2, 3, 70, 20");
  EXPECT_EQ(c.window_size, (std::array<uint16_t, 4>{2, 3, 70, 20}));
  Prepare(c, "rem windows name \"My Program\" more");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(c.title.data())), "My Program");
  Prepare(c, "REM WINDOWS NAME \"This caption is far too long for the field\"");
  // The first 29 characters are kept, up to the blank after "long", and index 29 holds the
  // terminating zero. Cutting the caption is not reported.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(c.title.data()), 29),
            "This caption is far too long ");
  EXPECT_EQ(c.title[29], 0);
  EXPECT_EQ(c.error_count + c.warning_count, 0);

  // A second Compiler starts with an empty message list and the default window, so the whole list
  // can be compared below.
  Compiler d;
  Prepare(d, "REM WINDOWS SIZE 5, 5, 60");
  Prepare(d, "REM WINDOWS SIZE 5, 5");
  Prepare(d, "REM WINDOWS NAME nothing quoted");
  Prepare(d, "REM WINDOWS COLOUR");
  // Neither short SIZE line changes the window, not even in part: three numbers give a warning,
  // two give an error, and the defaults stay.
  EXPECT_EQ(d.window_size, (std::array<uint16_t, 4>{1, 1, 80, 25}));
  std::vector<std::string> want = {
      "REM WINDOWS SIZE 5, 5, 60",     "  Warning error #234",
      "REM WINDOWS SIZE 5, 5",         " ** Compiler Error **      Invalid Windowsize problem",
      "REM WINDOWS NAME nothing quoted", "++Warning: Statement not recognized and ignored",
      "REM WINDOWS COLOUR",            "++Warning: Statement not recognized and ignored",
  };
  EXPECT_EQ(d.message_list, want);
}

TEST(Lexer, DollarMetacommands) {
  Compiler c;
  IncludeRequest include;
  PrepareLine(c, "' $INCLUDE: 'Lib\\Common.bas'\n", include);
  EXPECT_TRUE(include.wanted);
  // The name keeps its case and backslash, although the line itself is put in upper case.
  EXPECT_EQ(include.name, "Lib\\Common.bas");
  IncludeRequest none;
  PrepareLine(c, "REM $INCLUDE 'no colon.bas'\n", none);
  // Without the colon after $INCLUDE no file is requested.
  EXPECT_FALSE(none.wanted);
  PrepareLine(c, "'$ICON: 'game.ico'\n", none);
  EXPECT_EQ(c.icon_file, "game.ico");
}

std::vector<std::string> Split(Compiler& c, const std::string& raw) {
  IncludeRequest include;
  PrepareLine(c, raw + "\n", include);
  c.pending = 0;
  std::vector<std::string> out;
  // pending is 0 before the first statement as well as after the last, so it can only be tested at
  // the end of the loop.
  do {
    if (!NextStatement(c)) break;
    out.push_back(c.stmt);
  } while (c.pending != 0);
  return out;
}

// The separating colon is replaced by a newline. A colon at the end of the line still yields one
// more statement, which is blank, as START: shows.
TEST(Lexer, StatementsSplitAtColons) {
  Compiler c;
  EXPECT_EQ(Split(c, "A=1:B=2"), (std::vector<std::string>{"A=1\n", "B=2 \n\n"}));
  EXPECT_EQ(Split(c, "PRINT \"a:b\": CLS"),
            (std::vector<std::string>{"PRINT \"a:b\"\n", " CLS \n\n"}));
  EXPECT_EQ(Split(c, "START:"), (std::vector<std::string>{"START\n", " \n\n"}));
}

TEST(Lexer, AStatementBeyondPosition500EndsTheRun) {
  Compiler c;
  // The 501 blanks put the colon at index 501, just past the limit. The run ends through
  // exit_code, not merely with an error in the list.
  std::string raw(501, ' ');
  raw += ":X=1";
  Split(c, raw);
  EXPECT_EQ(c.exit_code, 240);
  EXPECT_EQ(c.message_list.back(), " ** Compiler Error **      Source Input line too long");
}

}  // namespace
}  // namespace qv::compiler::core_testing
