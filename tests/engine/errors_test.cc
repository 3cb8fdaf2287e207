// Runtime errors: the report and exit status, trapping into ERR, resuming at the end of the
// failing instruction, and the loader's own failures.
#include "engine_fixture.h"

namespace qv::engine::testing {
namespace {

void TrapOn(Asm& a, int16_t level = 5) {
  a.Emit({242});
  a.Emit(Asm::Expr(a.Int(level)));
}

void OpenFile(Asm& a, const std::string& name, int16_t number, uint8_t mode) {
  a.Emit({229});
  a.Emit(Asm::Expr(a.Str(name)));
  a.Emit(Asm::Expr(a.Int(number)));
  a.Emit(Asm::Expr(a.Int(mode == 1 ? 128 : 1)));
  a.Emit({mode, 0x80, 0x40});
}

TEST(Errors, UntrappedOpenOfAMissingFileEndsWith232) {
  Asm a;
  OpenFile(a, "/nonexistent/missing.txt", 1, 2);
  size_t open_end = a.Here();
  a.Print(Asm::Expr(a.Str("NOT REACHED")));
  a.End();
  RunResult r = RunImage(a.Build());
  EXPECT_EQ(r.status, 232);
  EXPECT_EQ(r.out, "");
  ASSERT_EQ(r.reports.size(), 1u);
  // The offset is where the instruction had been read to: its end.
  EXPECT_EQ(r.reports[0], "Runtime Error 1000 at " + std::to_string(open_end));
}

TEST(Errors, TrappedOpenStoresErrAndLeavesTheNumberFree) {
  TempDir dir;
  Asm a;
  TrapOn(a);
  OpenFile(a, "/nonexistent/missing.txt", 1, 2);
  a.Print(Asm::Expr(Asm::SingleVar(0)));
  OpenFile(a, dir.File("NEW.TXT"), 1, 3);  // number 1 is still free
  a.Print(Asm::Expr(Asm::SingleVar(0)));  // ERR keeps its value after a good statement
  a.End();
  RunResult r = RunImage(a.Build());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, " 1000 \n 1000 \n");
}

TEST(Errors, TrappedPutWithRecordZeroSkipsTheRestOfTheInstruction) {
  TempDir dir;
  Asm a;
  TrapOn(a);
  OpenFile(a, dir.File("R.DAT"), 1, 1);
  // PUT #1, 0, X$ where X$ is a string function with a side effect the skip must not run:
  // INKEY$ is harmless, so use CHR$ of a division by zero instead; a skipped operand does not
  // raise 1005 over the 1020.
  a.Emit({6});
  a.Emit(Asm::Expr(a.Int(1)));
  a.Emit(Asm::Expr(a.Int(0)));
  a.Emit(Asm::Expr(Asm::Call(101, {Asm::IntTemp(0)}), {{kOpIntDiv, 1, 0, a.Int(1), a.Int(0)}}));
  a.Print(Asm::Expr(Asm::SingleVar(0)));
  a.End();
  RunResult r = RunImage(a.Build());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, " 1020 \n");
}

TEST(Errors, FatalErrorsIgnoreTrappingAndOtherLevelsSwitchItOff) {
  {
    Asm a;
    TrapOn(a);
    a.Emit({213});  // RETURN without GOSUB
    EXPECT_EQ(RunImage(a.Build()).status, 526 & 0xFF);
  }
  {
    Asm a;
    TrapOn(a);
    TrapOn(a, 4);
    OpenFile(a, "/nonexistent/missing.txt", 1, 2);
    a.End();
    EXPECT_EQ(RunImage(a.Build()).status, 232);
  }
}

