// The shared folders of one user's programs: made private, and one that someone else could
// have prepared (a link, another owner, open to others) is not used - by the usage counts and
// the broadcast either.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/win/broadcast.h"
#include "host/win/module_usage.h"
#include "host/win/private_folder.h"

namespace qv::host::win {
namespace {

namespace fs = std::filesystem;

// Points XDG_RUNTIME_DIR at a folder of the test's own, then builds acceptable and unacceptable
// folders inside it. MakePrivateFolder is tested on them directly, ModuleUsage and the broadcast
// by preparing the very folder names they use. The variable has to be set before those objects are
// made, and TearDown puts the old value back and deletes the tree.
class PrivateFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("qv-private-test-" + std::to_string(::getpid()));
    // Process ids are reused, so a tree left by an interrupted run could carry the same name.
    fs::remove_all(root_);
    fs::create_directories(root_);
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_xdg_ = old;
    ::setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
  }
  void TearDown() override {
    if (old_xdg_.empty()) ::unsetenv("XDG_RUNTIME_DIR");
    else ::setenv("XDG_RUNTIME_DIR", old_xdg_.c_str(), 1);
    // With an error code, a failed removal does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string Path(const std::string& name) const { return (root_ / name).string(); }
  fs::path root_;
  std::string old_xdg_;
};

TEST_F(PrivateFolderTest, MadePrivateAndOnlyTrustedWhenItIs) {
  ASSERT_TRUE(MakePrivateFolder(Path("new")));
  struct stat st {};
  // lstat does not follow links, so the mode read is that of the entry itself.
  ASSERT_EQ(::lstat(Path("new").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(MakePrivateFolder(Path("new"))) << "made before by this user";

  // The mode is set by chmod afterwards because the one given at creation depends on the umask.
  fs::create_directory(Path("open"));
  ::chmod(Path("open").c_str(), 0755);
  EXPECT_FALSE(MakePrivateFolder(Path("open")));
  ::chmod(Path("open").c_str(), 0770);
  EXPECT_FALSE(MakePrivateFolder(Path("open")));

  fs::create_directory_symlink(Path("new"), Path("link"));
  EXPECT_FALSE(MakePrivateFolder(Path("link"))) << "a link to a private folder is still a link";
  fs::create_symlink(Path("nowhere"), Path("dangling"));
  EXPECT_FALSE(MakePrivateFolder(Path("dangling")));
  EXPECT_FALSE(fs::exists(Path("nowhere"))) << "nothing is made where a link points";

  ::close(::creat(Path("file").c_str(), 0600));
  // A plain file is refused even though its mode gives nobody else access.
  EXPECT_FALSE(MakePrivateFolder(Path("file")));

  if (::geteuid() == 0) {  // only root can hand a folder to another user
    // The folder is accepted first, so the change of owner is all that can make the second call
    // fail.
    ASSERT_TRUE(MakePrivateFolder(Path("theirs")));
    ASSERT_EQ(::chown(Path("theirs").c_str(), 65534, 65534), 0);
    EXPECT_FALSE(MakePrivateFolder(Path("theirs")));
  }
}

TEST_F(PrivateFolderTest, UsageCountsAndTheBroadcastStayOutOfAnUntrustedFolder) {
  fs::create_directory(Path("quorvel-usage"));
  ::chmod(Path("quorvel-usage").c_str(), 0777);
  ModuleUsage usage("/opt/games/HELLO.EXE");
  EXPECT_TRUE(usage.directory().empty());
  EXPECT_FALSE(usage.Register());
  EXPECT_EQ(usage.Count(), 0);
  EXPECT_TRUE(fs::is_empty(Path("quorvel-usage")));

  // The target is private by itself, which leaves the link as the only ground for refusal.
  fs::create_directory(Path("elsewhere"));
  ::chmod(Path("elsewhere").c_str(), 0700);
  fs::create_directory_symlink(Path("elsewhere"), Path("quorvel-broadcast"));
  BroadcastReceiver receiver;
  EXPECT_FALSE(receiver.ok());
  // The result is the number of receivers reached.
  EXPECT_EQ(BroadcastMessage({992, 1, 2}), 0);
  EXPECT_TRUE(fs::is_empty(Path("elsewhere"))) << "no socket was made through the link";
}

TEST_F(PrivateFolderTest, ABroadcastReachesAReceiverInAFolderDeeperThanASocketAddressHolds) {
  // Socket addresses hold 107 bytes of path; this runtime folder alone is longer.
  const std::string deep = Path(std::string(120, 'd'));
  fs::create_directory(deep);
  ::chmod(deep.c_str(), 0700);
  ::setenv("XDG_RUNTIME_DIR", deep.c_str(), 1);
  {
    // The inner block destroys the receiver before the folder is checked for leftovers.
    BroadcastReceiver receiver;
    ASSERT_TRUE(receiver.ok());
    EXPECT_EQ(BroadcastMessage({992, 7, 70000}), 1);
    std::optional<BroadcastPacket> got = receiver.Poll();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->message, 992u);
    EXPECT_EQ(got->wparam, 7);
    // 70000 does not fit in 16 bits, so this fails if lparam is cut to a word on the way.
    EXPECT_EQ(got->lparam, 70000u);
  }
  EXPECT_TRUE(fs::is_empty(deep + "/quorvel-broadcast")) << "the receiver removes its socket";
}

}  // namespace
}  // namespace qv::host::win
