// DOS paths on the host: drives, case-insensitive names, current directories, attributes and
// DIR$ searches, each test in drive roots of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "host/fs/dos_attributes.h"
#include "host/fs/dos_fs.h"
#include "temp_tree.h"

namespace qv::host::fs {
namespace {

namespace stdfs = std::filesystem;

// Gives each test a fresh tree with C: on the folder c and D: on d. SetUp moves the process into c
// before a test makes its DosFs, because the constructor takes the starting drive and directory
// from the process.
class DosFsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.MakeDirectories("c/Data/Sub");
    tree_.MakeDirectories("d/Games");
    Touch("c/Data/Scores.TXT");
    stdfs::current_path(top_ + "/c");
    // Roots are counted from A: at 0, so 2 is C: and 3 is D:. The drive numbers that DosFs methods
    // take are one higher.
    roots_.root[2] = top_ + "/c";
    roots_.root[3] = top_ + "/d";
  }
  void Touch(const std::string& relative, const std::string& text = "x") { tree_.Touch(relative, text); }
  std::string Host(const std::string& relative) const { return tree_.Host(relative); }

  test_support::TempTree tree_{"qvfs"};
  // Must stay declared after tree_, since members are initialised in the order of declaration and
  // this one reads the tree.
  const std::string top_ = tree_.top();
  DriveRoots roots_;
};

// Each existing part of a path takes the spelling found on disk. From the first missing part on,
// the rest is kept as written, so under NOPE the file stays "SCORES.TXT". NUL names the null
// device in whatever directory and with whatever extension, while NULL.TXT is an ordinary file.
TEST_F(DosFsTest, NamesMapToExistingFilesWhateverTheirCase) {
  DosFs dos(roots_);
  struct Case {
    const char* dos;
    std::string host;
  } cases[] = {
      {"C:\\DATA\\SCORES.TXT", Host("c/Data/Scores.TXT")},
      {"c:\\data\\scores.txt", Host("c/Data/Scores.TXT")},
      {"\\Data\\Scores.TXT", Host("c/Data/Scores.TXT")},
      {"DATA\\SCORES.TXT", Host("c/Data/Scores.TXT")},
      {"C:DATA/scores.txt", Host("c/Data/Scores.TXT")},
      {"C:\\DATA\\NEW.TXT", Host("c/Data/NEW.TXT")},          // new: kept as written
      {"C:\\data\\sub\\new.txt", Host("c/Data/Sub/new.txt")},
      {"C:\\NOPE\\SCORES.TXT", Host("c/NOPE/SCORES.TXT")},    // nothing after a missing part
      {"C:\\DATA\\..\\DATA\\.\\SCORES.TXT", Host("c/Data/Scores.TXT")},
      {"C:\\..\\..\\DATA", Host("c/Data")},                   // never above the drive's root
      {"D:\\GAMES", Host("d/Games")},
      {"d:games", Host("d/Games")},
      {"C:\\", Host("c")},
      {"NUL", "/dev/null"},
      {"c:\\data\\nul.txt", "/dev/null"},
      {"NULL.TXT", Host("c/NULL.TXT")},
  };
  for (const Case& c : cases) EXPECT_EQ(dos.HostPath(c.dos), c.host) << c.dos;
  // An empty string is the answer for a path that has no place on the host, so callers must check
  // for it before opening anything.
  EXPECT_EQ(dos.HostPath("Q:\\X.TXT"), "") << "a drive without a root";
}

TEST_F(DosFsTest, ResolveCasePrefersTheNameAsWritten) {
  Touch("c/Data/abc");
  Touch("c/Data/ABC");
  EXPECT_EQ(ResolveCase(Host("c/Data/abc")), Host("c/Data/abc"));
  EXPECT_EQ(ResolveCase(Host("c/Data/ABC")), Host("c/Data/ABC"));
  // Neither file is spelled "Abc", so the first in byte order wins: 'A' is 65 and 'a' is 97, which
  // puts "ABC" before "abc".
  EXPECT_EQ(ResolveCase(Host("c/Data/Abc")), Host("c/Data/ABC")) << "first in name order";
  // A trailing slash survives the lookup.
  EXPECT_EQ(ResolveCase(Host("c/DATA/sub/")), Host("c/Data/Sub/"));
}

