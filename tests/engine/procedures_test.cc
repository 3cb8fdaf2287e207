// SUB and FUNCTION procedures: levels and locals, parameters copied back, arrays shared,
// recursion limits, and CHAIN with COMMON.
#include "engine_fixture.h"

namespace qv::engine::testing {
namespace {

// How many locals of each kind a procedure asks for. The tests fill it by position, so {1, 0, 0,
// 0, 1} is one integer and one single; reordering the fields would silently change those headers.
struct Locals {
  uint16_t ints = 0, arrays = 0, strings = 0, longs = 0, singles = 0;
};

// SUB/FUNCTION header: 50, T (after the END), the six counts, the parameters.
void Header(Asm& a, const std::string& end_label, Locals l,
            std::vector<std::pair<uint8_t, uint16_t>> params) {
  // The jump directly after the code byte leads past the whole body, so a header standing in the
  // main program's path is skipped. Callers must therefore define end_label just behind the
  // closing 52 or 53.
  a.Emit({50});
  a.Jump(end_label);
  // Six counts, high byte first. The fifth has no field in Locals and is written as 0, but it must
  // stay in place or the singles would be read from the wrong slot.
  for (uint16_t v : {l.ints, l.arrays, l.strings, l.longs, uint16_t{0}, l.singles})
    a.Emit({static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
  a.Emit({static_cast<uint8_t>(params.size())});
  // A parameter is named by the local that receives it, so its index must lie below the matching
  // count in l. Parameters take part in those counts and are not added to them.
  for (auto [kind, index] : params) a.Emit(Asm::Ref(kind, index));
}

void CallSub(Asm& a, const std::string& sub, std::vector<std::vector<uint8_t>> args) {
  // A CALL is the code 51, the jump to the SUB's header, the argument count and one expression per
  // argument. The count is taken from args itself; CallErrors passes two arguments to a
  // one-parameter SUB to get the mismatch.
  a.Emit({51});
  a.Jump(sub);
  a.Emit({static_cast<uint8_t>(args.size())});
  for (const auto& e : args) a.Emit(e);
}

TEST(Procedures, SubParametersAreCopiedBackIntoVariablesAndElements) {
  // SUB S(N%): N% = N% + 1. CALL S(A%), CALL S(B%(2)), CALL S(5), CALL S(A% + 0).
  Asm a;
  // DIM of integer array 0 with one subscript and upper bound 3. Its elements start at 0, which is
  // why the call with B%(2) prints 1.
  a.Emit({207});
  a.Emit(Asm::Ref(kIntElem, 0));
  a.Emit({1});
  a.Emit(Asm::Expr(a.Int(3)));
  a.Let(Asm::IntVar(1), Asm::Expr(a.Int(10)));
  CallSub(a, "s", {Asm::Expr(Asm::IntVar(1))});
  CallSub(a, "s", {Asm::Expr(Asm::Elem(kIntElem, 0, {a.Int(2)}))});
  CallSub(a, "s", {Asm::Expr(a.Int(5))});
  // Adding 0 leaves the value at 11 but turns the argument into a temporary. The SUB prints 12
  // while A% keeps 11, which tells an expression apart from the plain variable of the first call.
  CallSub(a, "s", {Asm::Expr(Asm::IntTemp(0), {{kOpAdd, 1, 0, Asm::IntVar(1), a.Int(0)}})});
  // With 206 the printed item leaves the line open; the next Print, without a code, ends it. This
  // is why the expected text is one line.
  a.Print(Asm::Expr(Asm::IntVar(1)), 206);
  a.Print(Asm::Expr(Asm::Elem(kIntElem, 0, {a.Int(2)})));
  a.End();
  a.Label("s");
  Header(a, "after_s", {1, 0, 0, 0, 0}, {{kLocalIntVar, 0}});
  a.Let(Asm::Ref(kLocalIntVar, 0),
        Asm::Expr(Asm::IntTemp(0), {{kOpAdd, 1, 0, Asm::Ref(kLocalIntVar, 0), a.Int(1)}}));
  a.Print(Asm::Expr(Asm::Ref(kLocalIntVar, 0)), 206);
  a.Emit({52});
  a.Label("after_s");
  RunResult r = RunImage(a.Build());
  EXPECT_EQ(r.status, 0);
  // The SUB prints 11, 1, 6, 12; afterwards A% = 11 and B%(2) = 1; 5 and A% + 0 stay.
  EXPECT_EQ(r.out, " 11  1  6  12  11  1 \n");
}

TEST(Procedures, StringParameterChangesTheCallersVariable) {
  Asm a;
  // The parameter comes back longer than it went in, 104 characters instead of 100, so the copy
  // back has to cope with a string that grows. The second variable shows that its neighbour keeps
  // its text.
  a.Let(Asm::StrVar(1), Asm::Expr(a.Str(std::string(100, 'a'))));
  a.Let(Asm::StrVar(2), Asm::Expr(a.Str("KEEP")));
  CallSub(a, "s", {Asm::Expr(Asm::StrVar(1))});
  a.Print(Asm::Expr(Asm::StrVar(1)));
  a.Print(Asm::Expr(Asm::StrVar(2)));
  a.End();
  a.Label("s");
  Header(a, "after", {0, 0, 1, 0, 0}, {{kLocalStringVar, 0}});
  a.Let(Asm::Ref(kLocalStringVar, 0),
        Asm::Expr(Asm::StrTemp(0), {{kOpAdd, 0, 0, a.Str("NEW "), Asm::Ref(kLocalStringVar, 0)}}));
  a.Emit({52});
  a.Label("after");
  RunResult r = RunImage(a.Build());
  EXPECT_EQ(r.out, "NEW " + std::string(100, 'a') + "\nKEEP\n");
}

TEST(Procedures, ArrayParameterSharesTheCallersArray) {
  Asm a;
  a.Emit({207});
  a.Emit(Asm::Ref(kIntElem, 0));
  a.Emit({1});
  a.Emit(Asm::Expr(a.Int(4)));
  // The element with subscript 0 stands for the whole array here: the parameter is an array local,
  // and the SUB reaches element 3 through it.
  CallSub(a, "s", {Asm::Expr(Asm::Elem(kIntElem, 0, {a.Int(0)}))});
  a.Print(Asm::Expr(Asm::Elem(kIntElem, 0, {a.Int(3)})));
  // The second call starts from the 7 left by the first, so 14 shows that the SUB works on the
  // caller's elements and not on a fresh array.
  CallSub(a, "s", {Asm::Expr(Asm::Elem(kIntElem, 0, {a.Int(0)}))});
  a.Print(Asm::Expr(Asm::Elem(kIntElem, 0, {a.Int(3)})));
  a.End();
  a.Label("s");
  Header(a, "after", {0, 1, 0, 0, 0}, {{kLocalIntElem, 0}});
  a.Let(Asm::Elem(kLocalIntElem, 0, {a.Int(3)}),
        Asm::Expr(Asm::IntTemp(0), {{kOpAdd, 1, 0, Asm::Elem(kLocalIntElem, 0, {a.Int(3)}), a.Int(7)}}));
  a.Emit({52});
  a.Label("after");
  RunResult r = RunImage(a.Build());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, " 7 \n 14 \n");
}

// FUNCTION F%(N%): F% = N% * 2 (or recursion), as function 0 with code 80.
TEST(Procedures, FunctionResultAndParameterNotCopiedBack) {
  Asm a;
  a.Let(Asm::IntVar(1), Asm::Expr(a.Int(21)));
  a.Print(Asm::Expr(Asm::Call(80, {Asm::IntVar(1)})));
  a.Print(Asm::Expr(Asm::IntVar(1)));
  a.End();
  // A function is found by the offset of its header, not by a label, so the offset has to be taken
  // right before Header emits the code 50.
  size_t header = a.Here();
  // Locals: 0 = the result F%, 1 = the parameter N%.
  Header(a, "after", {2, 0, 0, 0, 0}, {{kLocalIntVar, 1}});
  a.Let(Asm::Ref(kLocalIntVar, 0),
        Asm::Expr(Asm::IntTemp(0), {{kOpMul, 1, 0, Asm::Ref(kLocalIntVar, 1), a.Int(2)}}));
  // Clearing the parameter after the result is computed makes a copy back visible: the caller's
  // second PRINT would then show 0 instead of 21.
  a.Let(Asm::Ref(kLocalIntVar, 1), Asm::Expr(a.Int(0)));
  a.Emit({53});
  a.Label("after");
  ProgramImage img = a.Build();
  // Call code 80 selects entry 0 of this table, so the order of the push_back calls has to match
  // the codes used in the expressions.
  img.functions.push_back({static_cast<uint16_t>(header), 70});
  RunResult r = RunImage(img);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, " 42 \n 21 \n");
}

// FUNCTION R(N%): IF N% > 0 THEN R = R(N% - 1) + 1. Depth [n].
ProgramImage Recursion(int16_t n, uint8_t result_kind) {
  Asm a;
  a.Print(Asm::Expr(Asm::Call(80, {a.Int(n)})));
  a.End();
  size_t header = a.Here();
  // The result is a single here and the parameter an integer, so both can have index 0 in their
  // own tables.
  Header(a, "after", {1, 0, 0, 0, 1}, {{kLocalIntVar, 0}});
  // A false condition jumps to "done". At N% = 0 the result is then left at the zero every local
  // starts with, which ends the recursion: R(2) = (0 + 1) + 1 = 2.
  a.If(Asm::Expr(Asm::IntTemp(0), {{kOpGreater, 1, 0, Asm::Ref(kLocalIntVar, 0), a.Int(0)}}), "done");
  a.Let(Asm::Ref(kLocalSingleVar, 0),
        Asm::Expr(Asm::RealTemp(1), {{kOpSub, 1, 0, Asm::Ref(kLocalIntVar, 0), a.Int(1)},
                                     {kOpAdd, 0, 1, Asm::Call(80, {Asm::IntTemp(0)}), a.Int(1)}}));
  a.Label("done");
  a.Emit({53});
  a.Label("after");
  ProgramImage img = a.Build();
  img.functions.push_back({static_cast<uint16_t>(header), result_kind});
  return img;
}

TEST(Procedures, RecursiveFunctionAndItsDepthLimit) {
  // Each level adds 1 to what the level below returned, so the printed number equals the depth and
  // a lost level would show at once.
  RunResult r = RunImage(Recursion(20, 67));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, " 20 \n");
  // The global kind of the result is accepted the same.
  EXPECT_EQ(RunImage(Recursion(5, 3)).out, " 5 \n");
  // The procedure levels alone limit the recursion: 48 calls below the first reach level 49,
  // the call made there is error 530 (status 18), however deep the program meant to go.
  EXPECT_EQ(RunImage(Recursion(48, 67)).out, " 48 \n");
  // The first call runs at level 1 with N% = n, so depth 49 would need level 50. Depth 1000 must
  // fail in the same way and not through some other limit.
  for (int16_t depth : {49, 1000}) {
    RunResult deep = RunImage(Recursion(depth, 67));
    // The exit status keeps the low byte of the error number: 530 - 512 = 18.
    EXPECT_EQ(deep.status, 18);
    // An ASSERT and not an EXPECT, because the next line indexes the vector.
    ASSERT_EQ(deep.reports.size(), 1u);
    // rfind with position 0 tests for a prefix, which leaves the code offset in the report open.
    EXPECT_EQ(deep.reports[0].rfind("Runtime Error 530 at ", 0), 0u) << deep.reports[0];
  }
}

TEST(Procedures, CallersTemporariesSurviveAFunctionCall) {
  // FUNCTION Fib%(N%): IF N% < 2 THEN Fib% = N% ELSE Fib% = Fib%(N% - 1) + Fib%(N% - 2), with
  // both arguments computed into temporaries before the first call.
  Asm a;
  a.Print(Asm::Expr(Asm::Call(80, {a.Int(15)})));
  a.End();
  size_t header = a.Here();
  Header(a, "after", {2, 0, 0, 0, 0}, {{kLocalIntVar, 1}});
  a.If(Asm::Expr(Asm::IntTemp(0), {{kOpLess, 1, 0, Asm::Ref(kLocalIntVar, 1), a.Int(2)}}), "else");
  a.Let(Asm::Ref(kLocalIntVar, 0), Asm::Expr(Asm::Ref(kLocalIntVar, 1)));
  a.Goto("end");
  a.Label("else");
  // Temporary 1 must outlive the first call, whose body writes temporaries with the same numbers.
  // For Fib%(3) it holds 1; if the inner Fib%(2) left its own 0 there, the sum would be 1 + 0
  // instead of 1 + 1.
  a.Let(Asm::Ref(kLocalIntVar, 0),
        Asm::Expr(Asm::RealTemp(2), {{kOpSub, 1, 0, Asm::Ref(kLocalIntVar, 1), a.Int(1)},
                                     {kOpSub, 1, 1, Asm::Ref(kLocalIntVar, 1), a.Int(2)},
                                     {kOpAdd, 0, 2, Asm::Call(80, {Asm::IntTemp(0)}),
                                      Asm::Call(80, {Asm::IntTemp(1)})}}));
  a.Label("end");
  a.Emit({53});
  a.Label("after");
  ProgramImage img = a.Build();
  img.functions.push_back({static_cast<uint16_t>(header), 70});
  RunResult r = RunImage(img);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, " 610 \n");
}

