// A compiled program talking to a serial device on both runtimes: the program's COM1 is the
// slave of a pseudo-terminal pair, the test is the device on the master. The program writes
// a greeting, waits for the device's answer with LOC, reads it with INPUT$, asks COMSTATI,
// changes the parity with SETCOM and says goodbye.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace qv::runtime::testing {
namespace {

constexpr const char* kProgram =
    "OPEN \"COM1:9600,N,8,1\" AS #1 LEN = 64\n"
    "PRINT #1, \"HELLO\"\n"
    "T! = TIMER\n"
    "DO\n"
    "LOOP UNTIL LOC(1) >= 3 OR TIMER - T! > 20\n"
    "PRINT LOC(1)\n"
    "A$ = INPUT$(10, 1)\n"
    "PRINT A$; LEN(A$)\n"
    "PRINT COMSTATI(1)\n"
    "SETCOM 1, \",E\"\n"
    "PRINT #1, \"BYE\"\n"
    "CLOSE #1\n";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reads from [fd] until [text] has come (or 20 seconds passed); returns all that came.
std::string ReadUntil(int fd, const std::string& text) {
  std::string got;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (got.find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[256];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<size_t>(n));
  }
  return got;
}

void TalkTo(const std::string& runtime) {
  std::string dir = ::testing::TempDir() + "serial_" + runtime;
  ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  std::ofstream(dir + "/TALK.BAS") << kProgram;
  std::string compile = "cd '" + dir + "' && '" QV_BIN_DIR "/qvr' TALK.BAS >/dev/null";
  ASSERT_EQ(std::system(compile.c_str()), 0);

  int master = -1, slave = -1;
  char name[256] = {};
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  // The program opens the slave by name, as it opens a port; the test keeps it open too, so
  // that the master does not see a hang-up before the program has come.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("QV_COM1", name, 1);
    setenv("QV_HEADLESS", "1", 1);
    int in = open("/dev/null", O_RDONLY);
    int out = open((dir + "/out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    close(master);
    close(slave);
    std::string exe = dir + "/TALK.EXE";
    std::string bin = std::string(QV_BIN_DIR) + "/" + runtime;
    if (runtime == "qvrlib14") {
      execl(bin.c_str(), bin.c_str(), (exe + "+").c_str(), nullptr);
    } else {
      execl(bin.c_str(), bin.c_str(), exe.c_str(), "", nullptr);
    }
    _exit(127);
  }
  std::string greeting = ReadUntil(master, "HELLO");
  EXPECT_NE(greeting.find("HELLO"), std::string::npos) << runtime << ": " << greeting;
  ASSERT_EQ(write(master, "abc", 3), 3);
  std::string goodbye = ReadUntil(master, "BYE");
  EXPECT_NE(goodbye.find("BYE"), std::string::npos) << runtime << ": " << goodbye;
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(master);
  close(slave);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << runtime << " status " << status;
  EXPECT_EQ(ReadFile(dir + "/out.txt"), " 3 \nabc 3 \n 0 \n") << runtime;
}

TEST(SerialProgramTest, TalksToADeviceUnderWindows) { TalkTo("qvrlib14"); }
TEST(SerialProgramTest, TalksToADeviceUnderDos) { TalkTo("qvdos"); }

}  // namespace
}  // namespace qv::runtime::testing
