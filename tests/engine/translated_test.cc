// The translated form of LET, IF, DO, LOOP and the calls of INT, FIX and ABS against the byte
// path: per instruction kind a program that must print the same either way and be run
// translated; the hand-backs (zero divisors, subscripts out of range or of the wrong count,
// trapped or not) report the same errors at the same offsets; and random programs of these
// instructions, GOTO and FOR loops agree.
#include <gtest/gtest.h>

#include <random>

#include "engine/engine.h"
#include "engine/interpreter.h"
#include "engine/loader.h"
#include "image/functions.h"
#include "compiled_run.h"
#include "engine_fixture.h"
#include "random_program.h"

namespace qv::engine::testing {
namespace {

struct Outcome : CompiledRun {
  size_t translated = 0;  // instructions run in translated form
  size_t calls = 0;       // FUNCTION calls among them
  size_t print_items = 0; // PRINT items translated
  size_t concatenations = 0;  // concatenations translated (LET of a text)
};

Outcome RunWith(const ProgramImage& img, bool translate, uint64_t budget = 100000) {
  TempDir dir;
  std::string exe = dir.File("T.EXE");
  WriteExecutable(exe, img);
  Outcome r;
  static_cast<CompiledRun&>(r) = RunExecutable(exe, translate, budget, [&](const Engine& e) {
    r.translated = e.m.translated.instructions.size();
    r.calls = e.m.translated.calls.size();
    r.print_items = e.m.translated.print_items.size();
    r.concatenations = e.m.translated.texts.concatenations.size();
  });
  return r;
}

constexpr uint8_t kOpAddB = kOpAdd, kOpMulB = kOpMul, kOpModB = kOpMod, kOpLessB = kOpLess;

struct Case {
  const char* name;
  std::function<void(Asm&)> program;
  std::string out;
  int status;
  bool translated;
};

// Runs [c] translated and not: the expected output and status, the same either way.
void Check(const Case& c);

TEST(Translated, EachInstructionKindRunsTranslatedWithTheByteResults) {
  const Case cases[] = {
      {"LET integer, integer mode with wrap",
       [](Asm& a) {
         a.Let(Asm::IntVar(1), Asm::Expr(Asm::IntTemp(0), {{kOpMulB, 1, 0, a.Int(300), a.Int(300)}}));
         a.Print(Asm::Expr(Asm::IntVar(1)));
       },
       " 24464 \n", 0, true},
      {"LET long from a real sum, truncated",
       [](Asm& a) {
         a.Let(Asm::LongVar(0), Asm::Expr(Asm::RealTemp(0), {{kOpAddB, 0, 0, a.Long(100000), a.Single(2.75f)}}));
         a.Print(Asm::Expr(Asm::LongVar(0)));
       },
       " 100002 \n", 0, true},
      {"LET single and MOD of a real",
       [](Asm& a) {
         a.Let(Asm::SingleVar(1), Asm::Expr(Asm::IntTemp(1), {{kOpModB, 0, 1, a.Single(-7.5f), a.Int(2)}}));
         a.Print(Asm::Expr(Asm::SingleVar(1)));
       },
       "-1 \n", 0, true},
      {"LET into an integer element, value rounded to a single first, read back in a block",
       [](Asm& a) {
         a.Emit({207, kIntElem, 0, 0, 1, 255, 254});
         a.Emit(a.Int(5));
         a.Let(Asm::Elem(kIntElem, 0, {a.Int(3)}), Asm::Expr(a.Single(2.9f)));
         a.Let(Asm::IntVar(0), Asm::Expr(Asm::IntTemp(0), {{kOpAddB, 1, 0, Asm::Elem(kIntElem, 0, {a.Int(3)}), a.Int(1)}}));
         a.Print(Asm::Expr(Asm::IntVar(0)));
       },
       " 3 \n", 0, true},
      {"IF, DO WHILE and LOOP UNTIL with exact truth values",
       [](Asm& a) {
         // I% = 0: DO WHILE I% < 3: I% = I% + 1: LOOP UNTIL I% = 2: PRINT I%
         a.Label("do");
         a.Emit({47, 1});
         a.Jump("exit");
         a.Emit(Asm::Expr(Asm::IntTemp(0), {{kOpLessB, 1, 0, Asm::IntVar(0), a.Int(3)}}));
         a.Let(Asm::IntVar(0), Asm::Expr(Asm::IntTemp(0), {{kOpAddB, 1, 0, Asm::IntVar(0), a.Int(1)}}));
         a.Emit({48, 2});
         a.Jump("do");
         a.Emit(Asm::Expr(Asm::IntTemp(0), {{kOpEqual, 1, 0, Asm::IntVar(0), a.Int(2)}}));
         a.Label("exit");
         a.If(Asm::Expr(a.Int(1)), "skip");  // 1 is not true
         a.Print(Asm::Expr(a.Int(99)));
         a.Label("skip");
         a.Print(Asm::Expr(Asm::IntVar(0)));
       },
       " 2 \n", 0, true},
      {"INT, FIX and ABS of a negative fraction, in an operation and as the value",
       [](Asm& a) {
         a.Let(Asm::SingleVar(1), Asm::Expr(Asm::RealTemp(0), {{kOpAddB, 0, 0, Asm::Call(image::kIntFunction, {a.Single(-2.5f)}), Asm::Call(image::kFixFunction, {a.Single(-2.5f)})}}));
         a.Print(Asm::Expr(Asm::SingleVar(1)));
         a.Let(Asm::SingleVar(1), Asm::Expr(Asm::Call(image::kAbsFunction, {a.Single(-2.5f)})));
         a.Print(Asm::Expr(Asm::SingleVar(1)));
       },
       "-5 \n 2.5 \n", 0, true},
      {"a zero divisor, trapped: ERR set, the store made with 0",
       [](Asm& a) {
         a.Emit({242, 255, 254});
         a.Emit(a.Int(5));
         a.Let(Asm::IntVar(1), Asm::Expr(Asm::IntTemp(0), {{kOpIntDiv, 1, 0, a.Int(7), a.Int(0)}}));
         a.Print(Asm::Expr(Asm::SingleVar(0)));
         a.Print(Asm::Expr(Asm::IntVar(1)));
       },
       " 1005 \n 0 \n", 0, true},
      {"a zero divisor, not trapped: the error at the byte path's offset",
       [](Asm& a) {
         a.Let(Asm::SingleVar(1), Asm::Expr(Asm::RealTemp(0), {{kOpDiv, 0, 0, a.Int(7), a.Int(0)}}));
       },
       "", 1005 & 0xFF, false},
      {"a subscript out of range and a wrong count",
       [](Asm& a) {
         a.Emit({207, kSingleElem, 0, 0, 1, 255, 254});
         a.Emit(a.Int(2));
         a.Emit({242, 255, 254});
         a.Emit(a.Int(5));
         a.Let(Asm::Elem(kSingleElem, 0, {a.Int(3)}), Asm::Expr(a.Int(1)));
         a.Print(Asm::Expr(Asm::SingleVar(0)));
         a.Let(Asm::SingleVar(1), Asm::Expr(Asm::RealTemp(0), {{kOpAddB, 0, 0, Asm::Elem(kSingleElem, 0, {a.Int(1), a.Int(1)}), a.Int(1)}}));
       },
       " 1058 \n", 523 & 0xFF, true},
  };
  for (const Case& c : cases) Check(c);
}

// DIM [array] of [kind] with the upper [bounds].
void Dim(Asm& a, uint8_t kind, uint16_t array, std::initializer_list<int16_t> bounds) {
  a.Emit({207, kind, static_cast<uint8_t>(array >> 8), static_cast<uint8_t>(array),
          static_cast<uint8_t>(bounds.size())});
  for (int16_t b : bounds) a.Emit(Asm::Expr(a.Int(b)));
}

TEST(Translated, ElementsOfEveryDimensionCountRunTranslatedWithTheByteResults) {
  const Case cases[] = {
      {"two and three subscripts, row-major: every element its own",
       [](Asm& a) {
         // DIM A%(2, 3), B!(1, 2, 3): A%(I%, J%) = I% * 10 + J% for all, then read back in sums
         Dim(a, kIntElem, 0, {2, 3});
         Dim(a, kSingleElem, 1, {1, 2, 3});
         for (int16_t i = 0; i <= 2; ++i)
           for (int16_t j = 0; j <= 3; ++j)
             a.Let(Asm::Elem(kIntElem, 0, {a.Int(i), a.Int(j)}), Asm::Expr(a.Int(static_cast<int16_t>(i * 10 + j))));
         a.Let(Asm::IntVar(0), Asm::Expr(a.Int(2)));
         a.Let(Asm::IntVar(1), Asm::Expr(a.Int(3)));
         a.Let(Asm::Elem(kSingleElem, 1, {a.Int(1), Asm::IntVar(0), Asm::IntVar(1)}), Asm::Expr(a.Single(0.5f)));
         a.Let(Asm::Elem(kSingleElem, 1, {a.Int(0), Asm::IntVar(0), Asm::IntVar(1)}), Asm::Expr(a.Single(-1.0f)));
         a.Let(Asm::SingleVar(1), Asm::Expr(Asm::RealTemp(0), {{kOpAddB, 0, 0, Asm::Elem(kIntElem, 0, {Asm::IntVar(0), Asm::IntVar(1)}), Asm::Elem(kSingleElem, 1, {a.Int(1), Asm::IntVar(0), a.Int(3)})}}));
         a.Print(Asm::Expr(Asm::SingleVar(1)));
         a.Print(Asm::Expr(Asm::Elem(kIntElem, 0, {a.Int(1), a.Int(2)})));
         a.Print(Asm::Expr(Asm::Elem(kSingleElem, 1, {a.Int(0), a.Int(2), a.Int(3)})));
       },
       " 23.5 \n 12 \n-1 \n", 0, true},
      {"the second subscript out of range: 1058 at the byte path's offset",
       [](Asm& a) {
         Dim(a, kLongElem, 0, {4, 4});
         a.Let(Asm::Elem(kLongElem, 0, {a.Int(4), a.Int(4)}), Asm::Expr(a.Long(100000)));
         a.Print(Asm::Expr(Asm::Elem(kLongElem, 0, {a.Int(4), a.Int(4)})));
         a.Let(Asm::Elem(kLongElem, 0, {a.Int(4), a.Int(5)}), Asm::Expr(a.Int(1)));
       },
       " 100000 \n", 1058 & 0xFF, true},
      {"a negative subscript, trapped: ERR and the next instruction",
       [](Asm& a) {
         Dim(a, kIntElem, 0, {3, 3});
         a.Emit({242, 255, 254});
         a.Emit(a.Int(5));
         a.Let(Asm::IntVar(0), Asm::Expr(a.Int(-1)));
         a.Let(Asm::IntVar(1), Asm::Expr(Asm::Elem(kIntElem, 0, {a.Int(1), Asm::IntVar(0)})));
         a.Print(Asm::Expr(Asm::SingleVar(0)));
       },
       " 1058 \n", 0, true},
      {"a DIM of another shape between two runs of one translated instruction",
       [](Asm& a) {
         // DIM A%(1, 3): A%(1, 2) = 7 is element 6; DIM A%(3, 1) has as many elements, but
         // A%(1, 2) is then out of range: the second run must not use the first shape.
         Dim(a, kIntElem, 0, {1, 3});
         a.Label("again");
         a.Let(Asm::Elem(kIntElem, 0, {a.Int(1), a.Int(2)}), Asm::Expr(a.Int(7)));
         a.Print(Asm::Expr(Asm::Elem(kIntElem, 0, {a.Int(1), a.Int(2)})));
         Dim(a, kIntElem, 0, {3, 1});
         a.Goto("again");
       },
       " 7 \n", 1058 & 0xFF, true},
      {"an element of another element kind than its DIM, then of an array not dimensioned",
       [](Asm& a) {
         Dim(a, kIntElem, 0, {3});
         a.Emit({242, 255, 254});
         a.Emit(a.Int(5));
         a.Let(Asm::Elem(kSingleElem, 0, {a.Int(1)}), Asm::Expr(a.Single(1.5f)));
         a.Print(Asm::Expr(Asm::SingleVar(0)));
         a.Let(Asm::Elem(kIntElem, 2, {a.Int(1), a.Int(1)}), Asm::Expr(a.Int(1)));
         a.Print(Asm::Expr(Asm::SingleVar(0)));
       },
       " 0 \n", 523 & 0xFF, true},
  };
  for (const Case& c : cases) Check(c);
}

void Check(const Case& c) {
  {
    Asm a;
    c.program(a);
    a.End();
    ProgramImage img = a.Build();
    Outcome fast = RunWith(img, true), bytes = RunWith(img, false);
    EXPECT_EQ(fast.out, c.out) << c.name;
    EXPECT_EQ(fast.status, c.status) << c.name;
    ExpectSameRuns(fast, bytes, c.name);
    EXPECT_EQ(bytes.translated, 0u) << c.name;
    if (c.translated) {
      EXPECT_GT(fast.translated, 0u) << c.name;
    }
  }
}

// PRINT items run as one translated instruction: literals and numbers with ";" and ",", an
// item that hands back in the middle (trapped or not), the output of a program cut off by the
// instruction budget at every item, and a run longer than one translated instruction holds.
TEST(Translated, PrintRunsAgreeWithTheBytePathWhereverTheyStop) {
  struct PrintCase {
    const char* name;
    std::function<void(Asm&)> program;
    std::string out;  // with the budget not reached
  };
  const PrintCase cases[] = {
      {"literals and numbers of every kind, ; and ,",
       [](Asm& a) {
         a.Let(Asm::IntVar(1), Asm::Expr(a.Int(-32768)));
         a.Let(Asm::LongVar(0), Asm::Expr(a.Long(123456789)));
         a.Print(Asm::Expr(a.Str("a")), 206);
         a.Print(Asm::Expr(Asm::IntVar(1)), 206);
         a.Print(Asm::Expr(a.Single(0.5f)), 209);
         a.Print(Asm::Expr(Asm::LongVar(0)), 206);
         a.Print(Asm::Expr(Asm::RealTemp(0), {{kOpAddB, 0, 0, Asm::LongVar(0), a.Int(1)}}), 206);
         a.Print(Asm::Expr(a.Str("z")));
       },
       "a-32768  0.5   123456789  1.234568e+08 z\n"},
      {"an element out of range in the middle, trapped",
       [](Asm& a) {
         a.Emit({207, kSingleElem, 0, 0, 1, 255, 254});
         a.Emit(a.Int(2));
         a.Emit({242, 255, 254});
         a.Emit(a.Int(5));
         a.Print(Asm::Expr(a.Str("x")), 206);
         a.Print(Asm::Expr(Asm::Elem(kSingleElem, 0, {a.Int(3)})), 206);
         a.Print(Asm::Expr(a.Str("y")), 206);
         a.Print(Asm::Expr(Asm::SingleVar(0)));
       },
       ""},
      {"a zero divisor in the middle, not trapped: the error at that item",
       [](Asm& a) {
         a.Print(Asm::Expr(a.Str("before")), 209);
         a.Print(Asm::Expr(Asm::RealTemp(0), {{kOpDiv, 0, 0, a.Int(7), a.Int(0)}}), 206);
         a.Print(Asm::Expr(a.Str("never")));
       },
       "before        "},
      {"forty items, more than one translated instruction takes",
       [](Asm& a) {
         for (int k = 0; k < 40; ++k) a.Print(Asm::Expr(a.Int(static_cast<int16_t>(k % 10))), k == 39 ? 200 : 206);
       },
       ""},
  };
  for (const PrintCase& c : cases) {
    Asm a;
    c.program(a);
    a.End();
    ProgramImage img = a.Build();
    Outcome fast = RunWith(img, true), bytes = RunWith(img, false);
    if (!c.out.empty()) {
      EXPECT_EQ(fast.out, c.out) << c.name;
    }
    ExpectSameRuns(fast, bytes, c.name);
    EXPECT_GT(fast.print_items, 1u) << c.name << ": the PRINT ran translated";
    // Cut off after every number of instructions: the same output up to the same item.
    for (uint64_t budget = 1; budget < 50; ++budget) {
      Outcome cut = RunWith(img, true, budget), cut_bytes = RunWith(img, false, budget);
      ASSERT_EQ(cut.out, cut_bytes.out) << c.name << ", budget " << budget;
      ASSERT_EQ(cut.reports, cut_bytes.reports) << c.name << ", budget " << budget;
    }
  }
}

TEST(Translated, RandomProgramsAgreeWithTheBytePath) {
  std::mt19937 random(19);
  size_t translated = 0, calls = 0, concatenations = 0;
  for (int n = 0; n < 1000; ++n) {
    std::vector<uint8_t> bytes(200);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    ProgramImage img = random_program::RandomProgram(bytes.data(), bytes.size());
    std::string fast = random_program::Run(img, true), slow = random_program::Run(img, false);
    ASSERT_EQ(fast, slow) << "program " << n;
    Outcome run = RunWith(img, true);
    translated += run.translated;
    calls += run.calls;
    concatenations += run.concatenations;
  }
  // The programs reach the translated form, not only its refusals, FUNCTION calls included.
  EXPECT_GT(translated, 200u);
  EXPECT_GT(calls, 30u);
  EXPECT_GT(concatenations, 30u);
}

}  // namespace
}  // namespace qv::engine::testing
