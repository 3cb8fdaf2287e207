// The text, data and file statements: source statement -> emitted code (read back as text by
// the harness in statements_io_test_support.h), and the errors each one reports.
#include <gtest/gtest.h>

#include "compiler/driver.h"
#include "statements_io_test_support.h"

namespace qv::compiler::testing {
namespace {

// The code column is the harness's text: a bare number is one byte, # marks an integer constant, &
// a long one, ~ a real temporary and ` a string temporary. In {A+#1->0}~0 the braces hold the
// operations of a block and the operand after them is its result.
struct Case {
  const char* source;
  const char* code;
};

void ExpectCode(const Case* cases, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    // A new compiler for each case starts the array numbers and tables afresh, so the cases do not
    // depend on their order.
    StatementCompiler s;
    EXPECT_EQ(s.Compile(std::string(cases[k].source)), cases[k].code)
        << "source: " << cases[k].source;
    // The message text is built only when the expectation fails, which means there is at least one
    // message for [0] to read.
    EXPECT_TRUE(s.Messages().empty())
        << "source: " << cases[k].source << " first message: " << s.Messages()[0];
  }
}

struct ErrorCase {
  const char* source;
  const char* message;
};

void ExpectMessage(const ErrorCase* cases, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    StatementCompiler s;
    s.Compile(std::string(cases[k].source));
    // The whole list is compared, so a second message following from the first error fails the
    // case too.
    EXPECT_EQ(s.Messages(), std::vector<std::string>{cases[k].message})
        << "source: " << cases[k].source;
  }
}

TEST(PrintStatement, ItemsTakeTheInstructionOfTheSeparatorAfterThem) {
  // With no file, 206 stands for an item before a semicolon, 209 before a comma and 200 for one
  // that ends the statement. After 236 and a file number these become 234, 235 and 232. Separators
  // inside quotes or parentheses do not split items. WRITE does not tell the two separators apart:
  // 251 is followed by another item, 250 is the last.
  const Case cases[] = {
      {"PRINT A; B", "206 A 200 B"},
      {"PRINT A;", "206 A"},
      {"PRINT A, B", "209 A 200 B"},
      {"PRINT A,", "209 A"},
      {"PRINT", "200 \"\""},
      {"PRINT A;;B", "206 A 200 B"},
      {"PRINT \"A;B,C\"; X", "206 \"A;B,C\" 200 X"},
      {"PRINT X(1, 2); Y", "206 X(#1,#2) 200 Y"},
      {"PRINT (A + 1), B", "209 {A+#1->0}~0 200 B"},
      {"print a$;", "206 A$"},
      {"PRINT #1, A; B", "236 #1 234 A 232 B"},
      {"PRINT #2, A,", "236 #2 235 A"},
      {"PRINT #F, A, B", "236 F 235 A 232 B"},
      {"PRINT #1", "236 #1 232 \"\""},
      {"PRINT USING \"##.#\"; A, B", "226 \"##.#\" 227 A 230 B"},
      {"PRINT USING F$; A;", "226 F$ 227 A"},
      {"PRINT USING \"a;b\"; X", "226 \"a;b\" 230 X"},
      {"PRINT #1, USING \"#\"; A", "236 #1 233 \"#\" 230 A"},
      {"WRITE A, B$", "251 A 250 B$"},
      {"WRITE A; B", "251 A 250 B"},
      {"WRITE #1, A, \"X\"", "236 #1 251 A 250 \"X\""},
  };
  ExpectCode(cases, std::size(cases));
}

TEST(PrintStatement, Errors) {
  const ErrorCase cases[] = {
      {"PRINT USING ; A", "PRINT USING statement not correct"},
      {"PRINT #1, USING ; A", "PRINT USING statement not correct"},
      {"WRITE", "Invalid WRITE statement"},
      {"WRITE   ", "Invalid WRITE statement"},
      // A "#" without its number: 236 always carries one.
      {"PRINT #, A", "Syntax error"},
      {"PRINT #", "Syntax error"},
      {"PRINT # ,USING \"#\"; 1", "Syntax error"},
      {"WRITE #, A", "Syntax error"},
      {"INPUT #, A", "Syntax error"},
      {"LINE INPUT #", "Syntax error"},
  };
  ExpectMessage(cases, std::size(cases));
}