// Drive numbers here count from A: as 1, so C: is 3 and D: is 4, while 0 asks CurrentDirectory for
// the current drive. Number 17 is Q:, which has no root and so no directory.
TEST_F(DosFsTest, EachDriveHasItsOwnCurrentDirectory) {
  DosFs dos(roots_);
  EXPECT_EQ(dos.current_drive(), 3);
  EXPECT_EQ(dos.CurrentDirectory(0), "C:\\");
  EXPECT_EQ(dos.CurrentDirectory(4), "D:\\");
  EXPECT_EQ(dos.CurrentDirectory(17), std::nullopt);

  ASSERT_TRUE(dos.ChangeDirectory("data\\sub"));
  EXPECT_EQ(dos.CurrentDirectory(0), "C:\\DATA\\SUB");
  EXPECT_EQ(stdfs::current_path().string(), Host("c/Data/Sub")) << "the process's directory";
  EXPECT_EQ(dos.HostPath("..\\scores.txt"), Host("c/Data/Scores.TXT"));

  ASSERT_TRUE(dos.ChangeDirectory("D:\\GAMES"));
  EXPECT_EQ(dos.CurrentDirectory(4), "D:\\GAMES");
  EXPECT_EQ(dos.current_drive(), 3) << "CHDIR of another drive does not change drives";
  // A drive letter without a backslash starts at that drive's own directory, here GAMES, even
  // though C: is still current.
  EXPECT_EQ(dos.HostPath("D:X.TXT"), Host("d/Games/X.TXT"));

  ASSERT_TRUE(dos.ChangeDrive(4));
  EXPECT_EQ(dos.CurrentDirectory(0), "D:\\GAMES");
  // Changing drives also moves the process into the directory remembered for the new drive.
  EXPECT_EQ(stdfs::current_path().string(), Host("d/Games"));
  EXPECT_EQ(dos.HostPath("X.TXT"), Host("d/Games/X.TXT"));
  EXPECT_EQ(dos.CurrentDirectory(3), "C:\\DATA\\SUB") << "C: kept its directory";

  ASSERT_TRUE(dos.ChangeDrive(3));
  EXPECT_EQ(stdfs::current_path().string(), Host("c/Data/Sub"));
  EXPECT_FALSE(dos.ChangeDrive(17));
  // ChangeDrive does not read 0 as the current drive, as CurrentDirectory does; it refuses it.
  EXPECT_FALSE(dos.ChangeDrive(0));
  EXPECT_FALSE(dos.ChangeDirectory("C:\\MISSING"));
  EXPECT_FALSE(dos.ChangeDirectory("C:\\DATA\\SCORES.TXT")) << "a file is no directory";
  EXPECT_FALSE(dos.ChangeDirectory("Q:\\"));
}

// The process directory lies below the root of D:, so that drive becomes current and the part
// below the root becomes its directory.
TEST_F(DosFsTest, TheProcessDirectoryChoosesTheStartingDrive) {
  stdfs::current_path(Host("d/Games"));
  DosFs dos(roots_);
  EXPECT_EQ(dos.current_drive(), 4);
  EXPECT_EQ(dos.CurrentDirectory(0), "D:\\GAMES");
}

// Results are checked on disk as well as by return value. Repeating a removal or a deletion
// returns false, as does making a directory whose name exists in another case.
TEST_F(DosFsTest, DirectoriesAndFilesAreMadeAndRemoved) {
  DosFs dos(roots_);
  EXPECT_TRUE(dos.MakeDirectory("C:\\DATA\\NewDir"));
  EXPECT_TRUE(stdfs::is_directory(Host("c/Data/NewDir")));
  EXPECT_FALSE(dos.MakeDirectory("c:\\data\\newdir")) << "exists, in another case";
  EXPECT_TRUE(dos.RemoveDirectory("C:\\DATA\\NEWDIR"));
  EXPECT_FALSE(dos.RemoveDirectory("C:\\DATA\\NEWDIR"));
  EXPECT_TRUE(dos.DeleteFile("c:\\DATA\\SCORES.TXT"));
  EXPECT_FALSE(stdfs::exists(Host("c/Data/Scores.TXT")));
  EXPECT_FALSE(dos.DeleteFile("C:\\DATA\\SCORES.TXT"));
  EXPECT_FALSE(dos.DeleteFile("C:\\DATA")) << "a directory";
  EXPECT_FALSE(dos.MakeDirectory("Q:\\X"));
}

