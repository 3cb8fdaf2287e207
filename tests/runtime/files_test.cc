// The runtimes' file adapter under the engine's file layer: directory statements and CURDIR$
// on the real file system, with their error numbers.
#include <sys/stat.h>

#include <cctype>
#include <filesystem>

#include "engine/file_fixture.h"
#include "runtime/host_files.h"

namespace qv::runtime::testing {
namespace {

// A path that does not exist fails stat and gives false, just as a plain file does, so
// EXPECT_FALSE on this cannot tell the two apart.
bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class HostFilesTest : public engine::testing::FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    files_.SetFileSystem(&host_files_);
  }
  // files_ is handed this object's address in SetUp, so it has to be a member that lives through
  // the whole test body, not a local of SetUp.
  HostFiles host_files_;
};

// The steps build on each other: F.TXT makes NEW non-empty for the refused removal, and must be
// killed before the removal can succeed.
TEST_F(HostFilesTest, MkdirRmdirKillAndTheirErrors) {
  EXPECT_EQ(files_.MakeDirectory(Path("NEW")), 0);
  EXPECT_TRUE(IsDirectory(Path("NEW")));
  EXPECT_EQ(files_.MakeDirectory(Path("NEW")), 1015) << "it exists";
  WriteBytes("NEW/F.TXT", "x");
  EXPECT_EQ(files_.RemoveDirectory(Path("NEW")), 1014) << "not empty";
  EXPECT_EQ(files_.Kill(Path("NEW")), 1016) << "KILL deletes files, not directories";
  EXPECT_EQ(files_.Kill(Path("NEW/F.TXT")), 0);
  EXPECT_EQ(files_.Kill(Path("NEW/F.TXT")), 1016) << "gone";
  EXPECT_EQ(files_.RemoveDirectory(Path("NEW")), 0);
  EXPECT_FALSE(IsDirectory(Path("NEW")));
  // A missing directory gives the same 1014 as one that is not empty.
  EXPECT_EQ(files_.RemoveDirectory(Path("NEW")), 1014);
}

TEST_F(HostFilesTest, ChdirAndChdrive) {
  // The current directory belongs to the whole process, so it is saved here and put back at the
  // end; otherwise later tests would start inside SUB.
  std::string before = std::filesystem::current_path().string();
  ASSERT_EQ(files_.MakeDirectory(Path("SUB")), 0);
  EXPECT_EQ(files_.ChangeDirectory(Path("SUB")), 0);
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(Path("SUB")));
  EXPECT_EQ(files_.ChangeDirectory(Path("MISSING")), 1045);
  EXPECT_EQ(files_.ChangeDrive("c"), 0);
  EXPECT_EQ(files_.ChangeDrive("C:\\"), 0);
  EXPECT_EQ(files_.ChangeDrive("Q"), 1046) << "a drive without a root";
  EXPECT_EQ(files_.ChangeDrive(""), 1046);
  EXPECT_EQ(files_.ChangeDrive("1"), 1046);
  std::filesystem::current_path(before);
}

TEST_F(HostFilesTest, CurdirLooksLikeDos) {
  std::string before = std::filesystem::current_path().string();
  ASSERT_EQ(files_.MakeDirectory(Path("Sub")), 0);
  ASSERT_EQ(files_.ChangeDirectory(Path("Sub")), 0);
  std::string expected = "C:";
  // Builds the DOS form of the host path: /tmp/Sub becomes C:\TMP\SUB.
  for (char c : Path("Sub")) expected += c == '/' ? '\\' : static_cast<char>(std::toupper(c));
  EXPECT_EQ(files_.CurDir(), expected);
  EXPECT_EQ(files_.CurDir("c"), expected);
  EXPECT_EQ(files_.CurDir("Q"), "") << "a drive that cannot be read";
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace qv::runtime::testing