TEST(InputStatement, PromptAndVariables) {
  // A semicolon after the prompt adds "? " to it, a comma leaves it as written, and no prompt at
  // all gives "? " alone. The last variable takes 210 and those before it 237, but a semicolon
  // right after INPUT gives the last one 237 as well. Reading from a file emits no prompt.
  const Case cases[] = {
      {"INPUT A, B", "206 \"? \" 237 A 210 B"},
      {"INPUT \"Name\"; N$", "206 \"Name? \" 210 N$"},
      {"INPUT \"Name\", N$", "206 \"Name\" 210 N$"},
      {"INPUT \"a,b\";X, Y%", "206 \"a,b? \" 237 X 210 Y%"},
      {"INPUT; A, B", "206 \"? \" 237 A 237 B"},
      {"INPUT;\"Q\", A", "206 \"Q\" 237 A"},
      {"INPUT A(1, 2)", "206 \"? \" 210 A(#1,#2)"},
      {"INPUT #1, A, B$", "236 #1 238 A 238 B$"},
      {"LINE INPUT A$", "206 \"? \" 210 A$"},
      {"LINE INPUT \"Line\"; L$", "206 \"Line? \" 210 L$"},
      {"LINE INPUT;\"Line\", L$", "206 \"Line\" 237 L$"},
      {"LINE INPUT #3, L$", "236 #3 243 L$"},
  };
  ExpectCode(cases, std::size(cases));
}

TEST(InputStatement, APromptWithoutItsSeparatorIsDroppedWithAWarning) {
  const Case cases[] = {
      {"INPUT \"X\" A", ""},
      {"INPUT \"X", ""},
      {"LINE INPUT \"X\" A$", ""},
  };
  for (const auto& k : cases) {
    StatementCompiler s;
    // The empty text shows that the whole statement is dropped, its variable included, not just
    // the prompt.
    EXPECT_EQ(s.Compile(std::string(k.source)), k.code) << k.source;
    EXPECT_EQ(s.Messages(), std::vector<std::string>{"  Warning error #238"}) << k.source;
    EXPECT_EQ(s.c.warning_count, 1) << k.source;
    EXPECT_EQ(s.c.error_count, 0) << k.source;
  }
}

TEST(ScreenTextStatements, LocateClsBeepSetErrLevelRandomize) {
  // LOCATE has three operands in the code, so a third one left out is filled with the constant 1.
  // RANDOMIZE likewise has an operand in every form: 77777 when nothing follows it and 77778 for
  // TIMER. SETERRLEVEL keeps its first value and drops what comes after the comma.
  const Case cases[] = {
      {"LOCATE 5, 10", "215 #5 #10 #1"},
      {"LOCATE 5, 10, 0", "215 #5 #10 #0"},
      {"LOCATE 1, 2,", "215 #1 #2 #1"},
      {"LOCATE R + 1, C", "215 {R+#1->0}~0 C #1"},
      {"CLS", "221"},
      {"BEEP", "222"},
      {"SETERRLEVEL 3", "242 #3"},
      {"SETERRLEVEL E%, 9", "242 E%"},
      {"RANDOMIZE", "33 &77777"},
      {"RANDOMIZE TIMER", "33 &77778"},
      {"RANDOMIZE 5", "33 #5"},
      {"RANDOMIZE S", "33 S"},
  };
  ExpectCode(cases, std::size(cases));
}

TEST(ScreenTextStatements, Errors) {
  // Row and column are both required; just the third operand of LOCATE has a default.
  const ErrorCase cases[] = {
      {"LOCATE", "LOCATE statement not correct"},
      {"LOCATE 5", "LOCATE statement not correct"},
      {"LOCATE 5,", "LOCATE statement not correct"},
      {"LOCATE , 5", "LOCATE statement not correct"},
      {"SETERRLEVEL", "Invalid SETERRLEVEL statement"},
  };
  ExpectMessage(cases, std::size(cases));
}

