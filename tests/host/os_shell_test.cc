// SHELL's command runner: waited for, and left to run on its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "host/os/shell.h"

namespace qv::host::os {
namespace {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvshellXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string ReadBytes(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string dir_;
};

TEST_F(ShellTest, ShellRunsTheCommandLine) {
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
}  // namespace qv::host::os