TEST(Errors, TrappedFunctionErrorsDeliverZeroOrEmpty) {
  Asm a;
  TrapOn(a);
  // ASC("") = 0 and EOF(7) = 0 with ERR set; the expression goes on.
  a.Print(Asm::Expr(Asm::Call(1, {a.Str("")})), 206);
  a.Print(Asm::Expr(Asm::SingleVar(0)), 206);
  a.Print(Asm::Expr(Asm::Call(18, {a.Int(7)})), 206);
  a.Print(Asm::Expr(Asm::SingleVar(0)));
  a.End();
  EXPECT_EQ(RunImage(a.Build()).out, " 0  1004  0  1012 \n");
}

TEST(Errors, SqrOfANegativeNumber) {
  Asm a;
  a.Print(Asm::Expr(Asm::Call(47, {a.Single(-1)})));
  a.End();
  RunResult r = RunImage(a.Build());
  EXPECT_EQ(r.status, 2001 & 0xFF);
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].rfind("Runtime Error 2001 at ", 0), 0u);

  Asm t;
  TrapOn(t);
  t.Let(Asm::SingleVar(1), Asm::Expr(Asm::Call(47, {t.Single(-1)})));
  t.Print(Asm::Expr(Asm::SingleVar(0)));
  t.End();
  RunResult rt = RunImage(t.Build());
  EXPECT_EQ(rt.out, " 2001 \n");
  ASSERT_EQ(rt.reports.size(), 1u);
  EXPECT_EQ(rt.reports[0], "sqrt: DOMAIN error");
}

TEST(Loader, MalformedExecutablesGiveTheirReports) {
  TempDir dir;
  FakePlatform p;
  // Shorter than the stub.
  std::string path = dir.File("SHORT.EXE");
  std::ofstream(path) << "tiny";
  EXPECT_EQ(RunProgram(p, path), 235);
  // Missing file.
  EXPECT_EQ(RunProgram(p, dir.File("NONE.EXE")), 235);
  // A wrong format mark: the version message and status 1.
  Asm a;
  a.End();
  std::vector<uint8_t> bytes(kStubSize, 0);
  std::vector<uint8_t> body = WriteProgramImage(a.Build());
  bytes.insert(bytes.end(), body.begin(), body.end());
  // H20 follows H1..H5, the title, H6..H11, H12..H17, H18 (0), H19 (0): its b3.
  size_t mark = kStubSize + 5 * 4 + 30 + 6 * 4 + 6 * 4 + 4 + 4 + 3;
  ASSERT_EQ(bytes[mark], 'S');
  bytes[mark] = 'T';
  std::string bad = dir.File("BAD.EXE");
  std::ofstream(bad, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
  EXPECT_EQ(RunProgram(p, bad), 1);
  ASSERT_EQ(p.reports.size(), 3u);
  EXPECT_EQ(p.reports[0], "Initialization Error 235");
  EXPECT_EQ(p.reports[1], "Initialization Error 235");
  EXPECT_EQ(p.reports[2], "Runtime library incorrect version");
}

TEST(Loader, JumpsAndCallsBeyondTheCodeAreSafe) {
  {
    Asm a;  // GOTO far beyond the code lands in zeros: END
    a.Emit({201, 0, 0, 0xFF, 0xF0});
    EXPECT_EQ(RunImage(a.Build()).status, 0);
  }
  {
    Asm a;  // an operand kind that does not exist
    a.Emit({200, 255, 254, 99, 0, 0});
    EXPECT_EQ(RunImage(a.Build()).status, 999 & 0xFF);
  }
  {
    Asm a;  // a constant index beyond the table
    a.Emit({200, 255, 254, 8, 0x12, 0x34});
    EXPECT_EQ(RunImage(a.Build()).status, 999 & 0xFF);
  }
  {
    Asm a;  // a string literal index beyond the table: 522
    a.Emit({200, 255, 254, 31, 0, 9});
    EXPECT_EQ(RunImage(a.Build()).status, 522 & 0xFF);
  }
  {
    Asm a;  // a user FUNCTION the table does not have
    a.Emit({200, 255, 254, 253, 0, 85});
    EXPECT_EQ(RunImage(a.Build()).status, 999 & 0xFF);
  }
}

}  // namespace
}  // namespace qv::engine::testing