TEST(DimStatement, EachArrayGetsItsKindIndexAndBounds) {
  // After 207 come the array's kind, its index in two bytes and the number of bounds, then the
  // bounds as blocks. B$ is the first string array but gets index 0 1, because A already took 0 0.
  // A name without parentheses emits nothing.
  const Case cases[] = {
      // Arrays of every element type share one numbering.
      {"DIM A(10), B$(5, 5)", "207 4 0 0 1 #10 207 5 0 1 2 #5 #5"},
      {"DIM C%(3) D&(4)", "207 7 0 0 1 #3 207 11 0 1 1 #4"},
      {"DIM C%(N + 1)", "207 7 0 0 1 {N+#1->0}~0"},
      // A bound may itself hold commas inside its own parentheses.
      {"DIM A(B(1, 2), 3)", "207 4 0 0 2 B(#1,#2) #3"},
      {"DIM A", ""},
      {"DIM A(5), B", "207 4 0 0 1 #5"},
  };
  ExpectCode(cases, std::size(cases));
}

TEST(DimStatement, RecordsTheDimensionsForLaterUse) {
  StatementCompiler s;
  s.Compile(std::vector<std::string>{"DIM A(3), B%(2, 2, 2)"});
  EXPECT_EQ(s.c.ArrayDimensions(4, 0), 1);
  // B% is looked up at index 1, after A, though it is the first array of kind 7.
  EXPECT_EQ(s.c.ArrayDimensions(7, 1), 3);
}

TEST(DimStatement, Errors) {
  const ErrorCase cases[] = {
      {"DIM A(5", "Invalid DIM statement"},
      {"DIM A()", "Invalid DIM statement"},
      {"DIM A(1, )", "Invalid DIM statement"},
      {"DIM (5)", "Invalid DIM statement"},
  };
  ExpectMessage(cases, std::size(cases));
}

TEST(CommonStatement, CountsOnlyVariablesItCreates) {
  StatementCompiler s;
  // Creates X ahead of the COMMON lines, so that naming it there finds an existing variable.
  s.Compile(std::string("READ X"));
  EXPECT_EQ(
      s.Compile(std::vector<std::string>{"COMMON A, B%, C$, D&, E(), F%()", "COMMON A, G$, X"}),
      "");
  // X existed before and A is named twice: neither is counted again.
  EXPECT_EQ(s.c.common_singles, 1);
  EXPECT_EQ(s.c.common_ints, 1);
  EXPECT_EQ(s.c.common_longs, 1);
  // The strings are C$ and G$, the arrays E and F%; G$ shows that a second COMMON adds to the
  // counts of the first.
  EXPECT_EQ(s.c.common_strings, 2);
  EXPECT_EQ(s.c.common_arrays, 2);
  // The nine are ERR, X, then A, B%, C$, D&, E, F% and G$ in the order they were first named. A
  // duplicate record for A or X would shift G$ from place 8.
  ASSERT_EQ(s.c.variables.size(), 9u);
  EXPECT_EQ(s.c.variables[2].name, "A");
  EXPECT_EQ(s.c.variables[6].name, "E");
  EXPECT_EQ(s.c.variables[6].kind, 4);
  EXPECT_EQ(s.c.variables[7].kind, 7);
  EXPECT_EQ(s.c.variables[8].name, "G$");
}

TEST(DataStatement, TextIsStoredAndLinkedToTheNextData) {
  StatementCompiler s;
  s.Compile(std::vector<std::string>{"data 1, \"xY\"", "DATA abc:PRINT"});
  // Each statement is 223, its text, a zero and a four-byte link, high byte first. The first one
  // takes 1 + 8 + 1 + 4 = 14 bytes, so its link of 14 is the offset of the second 223. Letters
  // outside quotes become capitals, while xY keeps its case.
  const std::vector<uint8_t> expected = {
      223, '1', ',', ' ', '"', 'x', 'Y', '"', ' ', 0, 0, 0, 0, 14,  // link to the second
      223, 'A', 'B', 'C', 0,   0,   0,   0,   0,                    // the last: zeros
  };
  // The code of the PRINT after the colon follows these bytes, so the sizes differ; the check must
  // come before the range below is formed.
  ASSERT_GE(s.c.code.size(), expected.size());
  EXPECT_EQ(std::vector<uint8_t>(s.c.code.begin(), s.c.code.begin() + expected.size()), expected);
  EXPECT_TRUE(s.c.has_data);
  EXPECT_EQ(s.c.first_data, 1);
  // The second statement starts at 14; its 223, three letters and zero fill 14 to 18, which puts
  // its link field at 19.
  EXPECT_EQ(s.c.last_data_link, 19u);
}

