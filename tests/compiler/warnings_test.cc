// The compiler's own warnings: text an expression leaves out of the code, and a statement
// keyword written directly before a ":" (a label). Both only inform: the code is what it was
// without them, and no number of them stops a compile.
#include <gtest/gtest.h>

#include "compile_support.h"

namespace qv::compiler::core_testing {
namespace {

const std::string kIgnored = "++Warning: Rest of expression ignored";
std::string KeywordLabel(const std::string& word) {
  return "++Warning: Statement name defines a label: " + word +
         " (a blank before the \":\" makes it the statement)";
}

struct Case {
  const char* source;
  std::vector<std::string> reports;
};

const Case kCases[] = {
    // Words other Basics have as operators are names here; the warning names them.
    {"PRINT A XOR 3", {kIgnored + " (XOR is not an operator)"}},
    {"IF NOT X THEN STOP", {kIgnored + " (NOT is not an operator)"}},
    {"DO WHILE NOT EOF(1)\nLOOP", {kIgnored + " (NOT is not an operator)"}},
    {"Y = A EQV B", {kIgnored + " (EQV is not an operator)"}},
    {"Y = (A IMP B) + 1", {kIgnored + " (IMP is not an operator)"}},
    // A second operand with no operator before it, in any place of an expression.
    {"PRINT \"a\" \"b\"", {kIgnored}},
    {"PRINT A; B C", {kIgnored}},
    {"X = (A B) * 2", {kIgnored}},
    {"X$ = LEFT$(A$ B$, 2)", {kIgnored}},
    {"X = A(1 2)", {kIgnored}},
    {"PRINT A)", {kIgnored}},
    // Arguments beyond those the function takes; RND and FREEMEM skip theirs by design.
    {"X$ = LEFT$(A$, 2, 3)", {kIgnored}},
    {"X = RND(1) + FREEMEM(0)", {}},
    // One warning for an expression, however much of it is left out.
    {"PRINT A XOR B XOR C", {kIgnored + " (XOR is not an operator)"}},
    // Whole expressions: nothing to say.
    {"X = -A * (B + C) / 2 ^ 3 MOD 4", {}},
    {"PRINT A; B, C;", {}},
    {"X = 8.84361E-04 - 2.5E+2", {}},
    {"IF A$ <> \"NOT X\" AND LEN(A$) > 1 THEN X = MID$(A$, 2, 1) = \"Y\"", {}},
    // A statement keyword directly before ":" is a label, named in the warning.
    {"PRINT:", {KeywordLabel("PRINT")}},
    {"RETURN: X = 1", {KeywordLabel("RETURN")}},
    {"X = 1\nCLS:", {KeywordLabel("CLS")}},
    {"X = 1\nPRINT:\nX = 2\nPRINT:",
     {KeywordLabel("PRINT"), KeywordLabel("PRINT"), "++Warning: Label defined more than once"}},
    // With a blank before the ":" they are statements; BEEP and NEXT are never labels; other
    // labels are labels.
    {"PRINT : CLS : RETURN", {}},
    {"FOR I = 1 TO 2\nBEEP: NEXT: PRINT", {}},
    {"START: GOTO START", {}},
    {"PRINTER: GOTO PRINTER", {}},
};

TEST(Warnings, TextLeftOutAndKeywordLabels) {
  for (const Case& c : kCases) {
    CompileOutcome o = Build(c.source);
    EXPECT_EQ(Reports(o), c.reports) << "source:\n" << c.source;
    EXPECT_EQ(o.errors, 0) << c.source;
  }
}

// The code is the one compiled without the warnings: the text left out is left out.
TEST(Warnings, TheCodeStaysAsItWas) {
  const std::pair<const char*, const char*> same[] = {
      {"PRINT A XOR 3", "PRINT A"},
      {"PRINT \"a\" \"b\"", "PRINT \"a\""},
      {"X$ = LEFT$(A$, 2, 3)", "X$ = LEFT$(A$, 2)"},
      {"PRINT:\nX = 1", "X = 1"},
  };
  for (const auto& [warned, plain] : same) {
    CompileOutcome a = Build(warned);
    CompileOutcome b = Build(plain);
    EXPECT_EQ(a.warnings, 1) << warned;
    EXPECT_EQ(Hex(a.code), Hex(b.code)) << warned;
  }
}

// A program that compiled before these warnings existed still compiles to its executable,
// however many places they report. The format's own warnings still stop at the 21st.
TEST(Warnings, ManyOfThemDoNotStopTheCompile) {
  std::string src;
  for (int i = 0; i < 30; ++i) src += "X = X XOR 1\n";
  src += "PRINT:\nCLS:\nRETURN:\nSTOP:\n";
  CompileOutcome o = Build(src);
  EXPECT_FALSE(o.stopped);
  EXPECT_FALSE(o.image.empty());
  EXPECT_EQ(o.warnings, 34);
  EXPECT_EQ(o.errors, 0);

  std::string old;
  for (int i = 0; i < 25; ++i) old += "END\n";
  EXPECT_TRUE(Build(old).stopped);
}

// The editor's error file gets the warning records with their lines.
TEST(Warnings, InTheErrorFile) {
  MemorySourceFiles files;
  files.files["W.BAS"] = "X = 1\nPRINT A XOR 3\nCLS:\n";
  CompileOptions options;
  options.source_path = "W.BAS";
  options.launch_mode = LaunchMode::kEditor;
  options.write_files = false;
  CompileOutcome o = RunCompile(options, files);
  ASSERT_EQ(o.records.size(), 2u);
  EXPECT_EQ(o.records[0].kind, 'W');
  EXPECT_EQ(o.records[0].line, 2);
  EXPECT_EQ(o.records[0].text, kIgnored + " (XOR is not an operator)");
  EXPECT_EQ(o.records[1].line, 3);
  EXPECT_EQ(o.records[1].text, KeywordLabel("CLS"));
}

}  // namespace
}  // namespace qv::compiler::core_testing