TEST(Procedures, HighNumberedTemporariesOfEveryTableSurviveAFunctionCall) {
  // Code from another compiler need not number its temporaries from 0. The caller fills
  // integer temporary 60 and string temporary 150, then calls a FUNCTION whose body writes
  // the same numbers before the caller reads them: PRINT F() + (3 + 4), PRINT G$() + "ab".
  Asm a;
  // F returns 101 and leaves 101 in its own temporary 60. The caller still has to read 7 there,
  // giving 108; a shared temporary would give 202.
  a.Print(Asm::Expr(Asm::RealTemp(70), {{kOpAdd, 1, 60, a.Int(3), a.Int(4)},
                                        {kOpAdd, 0, 70, Asm::Call(80, {}), Asm::IntTemp(60)}}));
  // The same check for strings: temporary 150 holds "ab" in the caller and "long text of g!" in
  // the callee, so a shared one would print the long text twice.
  a.Print(Asm::Expr(Asm::StrTemp(151), {{kOpAdd, 0, 150, a.Str("a"), a.Str("b")},
                                        {kOpAdd, 0, 151, Asm::Call(181, {}), Asm::StrTemp(150)}}));
  a.End();
  size_t f = a.Here();
  Header(a, "after_f", {1, 0, 0, 0, 1}, {});
  a.Let(Asm::Ref(kLocalSingleVar, 0),
        Asm::Expr(Asm::IntTemp(60), {{kOpAdd, 1, 60, a.Int(100), a.Int(1)}}));
  a.Emit({53});
  a.Label("after_f");
  size_t g = a.Here();
  Header(a, "after_g", {0, 0, 1, 0, 0}, {});
  a.Let(Asm::Ref(kLocalStringVar, 0),
        Asm::Expr(Asm::StrTemp(150), {{kOpAdd, 0, 150, a.Str("long text of g"), a.Str("!")}}));
  a.Emit({53});
  a.Label("after_g");
  ProgramImage img = a.Build();
  // The order matters: F is entry 0 with code 80, and the string function G$ is entry 1 with code
  // 181.
  img.functions.push_back({static_cast<uint16_t>(f), 67});
  img.functions.push_back({static_cast<uint16_t>(g), 66});
  RunResult r = RunImage(img);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, " 108 \nlong text of g!ab\n");
}