TEST(ReadStatement, OneInstructionPerVariable) {
  // Commas between variables may be left out, and those inside an array's parentheses do not
  // separate variables. The cases with a colon check that the rest of the line is still compiled
  // after READ has been taken apart.
  const Case cases[] = {
      {"READ A, B, C", "225 A 225 B 225 C"},
      {"READ A B", "225 A 225 B"},
      {"READ A(1, 2), B$", "225 A(#1,#2) 225 B$"},
      {"READ A, B: PRINT B; A", "225 A 225 B 206 B 200 A"},
      {"READ A: READ B", "225 A 225 B"},
  };
  ExpectCode(cases, std::size(cases));
}

TEST(ReadStatement, RestoreNamesItsLabel) {
  StatementCompiler s;
  // The label 100 is defined nowhere here, so the 1 is not a code offset; the field is four bytes
  // wide, as in resolved code.
  EXPECT_EQ(s.Compile(std::string("RESTORE 100")), "224 0 0 0 1");
  ASSERT_EQ(s.c.labels.size(), 1u);
  EXPECT_EQ(s.c.labels[0].name, "100");
}

TEST(ReadStatement, Errors) {
  const ErrorCase cases[] = {
      {"READ", "Syntax error"},
      {"RESTORE", "Syntax error"},
      {"CHAIN", "Syntax error"},
      // Text after a word item would be dropped without a trace.
      {"CHAIN \"A\" + B$", "Syntax error"},
  };
  ExpectMessage(cases, std::size(cases));
}

TEST(OpenStatement, ModeAccessSharingAndRecordLength) {
  // After 229 come the name, the file number and the record length, then three plain bytes for
  // mode, access and sharing. The length is 128 for random files unless LEN gives another, and 1
  // for the other modes even when LEN is given, as with OUTPUT and LEN = 64. Keywords count only
  // as whole words outside quotes: neither "a for b" nor ASSET$ is split.
  const Case cases[] = {
      {"OPEN \"F.TXT\" FOR INPUT AS #1", "229 \"F.TXT\" #1 #1 2 128 64"},
      {"OPEN \"F\" AS 2", "229 \"F\" #2 #128 1 128 64"},
      {"OPEN \"F\" FOR RANDOM AS #1 LEN = 64", "229 \"F\" #1 #64 1 128 64"},
      {"OPEN \"F\" AS #1 LEN=R%", "229 \"F\" #1 R% 1 128 64"},
      {"OPEN F$ FOR OUTPUT AS #2", "229 F$ #2 #1 3 128 64"},
      {"OPEN F$ FOR OUTPUT AS #2 LEN = 64", "229 F$ #2 #1 3 128 64"},
      {"OPEN \"F\" FOR BINARY ACCESS READ AS #1", "229 \"F\" #1 #1 4 0 64"},
      {"OPEN \"F\" FOR APPEND ACCESS WRITE LOCK READ AS #1", "229 \"F\" #1 #1 5 128 48"},
      {"OPEN \"F\" FOR RANDOM ACCESS READ WRITE LOCK READ WRITE AS #3 LEN = R",
       "229 \"F\" #3 R 1 128 16"},
      {"OPEN \"F\" FOR INPUT LOCK WRITE AS #1", "229 \"F\" #1 #1 2 128 32"},
      {"OPEN \"F\" FOR INPUT SHARED AS #1", "229 \"F\" #1 #1 2 128 64"},
      {"open \"a for b\" for input as #n", "229 \"a for b\" N #1 2 128 64"},
      {"OPEN D$ + \"\\X\" FOR INPUT AS #1", "229 {D$+\"\\X\"->0}`0 #1 #1 2 128 64"},
      {"OPEN \"F\" FOR INPUT AS#1", "229 \"F\" #1 #1 2 128 64"},
      {"OPEN ASSET$ AS 1", "229 ASSET$ #1 #128 1 128 64"},
  };
  ExpectCode(cases, std::size(cases));
}

