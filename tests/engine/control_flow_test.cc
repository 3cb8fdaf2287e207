// The interpreter loop's control flow: conditions that need exactly -1 or 0, DO/LOOP, FOR/NEXT
// corner cases, loop unwinding on jumps, GOSUB/RETURN and their limits, unknown opcodes.
#include "engine_fixture.h"

namespace qv::engine::testing {
namespace {

constexpr uint8_t kInteger = 1;

std::vector<uint8_t> IntValue(Asm& a, int16_t v) { return Asm::Expr(a.Int(v)); }

// X% = value, then the construct under test; prints "IN" when the body or branch ran.
TEST(ControlFlow, ConditionsNeedExactlyMinusOneOrZero) {
  struct Case {
    const char* construct;
    int16_t value;
    const char* printed;
  } cases[] = {
      {"IF", -1, "IN\n"},          {"IF", 1, ""},              {"IF", 0, ""},
      {"DO WHILE", -1, "IN\n"},    {"DO WHILE", 1, ""},
      {"DO UNTIL", 0, "IN\n"},     {"DO UNTIL", 1, ""},        {"DO UNTIL", -1, ""},
      {"LOOP UNTIL", -1, "IN\n"},  {"LOOP UNTIL", 1, "IN\nIN\n"},
      {"LOOP WHILE", 0, "IN\n"},   {"LOOP WHILE", 1, "IN\nIN\n"},
  };
  for (const Case& c : cases) {
    Asm a;
    std::string k = c.construct;
    a.Let(Asm::IntVar(1), IntValue(a, c.value));
    if (k == "IF") {
      a.If(Asm::Expr(Asm::IntVar(1)), "after");
      a.Print(Asm::Expr(a.Str("IN")));
      a.Label("after");
    } else if (k == "DO WHILE" || k == "DO UNTIL") {
      a.Label("do");
      a.Emit({47, static_cast<uint8_t>(k == "DO WHILE" ? 1 : 2)});
      a.Jump("exit");
      a.Emit(Asm::Expr(Asm::IntVar(1)));
      a.Print(Asm::Expr(a.Str("IN")));
      a.Let(Asm::IntVar(1), IntValue(a, 7));  // neither -1 nor 0: the second test leaves
      a.Emit({48, 0});
      a.Jump("do");
      a.Label("exit");
    } else {
      // DO ... LOOP WHILE/UNTIL X%: the second pass sets X% to the leaving value.
      a.Let(Asm::IntVar(2), IntValue(a, 0));
      a.Label("do");
      a.Emit({47, 0});
      a.Print(Asm::Expr(a.Str("IN")));
      a.If(Asm::Expr(Asm::IntVar(2)), "skip");  // pass counter: second pass forces the exit
      a.Let(Asm::IntVar(1), IntValue(a, k == "LOOP UNTIL" ? -1 : 0));
      a.Label("skip");
      a.Let(Asm::IntVar(2), IntValue(a, -1));
      a.Emit({48, static_cast<uint8_t>(k == "LOOP WHILE" ? 1 : 2)});
      a.Jump("do");
      a.Emit(Asm::Expr(Asm::IntVar(1)));
    }
    a.End();
    EXPECT_EQ(RunImage(a.Build()).out, c.printed) << c.construct << " with " << c.value;
  }
}

// FOR var = start TO limit STEP step: PRINT var; NEXT; PRINT "END" var.
std::string ForLoop(Asm& a, Operand var, Operand start, Operand limit, Operand step,
                    uint64_t budget = 100000) {
  a.Emit({239});
  a.Emit(Asm::Expr(start));
  a.Emit(Asm::Expr(limit));
  a.Emit(Asm::Expr(step));
  a.Emit(var);
  a.Jump("after");
  a.Print(Asm::Expr(var), 206);
  a.Emit({240});
  a.Label("after");
  a.Print(Asm::Expr(a.Str("END")), 206);
  a.Print(Asm::Expr(var));
  a.End();
  return RunImage(a.Build(), nullptr, budget).out;
}

TEST(ControlFlow, ForNextCornerCases) {
  {
    Asm a;
    EXPECT_EQ(ForLoop(a, Asm::IntVar(1), a.Int(1), a.Int(3), a.Int(1)), " 1  2  3 END 4 \n");
  }
  {
    Asm a;  // start beyond the limit: no pass, and no entry left behind
    EXPECT_EQ(ForLoop(a, Asm::IntVar(1), a.Int(5), a.Int(3), a.Int(1)), "END 5 \n");
  }
  {
    Asm a;  // negative step
    EXPECT_EQ(ForLoop(a, Asm::SingleVar(1), a.Int(3), a.Int(1), a.Int(-1)), " 3  2  1 END 0 \n");
  }
  {
    Asm a;  // single steps on a single variable
    EXPECT_EQ(ForLoop(a, Asm::SingleVar(1), a.Single(0), a.Single(1), a.Single(0.5f)),
              " 0  0.5  1 END 1.5 \n");
  }
}

TEST(ControlFlow, ForLoopsThatNeverEnd) {
  // FOR I% = 1 TO 3 STEP 0.5: each NEXT truncates 1.5 back to 1.
  Asm a;
  std::string out = ForLoop(a, Asm::IntVar(1), a.Int(1), a.Int(3), a.Single(0.5f), 200);
  EXPECT_EQ(out.find("END"), std::string::npos);
  EXPECT_EQ(out.substr(0, 6), " 1  1 ");
  // FOR I% = 32760 TO 32767: after 32767 the addition wraps to -32768.
  Asm b;
  out = ForLoop(b, Asm::IntVar(1), b.Int(32760), b.Int(32767), b.Int(1), 200);
  EXPECT_EQ(out.find("END"), std::string::npos);
  EXPECT_NE(out.find(" 32767 -32768 -32767 "), std::string::npos) << out.substr(0, 120);
}

TEST(ControlFlow, GotoOutOfLoopsUnwindsThem) {
  // FOR I%: FOR J%: GOTO out (both popped) ... out: then a NEXT without FOR is an error only
  // if the stack still holds a loop; instead count the depth through a fresh loop that works.
  Asm a;
  a.Emit({239});
  a.Emit(Asm::Expr(a.Int(1)));
  a.Emit(Asm::Expr(a.Int(3)));
  a.Emit(Asm::Expr(a.Int(1)));
  a.Emit(Asm::IntVar(1));
  a.Jump("after_i");
  a.Emit({239});
  a.Emit(Asm::Expr(a.Int(1)));
  a.Emit(Asm::Expr(a.Int(3)));
  a.Emit(Asm::Expr(a.Int(1)));
  a.Emit(Asm::IntVar(2));
  a.Jump("after_j");
  a.Goto("inside");  // a jump within the inner body keeps both loops
  a.Label("inside");
  a.Goto("out");
  a.Emit({240});
  a.Label("after_j");
  a.Emit({240});
  a.Label("after_i");
  a.Label("out");
  // A NEXT here would act on a leftover loop; with both popped it is a clear error.
  a.Print(Asm::Expr(a.Str("OUT")));
  a.Emit({240});
  a.End();
  RunResult r = RunImage(a.Build());
  EXPECT_EQ(r.out, "OUT\n");
  EXPECT_EQ(r.status, 999 & 0xFF);
}

TEST(ControlFlow, GosubReturnAndItsErrors) {
  {
    Asm a;
    a.Gosub("sub");
    a.Print(Asm::Expr(a.Str("BACK")));
    a.End();
    a.Label("sub");
    a.Print(Asm::Expr(a.Str("SUB")));
    a.Emit({213});
    RunResult r = RunImage(a.Build());
    EXPECT_EQ(r.out, "SUB\nBACK\n");
    EXPECT_EQ(r.status, 0);
  }
  {
    // RETURN without GOSUB: 526, fatal even while errors are trapped.
    Asm a;
    a.Emit({242});
    a.Emit(Asm::Expr(a.Int(5)));
    a.Emit({213});
    RunResult r = RunImage(a.Build());
    EXPECT_EQ(r.status, 526 & 0xFF);
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0].rfind("Runtime Error 526 at ", 0), 0u);
  }
  {
    // Endless GOSUB recursion: the 51st GOSUB is a clear error, not memory corruption.
    Asm a;
    a.Label("again");
    a.Gosub("again");
    RunResult r = RunImage(a.Build());
    EXPECT_EQ(r.status, kErrGosubOverflow & 0xFF);
  }
}

