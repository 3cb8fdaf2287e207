// Control flow and procedure statements: the code of whole small programs, labels resolved.
#include <gtest/gtest.h>

#include "compile_support.h"

#include <algorithm>

#include "image/layout.h"
#include "image/program_image.h"

namespace qv::compiler::core_testing {
namespace {

struct Case {
  const char* source;
  Bytes code;
};

const Case kPrograms[] = {
    {"X = 5", {61, 255, 254, 8, 0, 0, 255, 254, 3, 0, 1}},
    {"LET X = 5", {61, 255, 254, 8, 0, 0, 255, 254, 3, 0, 1}},
    {"LSET A$ = B$", {252, 255, 254, 2, 0, 0, 255, 254, 2, 0, 1}},
    {"A(I%) = 1", {61, 255, 254, 8, 0, 0, 255, 254, 4, 0, 0, 1, 6, 0, 0}},
    {"GOTO 100\n100 STOP", {201, 0, 0, 0, 5, 214}},
    {"L: GOSUB L", {212, 0, 0, 0, 0}},
    {"RETURN\nSTOP", {213, 214}},
    {"ON PAINT GOSUB P\nP: RETURN", {31, 0, 0, 0, 5, 213}},
    {"ON CLOSE GOSUB P\nP: RETURN", {1, 0, 0, 0, 5, 213}},
    // FOR: start, limit, step (the constant 1 when not given), variable, exit past the NEXT.
    {"FOR I = 1 TO 10 STEP 2: NEXT",
     {239, 255, 254, 8, 0, 0, 255, 254, 8, 0, 1, 255, 254, 8, 0, 2, 3, 0, 1, 0, 0, 0, 24, 240}},
    {"FOR I% = 1 TO N\nNEXT I%",
     {239, 255, 254, 8, 0, 0, 255, 254, 3, 0, 1, 255, 254, 8, 0, 1, 6, 0, 0, 0, 0, 0, 24, 240}},
    {"DO\nLOOP WHILE X", {47, 0, 48, 1, 0, 0, 0, 0, 255, 254, 3, 0, 1}},
    {"DO WHILE X\nLOOP", {47, 1, 0, 0, 0, 17, 255, 254, 3, 0, 1, 48, 0, 0, 0, 0, 0}},
    {"DO UNTIL X\nLOOP", {47, 2, 0, 0, 0, 17, 255, 254, 3, 0, 1, 48, 0, 0, 0, 0, 0}},
    // Both EXIT DOs jump past the LOOP.
    {"DO WHILE X\nEXIT DO\nEXIT DO\nLOOP",
     {47, 1, 0, 0, 0, 27, 255, 254, 3, 0, 1, 49, 0, 0, 0, 27, 49, 0, 0, 0, 27, 48, 0, 0, 0, 0, 0}},
    // With the condition at the LOOP, EXIT DO goes to the instruction after the whole loop.
    {"DO\nEXIT DO\nLOOP UNTIL X\nSTOP",
     {47, 0, 49, 0, 0, 0, 18, 48, 2, 0, 0, 0, 0, 255, 254, 3, 0, 1, 214}},
    // IF without ELSE: the false branch lands after END IF.
    {"IF X THEN\nSTOP\nEND IF", {202, 255, 254, 3, 0, 1, 0, 0, 0, 11, 214}},
    {"IF X THEN\nSTOP\nELSE\nRETURN\nEND IF",
     {202, 255, 254, 3, 0, 1, 0, 0, 0, 16, 214, 201, 0, 0, 0, 17, 213}},
    {"IF X THEN\nSTOP\nELSEIF Y THEN\nRETURN\nEND IF",
     {202, 255, 254, 3, 0, 1, 0, 0, 0, 16, 214, 201, 0, 0, 0, 27, 202, 255, 254, 3, 0, 2, 0,
      0, 0, 27, 213}},
    // A string condition is tested as a number.
    {"IF A$ + B$ THEN\nEND IF", {202, 255, 43, 0, 0, 2, 0, 0, 2, 0, 1, 254, 32, 0, 0, 0, 0, 0, 19}},
    {"IF X THEN 100\n100 STOP", {202, 255, 254, 3, 0, 1, 0, 0, 0, 15, 201, 0, 0, 0, 15, 214}},
    // The header's jump field points just after the END SUB opcode.
    {"SUB S(A, B$, C%())\nEND SUB",
     {50, 0, 0, 0, 28, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 3, 67, 0, 0, 66, 0, 0, 71, 0, 0, 52}},
    {"CALL S(1, \"A\")\nSUB S(N, T$)\nEND SUB",
     {51, 0, 0, 0, 16, 2, 255, 254, 8, 0, 0, 255, 254, 31, 0, 0, 50, 0, 0, 0, 41, 0, 0, 0, 0,
      0, 1, 0, 0, 0, 0, 0, 1, 2, 67, 0, 0, 66, 0, 0, 52}},
    {"CALL S\nSUB S\nEND SUB",
     {51, 0, 0, 0, 6, 0, 50, 0, 0, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 52}},
    // The FUNCTION's own name is its result variable (local single 0), X is local 1.
    {"FUNCTION F(X)\nF = X\nEND FUNCTION",
     {50, 0, 0, 0, 33, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 67, 0, 1, 61, 255, 254, 67, 0, 1,
      255, 254, 67, 0, 0, 53}},
    {"SUB S\nEXIT SUB\nEND SUB",
     {50, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 52, 52}},
};

TEST(FlowStatements, CompileToTheirLayouts) {
  for (const Case& c : kPrograms) {
    CompileOutcome o = Build(c.source);
    EXPECT_EQ(o.errors, 0) << c.source;
    EXPECT_EQ(Hex(o.code), Hex(c.code)) << "source:\n" << c.source;
  }
}

TEST(FlowStatements, SingleLineIfIsTheBlockForm) {
  CompileOutcome line = Build("IF A THEN B = 1 ELSE B = 2");
  CompileOutcome block = Build("IF A THEN\nB = 1\nELSE\nB = 2\nEND IF");
  EXPECT_EQ(line.errors, 0);
  EXPECT_EQ(Hex(line.code), Hex(block.code));
  CompileOutcome nested = Build("IF A THEN IF B THEN C = 1");
  CompileOutcome nested_block = Build("IF A THEN\nIF B THEN\nC = 1\nEND IF\nEND IF");
  EXPECT_EQ(nested.errors, 0);
  EXPECT_EQ(Hex(nested.code), Hex(nested_block.code));
  CompileOutcome closed = Build("IF A THEN B = 1: END IF: C = 2");
  CompileOutcome closed_block = Build("IF A THEN\nB = 1\nEND IF\nC = 2");
  EXPECT_EQ(closed.errors, 0);
  EXPECT_EQ(Hex(closed.code), Hex(closed_block.code));
}

// A statement on the line of ELSE, ELSEIF ... THEN or END IF is compiled where it stands,
// as if it began the next line; a line number after ELSE or THEN is a GOTO.
TEST(FlowStatements, StatementsAfterElseAndEndIfAreCompiled) {
  struct Pair {
    const char* same_line;
    const char* own_lines;
  } cases[] = {
      {"IF A THEN\nB = 1\nELSE B = 2: C = 3\nEND IF", "IF A THEN\nB = 1\nELSE\nB = 2\nC = 3\nEND IF"},
      {"IF A THEN\nELSEIF C THEN B = 2\nEND IF", "IF A THEN\nELSEIF C THEN\nB = 2\nEND IF"},
      {"IF A THEN\nELSE 100\nEND IF\n100 STOP", "IF A THEN\nELSE\nGOTO 100\nEND IF\n100 STOP"},
      {"IF A THEN\nELSE IF C THEN D = 1\nEND IF",
       "IF A THEN\nELSE\nIF C THEN\nD = 1\nEND IF\nEND IF"},
      {"IF A THEN\nEND IF B = 1: STOP", "IF A THEN\nEND IF\nB = 1\nSTOP"},
  };
  for (const Pair& p : cases) {
    CompileOutcome same = Build(p.same_line);
    EXPECT_EQ(same.errors + same.warnings, 0) << p.same_line;
    EXPECT_EQ(Hex(same.code), Hex(Build(p.own_lines).code)) << p.same_line;
  }
}

// The single-line IF, NEXT and READ rewrite the rest of their line; the rewritten text takes
// the place of the statement, so a line well within the limit of 500 stays within it.
TEST(FlowStatements, RewrittenLinesStayWithinTheLineLimit) {
  const std::string pad(240, ' '), half(200, ' ');
  struct Rewrite {
    std::string line, short_form;
  } cases[] = {
      {"IF A THEN B = 1" + pad + "ELSE B = 2", "IF A THEN B = 1 ELSE B = 2"},
      {"IF A THEN B = 1" + pad + "ELSE B = 2: C = 3", "IF A THEN B = 1 ELSE B = 2: C = 3"},
      {"X = 1:" + half + "IF A THEN B = 1" + half + "ELSE B = 2", "X = 1: IF A THEN B = 1 ELSE B = 2"},
      {"FOR I = 1 TO 2:" + half + "X = I:" + half + "NEXT", "FOR I = 1 TO 2: X = I: NEXT"},
      {"READ A," + half + "B," + half + "C", "READ A, B, C"},
  };
  for (const Rewrite& r : cases) {
    ASSERT_LT(r.line.size(), 500u);
    CompileOutcome o = Build(r.line);
    EXPECT_EQ(o.exit_code, -1) << r.short_form;
    EXPECT_EQ(o.errors, 0) << r.short_form;
    EXPECT_EQ(Hex(o.code), Hex(Build(r.short_form).code)) << r.short_form;
  }
}

TEST(FlowStatements, NextBeforeAColonClosesTheLoop) {
  CompileOutcome o = Build("FOR I = 1 TO 3: X = I: NEXT: X = 9");
  EXPECT_EQ(o.errors, 0);
  // The exit label is the offset just after the 240; the last assignment follows it.
  ASSERT_GE(o.code.size(), 24u);
  std::size_t next = 34;
  ASSERT_EQ(o.code[next], 240);
  EXPECT_EQ(o.code[22], next + 1);
  EXPECT_EQ(o.code[next + 1], 61);
}

struct ErrorCase {
  const char* source;
  std::vector<std::string> reports;
};

const ErrorCase kErrors[] = {
    {"NEXT", {"No FOR"}},
    {"FOR I = 1", {"FOR statement not correct"}},
    {"FOR I = 1 TO", {"FOR statement not correct"}},
    {"DO X", {"Invalid DO statement"}},
    {"LOOP", {"LOOP without DO"}},
    {"DO\nLOOP", {"Invalid LOOP statement"}},
    {"EXIT DO", {"EXIT DO without DO"}},
    {"SUB A\nSUB B\nEND SUB", {"Nested SUB not allow"}},
    {"END SUB", {"END SUB without SUB"}},
    {"A$ = 5", {"Incompatible types"}},
    {"A = B$", {"Incompatible types"}},
    {"A = \"X\"", {"Incompatible types"}},
    {"A = LEN(B$)", {}},
    {"A$ = CHR$(65)", {}},
    {"DO", {"DO without LOOP"}},
    {"SUB X", {"SUB without END SUB"}},
    {"FOR I = 1 TO 2", {"For without NEXT"}},
    {"DECLARE FUNCTION F(A)", {"DECLARE without required FUNCTION"}},
    {"DECLARE FUNCTION F(A)\nFUNCTION F(A, B)\nEND FUNCTION",
     {"Parameters different in DECLARE and FUNCTION"}},
    {"DECLARE FUNCTION F(A)\nX = F(1)\nFUNCTION F(A)\nEND FUNCTION", {}},
    {"IF A THEN\nB = 1", {"IF statement without ENDIF"}},
    {"ELSE", {"IF statement not correct"}},
    {"END IF", {"IF statement not correct"}},
    {"GOSUB X", {"***   X  Label not found"}},
    {"CALL NOPE(1)", {"***   NOPE  Label not found"}},
    {"X", {"++Warning: Statement not recognized and ignored"}},
    {"END", {"++Warning: Statement not recognized and ignored"}},
    {"PRINT#1, A", {"++Warning: Statement not recognized and ignored"}},
    {"X = ", {"Unrecognizable Statement"}},
    {"STOP\nA: STOP\nA: STOP", {"++Warning: Label defined more than once"}},
    // A label at offset 0 counts as not yet defined: defining it again is quiet.
    {"A: STOP\nA: STOP", {}},
    // A SUB named like a label: reported, and its body passed over up to END SUB.
    {"STOP\nDRAW: STOP\nSUB DRAW\nX = 1\nEND SUB\nSTOP",
     {"++Warning: Label defined more than once", "Parameter error in SUB"}},
    {"SUB S(1)\nEND SUB", {"Error in subroutine parameter"}},
};

TEST(FlowStatements, ErrorsAndWarnings) {
  for (const ErrorCase& e : kErrors) {
    CompileOutcome o = Build(e.source);
    EXPECT_EQ(Reports(o), e.reports) << "source:\n" << e.source;
  }
}

// A procedure name defined a second time, or declared after its FUNCTION, leaves the first
// definition and its parameter count as they were: every call still matches the header it
// names, so the label pass walks the code to its end.
TEST(FlowStatements, ProceduresDefinedTwiceKeepTheFirst) {
  const ErrorCase cases[] = {
      {"FUNCTION F(A)\nF = A\nEND FUNCTION\nX = F(1)\nFUNCTION F(A, B)\nEND FUNCTION",
       {"++Warning: Label defined more than once", "Parameter error in SUB"}},
      {"SUB S\nEND SUB\nSUB S\nEND SUB",
       {"++Warning: Label defined more than once", "Parameter error in SUB"}},
      {"PRINT\nFUNCTION F(A)\nEND FUNCTION\nDECLARE FUNCTION F(A)\nX = F(1)",
       {"++Warning: Label defined more than once"}},
  };
  for (const ErrorCase& e : cases) {
    CompileOutcome o = Build(e.source);
    EXPECT_EQ(o.exit_code, -1) << e.source;
    EXPECT_EQ(Reports(o), e.reports) << e.source;
  }
  // The call after the late DECLARE still passes its one argument.
  CompileOutcome late = Build("PRINT\nFUNCTION F(A)\nEND FUNCTION\nDECLARE FUNCTION F(A)\nX = F(1)");
  ASSERT_FALSE(late.image.empty());
  EXPECT_EQ(Hex(Bytes(late.code.end() - 14, late.code.end())),
            Hex({61, 255, 254, 253, 0, 80, 8, 0, 0, 255, 254, 3, 0, 1}));
}

TEST(FlowStatements, TheTwentyFirstFunctionIsTooMany) {
  std::string src;
  for (int i = 0; i < 21; ++i)
    src += "FUNCTION F" + std::to_string(i) + "(A)\nEND FUNCTION\n";
  CompileOutcome o = Build(src);
  EXPECT_EQ(Reports(o), std::vector<std::string>{"Too many functions"});
  CompileOutcome twenty = Build(src.substr(0, src.rfind("FUNCTION F20")));
  EXPECT_EQ(twenty.errors, 0);
}

TEST(FlowStatements, NestingAndBlockLimitsAreErrors) {
  std::string deep;
  for (int i = 0; i < 51; ++i) deep += "FOR I" + std::to_string(i) + " = 1 TO 2\n";
  for (int i = 0; i < 51; ++i) deep += "NEXT\n";
  CompileOutcome o = Build(deep);
  EXPECT_EQ(Reports(o).front(), "For limit exceeded");

  std::string dos;
  for (int i = 0; i < 51; ++i) dos += "DO\n";
  EXPECT_EQ(Reports(Build(dos)).front(), "Invalid DO statement");
}

// Only the code size limits how many IF blocks and FOR loops a program has: every one of them
// jumps to its own end, however many came before (their internal labels once repeated after
// 256). Both kinds together do not fit in one code area at these numbers, so the IFs run to
// 5000 alone and the 2000 loops share their program with 300 IF blocks.
TEST(FlowStatements, ThousandsOfIfBlocksAndLoopsEachJumpToTheirOwnEnd) {
  // IF X THEN STOP: 202, the block of X (5 bytes), the jump field (to past the STOP), 214.
  std::string ifs;
  for (int i = 0; i < 5000; ++i) ifs += "IF X THEN STOP\n";
  CompileOutcome o = Build(ifs);
  ASSERT_EQ(o.errors, 0) << (Reports(o).empty() ? "" : Reports(o).front());
  ASSERT_GE(o.code.size(), 5000u * 11);
  int wrong = 0;
  for (std::size_t at = 0; at < 5000u * 11; at += 11)
    wrong += o.code[at] != 202 || o.code[at + 10] != 214 ||
             image::JumpTarget(o.code.data(), at + 6) != at + 11;
  EXPECT_EQ(wrong, 0);

  // FOR I = A TO B STEP C: NEXT is 24 bytes with its exit (past the NEXT) at the end of its
  // field (variables, not constants: each constant takes a place in its table of 4000); the
  // IF blocks after the loops, block form, jump past their END IF.
  std::string mixed;
  for (int i = 0; i < 2000; ++i) mixed += "FOR I = A TO B STEP C: NEXT\n";
  for (int i = 0; i < 300; ++i) mixed += "IF X THEN\nSTOP\nEND IF\n";
  CompileOutcome m = Build(mixed);
  ASSERT_EQ(m.errors, 0) << (Reports(m).empty() ? "" : Reports(m).front());
  wrong = 0;
  for (std::size_t at = 0; at < 2000u * 24; at += 24)
    wrong += m.code[at] != 239 || m.code[at + 23] != 240 ||
             image::JumpTarget(m.code.data(), at + 19) != at + 24;
  for (std::size_t at = 2000u * 24; at < 2000u * 24 + 300 * 11; at += 11)
    wrong += m.code[at] != 202 || image::JumpTarget(m.code.data(), at + 6) != at + 11;
  EXPECT_EQ(wrong, 0);
}

TEST(FlowStatements, FunctionsInTheImage) {
  CompileOutcome o = Build("DECLARE FUNCTION G$(A)\nX$ = G$(1)\nFUNCTION G$(A)\nG$ = \"Y\"\nEND FUNCTION");
  ASSERT_EQ(o.errors, 0);
  image::ReadResult r = image::ReadProgramImage(o.image.data(), o.image.size());
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.image.functions.size(), 1u);
  EXPECT_EQ(r.image.functions[0].result_kind, 66);
  EXPECT_EQ(o.code[r.image.functions[0].address], 50);
  // The call: string function 180 with its one argument.
  Bytes call = {255, 254, 253, 0, 180, 8, 0, 0};
  EXPECT_NE(std::search(o.code.begin(), o.code.end(), call.begin(), call.end()), o.code.end());
  // Locals are gone at END FUNCTION: the main program has one string variable (X$).
  EXPECT_EQ(r.image.string_count, 1);
}

}  // namespace
}  // namespace qv::compiler::core_testing