TEST(OpenStatement, Errors) {
  // Each part of the statement has its own message. SHARED is accepted as a sharing mode by itself
  // but not after LOCK, and an unknown ACCESS word gets the general message.
  const ErrorCase cases[] = {
      {"OPEN \"F\"", "OPEN statement not correct"},
      {"OPEN", "OPEN statement not correct"},
      {"OPEN \"F\" FOR READING AS #1", "Bad OPEN MODE"},
      {"OPEN \"F\" FOR INPUT LOCK SHARED AS #1", "Bad LOCK in Open"},
      {"OPEN \"F\" FOR INPUT #1", "'AS' part of OPEN statement not correct"},
      {"OPEN \"F\", 1", "'AS' part of OPEN statement not correct"},
      {"OPEN \"F\" FOR INPUT AS", "'AS' part of OPEN statement not correct"},
      {"OPEN \"F\" AS #1 LEN =", "Invalid LEN specifier"},
      {"OPEN \"F\" AS #1 LEN 64", "Invalid LEN specifier"},
      {"OPEN \"F\" FOR INPUT ACCESS ALL AS #1", "OPEN statement not correct"},
  };
  ExpectMessage(cases, std::size(cases));
}

TEST(FileStatements, CloseGetPutFieldLock) {
  // The opcode of GET and PUT depends on how many operands follow: 244, 7 or 8 for GET and 245, 5
  // or 6 for PUT. A record left blank after its comma becomes 0. In LOCK and UNLOCK a missing
  // bound is 0 without TO but 1 beside it, so "TO 9" gives 1 and 9. FIELD marks its first piece
  // with 3 and the next with 4.
  const Case cases[] = {
      {"CLOSE", "231 #0"},
      {"CLOSE #1", "231 #1"},
      {"CLOSE #N%", "231 N%"},
      {"CLOSE #1, #2", "231 #1 231 #2"},
      {"GET #1", "244 #1"},
      {"GET #1, 5", "7 #1 #5"},
      {"GET #1, 5, A$", "8 #1 #5 A$"},
      {"GET 1,R,A$", "8 #1 R A$"},
      {"GET #1, , A$", "8 #1 #0 A$"},
      {"GET #1,", "7 #1 #0"},
      {"PUT #2", "245 #2"},
      {"PUT #2, R", "5 #2 R"},
      {"PUT #2, R, B$", "6 #2 R B$"},
      {"FIELD #1, 20 AS N$, 10 AS A$", "236 #1 3 #20 N$ 4 #10 A$"},
      {"FIELD 2, W AS X$", "236 #2 3 W X$"},
      {"LOCK #1", "62 0 #1 #0 #0"},
      {"LOCK #1, 5", "62 0 #1 #5 #0"},
      {"LOCK #1, 5 TO 9", "62 0 #1 #5 #9"},
      {"LOCK #1, TO 9", "62 0 #1 #1 #9"},
      {"UNLOCK #1, 5 TO", "62 1 #1 #5 #1"},
      {"UNLOCK 2", "62 1 #2 #0 #0"},
  };
  ExpectCode(cases, std::size(cases));
}

TEST(FileStatements, DirectoryAndShellStatements) {
  // KILL accepts an expression in parentheses and compiles it as a block. In the CHDIR case the
  // BASIC string is a single backslash, which does not escape the quote that closes it.
  const Case cases[] = {
      {"KILL \"A.TXT\"", "248 \"A.TXT\""},
      {"KILL (A$ + B$)", "248 {A$+B$->0}`0"},
      {"MKDIR D$", "246 D$"},
      {"RMDIR D$", "247 D$"},
      {"CHDIR \"\\\"", "44 \"\\\""},
      {"CHDRIVE \"A:\"", "43 \"A:\""},
      {"SHELL \"DIR\"", "37 \"DIR\""},
      {"CHAIN \"NEXT.EXE\"", "2 \"NEXT.EXE\""},
  };
  ExpectCode(cases, std::size(cases));
}

