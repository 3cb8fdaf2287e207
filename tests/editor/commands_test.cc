// The menu's commands and the compiler link: loading and saving files, Find, Compile and Run
// with the compile-finished message and the error file, the error window, and the end.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "editor/compiler_link.h"
#include "editor/menu_table.h"
#include "editor_fixture.h"

namespace qv::editor::testing {
namespace {

using namespace host::win;

TEST(Loading, BytesOfTheFileBecomeTheDocument) {
  struct Case {
    const char* name;
    std::string file;
    std::string document;
  };
  // A tab becomes nine spaces wherever it stands, with no tab stops: two tabs make 18. A missing
  // last line end is added to "A\r\nB", but a file of a single byte stays without one.
  const Case cases[] = {
      {"last Ctrl-Z dropped", "A\r\n\x1a", "A\r\n"},
      {"final line end added", "A\r\nB", "A\r\nB\r\n"},
      {"one byte as it is", "A", "A"},
      {"tab is 9 spaces", "\tX\r\n", "         X\r\n"},
      {"two tabs", "a\t\tb\r\n", "a" + std::string(18, ' ') + "b\r\n"},
  };
  for (const Case& c : cases) {
    EditorFixture f;
    f.Load(c.file);
    EXPECT_EQ(f.editor.Text(), c.document) << c.name;
    // Loaded text counts as changed since the last compile, which is what makes the first Run
    // compile it.
    EXPECT_TRUE(f.editor.changed_since_compile()) << c.name;
    EXPECT_EQ(f.view.enabled[kCmdSave], true) << c.name;
  }
}

TEST(Loading, AFileTooLargeIsRefusedAndNothingChanges) {
  EditorFixture f;
  f.Load("KEEP\r\n");
  // Ten bytes over the capacity. The refusal must come before the old text or name is touched, and
  // it shows one message box.
  const std::string big = f.dir.File("BIG.BAS", std::string(kDocumentCapacity + 10, 'x'));
  EXPECT_FALSE(f.editor.OpenFile(big));
  EXPECT_EQ(f.editor.Text(), "KEEP\r\n");
  EXPECT_EQ(f.editor.file_name(), f.path);
  ASSERT_EQ(f.view.boxes.size(), 1u);
}

TEST(Saving, WritesEveryLineWithItsEnd) {
  EditorFixture f;
  f.Load("");
  f.Do(T("PRINT 1   "));
  f.editor.Command(kCmdSave);
  // The three blanks typed at the end of the line are not written.
  EXPECT_EQ(f.FileText(), "PRINT 1\r\n");
  EXPECT_FALSE(f.editor.modified());
  // An empty document is one line end.
  f.editor.Command(kCmdNew);
  // The fixture's view answers dialogs from its fields, so an answer has to be set before the
  // command that asks.
  f.view.save_answer = f.dir.path + "/EMPTY.BAS";
  f.editor.Command(kCmdSaveAs);
  std::ifstream in(f.dir.path + "/EMPTY.BAS", std::ios::binary);
  // The file is opened as binary so that the two bytes of the line end are compared as they were
  // written.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\r\n");
  EXPECT_EQ(f.view.requests.back().title, "Save to File");
}

TEST(Saving, AFailedWriteKeepsTheDocumentMarked) {
  EditorFixture f;
  f.Load("A\r\n", "NODIR.BAS");
  f.Do(T("B"));
  // The directory "gone" is never made, so the file cannot be opened for writing.
  std::string missing = f.dir.path + "/gone/X.BAS";
  f.view.save_answer = missing;
  f.editor.Command(kCmdSaveAs);
  EXPECT_GE(f.view.beeps, 1);
  EXPECT_TRUE(f.editor.modified());
  // The cancelled Save As keeps the old name, so Save still writes there.
  EXPECT_EQ(f.editor.file_name(), f.path);
}

TEST(Closing, NoDiscardsAndYesSaves) {
  {
    EditorFixture f;
    f.Load("A\r\n");
    f.Do(T("Z"));
    f.view.box_answer = IDNO;
    f.editor.Close();
    EXPECT_TRUE(f.view.destroyed);
    EXPECT_EQ(f.FileText(), "A\r\n");
    EXPECT_EQ(f.view.boxes.back(), "Change Message: Do you want to save changes?");
  }
  {
    EditorFixture f;
    f.Load("A\r\n");
    f.Do(T("Z"));
    f.view.box_answer = IDYES;
    f.editor.Close();
    EXPECT_TRUE(f.view.destroyed);
    // Typing starts on the A and overwrites it, so the saved line is "Z" and not "ZA".
    EXPECT_EQ(f.FileText(), "Z\r\n");
  }
}

TEST(Closing, ASaveThatDoesNotHappenKeepsTheEditorOpen) {
  EditorFixture f;
  f.Load("");
  // New leaves the document without a file name, so answering Yes on closing has to go through the
  // Save dialog, where a cancel must also stop the close.
  f.editor.Command(kCmdNew);
  f.Do(T("unsaved"));
  f.view.box_answer = IDYES;
  f.view.save_answer.reset();  // the Save dialog is cancelled
  f.editor.Close();
  EXPECT_FALSE(f.view.destroyed);
  EXPECT_TRUE(f.editor.modified());
}

TEST(Find, CaseOfLettersOnly) {
  struct Case {
    const char* doc;
    const char* text;
    bool found;
    int32_t at;
  };
  // "print" is found at 7: five characters of "X = 1" and two of its line end come before it. The
  // bracket cases guard the comparison of letters: '[' and '{' differ by the same bit 0x20 as a
  // capital and its small letter, so ignoring that bit for all characters would match them.
  const Case cases[] = {
      {"X = 1\r\nPRINT X\r\n", "print", true, 7},
      {"A[1]\r\n", "{", false, 0},
      {"a{\r\n", "[", false, 0},
      {"abc\r\n", "BC", true, 1},
      {"ab\r\n", "abc", false, 0},  // a match must lie wholly in the document
  };
  for (const Case& c : cases) {
    EditorFixture f;
    f.Load(c.doc);
    f.view.find_answer = c.text;
    f.editor.Command(kCmdFind);
    EXPECT_EQ(f.editor.selection() == Selection::kMade, c.found) << c.text;
    if (c.found) {
      EXPECT_EQ(f.editor.selection_start(), c.at) << c.text;
      // The end of the selection is its last character, not the one after: "print" at 7 ends at
      // 11.
      EXPECT_EQ(f.editor.selection_end(), c.at + static_cast<int32_t>(std::string(c.text).size()) - 1);
    } else {
      EXPECT_EQ(f.view.beeps, 1) << c.text;
      // A miss leaves 1999999 as the search position, far beyond these short documents.
      EXPECT_EQ(f.editor.search_position(), 1999999) << c.text;
    }
  }
}

TEST(Find, FindNextGoesOnAndBeepsAgainAfterTheLast) {
  EditorFixture f;
  f.Load("go\r\ngo\r\n");
  f.view.find_answer = "GO";
  f.editor.Command(kCmdFind);
  EXPECT_EQ(f.editor.search_position(), 0);
  f.editor.KeyDown(VK_F1 + 6, false, false);  // F7
  // The second "go" starts at 4, after two letters and a line end, and its line becomes the top of
  // the grid.
  EXPECT_EQ(f.editor.search_position(), 4);
  EXPECT_EQ(f.editor.grid().top, 4);
  f.editor.Command(kCmdFindNext);
  EXPECT_EQ(f.view.beeps, 1);
  // A search that has failed does not start again from the top: repeating it only beeps once more.
  f.editor.Command(kCmdFindNext);
  EXPECT_EQ(f.view.beeps, 2);
}

// The error file the compiler leaves beside the source: records of kind, line, text.
std::string Record(char kind, int line, const std::string& text) {
  std::string r(1, kind);
  // The line number is two bytes, low byte first: 258 is stored as 2 and then 1.
  r += static_cast<char>(line & 0xFF);
  r += static_cast<char>(line >> 8);
  // Added as a character, since appending the literal "\0" would add nothing and leave the record
  // without its end.
  return r + text + '\0';
}

TEST(CompilerLink, CommandLinesNamesAndRecords) {
  // The letter before the file name is the mode: E for Compile and R for Run, as the launches
  // below show. The "@" closes the line.
  EXPECT_EQ(CompilerCommandLine('E', "GAME.BAS"), "/QVR152EGAME.BAS@");
  EXPECT_EQ(BaseName("dir.v2/GAME.BAS"), "dir");  // cut at the first ".", as the compiler cuts
  EXPECT_EQ(BaseName("GAME"), std::nullopt);
  const auto records = ParseErrorFile(Record('E', 258, "Bad") + Record('W', 3, "Hm") + "E\x01");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_TRUE(records[0].is_error);
  EXPECT_EQ(records[0].line, 258);
  EXPECT_EQ(records[0].text, "Bad");
  EXPECT_FALSE(records[1].is_error);
  EXPECT_EQ(records[2].line, 1);  // a record cut short by the file's end
  EXPECT_TRUE(IsCompileFinished(CompileFinishedParam()));
  EXPECT_FALSE(IsCompileFinished(CompileFinishedParam() ^ 1));
}

struct CompileFixture : EditorFixture {
  // What the compiler would do: write the error file, then announce the end.
  void Finish(const std::string& records) {
    // The error file has to be in place before the announcement, which makes the editor read it.
    // Its name goes with T, the base name of the document that Load makes by default.
    dir.File("T.ERR", records);
    // 4242 tells whose compiler has finished; the editor ignores an announcement with another
    // number, as a later test checks.
    editor.CompileFinished(4242, CompileFinishedParam());
    for (int i = 0; i < 3; ++i) editor.AfterMessage();
  }
};

TEST(CompilerLink, RunTwiceCompilesThenStartsTheProgram) {
  CompileFixture f;
  f.Load("PRINT 1\r\n");
  f.editor.Command(kCmdRun);
  ASSERT_EQ(f.launches.size(), 1u);
  EXPECT_EQ(f.launches[0].kind, Launch::Kind::kCompiler);
  EXPECT_EQ(f.launches[0].argv[1], "/QVR152R" + f.path + "@");
  // An empty error file means a compile without errors, which clears the changed mark. The second
  // Run therefore starts the program instead of compiling again.
  f.Finish("");
  EXPECT_FALSE(f.editor.changed_since_compile());
  // Boxes are recorded as caption, colon and text, so the leading colon means that the caption is
  // empty.
  EXPECT_EQ(f.view.boxes.back(), ": 0 Warnings,  0 Errors");
  f.editor.Command(kCmdRun);
  ASSERT_EQ(f.launches.size(), 2u);
  EXPECT_EQ(f.launches[1].kind, Launch::Kind::kProgram);
  EXPECT_EQ(f.launches[1].argv[0], f.dir.path + "/T.EXE");
}

TEST(CompilerLink, ErrorsKeepTheDocumentChangedAndFillTheList) {
  CompileFixture f;
  std::string doc;
  for (int i = 1; i <= 40; ++i) doc += "L" + std::to_string(i) + "\r\n";
  f.Load(doc);
  f.editor.Command(kCmdCompile);
  EXPECT_EQ(f.launches.at(0).argv[1], "/QVR152E" + f.path + "@");
  // One error is enough to keep the document marked as changed. The list holds warnings and errors
  // together, in the order of the file.
  f.Finish(Record('W', 1, "first") + Record('E', 30, "thirty"));
  EXPECT_TRUE(f.editor.changed_since_compile());
  EXPECT_EQ(f.editor.errors(), 1);
  EXPECT_EQ(f.editor.warnings(), 1);
  EXPECT_TRUE(f.view.list_open);
  EXPECT_EQ(f.view.list, (std::vector<std::string>{"first", "thirty"}));
  EXPECT_EQ(f.editor.grid().rows(), 21);  // 4 rows went to the error window
  f.editor.ErrorListSelected(1);
  EXPECT_EQ(f.editor.grid().top, f.editor.document().StartOfLine(29));
  f.editor.ErrorListSelected(0);  // line 1 shows the document from its start
  EXPECT_EQ(f.editor.grid().top, 0);
  // A message of another editor's compiler is not this editor's.
  f.editor.Command(kCmdCompile);
  // The parameter is right but the number is not 4242, so the compile stays pending.
  f.editor.CompileFinished(1, CompileFinishedParam());
  EXPECT_TRUE(f.editor.compile_pending());
  // Error Window gives the rows back.
  f.editor.Command(kCmdErrorWindow);
  EXPECT_FALSE(f.view.list_open);
  EXPECT_EQ(f.editor.grid().rows(), 25);
}

TEST(CompilerLink, CompileWithoutANameAsksForOne) {
  CompileFixture f;
  f.editor.Command(kCmdNew);
  f.Do(T("PRINT 2"));
  // Refusing to give a name must stop the command before anything is launched.
  f.view.need_name_ok = false;
  f.editor.Command(kCmdCompile);
  EXPECT_TRUE(f.launches.empty());
  f.view.need_name_ok = true;
  f.view.save_answer = f.dir.path + "/NEW.BAS";
  // With a name given, the document is saved first and then compiled, so the compiler finds the
  // typed text on disk.
  f.editor.Command(kCmdCompile);
  ASSERT_EQ(f.launches.size(), 1u);
  EXPECT_EQ(f.view.title, f.dir.path + "/NEW.BAS");
  std::ifstream in(f.dir.path + "/NEW.BAS", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "PRINT 2\r\n");
}

}  // namespace
}  // namespace qv::editor::testing
