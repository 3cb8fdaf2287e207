// PRINT, PRINT USING, STR$, TAB and INPUT through whole images: the text depends on the kind
// of operand the evaluator hands over, and the PRINT USING format lives between statements.
#include "engine_fixture.h"

namespace qv::engine::testing {
namespace {

constexpr uint8_t kSemicolon = 206;
constexpr uint8_t kUsingFormat = 226, kUsingItem = 227, kUsingLast = 230;
constexpr uint8_t kInputMore = 237, kInputLast = 210, kSetErrLevel = 242;

TEST(PrintStatement, NumberTextFollowsTheOperandKind) {
  Asm a;
  a.Let(Asm::LongVar(1), Asm::Expr(a.Long(123456789)));
  a.Let(Asm::IntVar(1), Asm::Expr(a.Int(-5)));
  a.Let(Asm::SingleVar(1), Asm::Expr(a.Single(2.5f)));
  a.Print(Asm::Expr(Asm::LongVar(1)));         // "%ld": all nine digits
  a.Print(Asm::Expr(a.Long(123456789)));       // a constant goes through a single
  a.Print(Asm::Expr(Asm::IntVar(1)), kSemicolon);
  a.Print(Asm::Expr(Asm::SingleVar(1)), kSemicolon);
  a.Print(Asm::Expr(Asm::RealTemp(0), {{kOpDiv, 0, 0, a.Int(1), a.Int(3)}}));
  a.Print(Asm::Expr(a.Single(10000000)), kSemicolon);
  a.Print(Asm::Expr(a.Single(0.00001f)));
  a.End();
  EXPECT_EQ(RunImage(a.Build()).out,
            " 123456789 \n"
            " 1.234568e+08 \n"
            "-5  2.5  0.3333333 \n"
            " 1e+07  1e-05 \n");
}

TEST(PrintStatement, StrByKindAndTab) {
  Asm a;
  a.Let(Asm::SingleVar(1), Asm::Expr(a.Single(100000)));
  a.Print(Asm::Expr(Asm::Call(105, {a.Int(3)})), kSemicolon);
  a.Print(Asm::Expr(Asm::Call(105, {Asm::SingleVar(1)})), kSemicolon);
  a.Print(Asm::Expr(Asm::Call(105, {Asm::RealTemp(0)}), {{kOpDiv, 0, 0, a.Int(1), a.Int(3)}}));
  a.Print(Asm::Expr(a.Str("AB")), kSemicolon);
  a.Print(Asm::Expr(Asm::Call(114, {a.Int(10)})), kSemicolon);
  a.Print(Asm::Expr(a.Str("X")));
  a.Print(Asm::Expr(a.Str("ABCDE")), kSemicolon);
  a.Print(Asm::Expr(Asm::Call(114, {a.Int(2)})), kSemicolon);
  a.Print(Asm::Expr(a.Str("Y")));
  a.End();
  EXPECT_EQ(RunImage(a.Build()).out,
            " 3 100000 0.333333\n"
            "AB       X\n"
            "ABCDE\n Y\n");
}

TEST(PrintStatement, UsingFormatStaysBetweenStatements) {
  Asm a;
  a.Emit({kUsingFormat});
  a.Emit(Asm::Expr(a.Str("<## ##>")));
  a.Emit({kUsingItem});
  a.Emit(Asm::Expr(a.Single(9.999f)));
  a.Emit({kUsingLast});
  a.Emit(Asm::Expr(a.Str("ab")));
  // A later statement without a format of its own finds the end of the old one.
  a.Emit({kUsingLast});
  a.Emit(Asm::Expr(a.Single(2.5f)));
  a.Emit({kUsingFormat});
  a.Emit(Asm::Expr(a.Str("#,###")));
  a.Emit({kUsingLast});
  a.Emit(Asm::Expr(a.Int(12)));
  a.Emit({kUsingFormat});
  a.Emit(Asm::Expr(a.Int(7)));  // not a string: the format is emptied
  a.Emit({kUsingLast});
  a.Emit(Asm::Expr(a.Single(3.75f)));
  a.End();
  // No decimals: 9.999 is cut to 9, not rounded.
  EXPECT_EQ(RunImage(a.Build()).out, "< 9 ab>\n2\n   12\n3\n");
}

TEST(InputStatement, TypedTextBecomesTheTargetsValue) {
  Asm a;
  a.Print(Asm::Expr(a.Str("? ")), kSemicolon);
  a.Emit({kInputMore});
  a.Emit(Asm::Expr(Asm::IntVar(1)));
  a.Emit({kInputMore});
  a.Emit(Asm::Expr(Asm::SingleVar(1)));
  a.Emit({kInputLast});
  a.Emit(Asm::Expr(Asm::StrVar(1)));
  a.Print(Asm::Expr(Asm::IntVar(1)), kSemicolon);
  a.Print(Asm::Expr(Asm::SingleVar(1)), kSemicolon);
  a.Print(Asm::Expr(Asm::StrVar(1)));
  a.End();
  FakePlatform p;
  p.input_lines = {"2.7", "abc", "12"};
  // Nothing between the items, one new line after the last; "abc" is 0, the text stays text.
  EXPECT_EQ(RunImage(a.Build(), &p).out, "? 2.7abc12\n 2  0 12\n");
}

TEST(PrintStatement, TrappedAscErrorGivesZero) {
  Asm a;
  a.Emit({kSetErrLevel});
  a.Emit(Asm::Expr(a.Int(5)));
  a.Let(Asm::SingleVar(1), Asm::Expr(Asm::Call(1, {a.Str("")})));
  a.Print(Asm::Expr(Asm::SingleVar(0)), kSemicolon);  // ERR
  a.Print(Asm::Expr(Asm::SingleVar(1)));
  a.End();
  RunResult r = RunImage(a.Build());
  EXPECT_EQ(r.out, " 1004  0 \n");
  EXPECT_EQ(r.status, 0);
}

}  // namespace
}  // namespace qv::engine::testing
