// "Make Current Font Default" rewrites only the image's first header group.
#include "winrt/font_default.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image/program_image.h"

namespace qv::winrt {
namespace {

// Writes small files to the test directory, lets StoreDefaultCellSize patch them in place, and
// reads them back whole to compare every byte. ReadAll opens in binary mode and uses a stream
// buffer iterator, so no byte is skipped or translated; a file that cannot be opened gives an
// empty vector.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(WinFontDefault, TheCellSizeGoesIntoTheFirstHeaderGroupAndNothingElseChanges) {
  image::ProgramImage img;
  img.single_constants = {0.0f};
  img.code = {0};
  std::vector<uint8_t> file(image::kStubSize, 0x5A);
  std::vector<uint8_t> body = image::WriteProgramImage(img);
  file.insert(file.end(), body.begin(), body.end());
  std::string path = testing::TempDir() + "font_default.exe";
  // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
  // closed before it is patched.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

  ASSERT_TRUE(StoreDefaultCellSize(path, 8, 0x0112));
  std::vector<uint8_t> after = ReadAll(path);
  ASSERT_EQ(after.size(), file.size());
  std::vector<uint8_t> expected = file;
  // The width and then the height are stored high byte first: 8 becomes 00 08 and 0x0112 becomes
  // 01 12. A height with two different bytes would show a swapped order.
  expected[image::kStubSize + 0] = 0;
  expected[image::kStubSize + 1] = 8;
  expected[image::kStubSize + 2] = 0x01;
  expected[image::kStubSize + 3] = 0x12;
  EXPECT_EQ(after, expected);
  image::ReadResult read = image::ReadExecutable(after);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.image.cell_width, 8);
  EXPECT_EQ(read.image.cell_height, 0x0112);
}

TEST(WinFontDefault, AFileWithoutAnImageIsLeftAlone) {
  std::string path = testing::TempDir() + "font_default_short.exe";
  std::ofstream(path, std::ios::binary) << "short";
  // A refusal must return false and leave the five bytes as they were. A missing file is refused
  // too.
  EXPECT_FALSE(StoreDefaultCellSize(path, 8, 16));
  EXPECT_EQ(ReadAll(path), std::vector<uint8_t>({'s', 'h', 'o', 'r', 't'}));
  EXPECT_FALSE(StoreDefaultCellSize(testing::TempDir() + "no_such.exe", 8, 16));
}

}  // namespace
}  // namespace qv::winrt
