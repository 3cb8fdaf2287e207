// The decisions of the Open and Save As dialogs: what the folder shows, and what a typed name
// or a chosen entry leads to.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "host/win/file_dialog_model.h"

namespace qv::host::win {
namespace {

class FileDialogModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into its argument, so this must be a writable array, not a
    // pointer to a literal.
    char pattern[] = "/tmp/qv-filedlg-XXXXXX";
    dir = mkdtemp(pattern);
    mkdir((dir + "/SUB").c_str(), 0755);
    for (const char* f : {"GAME.BAS", "other.bas", "notes.txt", "SUB/INNER.BAS"})
      std::ofstream(dir + "/" + f) << "x";
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
  FileDialogSpec Spec(bool must_exist) {
    FileDialogSpec s;
    s.filter_pattern = "*.bas";
    s.default_extension = "bas";
    s.initial_directory = dir;
    s.file_must_exist = must_exist;
    return s;
  }
  std::string dir;
};

TEST_F(FileDialogModelTest, ListsTheParentFoldersThenFilesOfTheFilterInAnyCase) {
  FileDialogModel m(Spec(true));
  std::vector<std::string> labels;
  for (const FileEntry& e : m.entries()) labels.push_back(e.Label());
  EXPECT_EQ(labels, (std::vector<std::string>{"[..]", "[SUB]", "GAME.BAS", "other.bas"}));
}

TEST_F(FileDialogModelTest, WhatATypedNameLeadsTo) {
  using Kind = FileDialogOutcome::Kind;
  struct Case {
    const char* typed;
    bool must_exist;
    Kind kind;
    std::string path;  // kChosen: the end of the path
  };
  const Case cases[] = {
      {"GAME.BAS", true, Kind::kChosen, "/GAME.BAS"},
      {"GAME", true, Kind::kChosen, "/GAME.BAS"},  // the default extension, found in any case
      {"game.bas", false, Kind::kChosen, "/GAME.BAS"},
      {"missing", true, Kind::kRefused, ""},
      {"NEW", false, Kind::kChosen, "/NEW.bas"},
      {"SUB", true, Kind::kDirectoryChanged, ""},
      {"*.txt", true, Kind::kPatternChanged, ""},
      {"nodir/X.BAS", false, Kind::kRefused, ""},
      {"  ", true, Kind::kRefused, ""},
  };
  for (const Case& c : cases) {
    // A fresh model for each row: an accepted "SUB" or "*.txt" changes the folder or pattern,
    // which would alter how later rows resolve.
    FileDialogModel m(Spec(c.must_exist));
    const FileDialogOutcome out = m.Accept(c.typed);
    EXPECT_EQ(out.kind, c.kind) << c.typed;
    if (c.kind == Kind::kChosen) {
      EXPECT_EQ(out.path, dir + c.path) << c.typed;
    }
  }
}

TEST_F(FileDialogModelTest, FoldersAreEnteredAndLeft) {
  FileDialogModel m(Spec(true));
  // Indices follow the listing: 0 [..], 1 [SUB], 2 GAME.BAS, 3 other.bas.
  ASSERT_EQ(m.Activate(1).kind, FileDialogOutcome::Kind::kDirectoryChanged);  // [SUB]
  EXPECT_EQ(m.directory(), dir + "/SUB");
  ASSERT_EQ(m.entries().size(), 2u);
  EXPECT_EQ(m.entries()[1].name, "INNER.BAS");
  m.Activate(0);  // [..]
  EXPECT_EQ(m.directory(), dir);
  const FileDialogOutcome chosen = m.Activate(2);
  EXPECT_EQ(chosen.kind, FileDialogOutcome::Kind::kChosen);
  EXPECT_TRUE(chosen.exists);
  m.Accept("*.txt");
  // With the pattern replaced, notes.txt is the only file that matches, so it comes last, after
  // the folders.
  ASSERT_EQ(m.entries().back().name, "notes.txt");
}

}  // namespace
}  // namespace qv::host::win
