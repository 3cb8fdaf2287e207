// Whole files read with the bound of their format: directories, devices and endless files end
// in a failure or at the bound, and the largest image the fields describe fits the bound.
#include "image/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "image/program_image.h"

namespace qv::image {
namespace {

TEST(FileRead, StopsAtTheBoundAndSaysWhatItCouldNotRead) {
  std::string dir = testing::TempDir() + "qv-file-read-" + std::to_string(getpid());
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  std::string small = dir + "/small";
  std::ofstream(small) << "abcdef";

  FileRead exact = ReadFileAtMost(small, 6);
  ASSERT_TRUE(exact.ok());
  EXPECT_EQ(std::string(exact.bytes.begin(), exact.bytes.end()), "abcdef");
  EXPECT_FALSE(exact.more);

  FileRead cut = ReadFileAtMost(small, 4);
  ASSERT_TRUE(cut.ok());
  EXPECT_EQ(std::string(cut.bytes.begin(), cut.bytes.end()), "abcd");
  EXPECT_TRUE(cut.more);

  FileRead zeros = ReadFileAtMost("/dev/zero", 100000);
  ASSERT_TRUE(zeros.ok());
  EXPECT_EQ(zeros.bytes.size(), 100000u);
  EXPECT_TRUE(zeros.more);

  FileRead folder = ReadFileAtMost(dir, 100);
  EXPECT_EQ(folder.status, FileReadStatus::kIsDirectory);
  EXPECT_EQ(FileReadProblem(folder), "is a directory");

  FileRead missing = ReadFileAtMost(dir + "/none", 100);
  EXPECT_EQ(missing.status, FileReadStatus::kCannotOpen);
  EXPECT_EQ(FileReadProblem(missing), "No such file or directory");

  unlink(small.c_str());
  rmdir(dir.c_str());
}

TEST(FileRead, TheLargestImageTheWriterMakesFitsTheBound) {
  ProgramImage im;
  im.functions.resize(20);
  im.int_constants.resize(65535);
  im.long_constants.resize(65535);
  im.single_constants.resize(65535);
  im.literal_pool.resize(65535);
  im.literals.resize(65535 / 6);
  im.code.resize(65535);
  std::vector<uint8_t> bytes = WriteProgramImage(im);
  ASSERT_FALSE(bytes.empty());
  // The bound allows the 255 FUNCTIONs the count byte can name, and whole literal records.
  EXPECT_EQ(bytes.size() + 235 * 8 + 65535 % 6, kMaxImageSize);
  EXPECT_TRUE(ReadProgramImage(bytes.data(), bytes.size()).ok());
}

}  // namespace
}  // namespace qv::image
