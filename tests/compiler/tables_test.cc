// The symbol tables: numbering of variables by kind, labels, and the limits with their errors.
#include <gtest/gtest.h>

#include <cstdio>

#include "compile_support.h"
#include "image/program_image.h"

namespace qv::compiler::core_testing {
namespace {

TEST(Tables, VariablesAreNumberedPerKind) {
  Compiler c;
  // ERR is single variable 0 from the start.
  EXPECT_EQ(c.VariableIndex("ERR", 3), 0);
  EXPECT_EQ(c.VariableIndex("A", 3), 1);
  EXPECT_EQ(c.VariableIndex("A$", 2), 0);
  EXPECT_EQ(c.VariableIndex("A%", 6), 0);
  EXPECT_EQ(c.VariableIndex("A!", 3), 2);
  EXPECT_EQ(c.VariableIndex("A#", 3), 3);
  EXPECT_EQ(c.VariableIndex("A", 3), 1);
  // Arrays of all element types share one numbering.
  EXPECT_EQ(c.VariableIndex("X", 4), 0);
  EXPECT_EQ(c.VariableIndex("Y$", 5), 1);
  EXPECT_EQ(c.VariableIndex("Z%", 7), 2);
  EXPECT_EQ(c.VariableIndex("Y$[1]", 5), 1) << "the name ends at the subscript bracket";
  EXPECT_EQ(c.CountVariables(3), 4);
}

TEST(Tables, AProgramWithoutVariablesStillHasErr) {
  CompileOutcome o = Build("STOP");
  image::ReadResult r = image::ReadProgramImage(o.image.data(), o.image.size());
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.image.single_count, 1);
  EXPECT_EQ(r.image.int_count + r.image.long_count + r.image.string_count + r.image.array_count, 0);
}

TEST(Tables, LocalsAreRemovedAtTheEndOfTheirBody) {
  CompileOutcome o = Build("A = 1\nSUB S(P)\nL = 2: M$ = \"x\"\nEND SUB\nB = 3");
  ASSERT_EQ(o.errors, 0);
  image::ReadResult r = image::ReadProgramImage(o.image.data(), o.image.size());
  EXPECT_EQ(r.image.single_count, 3);  // ERR, A, B
  EXPECT_EQ(r.image.string_count, 0);
  // B (after the SUB) is single 2 again, not a number past the locals.
  Bytes tail = {61, 255, 254, 8, 0, 2, 255, 254, 3, 0, 2};
  EXPECT_EQ(Hex(Bytes(o.code.end() - 11, o.code.end())), Hex(tail));
}

// The internal labels are named from their counters: a letter pair encodes the low byte as
// A + high nibble, A + low nibble. FOR exits "^AA" pair "3", IF ends "|AA" pair, IF branches
// "*AA" pair "AA" pair of the branch number.
TEST(Tables, InternalLabelNames) {
  Compiler c;
  std::string source;
  for (int i = 0; i < 17; ++i) source += "FOR I = 1 TO 2: NEXT\n";
  source += "IF A THEN\nELSEIF B THEN\nELSE\nEND IF\n";
  for (int i = 0; i < 16; ++i) source += "IF A THEN\nEND IF\n";
  source += "IF A THEN\nELSE\nEND IF\n";
  std::size_t at = 0;
  while (at < source.size()) {
    std::size_t end = source.find('\n', at);
    IncludeRequest include;
    PrepareLine(c, source.substr(at, end + 1 - at), include);
    do {
      ASSERT_TRUE(NextStatement(c));
      CompileStatement(c);
    } while (c.pending != 0);
    at = end + 1;
  }
  ASSERT_EQ(c.error_count, 0);
  auto has = [&](const std::string& name) {
    for (const auto& l : c.labels)
      if (l.name == name) return l.address != 0xFFFF;
    return false;
  };
  for (const char* name : {"^AAAA3", "^AAAP3", "^AABA3", "*AAAAAAAA", "*AAAAAAAB", "*AAAAAAAC",
                           "|AAAA", "*AABAAAAA", "*AABBAAAA", "*AABBAAAB", "|AABB"})
    EXPECT_TRUE(has(name)) << name;
}

TEST(Tables, LabelsAndVariablesMayShareNames) {
  CompileOutcome o = Build("STOP\nX: X = 1: GOTO X");
  EXPECT_EQ(o.errors + o.warnings, 0);
  EXPECT_EQ(Hex(Bytes(o.code.end() - 5, o.code.end())), Hex({201, 0, 0, 0, 1}));
}

TEST(Tables, TheFourThousandthIntegerLiteralStopsTheCompile) {
  std::string src;
  for (int i = 0; i < 1333; ++i) src += "X = 1 + 2 + 3\n";  // 3999 literals
  CompileOutcome ok = Build(src);
  EXPECT_EQ(ok.errors, 0);
  CompileOutcome full = Build(src + "X = 4\nX = 5\n");
  EXPECT_EQ(Reports(full), std::vector<std::string>{"Out of constant space"});
  EXPECT_TRUE(full.stopped);
  EXPECT_EQ(full.list[3], "COMPILE STOPPED WITHOUT COMPLETING");
}

TEST(Tables, StringLiteralSpace) {
  std::string src;
  for (int i = 0; i < 524; ++i) src += "PRINT \"A\"\n";
  EXPECT_EQ(Build(src).errors, 0);
  CompileOutcome full = Build(src + "PRINT \"B\"\nPRINT \"C\"\n");
  // Reported for every literal that does not fit; the compile goes on.
  EXPECT_EQ(Reports(full), (std::vector<std::string>{"Out of memory for string constants",
                                                     "Out of memory for string constants"}));
  EXPECT_FALSE(full.stopped);
}

// The variable and label tables are byte areas of 32000: a new record may start at most 20
// (variables) or 10 (labels) bytes before their end. ERR takes 8 bytes, a five-letter
// variable 10, a five-letter label 12.
TEST(Tables, TheTableLimitsCountRecordBytes) {
  auto name = [](char letter, int i) {
    char text[16];
    std::snprintf(text, sizeof text, "%c%04d", letter, i);
    return std::string(text);
  };
  struct Limit {
    char letter;
    const char* statement;  // %s: the name
    int fits;               // records that fit; one more ends the run
    int exit_code;
  } limits[] = {
      {'V', "%s = ERR\n", 3198, 225},  // 8 + 10 * 3198 = 31988: the last start is 31978
      {'L', "GOTO %s\n", 2666, 228},   // 12 * 2666 = 31992: the last start is 31980
  };
  for (const Limit& l : limits) {
    std::string src;
    for (int i = 0; i < l.fits; ++i) {
      char line[32];
      std::snprintf(line, sizeof line, l.statement, name(l.letter, i).c_str());
      src += line;
    }
    CompileOutcome full = Build(src);
    EXPECT_EQ(full.exit_code, -1) << l.letter;
    char line[32];
    std::snprintf(line, sizeof line, l.statement, name(l.letter, l.fits).c_str());
    CompileOutcome over = Build(src + line);
    EXPECT_EQ(over.exit_code, l.exit_code) << l.letter;
  }
}

TEST(Tables, FullVariableAndLabelTablesEndTheRun) {
  std::string vars;
  for (int i = 0; i < 4000; ++i) vars += "V" + std::to_string(i) + " = W\n";
  CompileOutcome v = Build(vars);
  EXPECT_EQ(v.exit_code, 225);
  EXPECT_EQ(v.list.back(), " ** Compiler Error **      Out of v space");

  std::string labels;
  for (int i = 0; i < 4000; ++i) labels += "GOTO L" + std::to_string(i) + "\n";
  CompileOutcome l = Build(labels);
  EXPECT_EQ(l.exit_code, 228);
  EXPECT_EQ(l.list.back(), " ** Compiler Error **      Out of label space");
}

}  // namespace
}  // namespace qv::compiler::core_testing
