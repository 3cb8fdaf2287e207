// The directory list of dialogs: files matching the pattern, then the directories and the
// drives; a directory or drive in front of the pattern is entered first, and one that does not
// exist changes nothing.
#include <gtest/gtest.h>
#include <filesystem>

#include "host/win/dir_list.h"
#include "temp_tree.h"

namespace qv::host::win {
namespace {

namespace stdfs = std::filesystem;

class DirListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* d : {"c/Games", "c/Games/Old", "c/.hidden", "d"}) tree_.MakeDirectories(d);
    for (const char* f : {"c/prog.bas", "c/Alpha.BAS", "c/notes.txt", "c/Games/space.bas", "d/x.bas"})
      tree_.Touch(f);
    stdfs::current_path(top_ + "/c");
    roots_.root[2] = top_ + "/c";
    roots_.root[3] = top_ + "/d";
  }
  static std::vector<std::string> Labels(const DirListing& l) {
    std::vector<std::string> out;
    for (const DirListEntry& e : l.entries) out.push_back(e.Label());
    return out;
  }

  test_support::TempTree tree_{"qvdir"};
  const std::string top_ = tree_.top();
  fs::DriveRoots roots_;
};

TEST_F(DirListTest, FilesOfThePatternThenDirectoriesThenDrives) {
  fs::DosFs dos(roots_);
  std::optional<DirListing> l = ListDirectory(dos, "*.bas");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->directory, "c:\\");
  // Matched without regard to case; hidden entries left out; no "[..]" at the root.
  EXPECT_EQ(Labels(*l), (std::vector<std::string>{"Alpha.BAS", "prog.bas", "[Games]", "[-c-]", "[-d-]"}));
  EXPECT_EQ(Labels(*ListDirectory(dos, "")).size(), 6u) << "no pattern lists every file";

  std::vector<std::string> selections;
  for (const DirListEntry& e : l->entries) selections.push_back(e.Selection());
  EXPECT_EQ(selections, (std::vector<std::string>{"Alpha.BAS", "prog.bas", "Games\\", "c:", "d:"}));
}

TEST_F(DirListTest, ADirectoryOrDriveInFrontIsEnteredFirst) {
  fs::DosFs dos(roots_);
  std::optional<DirListing> l = ListDirectory(dos, "games\\*.BAS");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->directory, "c:\\games");
  EXPECT_EQ(Labels(*l), (std::vector<std::string>{"space.bas", "[..]", "[Old]", "[-c-]", "[-d-]"}));
  EXPECT_EQ(stdfs::current_path().string(), top_ + "/c/Games");
  l = ListDirectory(dos, "..\\*.txt");
  ASSERT_TRUE(l);
  EXPECT_EQ(Labels(*l).front(), "notes.txt");
  l = ListDirectory(dos, "d:*.*");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->directory, "d:\\");
  EXPECT_EQ(stdfs::current_path().string(), top_ + "/d");
}

TEST_F(DirListTest, AMissingDirectoryOrDriveChangesNothing) {
  fs::DosFs dos(roots_);
  for (const char* spec : {"nowhere\\*.bas", "e:*.bas", "prog.bas\\*.*"}) {
    EXPECT_FALSE(ListDirectory(dos, spec)) << spec;
    EXPECT_EQ(stdfs::current_path().string(), top_ + "/c") << spec;
  }
}

}  // namespace
}  // namespace qv::host::win