TEST(Procedures, StopInsideAFunctionEndsTheProgramAtOnce) {
  // PRINT 1 + F(): F runs STOP; the PRINT must not go on with the FUNCTION's bytes.
  Asm a;
  a.Print(Asm::Expr(Asm::RealTemp(0), {{kOpAdd, 0, 0, a.Int(1), Asm::Call(80, {})}}));
  a.Print(Asm::Expr(a.Str("AFTER")));
  a.End();
  size_t header = a.Here();
  Header(a, "after", {0, 0, 0, 0, 1}, {});
  // The code 214 is STOP. Nothing after it may show, neither the rest of this body nor the sum in
  // the waiting PRINT nor "AFTER", and the end counts as a normal one with status 0.
  a.Emit({214});
  a.Print(Asm::Expr(a.Str("IN FUNCTION")));
  a.Emit({53});
  a.Label("after");
  ProgramImage img = a.Build();
  img.functions.push_back({static_cast<uint16_t>(header), 67});
  RunResult r = RunImage(img);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(r.reports.empty());
}

TEST(Procedures, SubRecursionStopsAtLevel49WithError530) {
  // SUB S: D% = D% + 1: CALL S
  Asm a;
  CallSub(a, "s", {});
  a.End();
  a.Label("s");
  Header(a, "after", {}, {});
  // D% is a global variable, so it counts the levels across calls, while a local would start again
  // at 0 each time.
  a.Let(Asm::IntVar(1), Asm::Expr(Asm::IntTemp(0), {{kOpAdd, 1, 0, Asm::IntVar(1), a.Int(1)}}));
  a.Print(Asm::Expr(Asm::IntVar(1)), 206);
  CallSub(a, "s", {});
  a.Emit({52});
  a.Label("after");
  RunResult r = RunImage(a.Build());
  EXPECT_EQ(r.status, 530 & 0xFF);
  // The blanks around the numbers matter: they keep the search from matching digits inside another
  // number. Level 49 still runs its body, and the CALL made from there fails.
  EXPECT_NE(r.out.find(" 49 "), std::string::npos);
  EXPECT_EQ(r.out.find(" 50 "), std::string::npos);
}

