// The stub: its size and icon area, and that a program made from it starts the right runtime
// with the right arguments under each shell present on the machine.

#include "stub/stub.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "image/icon.h"
#include "image/program_image.h"

namespace qv::stub {
namespace {

TEST(StubTest, HasTheFixedSizeAndTheDefaultIconInPlace) {
  std::vector<uint8_t> stub = BuildStub();
  ASSERT_EQ(stub.size(), 19697u);
  image::IconArea icon = image::DefaultIconArea();
  EXPECT_TRUE(std::equal(icon.begin(), icon.end(), stub.begin() + 0x4000));
  // Info header: size 40, 32 x 32, 1 plane, 4 bits.
  EXPECT_EQ(stub[0x4000], 40);
  EXPECT_EQ(stub[0x4004], 32);
  EXPECT_EQ(stub[0x4008], 32);
  EXPECT_EQ(stub[0x400C], 1);
  EXPECT_EQ(stub[0x400E], 4);
  // Colour 15 is white (blue, green, red, 0) and colour 4 dark blue.
  EXPECT_EQ(std::vector<uint8_t>(stub.begin() + 0x4028 + 60, stub.begin() + 0x4028 + 64),
            (std::vector<uint8_t>{255, 255, 255, 0}));
  EXPECT_EQ(std::vector<uint8_t>(stub.begin() + 0x4028 + 16, stub.begin() + 0x4028 + 20),
            (std::vector<uint8_t>{128, 0, 0, 0}));
  // The stored first row is the picture's bottom row: all transparent, mask bits all set.
  for (std::size_t i = 0x4268; i < 0x4268 + 4; ++i) EXPECT_EQ(stub[i], 0xFF) << i;
  for (std::size_t i = 0x4068; i < 0x4068 + 16; ++i) EXPECT_EQ(stub[i], 0) << i;
  // Nothing but the script and the icon: the shell never meets a stray byte.
  std::string_view script = LauncherScript();
  for (std::size_t i = script.size(); i < 0x4000; ++i) ASSERT_EQ(stub[i], 0) << i;
  for (std::size_t i = 0x42E8; i < stub.size(); ++i) ASSERT_EQ(stub[i], 0) << i;
  EXPECT_EQ(script.substr(0, 10), "#!/bin/sh\n");
  EXPECT_EQ(script.substr(script.size() - 9), "exit 127\n");
}

TEST(StubTest, DefaultIconDecodesToAFramedPage) {
  image::IconArea area = image::DefaultIconArea();
  auto px = image::DecodeIconArea(area.data());
  auto at = [&](int x, int y) { return px[y * 32 + x]; };
  EXPECT_EQ(at(0, 0) >> 24, 0u);  // corners transparent
  EXPECT_EQ(at(31, 31) >> 24, 0u);
  EXPECT_EQ(at(4, 1), 0xFF000080u);    // dark blue frame, top left
  EXPECT_EQ(at(6, 2), 0xFFFFFFFFu);    // white page
  EXPECT_EQ(at(8, 14), 0xFF0000FFu);   // the Q's left side
  EXPECT_EQ(at(26, 30), 0xFF000080u);  // frame, bottom right
  int opaque = 0;
  for (uint32_t p : px) opaque += (p >> 24) != 0;
  EXPECT_GT(opaque, 500);
  EXPECT_LT(opaque, 1024);
}

// A scratch directory with the program GAME.EXE (stub + a binary tail) and stand-in runtimes
// that record their arguments one per line.
class StubRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/qv-stub-test-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    ASSERT_EQ(mkdir((dir_ + "/path").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir_ + "/home").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir_ + "/home/bin").c_str(), 0755), 0);
    std::vector<uint8_t> exe = BuildStub();
    for (int i = 0; i < 600; ++i) exe.push_back(static_cast<uint8_t>(i * 37));  // like an image
    WriteFile(dir_ + "/GAME.EXE", std::string(exe.begin(), exe.end()), 0755);
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  static void WriteFile(const std::string& path, const std::string& text, mode_t mode) {
    std::ofstream(path, std::ios::binary) << text;
    chmod(path.c_str(), mode);
  }
  void StandIn(const std::string& where, const std::string& runtime) {
    WriteFile(dir_ + "/" + where + "/" + runtime,
              "#!/bin/sh\n{ echo " + runtime + "; for a; do printf '[%s]\\n' \"$a\"; done; } >" +
                  dir_ + "/record\nexit 5\n",
              0755);
  }
  // Runs [command] in the scratch directory with only the given environment; returns the
  // exit status and leaves what the stand-in recorded in record().
  int Run(const std::string& env, const std::string& command) {
    std::remove((dir_ + "/record").c_str());
    std::string line = "cd '" + dir_ + "' && env -i PATH='" + dir_ + "/path:/usr/bin:/bin' " + env +
                       " " + command + " >'" + dir_ + "/out' 2>&1";
    int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string record() { return Read("record"); }

  std::string dir_;
};

