// Reading and writing program images: round trips, the exact bytes of each field, the failures
// of cut and damaged files, and the tolerance of the format.

#include "image/program_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace qv::image {
namespace {

ProgramImage EmptyImage() {
  return ProgramImage{};
}

// Each field gets a value that differs from its default, so a field the writer or reader drops
// shows up in the round trip. The element counts also fix the item sizes listed in
// FullImageItems(), so a change here must be matched there.
ProgramImage FullImage() {
  ProgramImage im;
  im.cell_width = 0x0102;
  im.cell_height = 0x0304;
  im.text_left = 2, im.text_top = 3, im.text_right = 79, im.text_bottom = 24;
  // The caption fills the 30-byte title completely, and memcpy leaves out the terminating zero
  // because there is no room for it.
  std::memcpy(im.title.data(), "A caption of exactly 30 bytes!", 30);
  im.common_ints = 1, im.common_longs = 0xFFFF, im.common_singles = 3, im.common_arrays = 4,
  im.common_strings = 5;
  // Twenty entries is the largest table the format accepts; RejectsMoreThanTwentyFunctions adds a
  // twenty-first and expects a refusal.
  for (int i = 0; i < 20; ++i)
    im.functions.push_back({static_cast<uint16_t>(1000 + i), static_cast<uint8_t>(66 + i % 9)});
  // These counts are stored independently of the constant lists below: int_count is 10 while
  // int_constants holds 5 values, and both must survive the round trip.
  im.int_count = 10, im.long_count = 11, im.single_count = 12, im.string_count = 13,
  im.array_count = 14;
  im.int_constants = {0, 1, -1, 32767, -32768};
  // The smallest long is spelled as a subtraction because 2147483648 does not fit an int before
  // the minus sign is applied.
  im.long_constants = {0, 100000, -2147483647 - 1, 2147483647};
  // The range ends are deliberate: the largest float is written as 3.402823e+38, which rounds down
  // and so stays finite when read back, and 1.0e-38f is below the smallest normal float.
  im.single_constants = {0.0f, 1.5f, -2.25f, 3.4028235e38f, 1.0e-38f, 0.1f};
  const char pool[] = "HELLOWORLD";
  // Copying 10 of the array's 11 characters leaves out the terminating zero, since literals are
  // located by offset and length.
  im.literal_pool.assign(pool, pool + 10);
  // The record {5, 5} selects WORLD from the pool, and {0, 0} is an empty literal.
  im.literals = {{0, 5}, {5, 5}, {0, 0}};
  im.first_data = 7;
  // 300 bytes make the code size need more than one byte (0x012C), and multiples of 7 modulo 256
  // run through all 256 byte values.
  for (int i = 0; i < 300; ++i) im.code.push_back(static_cast<uint8_t>(i * 7));
  return im;
}

TEST(ProgramImageTest, RoundTripsEveryField) {
  for (const ProgramImage& im : {EmptyImage(), FullImage()}) {
    std::vector<uint8_t> bytes = WriteProgramImage(im);
    // An empty result is how the writer reports a refusal, so this must hold before the bytes are
    // parsed.
    ASSERT_FALSE(bytes.empty());
    ReadResult r = ReadProgramImage(bytes.data(), bytes.size());
    ASSERT_TRUE(r.ok()) << ReadFailureMessage(r);
    // Singles go through 7 significant digits, so compare them apart from the rest.
    ProgramImage got = r.image, want = im;
    ASSERT_EQ(got.single_constants.size(), want.single_constants.size());
    for (std::size_t k = 0; k < want.single_constants.size(); ++k)
      EXPECT_NEAR(got.single_constants[k], want.single_constants[k],
                  std::fabs(want.single_constants[k]) * 1e-6f)
          << "single " << k;
    // With the singles already compared within a tolerance, emptying both lists lets operator==
    // check all that remains exactly.
    got.single_constants.clear(), want.single_constants.clear();
    EXPECT_EQ(got, want);
  }
}

TEST(ProgramImageTest, EmptyImageHasExactBytes) {
  ProgramImage im;
  // A single constant makes the count in H21 nonzero and puts one 13-character field into the
  // expected bytes.
  im.single_constants = {0.0f};
  std::vector<uint8_t> bytes = WriteProgramImage(im);
  // H1 to H5 are four-byte groups with the high byte first. The cell size is zero, and the text
  // window defaults to 1, 1, 80, 25.
  std::vector<uint8_t> want = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 80, 0, 0, 0, 25};
  want.insert(want.end(), 30, 0);                                     // title
  for (int g = 0; g < 6; ++g) want.insert(want.end(), {0, 0, 0, 0});  // H6..H11
  for (int g = 0; g < 6; ++g) want.insert(want.end(), {0, 0, 0, 0});  // H12..H17
  want.insert(want.end(), {0, 0, 0, 0, 0, 0, 0, 0});                  // H18, H19
  want.insert(want.end(), {' ', ' ', ' ', 'S', 0, 0, 0, 1});          // H20, H21
  for (char c : std::string(" 0.000000e+00")) want.push_back(static_cast<uint8_t>(c));
  for (int g = 0; g < 4; ++g) want.insert(want.end(), {0, 0, 0, 0});  // H22..H25
  EXPECT_EQ(bytes, want);
}

