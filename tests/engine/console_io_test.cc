// PRINT items and separators, TAB, PRINT USING and INPUT as the engine drives the console, and
// event handlers run from the platform's poll.
#include "engine_fixture.h"

namespace qv::engine::testing {
namespace {

// A number prints with a trailing space, and a leading one unless negative, so "-5 " and "
// 123456789 " stand two spaces apart.
TEST(ConsoleIo, PrintFormatsByOperandKind) {
  Asm a;
  a.Let(Asm::IntVar(1), Asm::Expr(a.Int(-5)));
  a.Let(Asm::LongVar(1), Asm::Expr(a.Long(123456789)));
  a.Print(Asm::Expr(Asm::IntVar(1)), 206);   // "%d"
  a.Print(Asm::Expr(Asm::LongVar(1)), 206);  // "%ld": all nine digits
  a.Print(Asm::Expr(a.Long(123456789)), 206);  // a constant prints as a single
  a.Print(Asm::Expr(Asm::RealTemp(0), {{kOpDiv, 0, 0, a.Int(1), a.Int(3)}}));
  a.End();
  EXPECT_EQ(RunImage(a.Build()).out, "-5  123456789  1.234568e+08  0.3333333 \n");
}

// AB leaves the column at 3, so the zone after 209 adds twelve spaces and C lands in column 15;
// from 16, TAB(20) adds four.
TEST(ConsoleIo, CommaZonesAndTab) {
  Asm a;
  a.Print(Asm::Expr(a.Str("AB")), 209);
  a.Print(Asm::Expr(a.Str("C")), 206);
  a.Print(Asm::Expr(Asm::Call(114, {a.Int(20)})), 206);
  a.Print(Asm::Expr(a.Str("D")), 206);
  a.Print(Asm::Expr(Asm::Call(114, {a.Int(5)})), 206);  // before the column: a new line first
  a.Print(Asm::Expr(a.Str("E")));
  a.End();
  EXPECT_EQ(RunImage(a.Build()).out, "AB            C    D\n    E\n");  // D in column 20
}

// 227 prints an item with more to follow, 230 the last one and the line end. 2.7 in ### gives "
// 2": the fraction is cut, not rounded.
TEST(ConsoleIo, PrintUsingFieldsAndLiterals) {
  Asm a;
  a.Emit({226});
  a.Emit(Asm::Expr(a.Str("X=##.## Y=###")));
  a.Emit({227});
  a.Emit(Asm::Expr(a.Single(3.14159f)));
  a.Emit({230});
  a.Emit(Asm::Expr(a.Single(2.7f)));
  a.End();
  EXPECT_EQ(RunImage(a.Build()).out, "X= 3.14 Y=  2\n");
}

// The target's type picks the conversion: an integer cuts 2.7 to 2, text without a number gives 0,
// and " -1.5e1x" is read up to the x as -15.
TEST(ConsoleIo, InputConvertsForTheTarget) {
  struct Case {
    Operand target;
    const char* typed;
    bool drop_quotes;
    const char* printed;
  } cases[] = {
      {Asm::IntVar(1), "2.7", false, " 2 \n"},
      {Asm::IntVar(1), "abc", false, " 0 \n"},
      {Asm::SingleVar(1), " -1.5e1x", false, "-15 \n"},
      {Asm::StrVar(1), "hello", true, "hello\n"},
  };
  for (const Case& c : cases) {
    Asm a;
    a.Print(Asm::Expr(a.Str("? ")), 206);
    a.Emit({210});
    a.Emit(Asm::Expr(c.target));
    a.Print(Asm::Expr(c.target));
    a.End();
    FakePlatform p;
    p.input_lines = {c.typed};
    RunResult r = RunImage(a.Build(), &p);
    // ReadLine echoes the typed text without a line end; the "\n" after it comes from the engine.
    EXPECT_EQ(r.out, std::string("? ") + c.typed + "\n" + c.printed) << c.typed;
    ASSERT_EQ(p.drop_quotes_seen.size(), 1u);
    EXPECT_EQ(p.drop_quotes_seen[0], c.drop_quotes);
  }
}

// 237 leaves the line open and 210 ends it, so the two echoes join as "12" before the sum 3.
TEST(ConsoleIo, InputOfTwoItemsMakesOneNewLine) {
  Asm a;
  a.Emit({237});
  a.Emit(Asm::Expr(Asm::SingleVar(1)));
  a.Emit({210});
  a.Emit(Asm::Expr(Asm::SingleVar(2)));
  a.Print(Asm::Expr(Asm::RealTemp(0), {{kOpAdd, 0, 0, Asm::SingleVar(1), Asm::SingleVar(2)}}));
  a.End();
  FakePlatform p;
  p.input_lines = {"1", "2"};
  RunResult r = RunImage(a.Build(), &p);
  EXPECT_EQ(r.out, "12\n 3 \n");
}

TEST(ConsoleIo, InputWithNoMoreKeysEndsTheProgramNormally) {
  Asm a;
  a.Emit({210});
  a.Emit(Asm::Expr(Asm::SingleVar(1)));
  a.Print(Asm::Expr(a.Str("NOT REACHED")));
  a.End();
  // The fresh fake holds no input lines, so ReadLine throws ProgramEnd{0} before the PRINT.
  RunResult r = RunImage(a.Build());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

TEST(Events, HandlerRunsBetweenInstructionsAndReturnsThroughTheMarker) {
  // Main: PRINT "1": PRINT "2": PRINT "3". Handler: PRINT "H": RETURN.
  Asm a;
  a.Print(Asm::Expr(a.Str("1")));
  a.Print(Asm::Expr(a.Str("2")));
  a.Print(Asm::Expr(a.Str("3")));
  a.End();
  a.Label("handler");
  a.Print(Asm::Expr(a.Str("H")));
  a.Emit({213});
  ProgramImage img = a.Build();
  FakePlatform p;
  p.event_at_poll = 2;  // before the second instruction
  // The handler is the last seven bytes: six for PRINT (opcode, 255, 254, three-byte operand) and
  // one for RETURN. Code added after it would shift this.
  p.event_label = static_cast<uint16_t>(img.code.size() - 7);
  RunResult r = RunImage(img, &p);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1\nH\n2\n3\n");
}

// The handler runs nested inside Poll, so its end has to stop the outer loop as well, or "2" would
// still print.
TEST(Events, HandlerThatEndsTheProgramStopsTheInterruptedCodeToo) {
  Asm a;
  a.Print(Asm::Expr(a.Str("1")));
  a.Print(Asm::Expr(a.Str("2")));
  a.End();
  a.Label("handler");
  a.Emit({214});
  ProgramImage img = a.Build();
  FakePlatform p;
  p.event_at_poll = 2;
  p.event_label = static_cast<uint16_t>(img.code.size() - 1);
  RunResult r = RunImage(img, &p);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1\n");
}

}  // namespace
}  // namespace qv::engine::testing
