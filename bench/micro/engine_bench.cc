// Micro-benchmarks of the engine's hot paths: the expression evaluator with NEXT, array element
// access, the string store, and PRINT through a console that discards its output. Each runs a
// hand-assembled image in-process; the time per iteration of the program's loop is reported.
#include <benchmark/benchmark.h>

#include "../../tests/engine/engine_fixture.h"

namespace {

using namespace qv::engine::testing;
using qv::image::ProgramImage;

// FOR I% = 1 TO n: <body>: NEXT
ProgramImage Loop(Asm& a, int16_t n, void (*body)(Asm&)) {
  a.Emit({239});
  a.Emit(Asm::Expr(a.Int(1)));
  a.Emit(Asm::Expr(a.Int(n)));
  a.Emit(Asm::Expr(a.Int(1)));
  a.Emit(Asm::IntVar(1));
  a.Jump("after");
  body(a);
  a.Emit({240});
  a.Label("after");
  a.End();
  return a.Build();
}

class NullConsole : public FakePlatform {
 public:
  void PutString(std::string_view text) override { column += static_cast<int>(text.size()); }
  void NewLine() override { column = 1; }
};

void RunLoop(benchmark::State& state, const ProgramImage& image, int16_t n) {
  TempDir dir;
  std::string exe = dir.File("BENCH.EXE");
  WriteExecutable(exe, image);
  for (auto _ : state) {
    NullConsole p;
    benchmark::DoNotOptimize(qv::engine::RunProgram(p, exe));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

constexpr int16_t kCount = 30000;

// S& = S& + ((I% + J%) MOD 13): two integer operations, a real one, a LET into a long.
void BM_IntegerExpression(benchmark::State& state) {
  Asm a;
  ProgramImage img = Loop(a, kCount, [](Asm& b) {
    b.Let(Asm::LongVar(1),
          Asm::Expr(Asm::RealTemp(0), {{qv::image::kOpAdd, 1, 0, Asm::IntVar(1), b.Int(7)},
                                       {qv::image::kOpMod, 1, 1, Asm::IntTemp(0), b.Int(13)},
                                       {qv::image::kOpAdd, 0, 0, Asm::LongVar(1), Asm::IntTemp(1)}}));
  });
  RunLoop(state, img, kCount);
}
BENCHMARK(BM_IntegerExpression);

// F%(I% MOD 100) = F%(I% MOD 100) + 1 on a dimensioned array.
void BM_ArrayElement(benchmark::State& state) {
  Asm a;
  a.Emit({207});
  a.Emit(Asm::Ref(qv::image::kIntElem, 0));
  a.Emit({1});
  a.Emit(Asm::Expr(a.Int(100)));
  ProgramImage img = Loop(a, kCount, [](Asm& b) {
    b.Let(Asm::IntVar(2), Asm::Expr(Asm::IntTemp(0), {{qv::image::kOpMod, 1, 0, Asm::IntVar(1), b.Int(100)}}));
    b.Let(Asm::Elem(qv::image::kIntElem, 0, {Asm::IntVar(2)}),
          Asm::Expr(Asm::IntTemp(0), {{qv::image::kOpAdd, 1, 0,
                                       Asm::Elem(qv::image::kIntElem, 0, {Asm::IntVar(2)}), b.Int(1)}}));
  });
  RunLoop(state, img, kCount);
}
BENCHMARK(BM_ArrayElement);

// S$ = T$ + "ab": a concatenation into a temporary and a store into a variable (40 bytes).
void BM_StringStore(benchmark::State& state) {
  Asm a;
  a.Let(Asm::StrVar(2), Asm::Expr(a.Str(std::string(38, 'x'))));
  ProgramImage img = Loop(a, kCount, [](Asm& b) {
    b.Let(Asm::StrVar(1), Asm::Expr(Asm::StrTemp(0), {{qv::image::kOpAdd, 0, 0, Asm::StrVar(2), b.Str("ab")}}));
  });
  RunLoop(state, img, kCount);
}
BENCHMARK(BM_StringStore);

// PRINT "Line"; I%: a string item and a formatted integer to a console that discards them.
void BM_PrintLine(benchmark::State& state) {
  Asm a;
  ProgramImage img = Loop(a, kCount, [](Asm& b) {
    b.Print(Asm::Expr(b.Str("Line")), 206);
    b.Print(Asm::Expr(Asm::IntVar(1)));
  });
  RunLoop(state, img, kCount);
}
BENCHMARK(BM_PrintLine);

}  // namespace
