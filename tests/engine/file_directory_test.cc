// Directory statements, DIR$ and CURDIR$ through the installed file system.
#include <sys/stat.h>

#include <cctype>
#include <vector>

#include "engine/file_fixture.h"

namespace qv::engine::testing {
namespace {

using FileDirectoryTest = FileTest;

// Calls the directory methods of FileTable straight from C++, without a program image, and checks
// both the returned error numbers and what happens on disk. FileTable does not do the directory
// work itself: it hands each request to a FileSystem set with SetFileSystem, so the tests run it
// with none, with a recorder that logs calls as text, and with one that sends an opened name to a
// different path. SetFileSystem takes a plain pointer, so the object behind it must stay alive for
// as long as the table may use it.
bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// With nothing installed, each refused statement has its own error number, and the disk is checked
// as well, because an error code alone would not show that the directory or file was left as it
// was.
TEST_F(FileDirectoryTest, WithoutAFileSystemDirectoriesAreLeftAlone) {
  EXPECT_EQ(files_.MakeDirectory(Path("NEW")), 1015);
  EXPECT_FALSE(IsDirectory(Path("NEW")));
  WriteBytes("F.TXT", "x");
  EXPECT_EQ(files_.Kill(Path("F.TXT")), 1016);
  EXPECT_EQ(ReadBytes("F.TXT"), "x");
  // The directory does exist, so 1045 comes from the absent file system and not from a wrong path.
  EXPECT_EQ(files_.ChangeDirectory(dir_), 1045);
  EXPECT_EQ(files_.ChangeDrive("c"), 0) << "one drive, C:";
  EXPECT_EQ(files_.ChangeDrive("Q"), 1046);
  EXPECT_EQ(files_.CurDir(), "");
}

// Selectors 1 to 6 pick one bit, 1 shifted left by selector - 1, so 5 gives 16. The values tried
// outside that range, 0, 7 and -1, give 0.
TEST(FileDirAttributeTest, SelectorsMapToAttributes) {
  struct Case {
    int selector;
    uint8_t attribute;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 8}, {5, 16}, {6, 32}, {7, 0}, {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(DirAttributeForSelector(c.selector), c.attribute) << c.selector;
}

// Records what the file layer asks of the file system.
class RecordingFileSystem final : public FileSystem {
 public:
  // Left out of the log on purpose of the comparison below: a call here adds no entry to the list.
  std::string HostPath(std::string_view dos_name) override { return std::string(dos_name); }
  bool MakeDirectory(std::string_view p) override { return Note("MKDIR " + std::string(p)); }
  bool RemoveDirectory(std::string_view p) override { return Note("RMDIR " + std::string(p)); }
  bool DeleteFile(std::string_view p) override { return Note("KILL " + std::string(p)); }
  bool ChangeDirectory(std::string_view p) override { return Note("CHDIR " + std::string(p)); }
  bool ChangeDrive(int drive) override { return Note("DRIVE " + std::to_string(drive)); }
  std::optional<std::string> CurrentDirectory(int drive) override {
    Note("CURDIR " + std::to_string(drive));
    return "D:\\X";
  }
  std::string FindFirst(std::string_view pattern, uint8_t attribute) override {
    Note("FIRST " + std::string(pattern) + " " + std::to_string(attribute));
    return "ONE";
  }
  std::string FindNext() override {
    Note("NEXT");
    return "";
  }
  std::vector<std::string> calls;

 private:
  // The result is true so that the statements look successful to the file layer; the lookups that
  // return strings ignore it.
  bool Note(std::string call) {
    calls.push_back(std::move(call));
    return true;
  }
};

TEST(FileSystemUseTest, StatementsReachTheInstalledFileSystem) {
  // Declared before the table, so it is destroyed after it and the stored pointer stays valid.
  RecordingFileSystem fs;
  FileTable files;
  files.SetFileSystem(&fs);
  files.MakeDirectory("C:\\A");
  files.RemoveDirectory("B");
  files.Kill("C.TXT");
  files.ChangeDirectory("..");
  files.ChangeDrive("d:");
  EXPECT_EQ(files.DirFirst("*.*", 5), "ONE");
  EXPECT_EQ(files.DirFirst("*.TXT"), "ONE");
  EXPECT_EQ(files.DirNext(), "");
  EXPECT_EQ(files.CurDir(), "D:\\X");
  EXPECT_EQ(files.CurDir("b"), "D:\\X");
  // The whole list is compared, so a missing, extra or reordered call fails. Drives arrive as
  // numbers counted from A = 1: "d:" becomes 4 and "b" becomes 2, while CurDir without a drive
  // sends 0. DirFirst has already turned selector 5 into attribute 16, and a selector left out
  // arrives as 0.
  EXPECT_EQ(fs.calls, (std::vector<std::string>{"MKDIR C:\\A", "RMDIR B", "KILL C.TXT",
                                                "CHDIR ..", "DRIVE 4", "FIRST *.* 16",
                                                "FIRST *.TXT 0", "NEXT", "CURDIR 0",
                                                "CURDIR 2"}));
}

TEST_F(FileDirectoryTest, OpenGoesThroughTheFileSystemsHostPath) {
  class Redirect final : public FileSystem {
   public:
    explicit Redirect(std::string dir) : dir_(std::move(dir)) {}
    std::string HostPath(std::string_view) override { return dir_ + "/MAPPED.TXT"; }
    bool MakeDirectory(std::string_view) override { return false; }
    bool RemoveDirectory(std::string_view) override { return false; }
    bool DeleteFile(std::string_view) override { return false; }
    bool ChangeDirectory(std::string_view) override { return false; }
    bool ChangeDrive(int) override { return false; }
    std::optional<std::string> CurrentDirectory(int) override { return std::nullopt; }
    std::string FindFirst(std::string_view, uint8_t) override { return {}; }
    std::string FindNext() override { return {}; }

   private:
    std::string dir_;
  } redirect(dir_);
  files_.SetFileSystem(&redirect);
  // Calls the table directly because the fixture's Open would put the test directory in front of
  // the name. The arguments after the name are file number 1, record length 1, mode, and the two
  // bytes that the fixture passes by default.
  ASSERT_EQ(files_.Open("C:\\ANY\\NAME.TXT", 1, 1, kOutput, 0x80, 0x40), 0);
  files_.Close(1);
  // The redirecting object is local to this test but the table belongs to the fixture and is used
  // again in TearDown, so the pointer must be cleared first.
  files_.SetFileSystem(nullptr);
  // Nothing was printed, so the lone Ctrl-Z written by CLOSE shows that the data went to the
  // mapped path.
  EXPECT_EQ(ReadBytes("MAPPED.TXT"), "\x1a");
}

}  // namespace
}  // namespace qv::engine::testing