TEST(Procedures, CallErrors) {
  {
    // Argument count differs: 531.
    Asm a;
    // Two arguments meet a SUB with one parameter. The expected status is the low byte of 531,
    // which is 19.
    CallSub(a, "s", {Asm::Expr(a.Int(1)), Asm::Expr(a.Int(2))});
    a.End();
    a.Label("s");
    Header(a, "after", {1, 0, 0, 0, 0}, {{kLocalIntVar, 0}});
    a.Emit({52});
    a.Label("after");
    EXPECT_EQ(RunImage(a.Build()).status, 531 & 0xFF);
  }
  {
    // END SUB at level 0: 529.
    Asm a;
    a.Emit({52});
    EXPECT_EQ(RunImage(a.Build()).status, 529 & 0xFF);
  }
  {
    // A header reached by normal flow is stepped over.
    Asm a;
    // If the header were not skipped, "BODY" would be printed and the 52 after it would be an END
    // SUB at level 0, the error of the block above.
    Header(a, "after", {}, {});
    a.Print(Asm::Expr(a.Str("BODY")));
    a.Emit({52});
    a.Label("after");
    a.Print(Asm::Expr(a.Str("MAIN")));
    a.End();
    EXPECT_EQ(RunImage(a.Build()).out, "MAIN\n");
  }
}