TEST(FileStatements, Errors) {
  // CLOSE insists on the "#", which GET, FIELD and UNLOCK can do without. A trailing comma is an
  // error after a record number, though "GET #1," with no record is accepted.
  const ErrorCase cases[] = {
      {"CLOSE 1", "CLOSE statement not correct"},
      {"CLOSE #", "CLOSE statement not correct"},
      {"CLOSE #1 2", "CLOSE statement not correct"},
      {"GET", "Invalid GET statement"},
      {"GET #1, 5,", "Invalid GET statement"},
      {"GET #1, 5, A$, B$", "Invalid GET statement"},
      {"PUT #1, 5,", "Invalid PUT statement"},
      {"FIELD", "Syntax error"},
      {"FIELD #1, 20 N$", "Invalid FIELD statement"},
      {"FIELD #1, 20 AS", "Invalid FIELD statement"},
      {"LOCK", "Syntax error"},
      {"UNLOCK #", "Syntax error"},
      {"SHELL", "Syntax error"},
      {"KILL", "Syntax error"},
      {"MKDIR", "Syntax error"},
      {"RMDIR", "Syntax error"},
      {"CHDIR", "Syntax error"},
      {"CHDRIVE", "Syntax error"},
      {"SHELL \"DIR \" + X$", "Syntax error"},
  };
  ExpectMessage(cases, std::size(cases));
}

// Whole compiles in memory: the bytes as the executable carries them, labels resolved.
TEST(CompiledCode, ExactBytesAcrossStatements) {
  struct Bytes {
    const char* source;
    std::vector<uint8_t> code;
  };
  // Here operands appear as raw blocks: 255, 254, a kind and a two-byte index. In the LOCATE case
  // 5, 10 and the filled-in 1 are integer constants 0, 1 and 2. In the RESTORE case CLS takes
  // offset 0, so the label resolves to 1, where the 223 stands.
  const Bytes cases[] = {
      // ERR is single 0, so A is single 1; constants are numbered in order of appearance.
      {"LOCATE 5, 10\n", {215, 255, 254, 8, 0, 0, 255, 254, 8, 0, 1, 255, 254, 8, 0, 2}},
      {"PRINT A$\n", {200, 255, 254, 2, 0, 0}},
      {"RANDOMIZE\n", {33, 255, 254, 12, 0, 0}},
      // The printer is switched off again before the next statement.
      {"LPRINT A\nCLS\n", {241, 200, 255, 254, 3, 0, 1, 249, 221}},
      // ... and at the end of the program when LPRINT is its last statement.
      {"LPRINT A\n", {241, 200, 255, 254, 3, 0, 1, 249}},
      {"CLS : LPRINT A;", {221, 241, 206, 255, 254, 3, 0, 1, 249}},
      // RESTORE jumps to the DATA statement its label marks.
      {"CLS\nMARK: DATA 5\nRESTORE MARK\n", {221, 223, '5', ' ', 0, 0, 0, 0, 0, 224, 0, 0, 0, 1}},
      {"OPEN \"F\" FOR OUTPUT AS #1\n",
       {229, 255, 254, 31, 0, 0, 255, 254, 8, 0, 0, 255, 254, 8, 0, 1, 3, 0x80, 0x40}},
      {"LINE -(1,2)\n", {21, 0,   255, 254, 8, 0, 0,   255, 254, 8, 0, 1, 0,   255, 254, 8, 0,
                         2,  255, 254, 8,   0, 3, 255, 254, 8,   0, 4, 0, 255, 254, 8,   0, 5}},
  };
  for (const auto& k : cases) {
    CompileOutcome outcome = CompileInMemory(k.source);
    EXPECT_EQ(outcome.errors, 0) << k.source;
    EXPECT_EQ(outcome.code, k.code) << k.source;
  }
}

}  // namespace
}  // namespace qv::compiler::testing
