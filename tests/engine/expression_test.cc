// The expression evaluator through whole images: integer and real arithmetic, conversions,
// string comparison and concatenation, and the errors of division.
#include "engine_fixture.h"

namespace qv::engine::testing {
namespace {

constexpr uint8_t kReal = 0;
constexpr uint8_t kInteger = 1;

// PRINT of one operation's result: the kind of the result decides how it prints.
std::string PrintOne(Asm& a, uint8_t op, uint8_t mode, Operand left, Operand right,
                     Operand result) {
  a.Print(Asm::Expr(result, {{op, mode, 0, left, right}}));
  a.End();
  return RunImage(a.Build()).out;
}

TEST(Expression, IntegerModeArithmeticWrapsAndTruncates) {
  struct Case {
    uint8_t op;
    int16_t left, right;
    const char* printed;
  } cases[] = {
      {kOpMul, 300, 300, " 24464 \n"},    // low 16 bits of 90000
      {kOpAdd, 32767, 1, "-32768 \n"},
      {kOpSub, -32768, 1, " 32767 \n"},
      {kOpIntDiv, -7, 2, "-3 \n"},
      {kOpMod, -7, 2, "-1 \n"},           // sign of the dividend
      {kOpAnd, 12, 10, " 8 \n"},
      {kOpOr, 12, 10, " 14 \n"},
      {kOpLess, 1, 2, "-1 \n"},
      {kOpEqual, 3, 2, " 0 \n"},
      {kOpGreaterEqual, 2, 2, "-1 \n"},
      {kOpNotEqual, 2, 2, " 0 \n"},
      {kOpIntDiv, -32768, -1, "-32768 \n"},  // wraps, no trap
  };
  for (const Case& c : cases) {
    Asm a;
    // An integer temporary prints through the single form (it is not a variable), so store
    // it in an integer variable to print it with "%d".
    a.Let(Asm::IntVar(1), Asm::Expr(Asm::IntTemp(0), {{c.op, kInteger, 0, a.Int(c.left), a.Int(c.right)}}));
    a.Print(Asm::Expr(Asm::IntVar(1)));
    a.End();
    EXPECT_EQ(RunImage(a.Build()).out, c.printed) << "op " << int(c.op) << " " << c.left << ", " << c.right;
  }
}

TEST(Expression, RealModeArithmetic) {
  struct Case {
    uint8_t op;
    float left, right;
    bool int_result;
    const char* printed;
  } cases[] = {
      {kOpDiv, 7, 2, false, " 3.5 \n"},
      {kOpMul, 2.5f, 4, false, " 10 \n"},
      {kOpSub, 1, 3, false, "-2 \n"},
      {kOpIntDiv, 7.9f, 2.1f, true, " 3 \n"},  // both truncated first
      {kOpMod, 7.9f, 2.1f, true, " 1 \n"},
      {kOpLess, 1.5f, 2.5f, true, "-1 \n"},
      {kOpGreater, 1.5f, 2.5f, true, " 0 \n"},
      {kOpPow, 2, 10, false, " 1024 \n"},
  };
  for (const Case& c : cases) {
    Asm a;
    Operand result = c.int_result ? Asm::IntTemp(0) : Asm::RealTemp(0);
    EXPECT_EQ(PrintOne(a, c.op, kReal, a.Single(c.left), a.Single(c.right), result), c.printed)
        << "op " << int(c.op);
  }
}

TEST(Expression, SevenDividedByTwoIntegersIsThreeAndAHalf) {
  Asm a;
  a.Let(Asm::IntVar(1), Asm::Expr(a.Int(7)));
  a.Let(Asm::IntVar(2), Asm::Expr(a.Int(2)));
  EXPECT_EQ(PrintOne(a, kOpDiv, kReal, Asm::IntVar(1), Asm::IntVar(2), Asm::RealTemp(0)),
            " 3.5 \n");
}

TEST(Expression, DivisionByZeroIsError1005AndTrappedGivesZero) {
  for (uint8_t op : {kOpDiv, kOpIntDiv, kOpMod}) {
    // Untrapped: the program ends with 1005.
    Asm a;
    Operand result = op == kOpDiv ? Asm::RealTemp(0) : Asm::IntTemp(0);
    // 5 \ 0.5 and 5 MOD 0.5 fail too: the divisor truncates to 0.
    a.Print(Asm::Expr(result, {{op, kReal, 0, a.Single(5), a.Single(op == kOpDiv ? 0.0f : 0.5f)}}));
    a.End();
    RunResult r = RunImage(a.Build());
    EXPECT_EQ(r.status, 1005 & 0xFF) << int(op);
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0].rfind("Runtime Error 1005 at ", 0), 0u) << r.reports[0];

