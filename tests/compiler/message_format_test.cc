// The line-numbered forms of the messages: the gnu lines (main file and include files by their
// own lines, end-of-source errors, the label pass, too many messages, --strict) and the
// numbered list shown on a terminal.
#include <gtest/gtest.h>

#include <algorithm>

#include "compile_support.h"
#include "compiler/message_format.h"

namespace qv::compiler {
namespace {

// strict affects the compile itself; GnuMessages has to be told separately through its own second
// argument.
CompileOutcome Compile(const std::map<std::string, std::string>& files, bool strict = false) {
  return core_testing::BuildFiles(files, LaunchMode::kInteractive, strict);
}

using Lines = std::vector<std::string>;

// Open blocks are reported at the end of the source in an order of their own, not by line: in that
// case DO comes first, then SUB, FOR and DECLARE, although SUB stands on the last line of the
// include file. Of the two open FOR loops only the inner one, J, gets a message.
TEST(GnuMessages, FilesAndLines) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    // The complete output in order, so an extra or repeated message fails the case too.
    Lines want;
  } cases[] = {
      {"a clean program says nothing", {{"MAIN.BAS", "PRINT 1\n"}}, {}},
      {"error and warning in the main file",
       {{"MAIN.BAS", "PRINT 1\nXYZ\n\nA$ = 1\n"}},
       {"MAIN.BAS:2: warning: Statement not recognized and ignored",
        "MAIN.BAS:4: error: Incompatible types"}},
      {"an include file's line is its own; the main file counts on after it",
       {{"MAIN.BAS", "PRINT 1\nREM $INCLUDE: 'INC.BAS'\nA$ = 2\n"}, {"INC.BAS", "REM x\n\nB$ = 1\n"}},
       {"INC.BAS:3: error: Incompatible types", "MAIN.BAS:3: error: Incompatible types"}},
      {"a missing include file is the include line's warning",
       {{"MAIN.BAS", "PRINT 1\nREM $INCLUDE: 'GONE.BAS'\n"}},
       {"MAIN.BAS:2: warning: Cannot access include file"}},
      {"a block left open is reported where it was opened, in an include file too",
       {{"MAIN.BAS", "DO\nFOR I = 1 TO 2\nREM $INCLUDE: 'INC.BAS'\n"},
        {"INC.BAS", "PRINT 1\nFOR J = 1 TO 2\nDECLARE FUNCTION F(X)\nSUB S\n"}},
       {"MAIN.BAS:1: error: DO without LOOP", "INC.BAS:4: error: SUB without END SUB",
        "INC.BAS:2: error: For without NEXT", "INC.BAS:3: error: DECLARE without required FUNCTION"}},
      {"an IF without END IF stands at the main file's last line, after an include too",
       {{"MAIN.BAS", "IF A = 1 THEN\nREM $INCLUDE: 'INC.BAS'\n"}, {"INC.BAS", "PRINT 1\nPRINT 2\n"}},
       {"MAIN.BAS:2: error: IF statement without ENDIF"}},
      {"a missing label is reported at the line that names it",
       {{"MAIN.BAS", "PRINT 1\nGOSUB NOWHERE\nPRINT 2\nPRINT 3\n"}},
       {"MAIN.BAS:2: error: Label not found: NOWHERE"}},
      {"the generic warning says what its number means",
       {{"MAIN.BAS", "REM WINDOWS SIZE 1, 1, 80\n"}},
       {"MAIN.BAS:1: warning: Invalid Windowsize problem"}},
  };
  for (const auto& c : cases) EXPECT_EQ(GnuMessages(Compile(c.files), false), c.want) << c.what;
}

TEST(GnuMessages, TheTwentyFirstMessageIsTheLast) {
  std::string source;
  for (int i = 0; i < 30; ++i) source += "A$ = 1\n";
  CompileOutcome o = Compile({{"MAIN.BAS", source}});
  Lines lines = GnuMessages(o, false);
  // This has to be an ASSERT, since front and back must not be called on an empty list.
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines.front(), "MAIN.BAS:1: error: Incompatible types");
  EXPECT_EQ(lines.back(), "MAIN.BAS:21: error: Incompatible types");
  EXPECT_TRUE(o.stopped);
}

TEST(GnuMessages, StrictMakesWarningsErrors) {
  CompileOutcome o = Compile({{"MAIN.BAS", "XYZ\nPRINT 1\n"}}, true);
  // The suffix tells a warning raised to an error from a real one; the text before it is
  // unchanged.
  EXPECT_EQ(GnuMessages(o, true), Lines{"MAIN.BAS:1: error: Statement not recognized and ignored [--strict]"});
  EXPECT_TRUE(o.image.empty()) << "no program with a warning under --strict";
  EXPECT_EQ(std::count(o.list.begin(), o.list.end(), "File created: MAIN.EXE"), 0);
  // The same source without strict is the control: it shows that the flag, not the program,
  // withheld the image.
  EXPECT_FALSE(Compile({{"MAIN.BAS", "XYZ\nPRINT 1\n"}}).image.empty()) << "without it, warnings pass";
}

TEST(GnuMessages, EmptyTextsAndTheMissingSource) {
  MemorySourceFiles none;
  CompileOptions options;
  options.source_path = "GONE.BAS";
  options.write_files = false;
  // No line was ever read, so the message carries the file name alone, without a line number.
  EXPECT_EQ(GnuMessages(RunCompile(options, none), false), Lines{"GONE.BAS: error: Cannot open source file"});
}

// Only the quoted source lines are numbered; message lines pass through as they are. Lines of the
// main file, named by the second argument, get a bare number, and lines from other files get their
// file name in front.
TEST(NumberedList, SourceLinesCarryTheirNumbers) {
  CompileOutcome o = Compile({{"MAIN.BAS", "PRINT 1\nXYZ\nREM $INCLUDE: 'INC.BAS'\n"}, {"INC.BAS", "A$ = 1\n"}});
  Lines list = NumberedList(o, "MAIN.BAS");
  // messages_start was counted in the outcome's own list and is used on the numbered one as well,
  // so numbering must neither add nor remove entries.
  Lines tail(list.begin() + static_cast<std::ptrdiff_t>(o.messages_start), list.end());
  EXPECT_EQ(tail, (Lines{"2: XYZ", "++Warning: Statement not recognized and ignored", "INC.BAS:1: A$ = 1",
                         " ** Compiler Error **      Incompatible types"}));
  // A block left open: the list shows the last line, numbered as the line it is.
  CompileOutcome open = Compile({{"MAIN.BAS", "DO\nPRINT 1\n"}});
  Lines open_list = NumberedList(open, "MAIN.BAS");
  EXPECT_EQ(open_list[open.messages_start], "2: PRINT 1");
  // The summary above the messages is as it always was.
  EXPECT_EQ(Lines(list.begin(), list.begin() + 2), (Lines{"Compile begins...", "1 Warnings,  1 Errors"}));
}

}  // namespace
}  // namespace qv::compiler
