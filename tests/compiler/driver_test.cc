// The compile run: the message list and its summary, counting, include files, the listing
// and the error file, labels at the start of statements, the label pass.
#include <gtest/gtest.h>

#include "compile_support.h"
#include "compiler/label_pass.h"
#include "image/program_image.h"

#include <algorithm>

namespace qv::compiler::core_testing {
namespace {

TEST(Driver, SummaryLinesStandAtTheTop) {
  CompileOutcome clean = BuildFiles({{"MAIN.BAS", "X = 1\nY\n"}});
  std::vector<std::string> want = {
      "Compile begins...",  "1 Warnings,  0 Errors", "    ", "File created: MAIN.EXE",
      "COMPILE COMPLETED", "    ",                   "Y",
      "++Warning: Statement not recognized and ignored"};
  EXPECT_EQ(clean.list, want);
  EXPECT_FALSE(clean.image.empty()) << "warnings alone do not prevent the program";

  CompileOutcome failed = BuildFiles({{"MAIN.BAS", "A$ = 1\n"}});
  want = {"Compile begins...", "0 Warnings,  1 Errors", "    ", "COMPILE COMPLETED", "    ",
          "A$ = 1", " ** Compiler Error **      Incompatible types"};
  EXPECT_EQ(failed.list, want);
  EXPECT_TRUE(failed.image.empty());
}

TEST(Driver, TheTwentyFirstMessageStopsTheCompile) {
  std::string src;
  for (int i = 0; i < 25; ++i) src += "A$ = " + std::to_string(i) + "\n";
  CompileOutcome o = BuildFiles({{"MAIN.BAS", src}});
  EXPECT_EQ(o.errors, 21);
  EXPECT_TRUE(o.stopped);
  EXPECT_EQ(o.list[1], "0 Warnings,  21 Errors");
  EXPECT_EQ(o.list[3], "COMPILE STOPPED WITHOUT COMPLETING");
  EXPECT_EQ(o.list.back(), " ** Compiler Error **      Incompatible types");
  EXPECT_EQ(o.list[o.list.size() - 2], "A$ = 20");
}

TEST(Driver, ErrorFileRecords) {
  CompileOutcome o = BuildFiles({{"MAIN.BAS", "X = 1\nZZZ\nA$ = 1\nGOTO NOWHERE\n"}},
                                LaunchMode::kEditor);
  ASSERT_EQ(o.records.size(), 2u);
  Bytes got = ErrorFileBytes(o.records);
  std::string w = "++Warning: Statement not recognized and ignored";
  std::string e = "Error: Incompatible types";
  Bytes want = {'W', 2, 0};
  want.insert(want.end(), w.begin(), w.end());
  want.push_back(0);
  want.insert(want.end(), {'E', 3, 0});
  want.insert(want.end(), e.begin(), e.end());
  want.push_back(0);
  // The label pass does not run after an error, so GOTO NOWHERE adds nothing.
  EXPECT_EQ(Hex(got), Hex(want));
}

TEST(Driver, LabelNotFoundNamesTheLabelAtTheLastLine) {
  CompileOutcome o = BuildFiles({{"MAIN.BAS", "GOSUB MISSING\nX = 1\n"}}, LaunchMode::kEditor);
  std::vector<std::string> tail(o.list.end() - 2, o.list.end());
  EXPECT_EQ(tail, (std::vector<std::string>{" ** Compiler Error **  X = 1",
                                            " ** Compiler Error **  ***   MISSING  Label not found"}));
  ASSERT_EQ(o.records.size(), 1u);
  EXPECT_EQ(o.records[0].text, "***   MISSING  Label not found");
  EXPECT_EQ(o.records[0].line, 2);
}

TEST(Driver, EmptyErrorTextsAndTheEditorForm) {
  Compiler batch;
  batch.ReportError(203);
  EXPECT_EQ(batch.message_list.back(), " ** Compiler Error **      ");
  Compiler editor;
  editor.launch_mode = LaunchMode::kEditor;
  editor.line_counter = 8;
  editor.ReportError(203);
  editor.ReportError(207);
  EXPECT_EQ(editor.message_list.back(), " ** Compiler Error **  Error: FOR statement not correct");
  ASSERT_EQ(editor.error_records.size(), 2u);
  EXPECT_EQ(editor.error_records[0].text, "Error: ");
  EXPECT_EQ(editor.error_records[0].line, 7);
}

TEST(Driver, IncludeFiles) {
  CompileOutcome o = BuildFiles({{"MAIN.BAS", "A = 1\n' $INCLUDE: 'PART.BAS'\nC = 3\n"},
                                 {"PART.BAS", "B = 2\n"}});
  EXPECT_EQ(o.errors + o.warnings, 0);
  // Three assignments, in the order the lines were read.
  EXPECT_EQ(Hex(o.code), Hex({61, 255, 254, 8, 0, 0, 255, 254, 3, 0, 1,
                              61, 255, 254, 8, 0, 1, 255, 254, 3, 0, 2,
                              61, 255, 254, 8, 0, 2, 255, 254, 3, 0, 3}));

  CompileOutcome missing = BuildFiles({{"MAIN.BAS", "REM $INCLUDE: 'GONE.BAS'\n"}});
  EXPECT_EQ(Reports(missing), std::vector<std::string>{"++Warning: Cannot access include file"});

  // A file that includes itself stops at ten open include files.
  CompileOutcome self = BuildFiles({{"MAIN.BAS", "'$INCLUDE: 'SELF.BAS'\n"},
                                    {"SELF.BAS", "X = X + 1\n'$INCLUDE: 'SELF.BAS'\n"}});
  EXPECT_EQ(self.warnings, 1);
  EXPECT_EQ(self.errors, 0);
  EXPECT_EQ(std::count(self.code.begin(), self.code.end(), 61), 10);
}

TEST(Driver, ListingHoldsEveryLineWithItsOffset) {
  CompileOutcome o = BuildFiles({{"MAIN.BAS", "X = 1\r\n'$INCLUDE: 'P.BAS'\nSTOP"}, {"P.BAS", "Y = 2\n"}},
                                LaunchMode::kEditor);
  EXPECT_EQ(o.listing, "0  X = 1\n11  '$INCLUDE: 'P.BAS'\n11  Y = 2\n22  STOP\n");
}

TEST(Driver, LabelsAtTheStartOfStatements) {
  struct L {
    const char* source;
    Bytes code;
    int warnings;  // a keyword that names a label is pointed out
  } cases[] = {
      {"CLS:", {}, 1},              // a single word before ":" is a label
      {"CLS :", {221}, 0},          // with a blank it is the statement
      {"BEEP:", {222}, 0},          // BEEP is never a label
      {"100 CLS", {221}, 0},        // a line number
      {"START: CLS", {221}, 0},
      {"GOTO CLS\nSTOP\nCLS:", {201, 0, 0, 0, 6, 214}, 1},
  };
  for (const L& l : cases) {
    CompileOutcome o = Build(l.source);
    EXPECT_EQ(o.errors, 0) << l.source;
    EXPECT_EQ(o.warnings, l.warnings) << l.source;
    EXPECT_EQ(Hex(o.code), Hex(l.code)) << l.source;
  }
}

TEST(Driver, LabelPassResolvesAndChecks) {
  CompileOutcome o = Build("GOTO 100\nFOR I = 1 TO 2\nGOSUB 200\nNEXT\n100 STOP\n200 RETURN");
  ASSERT_EQ(o.errors, 0);
  image::ReadResult r = image::ReadProgramImage(o.image.data(), o.image.size());
  ASSERT_TRUE(r.ok());
  const Bytes& code = r.image.code;
  EXPECT_EQ(code[4], 34);  // GOTO 100 -> the STOP after the loop
  EXPECT_EQ(code[34], 214);
  EXPECT_EQ(code[27], 34);  // the FOR's exit -> just after the NEXT
  EXPECT_EQ(code[33], 240);
  EXPECT_EQ(code[32], 35);  // GOSUB 200 -> the RETURN
  EXPECT_EQ(code[35], 213);

  // A code byte without an instruction ends the run with 999.
  Compiler c;
  c.code = {214, 99, 0};
  ResolveLabels(c);
  EXPECT_EQ(c.exit_code, 999);
  EXPECT_EQ(c.fatal_message, " runtime error 999 at 1");
}

TEST(Driver, CodeBeyondSixtyFourKilobytesIsOneError) {
  std::string src;
  for (int i = 0; i < 3000; ++i) src += "A = B + C * D - E / F\n";
  src += "X$ = 1\n";
  CompileOutcome o = Build(src);
  // The full code area is reported once, and the rest of the source is still checked.
  EXPECT_EQ(Reports(o), (std::vector<std::string>{"Executable file not made", "Incompatible types"}));
  EXPECT_TRUE(o.image.empty());
  EXPECT_EQ(o.code.size(), kMaxCodeSize);
}

// A physical line holds at most 511 characters; the rest of a longer line is the next
// physical line and counts as one.
TEST(Driver, ALineLongerThanTheBufferIsReadAsTwoLines) {
  std::string src = "X = 1" + std::string(506, ' ') + "ZZZ\nW = 2\nYYY\n";
  CompileOutcome o = BuildFiles({{"MAIN.BAS", src}}, LaunchMode::kEditor);
  ASSERT_EQ(o.records.size(), 2u);
  EXPECT_EQ(o.records[0].line, 2);
  EXPECT_EQ(o.records[1].line, 4);
  EXPECT_EQ(Hex(o.code), Hex({61, 255, 254, 8, 0, 0, 255, 254, 3, 0, 1,
                              61, 255, 254, 8, 0, 1, 255, 254, 3, 0, 2}));
}

TEST(Driver, BinaryGarbageGivesMessagesNotACrash) {
  std::string garbage;
  uint32_t x = 12345;
  for (int i = 0; i < 20000; ++i) {
    x = x * 1103515245u + 12345u;
    garbage.push_back(static_cast<char>(x >> 16));
  }
  CompileOutcome o = CompileInMemory(garbage);
  EXPECT_GT(o.errors + o.warnings, 0);
  EXPECT_TRUE(o.image.empty() || o.errors == 0);

  std::string long_line = "PRINT \"" + std::string(100000, 'x') + "\"\n";
  CompileOutcome l = CompileInMemory(long_line);
  EXPECT_TRUE(l.stopped || l.errors + l.warnings > 0);

  std::string parens = "X = " + std::string(10000, '(') + "1" + std::string(10000, ')') + "\n";
  CompileOutcome p = CompileInMemory(parens);
  EXPECT_GT(p.errors + p.warnings, 0);
}

}  // namespace
}  // namespace qv::compiler::core_testing