    // Trapped: ERR holds 1005, the result is 0, the statement and the next one run.
    Asm t;
    t.Emit({242});
    t.Emit(Asm::Expr(t.Int(5)));
    Operand tr = op == kOpDiv ? Asm::RealTemp(0) : Asm::IntTemp(0);
    t.Print(Asm::Expr(tr, {{op, kInteger, 0, t.Int(5), t.Int(0)}}));
    t.Print(Asm::Expr(Asm::SingleVar(0)));
    t.End();
    RunResult rt = RunImage(t.Build());
    EXPECT_EQ(rt.status, 0);
    EXPECT_EQ(rt.out, " 0 \n 1005 \n") << int(op);
  }
}

TEST(Expression, StringComparisonShorterIsSmaller) {
  struct Case {
    const char *left, *right;
    uint8_t op;
    const char* printed;
  } cases[] = {
      {"B", "AA", kOpLess, "-1 \n"},
      {"AB", "AC", kOpLess, "-1 \n"},
      {"abc", "ABD", kOpLess, " 0 \n"},  // equal length: byte values decide (a > A)
      {"X", "X", kOpEqual, "-1 \n"},
      {"", "A", kOpLess, "-1 \n"},
      {"\xE9", "z", kOpGreater, "-1 \n"},  // unsigned bytes
      {"AA", "B", kOpNotEqual, "-1 \n"},
  };
  for (const Case& c : cases) {
    Asm a;
    EXPECT_EQ(PrintOne(a, c.op, kReal, a.Str(c.left), a.Str(c.right), Asm::IntTemp(0)), c.printed)
        << c.left << " vs " << c.right;
  }
}

TEST(Expression, ConcatenationBuildsInATemporary) {
  Asm a;
  a.Let(Asm::StrVar(1), Asm::Expr(a.Str("HELLO")));
  // S$ = S$ + ", " + "WORLD" through two temporaries, the second reusing the first's number.
  a.Let(Asm::StrVar(1), Asm::Expr(Asm::StrTemp(0), {{kOpAdd, kReal, 0, Asm::StrVar(1), a.Str(", ")},
                                                    {kOpAdd, kReal, 0, Asm::StrTemp(0), a.Str("WORLD")}}));
  a.Print(Asm::Expr(Asm::StrVar(1)));
  a.End();
  EXPECT_EQ(RunImage(a.Build()).out, "HELLO, WORLD\n");
}

TEST(Expression, ConversionToIntegerTruncatesAndKeepsLowBits) {
  struct Case {
    float value;
    const char* printed;
  } cases[] = {{40000, "-25536 \n"}, {2.9f, " 2 \n"}, {-2.9f, "-2 \n"}, {1e20f, " 0 \n"}};
  for (const Case& c : cases) {
    Asm a;
    a.Let(Asm::IntVar(1), Asm::Expr(a.Single(c.value)));
    a.Print(Asm::Expr(Asm::IntVar(1)));
    a.End();
    EXPECT_EQ(RunImage(a.Build()).out, c.printed) << c.value;
  }
}

TEST(Expression, PowerErrorsAreMathematicsErrors) {
  struct Case {
    float x, y;
    int status;
  } cases[] = {{0, 0, 2001 & 0xFF}, {-8, 0.5f, 2001 & 0xFF}, {2, 0.5f, 0}, {-8, 3, 0}};
  for (const Case& c : cases) {
    Asm a;
    a.Print(Asm::Expr(Asm::RealTemp(0), {{kOpPow, kReal, 0, a.Single(c.x), a.Single(c.y)}}));
    a.End();
    EXPECT_EQ(RunImage(a.Build()).status, c.status) << c.x << " ^ " << c.y;
  }
  // Trapped 0 ^ 0: ERR = 2001, the notice, and the result 1.
  Asm t;
  t.Emit({242});
  t.Emit(Asm::Expr(t.Int(5)));
  t.Print(Asm::Expr(Asm::RealTemp(0), {{kOpPow, kReal, 0, t.Single(0), t.Single(0)}}));
  t.Print(Asm::Expr(Asm::SingleVar(0)));
  t.End();
  RunResult r = RunImage(t.Build());
  EXPECT_EQ(r.out, " 1 \n 2001 \n");
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0], "pow: DOMAIN error");
}

}  // namespace
}  // namespace qv::engine::testing
