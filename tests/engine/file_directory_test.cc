// Directory statements, DIR$ and CURDIR$ through the installed file system, and SHELL.
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/file_fixture.h"
#include "engine/file_shell.h"

namespace qv::engine::testing {
namespace {

using FileDirectoryTest = FileTest;

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST_F(FileDirectoryTest, MkdirRmdirKillAndTheirErrors) {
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
  EXPECT_EQ(files_.RemoveDirectory(Path("NEW")), 1014);
}

TEST_F(FileDirectoryTest, ChdirAndChdrive) {
  std::string before = std::filesystem::current_path().string();
  ASSERT_EQ(files_.MakeDirectory(Path("SUB")), 0);
  EXPECT_EQ(files_.ChangeDirectory(Path("SUB")), 0);
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(Path("SUB")));
  EXPECT_EQ(files_.ChangeDirectory(Path("MISSING")), 1045);
  EXPECT_EQ(files_.ChangeDrive("c"), 0);
  EXPECT_EQ(files_.ChangeDrive("C:\\"), 0);
  EXPECT_EQ(files_.ChangeDrive("Q"), 1046) << "the plain file system has drive C: only";
  EXPECT_EQ(files_.ChangeDrive(""), 1046);
  EXPECT_EQ(files_.ChangeDrive("1"), 1046);
  std::filesystem::current_path(before);
}

TEST_F(FileDirectoryTest, CurdirLooksLikeDos) {
  std::string before = std::filesystem::current_path().string();
  ASSERT_EQ(files_.MakeDirectory(Path("Sub")), 0);
  ASSERT_EQ(files_.ChangeDirectory(Path("Sub")), 0);
  std::string expected = "C:";
  for (char c : Path("Sub")) expected += c == '/' ? '\\' : static_cast<char>(std::toupper(c));
  EXPECT_EQ(files_.CurDir(), expected);
  EXPECT_EQ(files_.CurDir("c"), expected);
  EXPECT_EQ(files_.CurDir("Q"), "") << "a drive that cannot be read";
  std::filesystem::current_path(before);
}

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
  bool Note(std::string call) {
    calls.push_back(std::move(call));
    return true;
  }
};

TEST(FileSystemUseTest, StatementsReachTheInstalledFileSystem) {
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
  ASSERT_EQ(files_.Open("C:\\ANY\\NAME.TXT", 1, 1, kOutput, 0x80, 0x40), 0);
  files_.Close(1);
  files_.SetFileSystem(nullptr);
  EXPECT_EQ(ReadBytes("MAPPED.TXT"), "\x1a");
}

TEST_F(FileDirectoryTest, ShellRunsTheCommandLine) {
  ASSERT_TRUE(RunShellCommand("echo hello > '" + Path("WAITED.TXT") + "'", true));
  EXPECT_EQ(ReadBytes("WAITED.TXT"), "hello\n") << "waited for: the file is complete";

  ASSERT_TRUE(RunShellCommand("echo later > '" + Path("T.TMP") + "' && mv '" + Path("T.TMP") +
                                  "' '" + Path("LATER.TXT") + "'",
                              false));
  // Not waited for: the command finishes on its own; give it ample time to do so.
  for (int i = 0; i < 200 && ReadBytes("LATER.TXT").empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(ReadBytes("LATER.TXT"), "later\n");
}

}  // namespace
}  // namespace qv::engine::testing