// The text of each constant field as written.
TEST(ProgramImageTest, FormatsConstantFields) {
  // A double holds every int16 and int32 value exactly, so one column can serve all three kinds.
  // The expected texts also fix the field widths: 10 characters for an integer, 15 for a long and
  // 13 for a single.
  struct Case {
    int which;  // 0 integer, 1 long, 2 single
    double value;
    const char* text;
  } cases[] = {
      {0, 0, "         0"},           {0, -32768, "    -32768"},
      {0, 32767, "     32767"},       {1, -2147483648.0, "    -2147483648"},
      {1, 100000, "         100000"}, {2, 0, " 0.000000e+00"},
      {2, -1.5, "-1.500000e+00"},     {2, 3.4028235e38, " 3.402823e+38"},
      {2, 0.1, " 1.000000e-01"},      {2, 123456789, " 1.234568e+08"},
  };
  for (const Case& c : cases) {
    ProgramImage im;
    if (c.which == 0) im.int_constants = {static_cast<int16_t>(c.value)};
    if (c.which == 1) im.long_constants = {static_cast<int32_t>(c.value)};
    if (c.which == 2) im.single_constants = {static_cast<float>(c.value)};
    std::vector<uint8_t> bytes = WriteProgramImage(im);
    std::string all(bytes.begin(), bytes.end());
    // The count group 0, 0, 0, 1 stands directly before the field, so including it in the search
    // pins the field's start and its leading blanks. The explicit length of 4 is needed because
    // the zeros would otherwise end the string.
    EXPECT_NE(all.find(std::string("\0\0\0\1", 4) + c.text), std::string::npos)
        << "value " << c.value << " should be written as [" << c.text << "]";
  }
}

// Offsets of the items of FullImage(), computed from the format's sizes.
struct Item {
  const char* what;
  std::size_t offset;
};
// Each item is recorded at the running offset before its size is added. Sizes are element count
// times element width: 20 functions of 8 bytes, 5 integers of 10, 4 longs of 15, 6 singles of 13
// and 3 literal records of 6. The zero-sized "end" entry therefore holds the total length, 806.
std::vector<Item> FullImageItems() {
  std::vector<Item> items;
  std::size_t at = 0;
  auto add = [&](const char* what, std::size_t size) {
    items.push_back({what, at});
    at += size;
  };
  for (const char* g : {"H1", "H2", "H3", "H4", "H5"}) add(g, 4);
  add("title", 30);
  for (const char* g : {"H6", "H7", "H8", "H9", "H10", "H11"}) add(g, 4);
  add("function table", 160);
  for (const char* g : {"H12", "H13", "H14", "H15", "H16", "H17", "H18"}) add(g, 4);
  add("integer constants", 50);
  add("H19", 4);
  add("long constants", 60);
  add("H20", 4);
  add("H21", 4);
  add("single constants", 78);
  add("H22", 4);
  add("literal pool", 10);
  add("H23", 4);
  add("literal table", 18);
  add("H24", 4);
  add("H25", 4);
  add("code", 300);
  add("end", 0);
  return items;
}

