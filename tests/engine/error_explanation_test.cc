// The readable side of runtime errors: every number the engine raises has a meaning, and the
// listing beside an executable leads from an instruction pointer to the source line, include
// files by their own name and line.
#include <gtest/gtest.h>

#include <map>

#include "engine/error_explanation.h"
#include "engine/error_meanings.h"
#include "engine/file_slot.h"
#include "engine/machine.h"

namespace qv::engine {
namespace {

TEST(ErrorMeanings, EveryRaisedNumberHasOne) {
  const int raised[] = {kErrCodeArea, kErrLiteralTable, kErrArrayTables, kErrStringTable,
                        kErrStringTemps, kErrStringHeap, kErrImageFile, kErrTables,
                        kErrDosArrayElementSearch, kErrDosVariableNoRoom, kErrDosVariableSearch,
                        kErrDosTempSearch, kErrDosTempNoRoom, kErrHeapGrow, kErrStringVarIndex,
                        kErrStringTempIndex, kErrStringIndex, kErrStringSource, kErrStringTarget,
                        kErrLiteralIndex, kErrSubscriptCount, kErrArraySpace,
                        kErrDosArrayElementNoRoom, kErrReturnWithoutGosub, kErrGosubOverflow,
                        kErrForOverflow, kErrEndSubAtLevel0, kErrCallTooDeep, kErrArgumentCount,
                        kErrNumericAsString, kErrBadInstruction, kErrOpenFailed, kErrAscEmpty,
                        kErrDivisionByZero, kErrOutOfData, kErrFileNotOpen, kErrBitmapFile,
                        kErrNotBitmap, kErrSubscriptRange, kErrFileOpen, kErrPastEnd, kErrNotOpen,
                        kErrReadFailed, kErrNumberInUse, kErrNoFreeSlot, kErrBadFileMode,
                        kErrNotOutput, kErrFunctionNotOpen, kErrRmdir, kErrMkdir, kErrKill,
                        kErrNoMemory, kErrFieldNotString, kErrFieldTooLong, kErrRecordZero,
                        kErrComOpen, kErrChdir, kErrChdrive, kErrAccessDenied, kErrLock};
  for (int n : raised) EXPECT_FALSE(RuntimeErrorMeaning(n).empty()) << n;
  for (int type = 1; type <= 6; ++type) EXPECT_FALSE(RuntimeErrorMeaning(kErrMathBase + type).empty());
  EXPECT_TRUE(RuntimeErrorMeaning(4242).empty());
  // Ascending and without repeats: the lookup is a binary search.
  auto all = RuntimeErrorMeanings();
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].number, all[i].number);
}

TEST(FindInListing, FromTheInstructionPointerToTheLine) {
  // Offsets as the compiler lists them: a line without code shares its offset with the next.
  const std::string listing =
      "0  PRINT 1\n"
      "6  REM nothing here\n"
      "6  \n"
      "6  X = 1 / 0\n"
      "20  REM $INCLUDE: 'INC.BAS'\n"
      "20  REM in the include\n"
      "20    A = ASC(\"\")  \n"
      "40  PRINT 3\n";
  std::map<std::string, std::string> files{{"INC.BAS", "REM in the include\n  A = ASC(\"\")  \n"}};
  ReadText read = [&](const std::string& name) -> std::optional<std::string> {
    auto it = files.find(name);
    return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  struct Case {
    uint32_t ip;
    std::string file;
    int line;
    std::string text;
  } cases[] = {
      {1, "GAME.BAS", 1, "PRINT 1"},        // just past the first opcode
      {6, "GAME.BAS", 1, "PRINT 1"},        // the instruction ends where the next line starts
      {7, "GAME.BAS", 4, "X = 1 / 0"},      // past REM and the blank line: the line with code
      {25, "INC.BAS", 2, "A = ASC(\"\")"},  // an include file's line by its own number
      {41, "GAME.BAS", 6, "PRINT 3"},       // the main file counts on after the include
      {9999, "GAME.BAS", 6, "PRINT 3"},
  };
  for (const auto& c : cases) {
    std::optional<SourcePlace> place = FindInListing(listing, c.ip, "GAME.BAS", read);
    ASSERT_TRUE(place) << c.ip;
    EXPECT_EQ(place->file, c.file) << c.ip;
    EXPECT_EQ(place->line, c.line) << c.ip;
    EXPECT_EQ(place->text, c.text) << c.ip;
  }
  EXPECT_FALSE(FindInListing(listing, 0, "GAME.BAS", read)) << "no instruction read yet";
  EXPECT_FALSE(FindInListing("not a listing\n", 5, "GAME.BAS", read));

  // An include file that cannot be read any more: later lines are named by listing line only.
  files.clear();
  std::optional<SourcePlace> lost = FindInListing(listing, 41, "GAME.BAS", read);
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->file, "GAME.BAS (listing)");
  EXPECT_EQ(lost->line, 8);
}

TEST(FindInListing, NestedIncludesAndLongLines) {
  // A line of 600 characters is read, and listed, as two pieces.
  std::string long_line(600, 'X');
  std::map<std::string, std::string> files{
      {"A.BAS", "REM a\nREM $INCLUDE: 'B.BAS'\nREM a3\n"},
      {"B.BAS", long_line + "\r\nPRINT 2\n"}};
  ReadText read = [&](const std::string& name) -> std::optional<std::string> {
    auto it = files.find(name);
    return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  const std::string listing = "0  REM $INCLUDE: 'A.BAS'\n0  REM a\n0  REM $INCLUDE: 'B.BAS'\n0  " +
                              long_line.substr(0, 511) + "\n0  " + long_line.substr(511) +
                              "\n0  PRINT 2\n9  REM a3\n9  PRINT 9\n";
  std::optional<SourcePlace> p = FindInListing(listing, 5, "M.BAS", read);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->file, "B.BAS");
  EXPECT_EQ(p->line, 3);
  p = FindInListing(listing, 12, "M.BAS", read);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->file, "M.BAS");
  EXPECT_EQ(p->line, 2);
}

TEST(ExplainFatalError, WithoutAListing) {
  EXPECT_EQ(ExplainFatalError({}, "qvdos"), "");
  EXPECT_EQ(ExplainFatalError({1005, false, 20, "/nonexistent/GAME.EXE"}, "qvdos"),
            "qvdos: runtime error 1005: division by zero");
  EXPECT_EQ(ExplainFatalError({235, true, 0, "GAME.EXE"}, "qvrlib14"),
            "qvrlib14: error 235: the executable cannot be opened, or it holds no complete program image");
}

}  // namespace
}  // namespace qv::engine