TEST(Procedures, LocalsStartAtZeroOnEveryCall) {
  Asm a;
  CallSub(a, "s", {});
  // The second call is the one that counts: the first leaves 123456 and 9 in its locals, and both
  // must read as 0 again.
  CallSub(a, "s", {});
  a.End();
  a.Label("s");
  Header(a, "after", {1, 0, 0, 1, 1}, {});
  // The PRINTs have to come before the LETs, since they show what the call found in the locals.
  a.Print(Asm::Expr(Asm::Ref(kLocalLongVar, 0)), 206);
  a.Print(Asm::Expr(Asm::Ref(kLocalIntVar, 0)), 206);
  a.Let(Asm::Ref(kLocalLongVar, 0), Asm::Expr(a.Long(123456)));
  a.Let(Asm::Ref(kLocalIntVar, 0), Asm::Expr(a.Int(9)));
  a.Emit({52});
  a.Label("after");
  EXPECT_EQ(RunImage(a.Build()).out, " 0  0  0  0 ");
}

TEST(Chain, CommonVariablesSurviveAndFilesStayOpen) {
  TempDir dir;
  // Second program: COMMON of two integers, one single (index 0 and 1) and one string.
  Asm second;
  // The PRINTs read on both sides of each COMMON boundary: integers 0 and 1 survive and 2 is 0,
  // single 1 survives and 2 is 0, string 0 survives and 1 is empty and adds nothing to the output.
  second.Print(Asm::Expr(Asm::IntVar(0)), 206);
  second.Print(Asm::Expr(Asm::IntVar(1)), 206);
  second.Print(Asm::Expr(Asm::IntVar(2)), 206);
  second.Print(Asm::Expr(Asm::SingleVar(1)), 206);
  second.Print(Asm::Expr(Asm::SingleVar(2)), 206);
  second.Print(Asm::Expr(Asm::StrVar(0)), 206);
  second.Print(Asm::Expr(Asm::StrVar(1)), 206);
  // Single 0 holds ERR, so the 1006 set in the first program must appear here although no LET
  // wrote it.
  second.Print(Asm::Expr(Asm::SingleVar(0)), 206);
  // This program writes to file 1 without opening it. That works because the file opened by the
  // first program is still open after the CHAIN.
  second.Emit({236});
  second.Emit(Asm::Expr(second.Int(1)));
  second.Emit({232});
  second.Emit(Asm::Expr(second.Str("TWO")));
  second.Emit({231});
  second.Emit(Asm::Expr(second.Int(0)));
  second.End();
  ProgramImage img2 = second.Build();
  img2.common_ints = 2;
  img2.common_singles = 1;  // indices 0 and 1
  img2.common_strings = 1;
  // The second program has to be on disk before the first one runs, since CHAIN loads it by its
  // file name.
  WriteExecutable(dir.File("SECOND.EXE"), img2);

  Asm first;
  // SETERRLEVEL 5 makes the failing READ below set ERR and go on; without it the program would
  // stop there and not reach the CHAIN.
  first.Emit({242});
  first.Emit(Asm::Expr(first.Int(5)));
  first.Emit({225});  // READ without DATA: ERR = 1006, trapped
  first.Emit(Asm::Expr(Asm::IntVar(5)));
  first.Let(Asm::IntVar(0), Asm::Expr(first.Int(11)));
  first.Let(Asm::IntVar(1), Asm::Expr(first.Int(22)));
  first.Let(Asm::IntVar(2), Asm::Expr(first.Int(33)));
  first.Let(Asm::SingleVar(1), Asm::Expr(first.Single(1.5f)));
  first.Let(Asm::SingleVar(2), Asm::Expr(first.Single(2.5f)));
  first.Let(Asm::StrVar(0), Asm::Expr(first.Str("KEPT TEXT")));
  first.Let(Asm::StrVar(1), Asm::Expr(first.Str("LOST TEXT")));
  first.Emit({229});
  first.Emit(Asm::Expr(first.Str(dir.File("OUT.TXT"))));
  first.Emit(Asm::Expr(first.Int(1)));
  first.Emit(Asm::Expr(first.Int(1)));
  first.Emit({3, 0x80, 0x40});
  first.Emit({236});
  first.Emit(Asm::Expr(first.Int(1)));
  first.Emit({232});
  first.Emit(Asm::Expr(first.Str("ONE")));
  // The code 2 is CHAIN, followed by the name of the program. Control does not come back, so the
  // PRINT after it must leave no trace in the output.
  first.Emit({2});
  first.Emit(Asm::Expr(first.Str(dir.File("SECOND.EXE"))));
  first.Print(Asm::Expr(first.Str("NOT REACHED")));
  first.End();
  RunResult r = RunImage(first.Build());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, " 11  22  0  1.5  0 KEPT TEXT 1006 ");
  // Binary mode keeps the CR LF pairs and the final 1A byte as they are on disk, where a text mode
  // could change them. That single end mark after both lines shows that the file went through the
  // CHAIN as one.
  std::ifstream in(dir.File("OUT.TXT"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "ONE\r\nTWO\r\n\x1a");
}

TEST(Chain, MissingProgramIsInitializationError235) {
  Asm a;
  a.Emit({2});
  a.Emit(Asm::Expr(a.Str("/nonexistent/NOPE.EXE")));
  a.End();
  RunResult r = RunImage(a.Build());
  // 235 fits into one byte, so the status is the error number itself, unlike the runtime errors
  // above 255. The report is also of another kind and carries no offset.
  EXPECT_EQ(r.status, 235);
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0], "Initialization Error 235");
}

}  // namespace
}  // namespace qv::engine::testing