TEST(ProgramImageTest, CutFileNamesTheItemWhereItEnds) {
  std::vector<uint8_t> bytes = WriteProgramImage(FullImage());
  std::vector<Item> items = FullImageItems();
  // This ties the hand-computed layout to the writer's real output; if they disagree, the offsets
  // used below mean nothing.
  ASSERT_EQ(items.back().offset, bytes.size());
  // The loop stops before "end", which serves only as the upper bound of the code item.
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    std::size_t start = items[i].offset, end = items[i + 1].offset;
    // Cut at the item's first byte, in its middle and at its last byte.
    for (std::size_t cut : {start, (start + end) / 2, end - 1}) {
      ReadResult r = ReadProgramImage(bytes.data(), cut);
      ASSERT_EQ(r.failure, ReadFailure::kShortGroup) << "cut " << cut;
      EXPECT_STREQ(r.what, items[i].what) << "cut " << cut;
      // The function table's groups are read one by one: the failing group is reported.
      bool by_group = std::string(items[i].what) == "function table";
      // Integer division rounds the cut down to a group boundary. The function table starts at 74,
      // so a cut at 233 gives 74 + 159 / 4 * 4 = 230; for other items the start itself is
      // reported.
      EXPECT_EQ(r.offset, by_group ? start + (cut - start) / 4 * 4 : start) << "cut " << cut;
    }
  }
  EXPECT_TRUE(ReadProgramImage(bytes.data(), bytes.size()).ok());
}

TEST(ProgramImageTest, ExecutableOffsetsCountTheStub) {
  std::vector<uint8_t> file(kStubSize, 0x90);
  // One byte short of the stub is a failure of its own kind, with the file's length as the offset.
  ReadResult r = ReadExecutable(std::vector<uint8_t>(file.begin(), file.end() - 1));
  EXPECT_EQ(r.failure, ReadFailure::kShorterThanStub);
  EXPECT_EQ(r.offset, kStubSize - 1);

  r = ReadExecutable(file);  // the stub alone: H1 is missing
  EXPECT_EQ(r.failure, ReadFailure::kShortGroup);
  EXPECT_STREQ(r.what, "H1");
  EXPECT_EQ(r.offset, kStubSize);
  EXPECT_EQ(ReadFailureMessage(r), "the file ends inside H1 at offset 19697");

  std::vector<uint8_t> image = WriteProgramImage(FullImage());
  file.insert(file.end(), image.begin(), image.end());
  file.insert(file.end(), {1, 2, 3, 4, 5});  // bytes after the code are not read
  r = ReadExecutable(file);
  ASSERT_TRUE(r.ok()) << ReadFailureMessage(r);
  EXPECT_EQ(r.image.code, FullImage().code);
  // The code offset counts from the start of the file, not of the image: 19697 + 806 - 300 =
  // 20203. The five trailing bytes do not enter into it.
  EXPECT_EQ(r.code_offset, kStubSize + image.size() - 300);
}

// Looks the item up by its text in FullImageItems(). An unknown name gives 0, which is also the
// offset of H1, so names must match the list exactly.
std::size_t OffsetOf(const char* what) {
  for (const Item& item : FullImageItems())
    if (std::string(item.what) == what) return item.offset;
  return 0;
}

TEST(ProgramImageTest, MarkIsCheckedInItsLastByteOnly) {
  std::vector<uint8_t> bytes = WriteProgramImage(FullImage());
  std::size_t mark = OffsetOf("H20");
  ASSERT_EQ(bytes[mark + 3], 'S');

  std::vector<uint8_t> other = bytes;
  other[mark] = other[mark + 1] = other[mark + 2] = 0;  // b0..b2 are not looked at
  EXPECT_TRUE(ReadProgramImage(other.data(), other.size()).ok());

  // The lower-case letter is among the rejected values because the comparison is case-sensitive.
  // The reported offset is the start of the group, three bytes before the one that failed.
  for (uint8_t bad : {uint8_t{'s'}, uint8_t{0}, uint8_t{' '}, uint8_t{'T'}}) {
    other = bytes;
    other[mark + 3] = bad;
    ReadResult r = ReadProgramImage(other.data(), other.size());
    EXPECT_EQ(r.failure, ReadFailure::kBadMark) << int(bad);
    EXPECT_EQ(r.offset, mark);
    EXPECT_STREQ(r.what, "H20");
  }
}