namespace qv::compiler::core_testing {
namespace {

struct Watched {
  CompileOutcome outcome;
  std::vector<unsigned> lines;
  std::vector<std::string> messages;
  int statements = 0;
};

// A compile as the compile window watches it; [stop_at] > 0 closes the window at that
// statement.
Watched Watch(const std::map<std::string, std::string>& files, int stop_at = 0) {
  Watched w;
  CompileProgress progress;
  progress.line = [&w](unsigned n) { w.lines.push_back(n); };
  progress.message = [&w](const std::string& m) { w.messages.push_back(m); };
  progress.statement = [&w, stop_at]() { return ++w.statements == stop_at; };
  MemorySourceFiles memory;
  memory.files = files;
  CompileOptions options;
  options.source_path = "MAIN.BAS";
  options.write_files = false;
  options.progress = &progress;
  w.outcome = RunCompile(options, memory);
  return w;
}

TEST(DriverProgress, CountsEveryLineReadAndTellsTheMessagesInListOrder) {
  Watched w = Watch({{"MAIN.BAS", "A = 1: B = 2\n' $INCLUDE: 'PART.BAS'\nA$ = 1\nXYZ\n"},
                     {"PART.BAS", "C = 3\nD$ = 4\n"}});
  // The two lines of the include file count in the same counter.
  EXPECT_EQ(w.lines, (std::vector<unsigned>{1, 2, 3, 4, 5, 6}));
  const std::vector<std::string> listed(
      w.outcome.list.begin() + static_cast<std::ptrdiff_t>(w.outcome.messages_start),
      w.outcome.list.end());
  EXPECT_EQ(w.messages, listed);
  EXPECT_EQ(w.messages.size(), 6u) << "two errors and a warning, each with its line";
  EXPECT_GE(w.statements, 6);
}

TEST(DriverProgress, AStopFromTheWindowEndsTheCompileWithoutAnExecutable) {
  std::string src;
  for (int i = 0; i < 40; ++i) src += "X = " + std::to_string(i) + "\n";
  Watched w = Watch({{"MAIN.BAS", src}}, 10);
  EXPECT_TRUE(w.outcome.stopped);
  EXPECT_EQ(w.statements, 10);
  EXPECT_LT(w.lines.size(), 40u);
  EXPECT_EQ(w.outcome.list[3], "COMPILE STOPPED WITHOUT COMPLETING");
  EXPECT_TRUE(w.outcome.image.empty());
}

}  // namespace
}  // namespace qv::compiler::core_testing
