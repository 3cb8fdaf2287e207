// Module usage counts across processes: this instance, another running one, and one that has
// gone without unregistering.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/win/module_usage.h"

namespace qv::host::win {
namespace {

class ModuleUsageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A private runtime directory, so runs of the test never see each other.
    root_ =
        std::filesystem::temp_directory_path() / ("qv-usage-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_);
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    if (old) old_xdg_ = old;
    had_xdg_ = old != nullptr;
    ::setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
  }
  void TearDown() override {
    if (had_xdg_)
      ::setenv("XDG_RUNTIME_DIR", old_xdg_.c_str(), 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::filesystem::path root_;
  std::string old_xdg_;
  bool had_xdg_ = false;
};

TEST_F(ModuleUsageTest, CountsThisAndOtherRunningInstancesOfTheSameProgramOnly) {
  ModuleUsage self("/opt/games/HELLO.EXE");
  EXPECT_EQ(self.Count(), 0);
  ASSERT_TRUE(self.Register());
  EXPECT_EQ(self.Count(), 1);
  EXPECT_EQ(self.directory().rfind(root_.string(), 0), 0u);

  // A second program has a count of its own.
  ModuleUsage other_program("/opt/games/OTHER.EXE");
  EXPECT_EQ(other_program.Count(), 0);

  // Another instance of the same program: a child process that waits.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::pause();
    ::_exit(0);
  }
  ModuleUsage view("/opt/games/./HELLO.EXE");  // the same program under another spelling
  ASSERT_TRUE(view.RegisterPid(child));
  EXPECT_EQ(self.Count(), 2);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // The instance that went without unregistering no longer counts.
  EXPECT_EQ(self.Count(), 1);

  self.Unregister();
  EXPECT_EQ(self.Count(), 0);
  EXPECT_FALSE(std::filesystem::exists(self.directory()));
}

TEST_F(ModuleUsageTest, AnEntryOfAProcessThatNoLongerRunsIsRemoved) {
  ModuleUsage usage("/tmp/GAME.EXE");
  // A pid beyond any the system hands out.
  ASSERT_TRUE(usage.RegisterPid(0x3FFFFFFF));
  EXPECT_EQ(usage.Count(), 0);
  EXPECT_FALSE(std::filesystem::exists(usage.directory() + "/" + std::to_string(0x3FFFFFFF)));
}

}  // namespace
}  // namespace qv::host::win
