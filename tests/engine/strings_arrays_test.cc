// Variables, the string heap of cells, arrays, LSET, the MID$ statement and DATA/READ.
#include "engine/array_space.h"
#include "engine/engine.h"
#include "engine/loader.h"
#include "engine/string_heap.h"
#include "engine_fixture.h"

namespace qv::engine::testing {
namespace {

// An engine with an installed image, for tests of the stores themselves.
struct Loaded {
  // This member must stay above e: members are initialised in declaration order, and e is
  // constructed from platform.
  FakePlatform platform;
  Engine e{platform};
  // A program of nothing but an end is enough to install; the tests then call the store functions
  // directly and never run it.
  Loaded() {
    Asm a;
    a.End();
    InstallProgramImage(e, a.Build(), false);
  }
};

// A variable's text of up to three bytes takes no cell. From four bytes on it takes one cell for
// every six bytes begun, so 13 bytes need 3 cells and 100 need 17.
TEST(StringHeap, ShortTextsStayInTheDescriptorLongOnesUseCells) {
  struct Case {
    size_t length;
    uint32_t cells;
  } cases[] = {{0, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {13, 3}, {100, 17}};
  for (const Case& c : cases) {
    Loaded l;
    std::string text(c.length, 'x');
    // The letters repeat after 26 bytes, not after 6, so neighbouring cells hold different letters
    // and swapping two of them would show when the text is read back.
    for (size_t k = 0; k < c.length; ++k) text[k] = static_cast<char>('A' + k % 26);
    StoreStringVariable(l.e, 1, text);
    EXPECT_EQ(CellsInUse(l.e), c.cells) << c.length;
    std::string back;
    ReadStringText(l.e, l.e.m.strings[1].b.data(), StringPlace::kVariable, back);
    EXPECT_EQ(back, text);
    // A temporary keeps even a short text in cells.
    StoreStringTemp(l.e, 0, "AB");
    EXPECT_EQ(CellsInUse(l.e), c.cells + 1) << c.length;
  }
}

TEST(StringHeap, ReleasedCellsAreReusedFromTheLowest) {
  Loaded l;
  StoreStringVariable(l.e, 1, std::string(100, 'a'));  // cells 0..16
  StoreStringVariable(l.e, 2, std::string(10, 'b'));   // cells 17, 18
  EXPECT_EQ(CellsInUse(l.e), 19u);
  // Storing an empty text releases the old 17 cells and takes none. The search start drops back to
  // the lowest released cell, so the next store begins at 0 although cells 17 and 18 are still
  // taken.
  StoreStringVariable(l.e, 1, "");
  EXPECT_EQ(CellsInUse(l.e), 2u);
  EXPECT_EQ(l.e.m.heap.search_start, 0);
  StoreStringVariable(l.e, 3, "CCCC");
  EXPECT_EQ(l.e.m.strings[3].first_cell(), 0);
  // The second text lies behind the released run and must survive both the release and the reuse.
  std::string b;
  ReadStringText(l.e, l.e.m.strings[2].b.data(), StringPlace::kVariable, b);
  EXPECT_EQ(b, std::string(10, 'b'));
}

TEST(StringHeap, GrowsOnDemandUntilTheLimit) {
  Loaded l;
  // 40 texts of 2000 bytes need about 107 KB of cells: the heap grows while its usable limit
  // is at most 59999 and then reports 501.
  int stored = 0;
  bool ended = false;
  try {
    for (int k = 0; k < 40; ++k) {
      // Each text takes 334 cells of 8 bytes, 2672 bytes in all, so the 16 stores asked for below
      // already hold 42752 bytes.
      StoreStringVariable(l.e, static_cast<uint32_t>(k), std::string(2000, 'z'));
      ++stored;
    }
  } catch (const ProgramEnd& end) {
    ended = true;
    // The status keeps only the low byte of the error number: 501 becomes 245. The platform's
    // error list holds the full number, which is why it is checked as well.
    EXPECT_EQ(end.status, 501 & 0xFF);
  }
  EXPECT_TRUE(ended);
  EXPECT_GT(stored, 15);
  ASSERT_EQ(l.platform.errors.size(), 1u);
  EXPECT_EQ(l.platform.errors[0].first, 501);
}

// The 1000 bytes need 167 cells, or 1336 bytes, more than the heap under this plan gives. The
// number then depends on the kind of store, and both numbers fit in a byte, so the status equals
// them unmasked.
TEST(StringHeap, FixedHeapReportsTheStoreKindsNumbers) {
  struct DosPlatform : FakePlatform {
    MemoryPlan GetMemoryPlan() override { return {false, 500, 2000}; }
  };
  struct Case {
    int which;  // 0 variable, 1 temporary
    int number;
  } cases[] = {{0, 242}, {1, 245}};
  for (const Case& c : cases) {
    DosPlatform p;
    Engine e(p);
    Asm a;
    a.End();
    InstallProgramImage(e, a.Build(), false);
    try {
      if (c.which == 0)
        StoreStringVariable(e, 1, std::string(1000, 'q'));
      else
        StoreStringTemp(e, 1, std::string(1000, 'q'));
      ADD_FAILURE() << "no error";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, c.number);
    }
  }
}

TEST(Arrays, DimLayoutAndRowMajorElements) {
  Loaded l;
  // Bounds are inclusive and start at 0, so 2 and 3 give 3 * 4 = 12 singles of 4 bytes behind a
  // 6-byte header. The last subscript varies fastest: (1, 2) is 1 * 4 + 2 = 6.
  float bounds[] = {2, 3};
  DimArray(l.e, kSingleElem, 0, bounds);
  const ArrayDescriptor& d = l.e.m.arrays[0];
  EXPECT_EQ(d.end - d.start, 12u * 4 + 6);
  int16_t sub[] = {1, 2};
  uint32_t offset = 0;
  ASSERT_TRUE(LocateElement(l.e, kSingleElem, 0, sub, offset));
  EXPECT_EQ(offset, d.start + 6 + 6 * 4);  // A(1, 2) is element 6

  // Three dimensions of two elements each have a 9-byte header, three bytes per dimension. A step
  // in the middle subscript skips 2 integers and a step in the first skips 4.
  float three[] = {1, 1, 1};
  DimArray(l.e, kIntElem, 1, three);
  int16_t s010[] = {0, 1, 0}, s100[] = {1, 0, 0};
  uint32_t o1, o2;
  ASSERT_TRUE(LocateElement(l.e, kIntElem, 1, s010, o1));
  ASSERT_TRUE(LocateElement(l.e, kIntElem, 1, s100, o2));
  EXPECT_EQ(o1 - (l.e.m.arrays[1].start + 9), 2u * 2);
  EXPECT_EQ(o2 - (l.e.m.arrays[1].start + 9), 4u * 2);

  // A bound of 1.9 gives two elements and a header of 1.
  float frac[] = {1.9f};
  DimArray(l.e, kIntElem, 2, frac);
  EXPECT_EQ(l.e.m.arrays[2].end - l.e.m.arrays[2].start, 3u + 2 * 2);
  EXPECT_EQ(l.e.m.array_space.block[l.e.m.arrays[2].start + 2], 1);
}

TEST(Arrays, SubscriptsOutsideTheBoundsAreATrappableError) {
  // DIM A%(5): A%(6) = 1 and A%(-1) = 1 and a wrong subscript count.
  struct Case {
    std::vector<int16_t> subscripts;
    // The expected low byte of the error number, or 0 when the program runs to its end. Subscript
    // 5 is the bound itself and still valid.
    int status;
  } cases[] = {{{6}, kErrSubscriptRange & 0xFF}, {{-1}, kErrSubscriptRange & 0xFF},
               {{1, 1}, 523 & 0xFF}, {{5}, 0}};
  for (const Case& c : cases) {
    Asm a;
    a.Emit({207});
    a.Emit(Asm::Ref(kIntElem, 0));
    a.Emit({1});
    a.Emit(Asm::Expr(a.Int(5)));
    std::vector<Operand> subs;
    for (int16_t s : c.subscripts) subs.push_back(a.Int(s));
    a.Let(Asm::Elem(kIntElem, 0, subs), Asm::Expr(a.Int(1)));
    a.Print(Asm::Expr(a.Str("DONE")));
    a.End();
    RunResult r = RunImage(a.Build());
    EXPECT_EQ(r.status, c.status) << c.subscripts[0];
  }
  // Trapped: ERR = 1058, nothing is written, the next statement runs.
  Asm t;
  // With this statement first, a bad subscript no longer ends the program as it does in the loop
  // above.
  t.Emit({242});
  t.Emit(Asm::Expr(t.Int(5)));
  t.Emit({207});
  t.Emit(Asm::Ref(kIntElem, 0));
  t.Emit({1});
  t.Emit(Asm::Expr(t.Int(5)));
  t.Let(Asm::Elem(kIntElem, 0, {t.Int(9)}), Asm::Expr(t.Int(77)));
  t.Print(Asm::Expr(Asm::SingleVar(0)));
  // This read is out of range too; it yields 0 and the program still goes on.
  t.Print(Asm::Expr(Asm::Elem(kIntElem, 0, {t.Int(9)})));
  t.End();
  RunResult r = RunImage(t.Build());
  EXPECT_EQ(r.out, " 1058 \n 0 \n");
}

TEST(Arrays, ArraySpaceGrowsAndThenRefuses) {
  Loaded l;
  float big[] = {9999};  // 40 KB of singles: one growth
  DimArray(l.e, kSingleElem, 0, big);
  EXPECT_EQ(l.e.m.arrays[0].kind, kSingleElem);
  float huge[] = {30000};  // the usable limit is already above 59999
  // Each array needs 30001 singles, 120004 bytes. Either call may be the one refused; the failure
  // line is reached only if both succeed.
  try {
    DimArray(l.e, kSingleElem, 1, huge);
    DimArray(l.e, kSingleElem, 2, huge);
    ADD_FAILURE() << "no error";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 524 & 0xFF);
  }
}

TEST(Assignment, LetStoresByTargetKind) {
  struct Case {
    Operand target;
    float value;
    const char* printed;
  } cases[] = {
      {Asm::IntVar(1), 2.9f, " 2 \n"},
      {Asm::IntVar(1), -2.9f, "-2 \n"},
      {Asm::LongVar(1), 100000.7f, " 100000 \n"},
      {Asm::SingleVar(1), 0.1f, " 0.1 \n"},
  };
  for (const Case& c : cases) {
    Asm a;
    a.Let(c.target, Asm::Expr(a.Single(c.value)));
    a.Print(Asm::Expr(c.target));
    a.End();
    EXPECT_EQ(RunImage(a.Build()).out, c.printed) << c.value;
  }
}

TEST(Assignment, LsetPadsToTheOldLengthAndMidReplacesInPlace) {
  // Only a value shorter than the old text is padded. An empty variable takes the value whole, and
  // a longer value is stored uncut.
  struct Case {
    const char* before;
    const char* value;
    const char* after;
  } cases[] = {{"HELLO", "X", "X    "}, {"", "X", "X"}, {"AB", "WXYZ", "WXYZ"}};
  for (const Case& c : cases) {
    Asm a;
    a.Let(Asm::StrVar(1), Asm::Expr(a.Str(c.before)));
    // The value comes before the target in this statement's bytes.
    a.Emit({252});
    a.Emit(Asm::Expr(a.Str(c.value)));
    a.Emit(Asm::Expr(Asm::StrVar(1)));
    // The brackets make trailing spaces visible, and 206 keeps the line open for the next print.
    a.Print(Asm::Expr(a.Str("[")), 206);
    a.Print(Asm::Expr(Asm::StrVar(1)), 206);
    a.Print(Asm::Expr(a.Str("]")));
    a.End();
    EXPECT_EQ(RunImage(a.Build()).out, std::string("[") + c.after + "]\n") << c.before;
  }
  // MID$(S$, 2, 3) = value: overwrites within the length, never beyond it.
  struct MidCase {
    // The characters replaced are the least of the count, the value's length and what is left from
    // the start: start 4 in HELLO leaves two, so xyz gives only xy. A start past the end changes
    // nothing.
    int16_t start, count;
    const char* value;
    const char* after;
  } mids[] = {{2, 3, "xyz", "HxyzO"}, {4, 9, "xyz", "HELxy"}, {2, 3, "q", "HqLLO"}, {9, 2, "xy", "HELLO"}};
  for (const MidCase& c : mids) {
    Asm a;
    a.Let(Asm::StrVar(1), Asm::Expr(a.Str("HELLO")));
    a.Let(Asm::Call(104, {Asm::StrVar(1), a.Int(c.start), a.Int(c.count)}), Asm::Expr(a.Str(c.value)));
    a.Print(Asm::Expr(Asm::StrVar(1)));
    a.End();
    EXPECT_EQ(RunImage(a.Build()).out, std::string(c.after) + "\n") << c.start << "," << c.count;
  }
}

// DATA text, its zero byte and the link to the next DATA opcode (0 for the last).
void Data(Asm& a, const std::string& text, const std::string& next) {
  a.Emit({223});
  for (char ch : text) a.Emit({static_cast<uint8_t>(ch)});
  a.Emit({0});
  if (next.empty())
    a.Emit({0, 0, 0, 0});
  else
    a.Jump(next);
}

TEST(DataRead, ItemsQuotesLinksAndTheEnd) {
  Asm a;
  a.Label("d1");
  Data(a, "1, \"A,B\",XYZ", "d2");
  a.Label("d2");
  Data(a, " 2.5 ,-7", "");
  // The order of targets matters, since each read takes the next item: a number, a quoted text
  // whose comma does not split it, a bare text, then, across the link, 2.5 without its spaces and
  // -7.
  for (Operand target : {Asm::SingleVar(1), Asm::StrVar(1), Asm::StrVar(2), Asm::SingleVar(2), Asm::IntVar(1)}) {
    a.Emit({225});
    a.Emit(Asm::Expr(target));
    a.Print(Asm::Expr(target), 206);
  }
  a.Emit({224});  // RESTORE d2
  // Reading starts again at 2.5, which a long target takes as 2. The second read takes -7 and the
  // third finds nothing left.
  a.Jump("d2");
  a.Emit({225});
  a.Emit(Asm::Expr(Asm::LongVar(1)));
  a.Print(Asm::Expr(Asm::LongVar(1)));
  a.Emit({225});
  a.Emit(Asm::Expr(Asm::LongVar(1)));
  a.Emit({225});  // past the last item
  a.Emit(Asm::Expr(Asm::LongVar(1)));
  a.End();
  ProgramImage img = a.Build();
  img.first_data = 1;  // one past the first DATA opcode, which stands at 0
  RunResult r = RunImage(img);
  EXPECT_EQ(r.out, " 1 A,BXYZ 2.5 -7  2 \n");
  EXPECT_EQ(r.status, 1006 & 0xFF);
}

// With no DATA in the image the very first read fails, with the same number as a read past the
// last item.
TEST(DataRead, NoDataAtAllIs1006) {
  Asm a;
  a.Emit({225});
  a.Emit(Asm::Expr(Asm::SingleVar(1)));
  a.End();
  EXPECT_EQ(RunImage(a.Build()).status, 1006 & 0xFF);
}

}  // namespace
}  // namespace qv::engine::testing