TEST(ProgramImageTest, IgnoresHighBytesOfGroupsExceptCellSize) {
  std::vector<uint8_t> bytes = WriteProgramImage(FullImage());
  for (const char* group : {"H2", "H6", "H12", "H15", "H17", "H18", "H22", "H25"}) {
    std::vector<uint8_t> other = bytes;
    std::size_t at = OffsetOf(group);
    other[at] = 0xAB, other[at + 1] = 0xCD;
    ReadResult r = ReadProgramImage(other.data(), other.size());
    ASSERT_TRUE(r.ok()) << group << ": " << ReadFailureMessage(r);
    // The reference is a fresh read of the unchanged bytes rather than FullImage(), whose singles
    // lose digits when written and would not compare equal.
    EXPECT_EQ(r.image, ReadProgramImage(bytes.data(), bytes.size()).image) << group;
  }
  // H11 carries the count in b3 alone: b2 is ignored as well.
  std::vector<uint8_t> other = bytes;
  // Taken as a 16-bit number the count would be 0x7F14, or 32532, and the file would be refused.
  other[OffsetOf("H11") + 2] = 0x7F;
  ReadResult r = ReadProgramImage(other.data(), other.size());
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.image.functions.size(), 20u);
  // H15 is reserved: whatever it holds is dropped.
  other = bytes;
  other[OffsetOf("H15") + 3] = 9;
  EXPECT_TRUE(ReadProgramImage(other.data(), other.size()).ok());
}

TEST(ProgramImageTest, RejectsMoreThanTwentyFunctions) {
  ProgramImage im = FullImage();
  std::vector<uint8_t> bytes = WriteProgramImage(im);
  // The byte is patched by hand because the writer refuses to produce such a file. The reader
  // rejects the count at H11 itself.
  bytes[OffsetOf("H11") + 3] = 21;
  ReadResult r = ReadProgramImage(bytes.data(), bytes.size());
  EXPECT_EQ(r.failure, ReadFailure::kTooManyFunctions);
  EXPECT_EQ(r.offset, OffsetOf("H11"));

  im.functions.push_back({0, 67});
  EXPECT_STREQ(CheckImageLimits(im), "functions");
  EXPECT_TRUE(WriteProgramImage(im).empty());
}

TEST(ProgramImageTest, WriterRefusesWhatSixteenBitSizesCannotHold) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*grow)(ProgramImage&);
  } cases[] = {
      {"code", [](ProgramImage& im) { im.code.resize(65536); }},
      {"literal pool", [](ProgramImage& im) { im.literal_pool.resize(65536); }},
      {"literal table", [](ProgramImage& im) { im.literals.resize(10923); }},
      {"integer constants", [](ProgramImage& im) { im.int_constants.resize(65536); }},
  };
  for (const Case& c : cases) {
    ProgramImage im;
    c.grow(im);
    EXPECT_STREQ(CheckImageLimits(im), c.what);
    EXPECT_TRUE(WriteProgramImage(im).empty()) << c.what;
  }
  ProgramImage at_limit;
  at_limit.code.resize(65535);
  // The literal table is limited by its size in bytes: 10922 records of 6 bytes take 65532 and
  // fit, while 10923 take 65538 and do not.
  at_limit.literals.resize(10922);
  EXPECT_EQ(CheckImageLimits(at_limit), nullptr);
  std::vector<uint8_t> bytes = WriteProgramImage(at_limit);
  ReadResult r = ReadProgramImage(bytes.data(), bytes.size());
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.image.code.size(), 65535u);
}