TEST(ControlFlow, FiftiethNestedForIsAnError) {
  Asm a;
  a.Label("again");
  a.Emit({239});
  a.Emit(Asm::Expr(a.Int(1)));
  a.Emit(Asm::Expr(a.Int(2)));
  a.Emit(Asm::Expr(a.Int(1)));
  a.Emit(Asm::IntVar(1));
  a.Jump("after");
  // GOSUB does not unwind loops, so each pass leaves one more active FOR (a GOTO back to the
  // FOR would pop the loop, since its target lies before the body).
  a.Gosub("again");
  a.Emit({240});
  a.Label("after");
  a.End();
  RunResult r = RunImage(a.Build());
  EXPECT_EQ(r.status, kErrForOverflow & 0xFF);
}

TEST(ControlFlow, UndefinedOpcodesAre999) {
  for (uint8_t op : {9, 63, 150, 199, 203, 208, 216, 253}) {
    Asm a;
    a.Print(Asm::Expr(a.Str("A")));
    a.Emit({op});
    a.Emit(Asm::Expr(a.Int(1)));
    a.End();
    RunResult r = RunImage(a.Build());
    EXPECT_EQ(r.status, 999 & 0xFF) << int(op);
    EXPECT_EQ(r.out, "A\n");
    ASSERT_EQ(r.reports.size(), 1u);
    // The instruction pointer stands just past the opcode byte.
    EXPECT_EQ(r.reports[0], "Runtime Error 999 at 7") << int(op);
  }
}

TEST(ControlFlow, EmptyCodeAndStopEndNormally) {
  Asm empty;
  EXPECT_EQ(RunImage(empty.Build()).status, 0);
  Asm a;
  a.Print(Asm::Expr(a.Str("A")));
  a.Emit({214});
  a.Print(Asm::Expr(a.Str("B")));
  RunResult r = RunImage(a.Build());
  EXPECT_EQ(r.out, "A\n");
  EXPECT_EQ(r.status, 0);
}

TEST(ControlFlow, QuitRequestFromPollEndsTheLoop) {
  Asm a;
  a.Label("top");
  a.Goto("top");
  FakePlatform p;
  p.stop_after_polls = 50;
  RunResult r = RunImage(a.Build(), &p, 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(p.poll_count, 50);
}

TEST(ControlFlow, IntegerModeComparisonFeedsIf) {
  Asm a;
  a.Let(Asm::IntVar(1), IntValue(a, 3));
  a.If(Asm::Expr(Asm::IntTemp(0), {{kOpLess, kInteger, 0, Asm::IntVar(1), a.Int(5)}}), "no");
  a.Print(Asm::Expr(a.Str("LESS")));
  a.Label("no");
  a.End();
  EXPECT_EQ(RunImage(a.Build()).out, "LESS\n");
}

}  // namespace
}  // namespace qv::engine::testing