// The values are sums of bits: 32 for a file, 16 for a directory, 1 for read-only, 2 for a name
// that starts with a dot. So ro.txt is 32 + 1 = 33 and .hiddendir is 16 + 2 = 18. A pipe counts as
// a system entry, 4, and a missing name gives 0.
TEST_F(DosFsTest, Attributes) {
  Touch("c/plain.txt");
  Touch("c/ro.txt");
  chmod(Host("c/ro.txt").c_str(), 0444);
  Touch("c/.hidden");
  stdfs::create_directory(Host("c/.hiddendir"));
  ASSERT_EQ(mkfifo(Host("c/pipe").c_str(), 0666), 0);
  struct Case {
    const char* name;
    uint8_t attributes;
  } cases[] = {{"plain.txt", 32}, {"ro.txt", 33}, {".hidden", 34}, {"Data", 16},
               {".hiddendir", 18}, {"pipe", 4}, {"missing", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(DosAttributesOf(Host(std::string("c/") + c.name), c.name), c.attributes) << c.name;
  }
}

// Collects a whole search. FindNext takes no pattern, because the DosFs keeps the running search
// between calls; an empty name marks the end.
std::vector<std::string> Search(DosFs& dos, const std::string& pattern, uint8_t attribute) {
  std::vector<std::string> names;
  for (std::string n = dos.FindFirst(pattern, attribute); !n.empty(); n = dos.FindNext()) {
    names.push_back(n);
    // Stops a search that would never end, so that a test fails on its names instead of hanging.
    if (names.size() > 50) break;
  }
  return names;
}

// Names come back in upper case and sorted, whatever order the files were made in. A search for 0
// leaves out SUB, the read-only ro.txt and the hidden .hid.txt, and each of these needs its own
// value to be found.
TEST_F(DosFsTest, DirSearchesFollowTheAttributeRule) {
  Touch("c/Data/b.txt");
  Touch("c/Data/A.TXT");
  Touch("c/Data/notes");
  Touch("c/Data/ro.txt");
  chmod(Host("c/Data/ro.txt").c_str(), 0444);
  Touch("c/Data/.hid.txt");
  DosFs dos(roots_);
  using Names = std::vector<std::string>;
  EXPECT_EQ(Search(dos, "C:\\DATA\\*.*", 0), (Names{"A.TXT", "B.TXT", "NOTES", "SCORES.TXT"}));
  EXPECT_EQ(Search(dos, "c:\\data\\*.txt", 0), (Names{"A.TXT", "B.TXT", "SCORES.TXT"}));
  // A pattern without a dot finds only names without an extension, so just NOTES is left.
  EXPECT_EQ(Search(dos, "C:\\DATA\\*", 0), (Names{"NOTES"}));
  EXPECT_EQ(Search(dos, "C:\\DATA\\*.*", 16), (Names{".", "..", "SUB"}));
  EXPECT_EQ(Search(dos, "C:\\*.*", 16), (Names{"DATA"})) << "the root has no . and ..";
  EXPECT_EQ(Search(dos, "C:\\DATA\\*.*", 1), (Names{})) << "read-only files are 33, not 1";
  EXPECT_EQ(Search(dos, "C:\\DATA\\*.*", 33), (Names{"RO.TXT"}));
  EXPECT_EQ(Search(dos, "C:\\DATA\\*.*", 34), (Names{".HID.TXT"}));
  EXPECT_EQ(Search(dos, "C:\\DATA\\scores.txt", 0), (Names{"SCORES.TXT"}));
  EXPECT_EQ(Search(dos, "C:\\DATA\\X*.*", 0), (Names{}));
  EXPECT_EQ(Search(dos, "C:\\NOPE\\*.*", 0), (Names{}));
  EXPECT_EQ(Search(dos, "Q:\\*.*", 0), (Names{}));
  // A path that ends in a backslash has no pattern and finds nothing; it does not list the
  // directory.
  EXPECT_EQ(Search(dos, "C:\\DATA\\", 0), (Names{}));
  ASSERT_TRUE(dos.ChangeDirectory("DATA"));
  EXPECT_EQ(Search(dos, "*.TXT", 0), (Names{"A.TXT", "B.TXT", "SCORES.TXT"}));
  // Without a backslash after the colon the search runs in the current directory of C:, which is
  // DATA by now.
  EXPECT_EQ(Search(dos, "C:S*.*", 0), (Names{"SCORES.TXT"}));
  EXPECT_EQ(dos.FindNext(), "") << "an ended search stays ended";
}

// HostPath follows links and returns the real place, so INSIDE comes out as Data. If that place is
// outside the drive's root, the result is empty and the methods that change the disk or the
// directory return false.
TEST_F(DosFsTest, LinksNeverLeadOutOfTheDrive) {
  stdfs::create_directories(top_ + "/outside");
  Touch("outside/secret.txt");
  stdfs::create_directory_symlink("Data", Host("c/inside"));             // stays in C:
  stdfs::create_directory_symlink(top_ + "/outside", Host("c/out"));      // leaves it
  stdfs::create_directory_symlink("../..", Host("c/Data/up"));            // climbs out
  stdfs::create_symlink(top_ + "/outside/new.txt", Host("c/dangling"));   // would make a file there
  stdfs::create_symlink(top_ + "/outside/secret.txt", Host("c/Data/s.txt"));
  DosFs dos(roots_);
  EXPECT_EQ(dos.HostPath("C:\\INSIDE\\SCORES.TXT"), Host("c/Data/Scores.TXT"));
  EXPECT_EQ(dos.HostPath("INSIDE\\SUB\\NEW.TXT"), Host("c/Data/Sub/NEW.TXT"));
  // The list mixes files that exist, one that does not yet exist and the link itself, since
  // creating a file through a link would leave the drive just as reading one does.
  for (const char* escape : {"C:\\OUT\\SECRET.TXT", "C:\\OUT\\NEW.TXT", "C:\\OUT",
                             "C:\\DATA\\UP\\OUTSIDE\\SECRET.TXT", "C:\\DANGLING", "DATA\\S.TXT"})
    EXPECT_EQ(dos.HostPath(escape), "") << escape;
  EXPECT_FALSE(dos.ChangeDirectory("C:\\OUT"));
  EXPECT_FALSE(dos.ChangeDirectory("DATA\\UP"));
  EXPECT_FALSE(dos.MakeDirectory("C:\\OUT\\MADE"));
  // Looks at the disk too, because a false result alone would not show that nothing was made.
  EXPECT_FALSE(stdfs::exists(top_ + "/outside/MADE"));
  EXPECT_FALSE(dos.DeleteFile("C:\\OUT\\SECRET.TXT"));
  EXPECT_EQ(Search(dos, "C:\\OUT\\*.*", 0), std::vector<std::string>{});

  // Through a link inside the drive, CURDIR$ is a DOS path and ".." stops at the root.
  ASSERT_TRUE(dos.ChangeDirectory("INSIDE\\SUB"));
  // The directory is kept under its real name, DATA\SUB, not under the link it was reached by.
  // From there two ".." reach the root and the third has no effect.
  EXPECT_EQ(dos.CurrentDirectory(0), "C:\\DATA\\SUB");
  EXPECT_EQ(dos.HostPath("..\\..\\..\\X.TXT"), Host("c/X.TXT"));
  EXPECT_EQ(dos.HostPath("..\\..\\OUT\\SECRET.TXT"), "");
}

// Roots are compared by their real path. Otherwise the process directory c/Data would not count as
// lying below clink, and the drive would start at its root instead of in DATA.
TEST_F(DosFsTest, ARootReachedThroughALinkIsStillTheRoot) {
  stdfs::create_directory_symlink(top_ + "/c", top_ + "/clink");
  roots_.root[2] = top_ + "/clink";
  stdfs::current_path(Host("c/Data"));
  DosFs dos(roots_);
  EXPECT_EQ(dos.CurrentDirectory(0), "C:\\DATA");
  EXPECT_EQ(dos.HostPath("..\\..\\X.TXT"), Host("c/X.TXT"));
  setenv("QV_DRIVE_C", (top_ + "/clink").c_str(), 1);
  EXPECT_EQ(DriveRootsFromEnvironment().root[2], Host("c"));
  unsetenv("QV_DRIVE_C");
}

// The folder above c lies under no drive's root, and D: is switched off by its empty root. The
// drive then starts at C:\, and ".." cannot climb to the folder the process really started in.
TEST_F(DosFsTest, AProcessStartedOutsideTheRootStartsAtTheRoot) {
  stdfs::current_path(top_);
  roots_.root[3] = "";
  DosFs dos(roots_);
  EXPECT_EQ(dos.CurrentDirectory(0), "C:\\");
  EXPECT_EQ(dos.HostPath("X.TXT"), Host("c/X.TXT"));
  EXPECT_EQ(dos.HostPath("..\\X.TXT"), Host("c/X.TXT"));
}

// Only C: has a default; the other drives exist when their variable names a folder. The slash at
// the end of "/tmp/" is dropped.
TEST(DriveRootsTest, EnvironmentNamesTheDrives) {
  setenv("QV_DRIVE_D", "/tmp/", 1);
  setenv("QV_DRIVE_E", "", 1);
  unsetenv("QV_DRIVE_C");
  DriveRoots roots = DriveRootsFromEnvironment();
  EXPECT_EQ(roots.root[2], "/") << "C: is the root unless set";
  EXPECT_EQ(roots.root[3], "/tmp");
  EXPECT_EQ(roots.root[4], "") << "an empty setting is no drive";
  EXPECT_EQ(roots.root[0], "");
  setenv("QV_DRIVE_C", "/usr", 1);
  EXPECT_EQ(DriveRootsFromEnvironment().root[2], "/usr");
  // The environment belongs to the whole process, so settings left behind would reach tests that
  // run after this one.
  unsetenv("QV_DRIVE_C");
  unsetenv("QV_DRIVE_D");
  unsetenv("QV_DRIVE_E");
}

}  // namespace
}  // namespace qv::host::fs
