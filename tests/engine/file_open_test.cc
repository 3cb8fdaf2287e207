// OPEN and CLOSE: slots, numbers, failures, sharing, COM names and the file functions.
#include <sys/stat.h>

#include "engine/file_fixture.h"

namespace qv::engine::testing {
namespace {

using FileOpenTest = FileTest;

// Opens and closes files through FileTable and checks error numbers, the slot that Find reports,
// and the bytes left on disk. A file number maps to one of ten slots; a refused open must leave
// both number and slot free, and must not touch the file. The COM tests call the name parsers
// directly and need no device.
TEST_F(FileOpenTest, NumberInUseAndAllSlotsInUse) {
  ASSERT_EQ(Open("A.DAT", 1, kBinary), 0);
  EXPECT_EQ(Open("B.DAT", 1, kBinary), 1007);
  // File 1 and these nine fill the ten slots. This also shows that the refused open of B.DAT took
  // none, or number 10 would fail.
  for (int n = 2; n <= 10; ++n) ASSERT_EQ(Open("F" + std::to_string(n), n, kOutput), 0) << n;
  EXPECT_EQ(Open("F11", 11, kOutput), 1008);
  files_.Close(4);
  EXPECT_EQ(Open("F11", 11, kOutput), 0) << "a closed slot is free again";
  // Closing number 0 closes all open files.
  files_.Close(0);
  for (int n = 1; n <= 11; ++n) EXPECT_EQ(files_.Find(n), nullptr) << n;
}

TEST_F(FileOpenTest, FailedOpenLeavesTheNumberFree) {
  EXPECT_EQ(Open("MISSING.TXT", 1, kInput), 1000);
  EXPECT_EQ(Open("NO/SUCH/DIR/X.TXT", 1, kOutput), 1000);
  EXPECT_EQ(files_.Open("", 1, 1, kInput, 0x80, 0x40), 1000);
  EXPECT_EQ(files_.Find(1), nullptr);
  WriteBytes("THERE.TXT", "x");
  // Number 1 was refused three times above, yet it opens now.
  EXPECT_EQ(Open("THERE.TXT", 1, kInput), 0);
}

// A path that exists but cannot be opened gives 1052, unlike a missing one, which gives 1000. A
// directory is refused in all five modes, so no close is needed between rounds.
TEST_F(FileOpenTest, RefusedAccessIs1052) {
  ASSERT_EQ(mkdir(Path("SUBDIR").c_str(), 0777), 0);
  for (uint8_t mode : {kInput, kOutput, kRandom, kBinary, kAppend}) {
    EXPECT_EQ(Open("SUBDIR", 1, mode), 1052) << "mode " << int{mode};
  }
  // The superuser passes permission checks, so the locked file would open. The directory cases
  // above have already run for every user.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
  WriteBytes("LOCKED.TXT", "x");
  chmod(Path("LOCKED.TXT").c_str(), 0);
  EXPECT_EQ(Open("LOCKED.TXT", 1, kInput), 1052);
}

// Zero cannot name a file, since Close(0) means all files.
TEST_F(FileOpenTest, NumberZeroCannotBeOpened) {
  EXPECT_EQ(Open("A.DAT", 0, kBinary), 1000);
  EXPECT_EQ(files_.Find(0), nullptr);
}

TEST_F(FileOpenTest, RandomAndBinaryCreateTheFile) {
  ASSERT_EQ(Open("R.DAT", 1, kRandom), 0);
  ASSERT_EQ(Open("B.DAT", 2, kBinary), 0);
  // Existence is checked with stat, because ReadBytes gives "" for a missing file too.
  struct stat st {};
  EXPECT_EQ(stat(Path("R.DAT").c_str(), &st), 0);
  EXPECT_EQ(stat(Path("B.DAT").c_str(), &st), 0);
  files_.Close(0);
  EXPECT_EQ(ReadBytes("R.DAT"), "") << "CLOSE writes no Ctrl-Z to RANDOM files";
  EXPECT_EQ(ReadBytes("B.DAT"), "") << "nor to BINARY files";
}

TEST_F(FileOpenTest, CloseOfANumberNotOpenIsIgnored) {
  ASSERT_EQ(Open("O.TXT", 1, kOutput), 0);
  files_.Close(7);
  ASSERT_NE(files_.Find(1), nullptr);
  files_.Close(1);
  files_.Close(1);
  EXPECT_EQ(ReadBytes("O.TXT"), "\x1a") << "one Ctrl-Z, written by the first CLOSE only";
}

// The byte 0x10 denies all sharing, so even opens with the default 0x40 are refused until the
// first file closes. The refusal has to come before OUTPUT truncates, or DATA would be lost.
TEST_F(FileOpenTest, LockReadWriteKeepsEveryoneElseOut) {
  WriteBytes("S.DAT", "DATA");
  ASSERT_EQ(Open("S.DAT", 1, kBinary, 1, 0x10), 0);
  EXPECT_EQ(Open("S.DAT", 2, kInput), 1052);
  EXPECT_EQ(Open("S.DAT", 2, kOutput), 1052);
  EXPECT_EQ(ReadBytes("S.DAT"), "DATA") << "a refused OUTPUT open must not truncate";
  files_.Close(1);
  EXPECT_EQ(Open("S.DAT", 2, kInput), 0);
}

// The reverse order: the file already open allows sharing, but the newcomer asks for exclusive use
// and is refused. Number 2 stays free and opens with 0x40 right after.
TEST_F(FileOpenTest, ADenyingOpenFailsWhileTheFileIsOpenElsewhere) {
  WriteBytes("S.DAT", "DATA");
  ASSERT_EQ(Open("S.DAT", 1, kInput), 0);
  EXPECT_EQ(Open("S.DAT", 2, kBinary, 1, 0x10), 1052);
  EXPECT_EQ(Open("S.DAT", 2, kBinary, 1, 0x40), 0) << "shared opens share";
}

// These functions report 1012 for a number that is not open, where InputField and LineInput report
// 1002. InputChars takes the count first and the file number second.
TEST_F(FileOpenTest, FileFunctionsNeedAnOpenFile) {
  int16_t eof = 0;
  int32_t value = 0;
  std::string text;
  EXPECT_EQ(files_.Eof(3, &eof), 1012);
  EXPECT_EQ(files_.Loc(3, &value), 1012);
  EXPECT_EQ(files_.ComStatI(3, &value), 1012);
  EXPECT_EQ(files_.InputChars(1, 3, &text), 1012);
}

TEST_F(FileOpenTest, LocIsTheBytePositionAndOtherFunctionsGiveNothingForFiles) {
  ASSERT_EQ(Open("B.DAT", 1, kBinary), 0);
  ASSERT_EQ(files_.Put(1, std::nullopt, std::string_view("ABC")), 0);
  // The start values differ from the expected results, so a call that returns 0 without writing
  // its output is caught.
  int32_t loc = -1, stat_value = -1;
  std::string text = "x";
  EXPECT_EQ(files_.Loc(1, &loc), 0);
  EXPECT_EQ(loc, 3);
  EXPECT_EQ(files_.ComStatI(1, &stat_value), 0);
  EXPECT_EQ(stat_value, 0);
  EXPECT_EQ(files_.InputChars(5, 1, &text), 0);
  EXPECT_EQ(text, "");
}

// Fields left empty or missing take 2400, E, 7 and one stop bit, with both options on. The port
// index is one below the number in the name, and stop bits are in tenths, so 1.5 becomes 15. An
// option written as C0, D, Y2 or CS1 is off, while D1 and X1 are on. Without the colon, COM1 is an
// ordinary file name.
TEST(FileComNameTest, ComPortNames) {
  struct Case {
    const char* name;
    bool is_com;
    int port;
    uint32_t speed;
    char parity;
    int data_bits;
    int stop_tenths;
    bool option1, option2;
  } cases[] = {
      {"COM1:", true, 0, 2400, 'E', 7, 10, true, true},
      {"  com2 :9600,n,8,1", true, 1, 9600, 'N', 8, 10, true, true},
      {"COM3:1200, O , 7 ,1.5", true, 2, 1200, 'O', 7, 15, true, true},
      {"COM1:,,,2,C0,D1", true, 0, 2400, 'E', 7, 20, false, true},
      {"COM1:,,,,CS1,D", true, 0, 2400, 'E', 7, 10, false, false},
      {"COM4:300,E,7,1,X1,Y2", true, 3, 300, 'E', 7, 10, true, false},
      {"COM1", false, 0, 0, 0, 0, 0, false, false},
      {"COMX:", false, 0, 0, 0, 0, 0, false, false},
      {"DATA.TXT", false, 0, 0, 0, 0, 0, false, false},
      {"COM1.TXT", false, 0, 0, 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    ComPortSettings s;
    ASSERT_EQ(ParseComName(c.name, &s), c.is_com) << c.name;
    // For names that are not ports the remaining table values are fillers and are not compared.
    if (!c.is_com) continue;
    EXPECT_EQ(s.port_index, c.port) << c.name;
    EXPECT_EQ(s.speed, c.speed) << c.name;
    EXPECT_EQ(s.parity, c.parity) << c.name;
    EXPECT_EQ(s.data_bits, c.data_bits) << c.name;
    EXPECT_EQ(s.stop_bits_tenths, c.stop_tenths) << c.name;
    EXPECT_EQ(s.option1, c.option1) << c.name;
    EXPECT_EQ(s.option2, c.option2) << c.name;
  }
}

// The text ",E" has an empty first field, so speed stays and only parity changes. The starting
// values differ from the defaults, so resetting the empty fields to defaults would be noticed.
TEST(FileComNameTest, SetcomKeepsWhatItsTextLeavesEmpty) {
  ComPortSettings s;
  ASSERT_TRUE(ParseComName("COM2:9600,N,8,2,C0,D0", &s));
  ParseComFields(",E", &s);
  EXPECT_EQ(s.parity, 'E');
  EXPECT_EQ(s.speed, 9600u);
  EXPECT_EQ(s.data_bits, 8);
  EXPECT_EQ(s.stop_bits_tenths, 20);
  EXPECT_FALSE(s.option1);
  EXPECT_FALSE(s.option2);
  EXPECT_EQ(s.port_index, 1) << "SETCOM cannot move a file to another port";
}

TEST_F(FileOpenTest, ComPortWithoutAPortDeviceIsError1021AndTakesNoSlot) {
  // Opened directly, since the fixture's Open would turn the port name into a path in the test
  // directory.
  EXPECT_EQ(files_.Open("COM1:9600,N,8,1", 1, 1, 1, 0x80, 0x40), 1021);
  EXPECT_EQ(files_.Find(1), nullptr);
}

}  // namespace
}  // namespace qv::engine::testing
