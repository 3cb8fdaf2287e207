// Texts in the translated form against the byte path: each program is compiled by the real
// compiler and run twice, translated and not; both runs must print the same, report the same
// errors at the same offsets and end with the same status, and the translated run must have
// translated its text instructions where the case says so. The heap cases fill the string
// space so that the error comes from the store of a translated instruction, with a growing
// heap (501) and with a fixed one (the DOS numbers).
#include <gtest/gtest.h>

#include "compiled_run.h"
#include "engine/string_heap.h"

namespace qv::engine::testing {
namespace {

struct Outcome : CompiledRun {
  size_t text_nodes = 0;      // text operands the translated form read
  uint32_t cells = 0;         // cells in use at the end
  uint32_t search_start = 0;
  uint32_t usable = 0;
};

Outcome RunSource(const std::string& source, bool translate, FakePlatform* platform = nullptr) {
  Outcome r;
  static_cast<CompiledRun&>(r) = RunCompiled(
      source, translate,
      [&](const Engine& e) {
        r.text_nodes = e.m.translated.texts.nodes.size();
        r.cells = CellsInUse(e);
        r.search_start = e.m.heap.search_start;
        r.usable = e.m.heap.usable;
      },
      platform);
  return r;
}

void ExpectSameTexts(const Outcome& fast, const Outcome& bytes, const std::string& name) {
  ExpectSameRuns(fast, bytes, name);
  // The heap's accounting is the byte path's: the same cells, search start and limit.
  EXPECT_EQ(fast.cells, bytes.cells) << name;
  EXPECT_EQ(fast.search_start, bytes.search_start) << name;
  EXPECT_EQ(fast.usable, bytes.usable) << name;
  EXPECT_EQ(bytes.text_nodes, 0u) << name;
}

struct Case {
  const char* name;
  const char* source;
  const char* out;
  int status;
};

const Case kCases[] = {
    {"appends to a variable, and the cuts and searches of the benchmark's loop",
     "S$ = \"\"\n"
     "FOR I% = 1 TO 30: S$ = S$ + CHR$(65 + ((I% * 7) MOD 26)): NEXT\n"
     "PRINT S$; LEN(S$); INSTR(S$, \"XE\"); INSTR(12, S$, \"H\"); INSTR(S$, \"\")\n"
     "W$ = LEFT$(S$, 5) + MID$(S$, 10, 4) + RIGHT$(S$, 3)\nPRINT W$\n"
     "T& = 0\nFOR I% = 1 TO 10: T& = T& + INSTR(S$, MID$(S$, I% + I%, 3)): NEXT\nPRINT T&\n",
     "HOVCJQXELSZGNUBIPWDKRYFMTAHOVC 30  7  27  1 \nHOVCJSZGNOVC\n 110 \n", 0},
    {"the cuts at and beyond their ends, and counts below 1",
     "A$ = \"HELLO\"\n"
     "PRINT MID$(A$, 2, 3); \"|\"; MID$(A$, 9, 2); \"|\"; MID$(A$, 0, 2); \"|\"; MID$(A$, 4, 99)\n"
     "PRINT LEFT$(A$, 9); \"|\"; LEFT$(A$, -1); \"|\"; RIGHT$(A$, 2); \"|\"; RIGHT$(A$, 0); \"|\"\n"
     "B$ = MID$(A$, 2, -3) + LEFT$(A$, 0) + RIGHT$(A$, 7): PRINT B$\n"
     "A$ = MID$(A$, 2, 3): PRINT A$\n",
     "ELL||HE|LO\nHELLO||LO||\nHELLO\nELL\n", 0},
    {"comparisons of texts in IF and DO conditions: length first, then unsigned bytes",
     "A$ = \"B\": B$ = \"AA\"\n"
     "IF A$ < B$ THEN PRINT \"shorter\"\n"
     "IF \"abc\" < \"ABD\" THEN PRINT \"no\" ELSE PRINT \"bytes\"\n"
     "IF A$ + \"A\" = \"BA\" THEN PRINT \"joined\"\n"
     "N% = 0: T$ = \"\"\n"
     "DO WHILE T$ <> \"XXXX\": T$ = T$ + \"X\": N% = N% + 1: LOOP\n"
     "DO\n  T$ = LEFT$(T$, LEN(T$) - 1)\nLOOP UNTIL T$ <= \"X\"\n"
     "PRINT N%; T$; (A$ >= B$); (A$ > \"A\")\n",
     "shorter\nbytes\njoined\n 4 X 0 -1 \n", 0},
    {"STR$, VAL, UCASE$, SPACE$ and ASC of texts and numbers",
     "N% = -3: X! = 2.5\n"
     "A$ = STR$(12) + STR$(N%) + STR$(X! * 2) + \"|\" + UCASE$(\"abC1\") + SPACE$(2) + \"|\"\n"
     "PRINT A$; VAL(\" 12abc\"); VAL(\"&HFF\"); VAL(\"\"); ASC(\"A\"); ASC(MID$(A$, 2, 1))\n",
     " 12-3 5|ABC1  | 12  255  0  65  49 \n", 0},
    {"local texts in a FUNCTION and a SUB",
     "DECLARE FUNCTION Rev$ (S$)\nDECLARE SUB Twice (S$)\n"
     "PRINT Rev$(\"ABCDE\")\nX$ = \"ab\": CALL Twice(X$): PRINT X$\nSTOP\n"
     "FUNCTION Rev$ (S$)\n  T$ = \"\"\n"
     "  FOR K% = 1 TO LEN(S$): T$ = MID$(S$, K%, 1) + T$: NEXT\n  Rev$ = T$\nEND FUNCTION\n"
     "SUB Twice (S$)\n  S$ = S$ + S$\n  PRINT S$; LEN(S$)\nEND SUB\n",
     "EDCBA\nabab 4 \nabab\n", 0},
    {"a text longer than a read: the store keeps it, a read gives 2048",
     "S$ = SPACE$(2000): S$ = S$ + S$: PRINT LEN(S$)\n"
     "T$ = S$ + \"X\" + S$: PRINT LEN(T$); LEN(S$ + \"Y\"); RIGHT$(S$ + \"Y\", 1)\n",
     " 2048 \n 2048  2048  \n", 0},
    {"ASC of the empty text: the byte path raises 1004, trapped",
     "SETERRLEVEL 5\nA$ = \"\"\nB$ = CHR$(ASC(A$) + 66) + \"!\"\nPRINT ERR; B$\n",
     " 1004 B!\n", 0},
    {"ASC of the empty text untrapped ends the program",
     "A$ = \"\"\nB$ = CHR$(ASC(A$))\nPRINT \"never\"\n", "", 1004 & 0xFF},
};

TEST(TranslatedStrings, TextsAgreeWithTheBytePath) {
  for (const Case& c : kCases) {
    Outcome fast = RunSource(c.source, true), bytes = RunSource(c.source, false);
    EXPECT_EQ(fast.out, c.out) << c.name;
    EXPECT_EQ(fast.status, c.status) << c.name;
    ExpectSameTexts(fast, bytes, c.name);
    EXPECT_GT(fast.text_nodes, 0u) << c.name;
  }
}

// Twenty-five texts of 2001 characters, each made by a concatenation: the heap's growth stops
// near 60000 bytes, and the store that finds no room is one of a translated LET.
std::string FillingProgram() {
  std::string s = "PRINT \"start\"\n";
  for (int k = 1; k <= 25; ++k)
    s += "V" + std::to_string(k) + "$ = SPACE$(2000) + CHR$(" + std::to_string(64 + k) +
         "): PRINT " + std::to_string(k) + ";\n";
  return s + "PRINT \"never\"\n";
}

TEST(TranslatedStrings, OutOfStringSpaceAtTheSameStore) {
  Outcome fast = RunSource(FillingProgram(), true), bytes = RunSource(FillingProgram(), false);
  ExpectSameTexts(fast, bytes, "growing heap");
  EXPECT_EQ(fast.status, 501 & 0xFF);
  ASSERT_EQ(fast.reports.size(), 1u);
  EXPECT_EQ(fast.reports[0].rfind("Runtime Error 501 at ", 0), 0u) << fast.reports[0];
  EXPECT_GT(fast.text_nodes, 0u);
}

class FixedHeapPlatform : public FakePlatform {
 public:
  MemoryPlan GetMemoryPlan() override {
    MemoryPlan plan;
    plan.grows = false;
    plan.string_heap_usable = 30000;
    plan.array_space_usable = 30000;
    return plan;
  }
};

TEST(TranslatedStrings, FixedHeapFullAtTheSameStore) {
  FixedHeapPlatform a, b;
  Outcome fast = RunSource(FillingProgram(), true, &a);
  Outcome bytes = RunSource(FillingProgram(), false, &b);
  ExpectSameTexts(fast, bytes, "fixed heap");
  ASSERT_EQ(fast.reports.size(), 1u);
  // One of the fixed heap's own numbers for a temporary or a variable (241..245).
  EXPECT_TRUE(fast.status >= 241 && fast.status <= 245) << fast.status;
}

}  // namespace
}  // namespace qv::engine::testing
