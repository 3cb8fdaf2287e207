// The expression compiler: the ExprBlocks it emits, byte for byte.
#include <gtest/gtest.h>

#include "compile_support.h"
#include "compiler/expression.h"

namespace qv::compiler::core_testing {
namespace {

struct Case {
  const char* text;
  Bytes bytes;
  int kind;
};

// Variables are numbered in the order the compiler meets them (ERR is single 0), so B and C
// of A + B * C come before A.
const Case kCases[] = {
    {"A", {255, 254, 3, 0, 1}, 3},
    {"A + B * C", {255, 42, 0, 0, 3, 0, 1, 3, 0, 2, 43, 0, 1, 3, 0, 3, 32, 0, 0, 254, 32, 0, 1}, 32},
    {"X% + Y%", {255, 43, 1, 0, 6, 0, 0, 6, 0, 1, 254, 34, 0, 0}, 34},
    {"X% / Y%", {255, 47, 0, 0, 6, 0, 0, 6, 0, 1, 254, 32, 0, 0}, 32},
    {"A$ + B$", {255, 43, 0, 0, 2, 0, 0, 2, 0, 1, 254, 33, 0, 0}, 33},
    {"A$ = B$", {255, 61, 0, 0, 2, 0, 0, 2, 0, 1, 254, 34, 0, 0}, 34},
    // A leading minus has single constant 0 itself as its left side (no constant entry).
    {"-X", {255, 45, 0, 0, 1, 0, 0, 3, 0, 1, 254, 32, 0, 0}, 32},
    {"LEN (A$)", {255, 254, 253, 0, 5, 2, 0, 0}, 253},
    {"LEN(A$)", {255, 254, 253, 0, 5, 2, 0, 0}, 253},
    {"INSTR(A$, B$)", {255, 254, 253, 0, 23, 2, 0, 0, 2, 0, 1}, 253},
    {"INSTR(1, A$, B$)", {255, 254, 253, 0, 22, 8, 0, 0, 2, 0, 0, 2, 0, 1}, 253},
    {"POINT(X)", {255, 254, 253, 0, 33, 3, 0, 1}, 253},
    {"POINT(X, Y)", {255, 254, 253, 0, 32, 3, 0, 1, 3, 0, 2}, 253},
    // Names beginning with POS, RND or CSRLIN are those functions.
    {"POSX", {255, 254, 253, 0, 13, 1, 0, 0}, 253},
    {"RND(1)", {255, 254, 253, 0, 15}, 253},
    {"DIR$", {255, 254, 253, 0, 110}, 253},
    {"DIR$(A$)", {255, 254, 253, 0, 111, 2, 0, 0}, 253},
    {"CURDIR$", {255, 254, 253, 0, 120}, 253},
    {"INKEY$", {255, 254, 253, 0, 100}, 253},
    // Every operator has a level of its own: A + B - C is A + (B - C).
    {"A + B - C", {255, 45, 0, 0, 3, 0, 1, 3, 0, 2, 43, 0, 1, 3, 0, 3, 32, 0, 0, 254, 32, 0, 1}, 32},
    {"A MOD B", {255, 199, 0, 0, 3, 0, 1, 3, 0, 2, 254, 34, 0, 0}, 34},
    {"A <= B", {255, 219, 0, 0, 3, 0, 1, 3, 0, 2, 254, 34, 0, 0}, 34},
    // A sign after an operator belongs to its operand: A * -B is A * (0 - B).
    {"A * -B", {255, 45, 0, 0, 1, 0, 0, 3, 0, 2, 42, 0, 1, 3, 0, 1, 32, 0, 0, 254, 32, 0, 1}, 32},
    {"A - -B", {255, 45, 0, 0, 1, 0, 0, 3, 0, 2, 45, 0, 1, 3, 0, 1, 32, 0, 0, 254, 32, 0, 1}, 32},
    {"A * +B", {255, 42, 0, 0, 3, 0, 1, 3, 0, 2, 254, 32, 0, 0}, 32},
    {"(A + B) * C", {255, 43, 0, 0, 3, 0, 1, 3, 0, 2, 42, 0, 1, 32, 0, 0, 3, 0, 3, 254, 32, 0, 1}, 32},
    {"CHR$(65 + X%)", {255, 43, 1, 0, 8, 0, 0, 6, 0, 0, 254, 253, 0, 101, 34, 0, 0}, 253},
    {"A(1, 2)", {255, 254, 4, 0, 0, 2, 8, 0, 0, 8, 0, 1}, 4},
    {"N%(I%)", {255, 254, 7, 0, 0, 1, 6, 0, 0}, 7},
    {"\"HI\"", {255, 254, 31, 0, 0}, 31},
    // AND takes a string temporary as a number.
    {"A$ + B$ AND 1", {255, 43, 0, 0, 2, 0, 0, 2, 0, 1, 218, 0, 1, 32, 0, 0, 8, 0, 0, 254, 34, 0, 1}, 34},
    {"5", {255, 254, 8, 0, 0}, 8},
    {"40000", {255, 254, 12, 0, 0}, 12},
    {"1.5", {255, 254, 1, 0, 1}, 1},
    // The sign of an exponent is part of its literal: one constant, no operation; a name
    // ending in E keeps its minus, and so does a literal followed by one.
    {"8.84361E-04", {255, 254, 1, 0, 1}, 1},
    {"2.5E+2", {255, 254, 8, 0, 0}, 8},
    {"1E3", {255, 254, 8, 0, 0}, 8},
    {"A * 1E-3", {255, 42, 0, 0, 3, 0, 1, 1, 0, 1, 254, 32, 0, 0}, 32},
    {"2E-3^2", {255, 94, 0, 0, 1, 0, 1, 8, 0, 0, 254, 32, 0, 0}, 32},
    {"A1E-3", {255, 45, 0, 0, 3, 0, 1, 8, 0, 0, 254, 32, 0, 0}, 32},
    {"1E-X", {255, 45, 0, 0, 8, 0, 0, 3, 0, 1, 254, 32, 0, 0}, 32},
};

TEST(Expression, EmitsTheBlocksOfTheFormat) {
  for (const Case& c : kCases) {
    int kind = 0;
    Bytes got = ExpressionBytes(c.text, &kind);
    EXPECT_EQ(Hex(got), Hex(c.bytes)) << "expression: " << c.text;
    EXPECT_EQ(kind, c.kind) << "expression: " << c.text;
  }
}

TEST(Expression, ConstantsAreStoredOncePerOccurrence) {
  Compiler c;
  c.SetExpression("5 + 5 + 1.5 + 70000");
  c.CompileExpression();
  EXPECT_EQ(c.int_constants, (std::vector<int16_t>{5, 5}));
  EXPECT_EQ(c.long_constants, (std::vector<int32_t>{70000}));
  // Entry 0 stays the missing operand; the first single literal is entry 1.
  ASSERT_EQ(c.single_constants.size(), 2u);
  EXPECT_EQ(c.single_constants[1], 1.5f);
  c.SetExpression("-1");
  c.CompileExpression();
  EXPECT_EQ(c.single_constants.size(), 2u) << "a missing operand adds no constant";
}

TEST(Expression, EmptyItemsAndUnbalancedParentheses) {
  Compiler c;
  c.SetExpression("   ");
  EXPECT_EQ(c.CompileExpression(), kNoExpression);
  EXPECT_TRUE(c.code.empty());
  c.SetExpression("(A + (B)");
  EXPECT_EQ(c.CompileExpression(), kNoExpression);
  EXPECT_TRUE(c.code.empty());
  EXPECT_EQ(c.error_count, 1);
  EXPECT_EQ(c.message_list.back(), " ** Compiler Error **      Mismatched parenthesis");
  // More ")" than "(" is accepted.
  c.SetExpression("A)");
  EXPECT_NE(c.CompileExpression(), kNoExpression);
  EXPECT_EQ(c.error_count, 1);
}

TEST(Expression, LongExpressionsReportUnrecognizableStatement) {
  std::string text = "A";
  while (text.size() < 200) text += " + A";
  Compiler c;
  c.SetExpression(text);
  c.CompileExpression();
  EXPECT_EQ(c.error_count, 1);
  EXPECT_EQ(c.message_list.back(), " ** Compiler Error **      Unrecognizable Statement");
  // The block is still closed with a result operand, so the code stays walkable.
  ASSERT_GE(c.code.size(), 5u);
  EXPECT_EQ(c.code[c.code.size() - 4], 254);
}

// Error 239 is the one report for a statement whose expression is too long: what is left of
// the expression is not checked against the other side.
TEST(Expression, ATooLongExpressionIsOneError) {
  const std::string literal(150, 'x');
  for (const std::string& source :
       {"A$ = \"" + literal + "\" + B$", "A = B + LEN(\"" + literal + "\")",
        "IF \"" + literal + "\" + B$ = C$ THEN STOP"}) {
    CompileOutcome o = CompileInMemory(source);
    EXPECT_EQ(Reports(o), std::vector<std::string>{"Unrecognizable Statement"}) << source;
  }
}

// "[" and "]" belong to the compiler's own rewriting; written in the source (outside string
// literals) they are an unrecognizable statement, however deep they nest.
TEST(Expression, BracketsWrittenInTheSourceAreUnrecognizable) {
  for (const std::string& source : {std::string("PRINT A[1]"), std::string("X = B]"),
                                    "PRINT R" + std::string(40, '[') + "X"}) {
    CompileOutcome o = CompileInMemory(source);
    EXPECT_EQ(o.exit_code, -1) << source;
    EXPECT_EQ(Reports(o), std::vector<std::string>{"Unrecognizable Statement"}) << source;
  }
  CompileOutcome literal = CompileInMemory("PRINT \"[x]\"");
  EXPECT_EQ(literal.errors, 0);
}

// Calls and array elements nest in the code as deep as they are written; past 32 levels the
// code could not be read back, so the expression is error 239 rather than a program the
// label pass stops on.
TEST(Expression, NestedCallsAndElementsAreBounded) {
  auto nested = [](const std::string& open, int levels) {
    std::string text = "X = ";
    for (int i = 0; i < levels; ++i) text += open;
    text += "1" + std::string(static_cast<std::size_t>(levels), ')');
    return text;
  };
  for (const char* open : {"ABS(", "A("}) {
    CompileOutcome deep = CompileInMemory(nested(open, 32));
    EXPECT_EQ(deep.exit_code, -1) << open;
    EXPECT_EQ(deep.errors, 0) << open;
    EXPECT_FALSE(deep.image.empty()) << open;
    CompileOutcome deeper = CompileInMemory(nested(open, 33));
    EXPECT_EQ(deeper.exit_code, -1) << open;
    EXPECT_EQ(Reports(deeper), std::vector<std::string>{"Unrecognizable Statement"}) << open;
  }
}

TEST(Expression, MidWithTooFewArgumentsIsAnError) {
  Compiler c;
  c.SetExpression("MID$(A$, 2)");
  c.CompileExpression();
  EXPECT_EQ(c.message_list.back(), " ** Compiler Error **      Syntax error");
}

TEST(Expression, EmptySubscriptsTakeTheDimensionsOfDim) {
  Compiler c;
  uint16_t index = c.VariableIndex("G", 4);
  c.SetArrayDimensions(4, index, 2);
  c.SetExpression("G()");
  c.CompileExpression();
  EXPECT_EQ(Hex(c.code), Hex({255, 254, 4, 0, 0, 2, 8, 0, 0, 8, 0, 1}));
}

TEST(Expression, NumericLiteralTyping) {
  struct Lit {
    const char* text;
    uint8_t kind;
  } lits[] = {{"0", 8}, {"32767", 8}, {"32768", 12}, {"100000", 12}, {"2.5", 1},
              {"3.0", 8}, {"99999999999", 1}, {".5", 1},
              {"3798860000", 1}, {"1E999", 1}};
  for (const Lit& l : lits) EXPECT_EQ(NumericLiteralKind(l.text), l.kind) << l.text;
}

TEST(Expression, DeepNestingAndGarbageStayBounded) {
  // Inputs that are not expressions must still end in one closed block or in an error.
  const char* texts[] = {"((((((((((((((((((((((((((((((((((((((((A))))))))))))))))))))))))))))))))))))))))",
                         "+", "*", "A +", "\"open", "[]", "~", "|", "A[1](2)", ",,,", "LEN()", "2(3)"};
  for (const char* t : texts) {
    Compiler c;
    c.SetExpression(t);
    int kind = c.CompileExpression();
    if (kind == kNoExpression) continue;
    ASSERT_GE(c.code.size(), 5u) << t;
    EXPECT_EQ(c.code.front(), 255) << t;
  }
}

}  // namespace
}  // namespace qv::compiler::core_testing