// Literal records: bytes 0 and 3 are not part of the value; a partial record is skipped.
TEST(ProgramImageTest, ReadsLiteralRecordsTolerantly) {
  ProgramImage im;
  im.literal_pool = {'A', 'B'};
  std::vector<uint8_t> bytes = WriteProgramImage(im);
  // Replace the empty literal table (H23 = 0) by 8 bytes: one record and two stray bytes.
  std::size_t h23 = bytes.size() - 12;
  ASSERT_EQ(bytes[h23 + 3], 0);
  bytes[h23 + 3] = 8;
  // In the six-byte record, bytes 1 and 2 hold one 16-bit value and bytes 4 and 5 the other, both
  // 1 here; 0x77 and 0x66 are filler. H23 counts bytes, so 8 / 6 gives one record with two bytes
  // left over.
  const uint8_t table[] = {0x77, 0x00, 0x01, 0x66, 0x00, 0x01, 0xEE, 0xEE};
  bytes.insert(bytes.begin() + static_cast<long>(h23 + 4), table, table + 8);
  ReadResult r = ReadProgramImage(bytes.data(), bytes.size());
  ASSERT_TRUE(r.ok()) << ReadFailureMessage(r);
  ASSERT_EQ(r.image.literals.size(), 1u);
  EXPECT_EQ(r.image.literals[0].offset, 1);
  EXPECT_EQ(r.image.literals[0].length, 1);
}

TEST(ConstantFieldTest, ParsesLikeTheLibraryConversions) {
  // Worked values: 99999 - 65536 = 34463, which as a signed 16-bit number is -31073. The field "
  // 2147483648" cut to ten characters is 21474836, whose low 16 bits are 44564, or -20972.
  struct Case {
    const char* field;
    int16_t as_int;
    int32_t as_long;
  } cases[] = {
      {"        42", 42, 42},
      {"42        ", 42, 42},
      {"  -42", -42, -42},
      {"\t+7", 7, 7},
      {"  12abc", 12, 12},
      {"", 0, 0},
      {"     ", 0, 0},
      {"  - 5", 0, 0},
      {"abc", 0, 0},
      {"     65536", 0, 65536},
      {"     99999", -31073, 99999},      // low 16 bits of 99999
      {"9999999999", -1, 2147483647},     // saturates at 32 bits, then low 16 bits
      {"-999999999", 13825, -999999999},  // low 16 bits of a negative value
      // As an integer field only the first 10 characters count (-9999999999 -> -999999999).
      {"-99999999999", 13825, -2147483647 - 1},
      {"  2147483648", -20972, 2147483647},
      {" -2147483648", 20972, -2147483647 - 1},
  };
  for (const Case& c : cases) {
    std::size_t n = std::strlen(c.field);
    // An integer field is 10 characters wide, so longer texts are cut there, while the long parser
    // gets the full length.
    EXPECT_EQ(ParseIntConstantField(c.field, n < 10 ? n : 10), c.as_int) << "[" << c.field << "]";
    EXPECT_EQ(ParseLongConstantField(c.field, n), c.as_long) << "[" << c.field << "]";
  }
  // The field width bounds the scan even when digits follow.
  EXPECT_EQ(ParseIntConstantField("   1234567", 5), 12);
  // A zero byte ends the field.
  EXPECT_EQ(ParseLongConstantField("  12\0"
                                   "34",
                                   7),
            12);
}

TEST(ConstantFieldTest, ParsesSingleFields) {
  // Results are compared exactly, so the parser must give the float nearest to the decimal text.
  // Text without a leading number gives zero, and parsing stops at the first character that does
  // not fit.
  struct Case {
    const char* field;
    float value;
  } cases[] = {
      {" 1.500000e+00", 1.5f}, {"-2.500000e-01", -0.25f},
      {"  +3", 3.0f},          {"   .5", 0.5f},
      {"1e3", 1000.0f},        {"  7.", 7.0f},
      {"abc", 0.0f},           {"", 0.0f},
      {" 2.5x", 2.5f},         {"1.000000e-01", 0.1f},
      {"\t\t-1E2", -100.0f},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseSingleConstantField(c.field, std::strlen(c.field)), c.value)
        << "[" << c.field << "]";
  // Too large a single becomes infinity, unlike the integer parsers, which saturate at the 32-bit
  // limits.
  EXPECT_TRUE(std::isinf(ParseSingleConstantField(" 1.0e+40", 8)));
}

}  // namespace
}  // namespace qv::image
