// RANDOM records with FIELD and LSET, BINARY GET and PUT, and LOCK / UNLOCK between handles.
#include "engine/file_fixture.h"

namespace qv::engine::testing {
namespace {

using FileRecordTest = FileTest;

constexpr uint16_t kNameVar = 4, kAgeVar = 9;

// FIELD #1, 4 AS NAME$, 6 AS AGE$ on a RANDOM file of 10-byte records.
void FieldNameAndAge(FileTable& files) {
  int32_t spaces = 0;
  // True starts the field list at offset 0, and false goes on where the last field ended: the name
  // takes bytes 0..3, the age bytes 4..9. Each success reports the width in spaces.
  ASSERT_EQ(files.Field(1, true, 4, kStringVarKind, kNameVar, kNameVar, &spaces), 0);
  EXPECT_EQ(spaces, 4);
  ASSERT_EQ(files.Field(1, false, 6, kStringVarKind, kAgeVar, kAgeVar, &spaces), 0);
  EXPECT_EQ(spaces, 6);
}

TEST_F(FileRecordTest, LsetPutAndGetMoveRecordsThroughTheBuffer) {
  ASSERT_EQ(Open("R.DAT", 1, kRandom, 10), 0);
  FieldNameAndAge(files_);
  files_.LsetStored(kStringVarKind, kNameVar, kNameVar, "ANN ");
  files_.LsetStored(kStringVarKind, kAgeVar, kAgeVar, "42    ");
  ASSERT_EQ(files_.Put(1, 2, std::nullopt), 0);
  // PUT does not clear the buffer, so only the name is set again and the age "42    " goes into
  // record 1 as well.
  files_.LsetStored(kStringVarKind, kNameVar, kNameVar, "BOB ");
  ASSERT_EQ(files_.Put(1, 1, std::nullopt), 0);
  files_.Close(1);
  EXPECT_EQ(ReadBytes("R.DAT"), "BOB 42    ANN 42    ");

  ASSERT_EQ(Open("R.DAT", 1, kRandom, 10), 0);
  FieldNameAndAge(files_);
  GetResult got;
  ASSERT_EQ(files_.Get(1, 2, std::nullopt, &got), 0);
  ASSERT_TRUE(got.fields_loaded);
  auto fields = files_.Fields(1);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(files_.FieldText(1, fields[0]), "ANN ");
  EXPECT_EQ(files_.FieldText(1, fields[1]), "42    ");
  // Without a record number GET reads the next record: after record 2 the file has ended.
  ASSERT_EQ(files_.Get(1, std::nullopt, std::nullopt, &got), 0);
  // The GET past the end still returned 0. The end shows only here, as -1, and in the PUT below,
  // which fails although its record number is valid.
  int16_t eof = 0;
  files_.Eof(1, &eof);
  EXPECT_EQ(eof, -1);
  EXPECT_EQ(files_.Put(1, 3, std::nullopt), 1001) << "PUT after GET met the end";
}

TEST_F(FileRecordTest, PlainLetLeavesTheBufferButAShortLsetPadsWithSpaces) {
  ASSERT_EQ(Open("R.DAT", 1, kRandom, 10), 0);
  FieldNameAndAge(files_);
  // One character goes into a four-byte field: three blanks follow it, then the six blanks that
  // FIELD put into the age.
  files_.LsetStored(kStringVarKind, kNameVar, kNameVar, "X");
  ASSERT_EQ(files_.Put(1, 1, std::nullopt), 0);
  files_.Close(1);
  EXPECT_EQ(ReadBytes("R.DAT"), "X         ");
}

TEST_F(FileRecordTest, LsetReachesOnlyTheFieldsOfThatVariableOrElement) {
  ASSERT_EQ(Open("R.DAT", 1, kRandom, 6), 0);
  int32_t spaces = 0;
  // FIELD #1, 3 AS A$(0), 3 AS A$(1): one array, two elements at byte offsets 0 and 6.
  ASSERT_EQ(files_.Field(1, true, 3, kStringElemKind, 0, 7, &spaces), 0);
  ASSERT_EQ(files_.Field(1, false, 3, kStringElemKind, 6, 7, &spaces), 0);
  // Field takes the byte offset before the array index, but LsetStored takes the index first: 7 is
  // the array, 6 the offset of A$(1). For plain variables both arguments are the same number,
  // which hides the difference.
  files_.LsetStored(kStringElemKind, 7, 6, "BBB");
  // The kind is part of the match. If only the index counted, "zzz" could end up in the record.
  files_.LsetStored(kStringVarKind, 7, 7, "zzz");  // a string variable with the same index
  ASSERT_EQ(files_.Put(1, 1, std::nullopt), 0);
  files_.Close(1);
  EXPECT_EQ(ReadBytes("R.DAT"), "   BBB");
}

TEST_F(FileRecordTest, FieldErrors) {
  // INPUT needs an existing file, while the other two modes create theirs.
  WriteBytes("IN.TXT", "x");
  ASSERT_EQ(Open("R.DAT", 1, kRandom, 10), 0);
  ASSERT_EQ(Open("B.DAT", 2, kBinary), 0);
  ASSERT_EQ(Open("IN.TXT", 3, kInput), 0);
  // The order of the rows matters. A row with first set starts again at offset 0, and the last
  // three build on each other: 5 bytes, then 5 more fill the 10-byte record, so a single further
  // byte gives 1019.
  struct Case {
    const char* what;
    int file;
    bool first;
    int width;
    uint8_t kind;
    int error;
    int spaces;
  } cases[] = {
      {"not open", 5, true, 4, kStringVarKind, 1002, 0},
      {"binary file", 2, true, 4, kStringVarKind, 1010, 0},
      {"input file", 3, true, 4, kStringVarKind, 1010, 0},
      {"integer variable", 1, true, 4, kIntVarKind, 1018, 0},
      {"whole record", 1, true, 10, kStringVarKind, 0, 10},
      {"one byte beyond", 1, true, 11, kStringVarKind, 1019, 0},
      {"width 0 does nothing", 1, true, 0, kStringVarKind, 0, 0},
      {"negative width", 1, true, -1, kStringVarKind, 1019, 0},
      {"local string variable", 1, true, 5, 66, 0, 5},
      {"local string element", 1, false, 5, 69, 0, 5},
      {"offset accumulates", 1, false, 1, kStringVarKind, 1019, 0},
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that Field sets spaces to 0 on an error too, instead of leaving it
    // alone.
    int32_t spaces = -1;
    EXPECT_EQ(files_.Field(c.file, c.first, c.width, c.kind, 1, 1, &spaces), c.error) << c.what;
    EXPECT_EQ(spaces, c.spaces) << c.what;
  }
}

TEST_F(FileRecordTest, FieldAfterTheEndIs1001) {
  ASSERT_EQ(Open("R.DAT", 1, kRandom, 10), 0);
  GetResult got;
  ASSERT_EQ(files_.Get(1, 1, std::nullopt, &got), 0);  // an empty file: short read
  int32_t spaces = 0;
  // The width would fit, so the 1001 comes only from the short read before it.
  EXPECT_EQ(files_.Field(1, true, 4, kStringVarKind, 1, 1, &spaces), 1001);
}

TEST_F(FileRecordTest, FieldInALoopKeepsOneEntryPerBindingAndTheTableHolds128) {
  // Records of 200 bytes leave room for every field below, which end at byte 136. A shorter record
  // could give 1019 before the table is full.
  ASSERT_EQ(Open("R.DAT", 1, kRandom, 200), 0);
  int32_t spaces = 0;
  // 600 calls on two variables would overflow a table of 128 if each call added an entry.
  for (int pass = 0; pass < 300; ++pass) {
    ASSERT_EQ(files_.Field(1, true, 4, kStringVarKind, 1, 1, &spaces), 0) << pass;
    ASSERT_EQ(files_.Field(1, false, 6, kStringVarKind, 2, 2, &spaces), 0) << pass;
  }
  EXPECT_EQ(files_.Fields(1).size(), 2u);
  for (uint16_t v = 3; v < 3 + 126; ++v) {
    ASSERT_EQ(files_.Field(1, false, 1, kStringVarKind, v, v, &spaces), 0) << v;
  }
  EXPECT_EQ(files_.Fields(1).size(), 128u);
  // The 129th binding is refused with 1017, although its byte would still fit in the record.
  EXPECT_EQ(files_.Field(1, false, 1, kStringVarKind, 500, 500, &spaces), 1017);
}

TEST_F(FileRecordTest, FieldFillsTheBufferWithSpaces) {
  ASSERT_EQ(Open("R.DAT", 1, kRandom, 6), 0);
  int32_t spaces = 0;
  ASSERT_EQ(files_.Field(1, true, 2, kStringVarKind, 1, 1, &spaces), 0);
  ASSERT_EQ(files_.Put(1, 1, std::nullopt), 0);
  files_.Close(1);
  // Only the two bytes of the field become blanks; the rest of the buffer stays zero. The explicit
  // length 6 is needed because the string would otherwise end at the first zero byte.
  EXPECT_EQ(ReadBytes("R.DAT"), std::string("  \0\0\0\0", 6));
}

TEST_F(FileRecordTest, RecordNumberZeroIs1020EvenBeforeTheFileIsChecked) {
  GetResult got;
  EXPECT_EQ(files_.Get(1, 0, std::nullopt, &got), 1020);
  EXPECT_EQ(files_.Put(1, 0, std::string_view("x")), 1020);
  EXPECT_EQ(files_.Get(1, 1, std::nullopt, &got), 1002);
  EXPECT_EQ(files_.Put(1, 1, std::nullopt), 1002);
  // nullopt and an empty view differ: nullopt writes the field buffer and needs an open file,
  // while an empty value returns 0 before the file is looked at.
  EXPECT_EQ(files_.Put(1, 1, std::string_view()), 0) << "an empty value makes PUT do nothing";
}

TEST_F(FileRecordTest, GetAndPutNeedRandomOrBinary) {
  ASSERT_EQ(Open("O.TXT", 1, kOutput), 0);
  GetResult got;
  EXPECT_EQ(files_.Get(1, 1, std::nullopt, &got), 1010);
  EXPECT_EQ(files_.Put(1, 1, std::string_view("x")), 1010);
}

TEST_F(FileRecordTest, BinaryGetAndPutMoveTheVariablesBytes) {
  WriteBytes("B.DAT", "0123456789");
  ASSERT_EQ(Open("B.DAT", 1, kBinary), 0);
  // Positions count from 1, so 4 means offsets 3..5, where "345" becomes "XYZ". The GET at 5
  // starts at offset 4 and leaves the position at offset 6 for the one after it.
  ASSERT_EQ(files_.Put(1, 4, std::string_view("XYZ")), 0);
  GetResult got;
  ASSERT_EQ(files_.Get(1, 5, size_t{2}, &got), 0);
  EXPECT_TRUE(got.assign_target);
  EXPECT_EQ(got.bytes, "YZ");
  ASSERT_EQ(files_.Get(1, std::nullopt, size_t{3}, &got), 0) << "the current position";
  EXPECT_EQ(got.bytes, "678");
  // Size 0 still asks for an assignment, of an empty text. That is not the same as nullopt, which
  // has no target.
  ASSERT_EQ(files_.Get(1, 1, size_t{0}, &got), 0);
  EXPECT_TRUE(got.assign_target);
  EXPECT_EQ(got.bytes, "");
  int16_t eof = 0;
  files_.Eof(1, &eof);
  EXPECT_EQ(eof, 0);
  ASSERT_EQ(files_.Get(1, 9, size_t{5}, &got), 0);
  EXPECT_EQ(got.bytes, "89") << "a short read gives the bytes read";
  files_.Eof(1, &eof);
  EXPECT_EQ(eof, -1);
  files_.Close(1);
  EXPECT_EQ(ReadBytes("B.DAT"), "012XYZ6789");
}

TEST_F(FileRecordTest, GetWithoutATargetOnlyPositions) {
  WriteBytes("B.DAT", "ABCDEF");
  ASSERT_EQ(Open("B.DAT", 1, kBinary), 0);
  GetResult got;
  ASSERT_EQ(files_.Get(1, 4, std::nullopt, &got), 0);
  EXPECT_FALSE(got.assign_target);
  int32_t loc = 0;
  files_.Loc(1, &loc);
  // Position 4 leaves three bytes before it, and LOC gives that count.
  EXPECT_EQ(loc, 3);
}

class FileLockTest : public FileTest {
 protected:
  // A second program's view of the same file: its own table, its own handles.
  FileTable other_;
  // The second table closes first, so none of its handles is still open when the base class cleans
  // up.
  void TearDown() override {
    other_.CloseAll();
    FileTest::TearDown();
  }
};

TEST_F(FileLockTest, BinaryRangesExcludeAnotherHandle) {
  WriteBytes("L.DAT", std::string(100, '.'));
  ASSERT_EQ(Open("L.DAT", 1, kBinary), 0);
  ASSERT_EQ(other_.Open(Path("L.DAT"), 1, 1, kBinary, 0x80, 0x40), 0);
  // In a BINARY file the last two arguments are start and length. The first argument turns the
  // call into UNLOCK when true.
  ASSERT_EQ(files_.Lock(false, 1, 1, 10), 0);   // bytes 0..9
  EXPECT_EQ(other_.Lock(false, 1, 10, 5), 1053); // bytes 9..13 overlap
  EXPECT_EQ(other_.Lock(false, 1, 11, 5), 0);    // bytes 10..14 do not
  EXPECT_EQ(files_.Lock(true, 1, 1, 10), 0);
  EXPECT_EQ(other_.Lock(false, 1, 1, 3), 0) << "free again after UNLOCK";
}

TEST_F(FileLockTest, TwoNumbersOfOneProgramExcludeEachOtherToo) {
  WriteBytes("L.DAT", std::string(100, '.'));
  ASSERT_EQ(Open("L.DAT", 1, kBinary), 0);
  ASSERT_EQ(Open("L.DAT", 2, kBinary), 0);
  ASSERT_EQ(files_.Lock(false, 1, 0, 0), 0);     // from 0 counts as 1, length 1: byte 0
  // Locks must belong to the handle. Locks owned by the process would let the second number
  // through.
  EXPECT_EQ(files_.Lock(false, 2, 1, 1), 1053);
  EXPECT_EQ(files_.Lock(false, 2, 2, 1), 0);
}

TEST_F(FileLockTest, RandomRangesAreRecords) {
  WriteBytes("L.DAT", std::string(100, '.'));
  ASSERT_EQ(Open("L.DAT", 1, kRandom, 10), 0);
  ASSERT_EQ(other_.Open(Path("L.DAT"), 1, 1, kBinary, 0x80, 0x40), 0);
  // For RANDOM files the last argument is the last record, not a count: three records from 2 would
  // reach byte 39 and refuse position 31 below.
  ASSERT_EQ(files_.Lock(false, 1, 2, 3), 0);     // records 2 and 3: bytes 10..29
  struct Case {
    int from;  // byte position (1-based) of a one-byte lock by the other handle
    int error;
  } cases[] = {{10, 0}, {11, 1053}, {30, 1053}, {31, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(other_.Lock(false, 1, c.from, 1), c.error) << "byte " << c.from;
    // A lock that was granted is given back, so the next case meets only the lock of the first
    // handle.
    if (c.error == 0) other_.Lock(true, 1, c.from, 1);
  }
  ASSERT_EQ(files_.Lock(false, 1, 5, 0), 0);     // one record: bytes 40..49
  EXPECT_EQ(other_.Lock(false, 1, 45, 1), 1053);
}

TEST_F(FileLockTest, UnlockNeedsARangeThatWasLockedAndLockNeedsAnOpenFile) {
  WriteBytes("L.DAT", std::string(100, '.'));
  ASSERT_EQ(Open("L.DAT", 1, kBinary), 0);
  EXPECT_EQ(files_.Lock(true, 1, 1, 10), 1053);
  ASSERT_EQ(files_.Lock(false, 1, 1, 10), 0);
  EXPECT_EQ(files_.Lock(false, 1, 5, 2), 1053) << "a range that overlaps one already locked";
  EXPECT_EQ(files_.Lock(true, 1, 1, 5), 1053) << "only the range as it was locked";
  // This succeeds only because the refused calls above left the first lock whole.
  EXPECT_EQ(files_.Lock(true, 1, 1, 10), 0);
  EXPECT_EQ(files_.Lock(false, 4, 1, 10), 1002);
}

TEST_F(FileLockTest, LocksEndWithClose) {
  WriteBytes("L.DAT", std::string(100, '.'));
  ASSERT_EQ(Open("L.DAT", 1, kBinary), 0);
  ASSERT_EQ(other_.Open(Path("L.DAT"), 1, 1, kBinary, 0x80, 0x40), 0);
  ASSERT_EQ(files_.Lock(false, 1, 1, 10), 0);
  files_.Close(1);
  // No UNLOCK was given, so closing the handle must have freed the range.
  EXPECT_EQ(other_.Lock(false, 1, 1, 10), 0);
}

TEST_F(FileLockTest, SequentialFilesLockTheWholeFile) {
  WriteBytes("L.DAT", std::string(50, '.'));
  ASSERT_EQ(Open("L.DAT", 1, kAppend), 0);
  ASSERT_EQ(other_.Open(Path("L.DAT"), 1, 1, kBinary, 0x80, 0x40), 0);
  ASSERT_EQ(files_.Lock(false, 1, 0, 0), 0);
  // Position 50 is the last byte of the file and 51 the first beyond it. The 0, 0 that meant one
  // byte in BINARY here covers all 50 bytes.
  EXPECT_EQ(other_.Lock(false, 1, 50, 1), 1053);
  EXPECT_EQ(other_.Lock(false, 1, 51, 1), 0);
}

}  // namespace
}  // namespace qv::engine::testing
