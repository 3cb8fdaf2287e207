// PRINT #, WRITE #, APPEND and CLOSE: the exact bytes that reach the disk.
#include "engine/file_fixture.h"

namespace qv::engine::testing {
namespace {

using FileOutputTest = FileTest;

// Prints items through FileTable, closes the file and compares every byte on disk, because line
// ends, padding and the final Ctrl-Z are the point. Contents are read only after the close, which
// is what adds the Ctrl-Z to OUTPUT and APPEND files. The tests go from whole-file rules through
// number layout and print zones to WRITE # and the refused modes.
TEST_F(FileOutputTest, PrintNumberAndTextThenCloseWritesCrLfAndCtrlZ) {
  ASSERT_EQ(Open("OUT.TXT", 1, kOutput), 0);
  EXPECT_EQ(files_.Print(1, Number(5, kIntVarKind), PrintEnd::kNothing), 0);
  EXPECT_EQ(files_.Print(1, Text("X"), PrintEnd::kNewLine), 0);
  files_.Close(1);
  EXPECT_EQ(ReadBytes("OUT.TXT"), std::string(" 5 X\r\n\x1a"));
}

// The new text starts on top of the old Ctrl-Z, so just one remains, at the new end. Left in the
// middle, it would end the file early for input.
TEST_F(FileOutputTest, AppendOverwritesTheCtrlZThatCloseWrote) {
  WriteBytes("OUT.TXT", std::string(" 5 X\r\n\x1a"));
  ASSERT_EQ(Open("OUT.TXT", 1, kAppend), 0);
  EXPECT_EQ(files_.Print(1, Text("Y"), PrintEnd::kNewLine), 0);
  files_.Close(1);
  EXPECT_EQ(ReadBytes("OUT.TXT"), std::string(" 5 X\r\nY\r\n\x1a"));
}

// Only a Ctrl-Z is overwritten. The old lone LF is kept as it is, while the new line gets CR LF.
TEST_F(FileOutputTest, AppendKeepsTheLastByteOfAFileWithoutCtrlZ) {
  WriteBytes("UNIX.TXT", "one\n");
  ASSERT_EQ(Open("UNIX.TXT", 1, kAppend), 0);
  EXPECT_EQ(files_.Print(1, Text("two"), PrintEnd::kNewLine), 0);
  files_.Close(1);
  EXPECT_EQ(ReadBytes("UNIX.TXT"), std::string("one\ntwo\r\n\x1a"));
}

TEST_F(FileOutputTest, AppendCreatesAMissingFile) {
  ASSERT_EQ(Open("NEW.TXT", 1, kAppend), 0);
  EXPECT_EQ(files_.Print(1, Text("A"), PrintEnd::kNewLine), 0);
  // Closing all files must write the Ctrl-Z just as closing by number does.
  files_.Close(0);
  EXPECT_EQ(ReadBytes("NEW.TXT"), std::string("A\r\n\x1a"));
}

// The LF inside the text is translated as well as the one that ends the line, and none of the
// longer old contents survives behind the new end.
TEST_F(FileOutputTest, OutputTruncatesAndEveryLineFeedBecomesCrLf) {
  WriteBytes("OUT.TXT", "old contents that must go");
  ASSERT_EQ(Open("OUT.TXT", 1, kOutput), 0);
  EXPECT_EQ(files_.Print(1, Text("a\nb"), PrintEnd::kNewLine), 0);
  files_.Close(1);
  EXPECT_EQ(ReadBytes("OUT.TXT"), std::string("a\r\nb\r\n\x1a"));
}

// A number prints with a sign place in front and a space behind, so -3 followed by 2.5 has two
// spaces between. The single kind rounds 1/3 to seven digits.
TEST_F(FileOutputTest, NumbersFollowTheirKind) {
  ASSERT_EQ(Open("N.TXT", 1, kOutput), 0);
  files_.Print(1, Number(-3, kIntVarKind), PrintEnd::kNothing);
  files_.Print(1, Number(2.5, kSingleVarKind), PrintEnd::kNothing);
  files_.Print(1, Number(1.0 / 3, kSingleVarKind), PrintEnd::kNewLine);
  files_.Close(1);
  EXPECT_EQ(ReadBytes("N.TXT"), std::string("-3  2.5  0.3333333 \r\n\x1a"));
}

// Zones start at columns 1, 15, 29 and so on, 14 apart. After n characters the column is n + 1:
// one character leaves column 2 and needs 13 spaces to reach 15, 14 characters are already there,
// and 15 leave column 16, again 13 short of 29. From column 72 no padding is added.
TEST_F(FileOutputTest, CommaPadsToTheNextZoneColumn) {
  struct Case {
    std::string first;
    std::string expected;  // the line before CR LF
  } cases[] = {
      {"A", "A" + std::string(13, ' ') + "B"},               // column 2 -> 15
      {std::string(14, 'x'), std::string(14, 'x') + "B"},    // already at 15: no spaces
      {std::string(15, 'x'), std::string(15, 'x') + std::string(13, ' ') + "B"},  // -> 29
      {std::string(71, 'x'), std::string(71, 'x') + "B"},    // column 72: beyond the zones
  };
  for (const Case& c : cases) {
    // OUTPUT truncates, so each round starts with an empty file and at column 1.
    ASSERT_EQ(Open("Z.TXT", 1, kOutput), 0);
    EXPECT_EQ(files_.Print(1, Text(c.first), PrintEnd::kZone), 0);
    EXPECT_EQ(files_.Print(1, Text("B"), PrintEnd::kNewLine), 0);
    files_.Close(1);
    EXPECT_EQ(ReadBytes("Z.TXT"), c.expected + "\r\n\x1a") << "first item " << c.first.size();
  }
}

// If the 11 characters of the first line still counted, A would end at column 13 and get 2 spaces
// instead of 13.
TEST_F(FileOutputTest, ColumnStartsAgainAfterTheLineEnd) {
  ASSERT_EQ(Open("Z.TXT", 1, kOutput), 0);
  files_.Print(1, Text("LONGER LINE"), PrintEnd::kNewLine);
  files_.Print(1, Text("A"), PrintEnd::kZone);
  files_.Print(1, Text("B"), PrintEnd::kNewLine);
  files_.Close(1);
  EXPECT_EQ(ReadBytes("Z.TXT"), "LONGER LINE\r\nA" + std::string(13, ' ') + "B\r\n\x1a");
}

// WRITE # puts no spaces around numbers, unlike PRINT #, and a comma inside quotes is left as
// text. The last argument chooses between a comma and a line end, and an empty string still prints
// its two quotes.
TEST_F(FileOutputTest, WriteQuotesStringsAndSeparatesWithCommas) {
  ASSERT_EQ(Open("W.TXT", 1, kOutput), 0);
  EXPECT_EQ(files_.Write(1, Text("A, B"), false), 0);
  EXPECT_EQ(files_.Write(1, Number(3, kIntVarKind), false), 0);
  EXPECT_EQ(files_.Write(1, Number(-2.5, kSingleVarKind), true), 0);
  EXPECT_EQ(files_.Write(1, Text(""), true), 0);
  files_.Close(1);
  EXPECT_EQ(ReadBytes("W.TXT"), std::string("\"A, B\",3,-2.5\r\n\"\"\r\n\x1a"));
}

// An open file in the wrong mode gives 1011, BINARY included; number 9, which is not open, gives
// 1002.
TEST_F(FileOutputTest, OutputNeedsAnOutputFile) {
  WriteBytes("IN.TXT", "x");
  ASSERT_EQ(Open("IN.TXT", 1, kInput), 0);
  ASSERT_EQ(Open("R.DAT", 2, kRandom), 0);
  ASSERT_EQ(Open("B.DAT", 3, kBinary), 0);
  struct Case {
    int file;
    int print_error;
    int write_error;
  } cases[] = {{1, 1011, 1011}, {2, 1011, 1011}, {3, 1011, 1011}, {9, 1002, 1002}};
  for (const Case& c : cases) {
    EXPECT_EQ(files_.Print(c.file, Text("A"), PrintEnd::kNewLine), c.print_error) << c.file;
    EXPECT_EQ(files_.Write(c.file, Text("A"), true), c.write_error) << c.file;
  }
  files_.Close(0);
  EXPECT_EQ(ReadBytes("B.DAT"), "") << "nothing was written to the binary file";
}

}  // namespace
}  // namespace qv::engine::testing