TEST_F(StubRunTest, StartsTheRuntimeOfThePlatformWithItsArguments) {
  StandIn("path", "qvdos");
  StandIn("path", "qvrlib14");
  struct Case {
    const char* env;
    const char* args;
    const char* record;
  } cases[] = {
      {"", "", "qvdos\n[./GAME.EXE]\n[]\n"},
      {"", "a b", "qvdos\n[./GAME.EXE]\n[a b]\n"},
      {"QV_PLATFORM=dos DISPLAY=:0", "x", "qvdos\n[./GAME.EXE]\n[x]\n"},
      {"DISPLAY=:0", "", "qvrlib14\n[./GAME.EXE+]\n"},
      {"DISPLAY=:0", "a b", "qvrlib14\n[./GAME.EXE+a b]\n"},
      {"WAYLAND_DISPLAY=wayland-0", "'one two' three", "qvrlib14\n[./GAME.EXE+one two three]\n"},
      {"QV_PLATFORM=win", "-x", "qvrlib14\n[./GAME.EXE+-x]\n"},
      {"QV_PLATFORM=windows", "", "qvrlib14\n[./GAME.EXE+]\n"},
      {"DISPLAY=", "q", "qvdos\n[./GAME.EXE]\n[q]\n"},
      {"IFS=x", "a b", "qvdos\n[./GAME.EXE]\n[a b]\n"},
      {"", "'*' '$HOME'", "qvdos\n[./GAME.EXE]\n[* $HOME]\n"},
  };
  // Started through its #! line, and by each shell that may run it.
  std::vector<std::string> launchers = {""};
  for (const char* shell : {"/bin/sh", "/bin/dash", "/bin/bash", "/bin/busybox sh"}) {
    std::string bin = std::string(shell).substr(0, std::string(shell).find(' '));
    if (access(bin.c_str(), X_OK) == 0) launchers.push_back(std::string(shell) + " ");
  }
  for (const std::string& launcher : launchers) {
    for (const Case& c : cases) {
      std::string what = "[" + launcher + "] env " + c.env + " args " + c.args;
      EXPECT_EQ(Run(c.env, launcher + "./GAME.EXE " + c.args), 5) << what << "\n" << Read("out");
      EXPECT_EQ(record(), c.record) << what;
    }
  }
}

TEST_F(StubRunTest, FindsTheRuntimeInQvHomeAfterPath) {
  StandIn("home/bin", "qvdos");
  EXPECT_EQ(Run("QV_HOME='" + dir_ + "/home'", "./GAME.EXE z"), 5) << Read("out");
  EXPECT_EQ(record(), "qvdos\n[./GAME.EXE]\n[z]\n");
  // PATH comes first.
  WriteFile(dir_ + "/path/qvdos", "#!/bin/sh\necho from-path >" + dir_ + "/record\nexit 6\n", 0755);
  EXPECT_EQ(Run("QV_HOME='" + dir_ + "/home'", "./GAME.EXE"), 6);
  EXPECT_EQ(record(), "from-path\n");
}

TEST_F(StubRunTest, SaysSoWhenNoRuntimeIsFound) {
  StandIn("path", "qvrlib14");  // present, but there is no display: qvdos is wanted
  EXPECT_EQ(Run("QV_HOME='" + dir_ + "/home'", "./GAME.EXE"), 127);
  EXPECT_EQ(Read("out"),
            "./GAME.EXE: cannot find the Quorvel runtime qvdos (not on PATH nor in "
            "$QV_HOME/bin)\n");
  EXPECT_EQ(Run("DISPLAY=:1", "./GAME.EXE"), 5);
  EXPECT_EQ(record(), "qvrlib14\n[./GAME.EXE+]\n");
}

TEST(StubFileTest, WritesTheStubAndReportsFailures) {
  char name[] = "/tmp/qv-stub-file-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  std::string path = std::string(name) + "/qv152.stb", error;
  ASSERT_TRUE(WriteStubFile(path, error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes, BuildStub());
  EXPECT_FALSE(WriteStubFile(std::string(name) + "/missing/qv152.stb", error));
  EXPECT_EQ(error, "No such file or directory");
  std::system(("rm -rf '" + std::string(name) + "'").c_str());
}

}  // namespace
}  // namespace qv::stub
