// FUNCTION calls, GOSUB and RETURN in the translated form against the byte path: each program
// is compiled by the real compiler and run twice, translated and not; both runs must print
// the same, report the same errors at the same offsets and end with the same status, and the
// translated run must have made its calls on the flat stack where the case says so.
#include <gtest/gtest.h>

#include "compiled_run.h"

namespace qv::engine::testing {
namespace {

// Deriving from CompiledRun lets a result go straight into the comparison of two runs, while the
// call count stays outside it, since that count is meant to differ between them.
struct Outcome : CompiledRun {
  // This is the size of the engine's call list, not a tally of calls executed. The test only asks
  // whether it is zero.
  size_t calls = 0;  // FUNCTION calls the translated form read
};

// The call list belongs to the engine, so its size is taken in the callback that RunCompiled hands
// the engine to, and is kept in the result beside the run itself.
Outcome RunSource(const std::string& source, bool translate) {
  Outcome r;
  // The assignment goes to the base part alone. The callback fills in r.calls while RunCompiled is
  // at work, and assigning only the base leaves that count as it is.
  static_cast<CompiledRun&>(r) = RunCompiled(
      source, translate, [&](const Engine& e) { r.calls = e.m.translated.calls.size(); });
  return r;
}

// One program with what it must print and how it must end. The expected values hold for both
// paths, because the translated run is checked against them and the byte run against the
// translated one.
struct Case {
  // Every check prints this name, so a failure can be traced to its program.
  const char* name;
  const char* source;
  const char* out;
  // The low byte of the number of the error that ended the program, or 0 after a normal stop: 1005
  // becomes 237, 530 becomes 18.
  int status;
  // False asks nothing about the call count; it does not demand that the count be zero. The GOSUB
  // programs have no FUNCTION to call and so leave it false.
  bool flat;  // the translated run makes calls of its own
};

// Some expected values need working out. A long of 70000 passed to an integer parameter wraps to
// 70000 - 65536 = 4464, while 2.75 is cut to 2. W% doubles the previous level and adds N%: 1, 3,
// 8, 19, 42, 89, 184. Depth%(1) nests 49 calls and succeeds; Depth%(0) needs a fiftieth and fails.
// In the GOSUB case each round adds 1 + 10 + 10, so two rounds give 42. The last program stops
// itself with status 0 after 60 levels, so a missing limit shows as a wrong status instead of an
// endless run.
const Case kCases[] = {
    {"arguments of each plain kind, bound with the byte path's conversions",
     "DECLARE FUNCTION P! (A%, B&, C!)\n"
     "I% = 7: L& = 70000: S! = 2.75\n"
     "X! = P!(3, 100000, 1.5): PRINT X!\n"
     "X! = P!(I%, L&, S!): PRINT X!\n"
     "X! = P!(S!, S!, I%): PRINT X!\n"
     "X! = P!(L&, I%, L&): PRINT X!\n"
     "X! = P!(I% * 2, L& + 1, S! / 2): PRINT X!\n"
     "STOP\n"
     "FUNCTION P! (A%, B&, C!)\n"
     "  PRINT A%; B&; C!;\n"
     "  P! = A% + B& + C!\n"
     "END FUNCTION\n",
     " 3  100000  1.5  100004.5 \n 7  70000  2.75  70009.75 \n 2  2  7  11 \n 4464  7  70000  74471 \n"
     " 14  70001  1.375  70016.38 \n",
     0, true},
    {"locals as arguments, the result of each kind delivered as a single",
     "DECLARE FUNCTION Twice% (N%)\nDECLARE FUNCTION Big& (N%)\nDECLARE FUNCTION Half! (N%)\n"
     "DECLARE FUNCTION Outer! (N%)\n"
     "PRINT Outer!(5)\nSTOP\n"
     "FUNCTION Twice% (N%)\n  Twice% = N% * 2\nEND FUNCTION\n"
     "FUNCTION Big& (N%)\n  Big& = N% * 100000\nEND FUNCTION\n"
     "FUNCTION Half! (N%)\n  Half! = N% / 2\nEND FUNCTION\n"
     "FUNCTION Outer! (N%)\n  K% = N% + 1\n  A! = Twice%(K%)\n  B! = Big&(N%)\n"
     "  C! = Half!(K%) + Half!(N%)\n  Outer! = A! + B! + C!\nEND FUNCTION\n",
     " 500017.5 \n", 0, true},
    {"elements, texts and arrays as arguments (the byte path's calls), mixed with flat ones",
     "DECLARE FUNCTION Sum% (A%(), N%)\nDECLARE FUNCTION Len2% (T$)\nDECLARE FUNCTION Sq% (N%)\n"
     "DIM A%(5)\nFOR I% = 0 TO 5: A%(I%) = Sq%(I%): NEXT\n"
     "PRINT Sum%(A%(), 5); Sq%(A%(2)); Len2%(\"abc\"); Len2%(STR$(Sq%(12)))\nSTOP\n"
     "FUNCTION Sq% (N%)\n  Sq% = N% * N%\nEND FUNCTION\n"
     "FUNCTION Len2% (T$)\n  Len2% = 2 * LEN(T$)\nEND FUNCTION\n"
     "FUNCTION Sum% (A%(), N%)\n  S% = 0\n  FOR K% = 0 TO N%: S% = S% + A%(K%): NEXT\n"
     "  Sum% = S%\nEND FUNCTION\n",
     " 55  16  6  8 \n", 0, true},
    {"recursion with two calls in one operation and temporaries live across both",
     "DECLARE FUNCTION Fib% (N%)\nDECLARE FUNCTION W% (N%)\n"
     "PRINT Fib%(15); W%(6)\nSTOP\n"
     "FUNCTION Fib% (N%)\n  IF N% < 2 THEN\n    Fib% = N%\n  ELSE\n"
     "    Fib% = Fib%(N% - 1) + Fib%(N% - 2)\n  END IF\nEND FUNCTION\n"
     "FUNCTION W% (N%)\n  IF N% = 0 THEN W% = 1: EXIT FUNCTION\n"
     "  W% = (N% + 1) * W%(N% - 1) - (N% - 1) * W%(N% - 1) + N%\nEND FUNCTION\n",
     " 610  184 \n", 0, true},
    {"calls in IF and DO conditions and as a LET's whole value",
     "DECLARE FUNCTION Odd% (N%)\n"
     "N% = 0: C% = 0\nDO WHILE Odd%(N%) = 0 OR N% < 6\n  N% = N% + 1\n"
     "  IF Odd%(N%) THEN C% = C% + 1\nLOOP\nX% = Odd%(N%)\nPRINT N%; C%; X%\nSTOP\n"
     "FUNCTION Odd% (N%)\n  Odd% = ((N% MOD 2) = 1)\nEND FUNCTION\n",
     " 7  4 -1 \n", 0, true},
    {"ERR, changed by a trapped error in the callee, read before and after the call",
     "DECLARE FUNCTION Div% (A%, B%)\nSETERRLEVEL 5\n"
     "X! = ERR + Div%(1, 0): PRINT X!; ERR\nERR = 0\nY! = Div%(1, 0) + ERR: PRINT Y!; ERR\n"
     "ERR = 0\nZ! = 2 * Div%(1, 0) + ERR: PRINT Z!\nSTOP\n"
     "FUNCTION Div% (A%, B%)\n  Div% = A% \\ B%\nEND FUNCTION\n",
     " 0  1005 \n 1005  1005 \n 1005 \n", 0, true},
    {"EXIT FUNCTION from inside a FOR and a GOSUB never returned from: the caller's loop goes on",
     "DECLARE FUNCTION Find% (N%)\n"
     "FOR I% = 1 TO 3\n  T% = Find%(I%)\n  PRINT I%; T%;\nNEXT\nPRINT\nSTOP\n"
     "FUNCTION Find% (N%)\n  FOR K% = 1 TO 10\n    IF K% * K% > N% * 3 THEN Find% = K%: EXIT FUNCTION\n"
     "  NEXT\n  GOSUB Away\nAway:\n  Find% = -1\nEND FUNCTION\n",
     " 1  2  2  3  3  4 \n", 0, true},
    {"a trapped error inside the callee: ERR set, the callee goes on, the caller too",
     "DECLARE FUNCTION Div% (A%, B%)\nSETERRLEVEL 5\n"
     "X% = Div%(7, 0) + 1: PRINT X%; ERR\nERR = 0\nY% = Div%(8, 2) + Div%(1, 0): PRINT Y%; ERR\n"
     "STOP\n"
     "FUNCTION Div% (A%, B%)\n  Div% = A% \\ B%\n  PRINT \"in\"; ERR;\nEND FUNCTION\n",
     "in 1005  1  1005 \nin 0 in 1005  4  1005 \n", 0, true},
    {"an error inside the callee not trapped: reported where the byte path reports it",
     "DECLARE FUNCTION Div% (A%, B%)\nX% = 1 + Div%(7, 0)\nPRINT \"never\"\nSTOP\n"
     "FUNCTION Div% (A%, B%)\n  Div% = A% \\ B%\nEND FUNCTION\n",
     "", 1005 & 0xFF, true},
    {"recursion at level 49 is error 530 at the argument list, on both paths",
     "DECLARE FUNCTION Depth% (N%)\nPRINT Depth%(1)\nPRINT Depth%(0)\nPRINT \"never\"\nSTOP\n"
     "FUNCTION Depth% (N%)\n  IF N% = 49 THEN Depth% = N% ELSE Depth% = Depth%(N% + 1)\n"
     "END FUNCTION\n",
     " 49 \n", 530 & 0xFF, true},
    {"STOP inside a FUNCTION ends the program cleanly",
     "DECLARE FUNCTION Halt% (N%)\nX% = 1 + Halt%(2)\nPRINT \"never\"\n"
     "FUNCTION Halt% (N%)\n  PRINT \"stopping\"; N%\n  STOP\nEND FUNCTION\n",
     "stopping 2 \n", 0, true},
    {"string temporaries of the caller survive the callee's own texts",
     "DECLARE FUNCTION Build% (N%)\nA$ = \"x\" + STR$(1) + \"y\"\nX% = Build%(3) + 1\n"
     "B$ = A$ + \"z\" + STR$(X%)\nPRINT A$; \"|\"; B$\nSTOP\n"
     "FUNCTION Build% (N%)\n  T$ = \"\"\n  FOR K% = 1 TO N%: T$ = T$ + STRING$(20, 65 + K%): NEXT\n"
     "  Build% = LEN(T$ + \"!\")\nEND FUNCTION\n",
     "x 1y|x 1yz 62\n", 0, true},
    {"GOSUB and RETURN: nested, a RETURN inside a FOR drops the loop it entered",
     "FOR R% = 1 TO 2\n  GOSUB Outer\nNEXT\nPRINT C%\nSTOP\n"
     "Outer:\n  C% = C% + 1\n  GOSUB Inner\n  RETURN\n"
     "Inner:\n  FOR K% = 1 TO 5\n    C% = C% + 10\n    IF K% = 2 THEN RETURN\n  NEXT\n  RETURN\n",
     " 42 \n", 0, false},
    {"RETURN without GOSUB is error 526",
     "GOSUB A\nPRINT \"back\"\nRETURN\nA:\nRETURN\n", "back\n", 526 & 0xFF, false},
    {"GOSUB nested beyond the stack is error 532",
     "N% = 0\nDeep:\nN% = N% + 1\nIF N% > 60 THEN STOP\nGOSUB Deep\n", "", 532 & 0xFF,
     false},
};

TEST(TranslatedCalls, CallsAndGosubAgreeWithTheBytePath) {
  for (const Case& c : kCases) {
    // Both runs start from the same source, so the flag is the only difference between them.
    Outcome fast = RunSource(c.source, true), bytes = RunSource(c.source, false);
    // Fixed expectations are needed beside the comparison: a mistake shared by both paths would
    // make the two runs agree and still be wrong.
    EXPECT_EQ(fast.out, c.out) << c.name;
    EXPECT_EQ(fast.status, c.status) << c.name;
    ExpectSameRuns(fast, bytes, c.name);
    // A count of zero shows that the flag really switched translation of calls off. Otherwise the
    // comparison could set the translated form against itself.
    EXPECT_EQ(bytes.calls, 0u) << c.name;
    // Without this check a translation that left every call to the byte path would pass, since its
    // results would match anyway.
    if (c.flat) {
      EXPECT_GT(fast.calls, 0u) << c.name;
    }
  }
}

}  // namespace
}  // namespace qv::engine::testing
