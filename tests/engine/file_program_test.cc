// File statements run by the interpreter: the engine's decoding of the file opcodes together
// with the file layer, on hand-assembled images.
#include "engine/engine_fixture.h"

namespace qv::engine::testing {
namespace {

// Binary mode hands back CR, LF and the 0x1A mark unchanged. A file that can't be opened gives an
// empty string, so a missing file fails the comparison instead of stopping the test.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The opcode is followed by path, number and record length as expressions, then by three raw
// bytes. The order is the one the interpreter decodes, so it must not change.
void Open(Asm& a, const std::string& path, int16_t number, int16_t length, uint8_t mode) {
  a.Emit({229});
  a.Emit(Asm::Expr(a.Str(path)));
  a.Emit(Asm::Expr(a.Int(number)));
  a.Emit(Asm::Expr(a.Int(length)));
  a.Emit({mode, 0x80, 0x40});
}

// Each operand is its own expression and there is no separator or count. A statement with a list
// is therefore a run of calls: 236 names the file, then one call per item.
void Statement(Asm& a, uint8_t opcode, std::initializer_list<Operand> operands) {
  a.Emit({opcode});
  for (const Operand& o : operands) a.Emit(Asm::Expr(o));
}

TEST(FilePrograms, FieldLsetPutAndGetMoveTextBetweenVariablesAndRecords) {
  TempDir dir;
  std::string path = dir.File("R.DAT");
  Asm a;
  Operand s = Asm::StrVar(1);
  Operand element1 = Asm::Elem(kStringElem, 0, {a.Int(1)});
  Operand element2 = Asm::Elem(kStringElem, 0, {a.Int(2)});
  a.Emit({207});  // DIM A$(3)
  a.Emit(Asm::Ref(kStringElem, 0));
  a.Emit({1});
  a.Emit(Asm::Expr(a.Int(3)));
  Open(a, path, 1, 12, 1);
  Statement(a, 236, {a.Int(1)});                 // FIELD #1, 8 AS S$, 4 AS A$(2)
  Statement(a, 3, {a.Int(8), s});
  Statement(a, 4, {a.Int(4), element2});
  Statement(a, 252, {a.Str("ANN"), s});          // LSET S$ = "ANN"
  Statement(a, 252, {a.Str("NO"), element1});    // A$(1) is bound to nothing
  Statement(a, 252, {a.Str("42"), element2});
  Statement(a, 5, {a.Int(1), a.Int(1)});         // PUT #1, 1
  a.Let(s, Asm::Expr(a.Str("CHANGED")));         // plain LET leaves the buffer
  // The buffer still holds the LSET texts, so record 2 repeats the 12 bytes of record 1.
  Statement(a, 5, {a.Int(1), a.Int(2)});         // PUT #1, 2
  a.Print(Asm::Expr(s));
  // GET refills the buffer and assigns the bound variables again, so S$ goes from "CHANGED" back
  // to "ANN" with its five blanks.
  Statement(a, 7, {a.Int(1), a.Int(1)});         // GET #1, 1
  a.Print(Asm::Expr(a.Str("[")), 206);
  a.Print(Asm::Expr(s), 206);
  a.Print(Asm::Expr(a.Str("][")), 206);
  a.Print(Asm::Expr(element2), 206);
  a.Print(Asm::Expr(a.Str("]")));
  Statement(a, 231, {a.Int(0)});
  a.End();
  RunResult r = RunImage(a.Build());
  EXPECT_EQ(r.status, 0) << (r.reports.empty() ? "" : r.reports[0]);
  EXPECT_EQ(r.out, "CHANGED\n[ANN     ][42  ]\n");
  EXPECT_EQ(Bytes(path), "ANN     42  ANN     42  ");
}

TEST(FilePrograms, PrintAndInputThroughTheInterpreterWithTrappedErrors) {
  TempDir dir;
  std::string path = dir.File("T.TXT");
  Asm a;
  // Without this level the first file error would end the program; with it, the number can be read
  // from variable 0.
  Statement(a, 242, {a.Int(5)});                 // SETERRLEVEL 5
  Open(a, path, 1, 1, 3);
  Statement(a, 236, {a.Int(1)});                 // PRINT #1, 5; "X"
  Statement(a, 234, {a.Int(5)});
  Statement(a, 232, {a.Str("X")});
  Statement(a, 231, {a.Int(1)});
  Open(a, path, 1, 1, 2);
  // The refused OPEN leaves the first one usable: the INPUT below still reads from it.
  Open(a, path, 1, 1, 2);                        // the number is in use: 1007
  a.Print(Asm::Expr(Asm::SingleVar(0)));
  Statement(a, 236, {a.Int(1)});                 // INPUT #1, A, B$
  Statement(a, 238, {Asm::SingleVar(1)});
  Statement(a, 238, {Asm::StrVar(1)});
  a.Print(Asm::Expr(Asm::SingleVar(1)), 206);
  a.Print(Asm::Expr(Asm::StrVar(1)), 206);
  a.Print(Asm::Expr(Asm::Call(18, {a.Int(1)})));  // EOF(1)
  // No new 236 comes first: the item still reads from the file chosen for the INPUT above.
  Statement(a, 238, {Asm::StrVar(2)});           // past the end: 1001
  a.Print(Asm::Expr(Asm::SingleVar(0)));
  Statement(a, 231, {a.Int(0)});
  a.End();
  RunResult r = RunImage(a.Build());
  EXPECT_EQ(r.status, 0) << (r.reports.empty() ? "" : r.reports[0]);
  EXPECT_EQ(r.out, " 1007 \n 5 X-1 \n 1001 \n");
  EXPECT_EQ(Bytes(path), std::string(" 5 X\r\n\x1a"));
}

TEST(FilePrograms, AnUntrappedFileErrorEndsTheProgramWithItsNumber) {
  TempDir dir;
  Asm a;
  Open(a, dir.File("MISSING.TXT"), 1, 1, 2);
  a.Print(Asm::Expr(a.Str("not reached")));
  a.End();
  RunResult r = RunImage(a.Build());
  // An exit status keeps only the low byte: 1000 is 3 * 256 + 232, so 232 arrives.
  EXPECT_EQ(r.status, 1000 & 0xFF);
  EXPECT_EQ(r.out, "");
  ASSERT_EQ(r.reports.size(), 1u);
  // A prefix test: rfind from position 0 can match only at the start, and the text after "at" is
  // left open.
  EXPECT_EQ(r.reports[0].rfind("Runtime Error 1000 at ", 0), 0u) << r.reports[0];
}

}  // namespace
}  // namespace qv::engine::testing
