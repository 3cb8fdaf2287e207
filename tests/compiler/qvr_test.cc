// The qvr program itself: batch mode, the editor link with its files and its broadcast, the
// wrong-version message, the run after a clean "R" compile.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Runs the built qvr as a child process in a scratch directory and judges it by its exit status,
// the text it prints and the files it leaves. A test writes BASIC sources with Write, starts a
// command with Run and reads the results back with Slurp. Each Run overwrites out.txt and err.txt,
// so their contents must be checked before the next one; the other files stay until the test ends.
// Tests that execute compiled programs are skipped when the runtime they need is not built.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // The stream-buffer iterators keep blanks, line ends and zero bytes, which the exact comparisons
  // need. A file that cannot be opened reads as an empty string, so a caller may poll for a file
  // that does not exist yet.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// bin_ is the build's output directory, from which programs are copied or started; everything a
// test creates goes under dir_.
class Qvr : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = QV_BIN_DIR;
    // Skipping inside SetUp also keeps the test body from running, so the tests may rely on both
    // files being there.
    if (!fs::exists(bin_ / "qvr") || !fs::exists(bin_ / "qv152.stb"))
      GTEST_SKIP() << "qvr and qv152.stb are not built";
    // The process id keeps test processes running at the same time apart. Tests in one process
    // share the path, so whatever is left there is removed first.
    dir_ = fs::temp_directory_path() / ("qvr-program-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    // Becomes XDG_RUNTIME_DIR for the commands, which keeps the broadcast away from the user's
    // real session.
    fs::create_directories(dir_ / "run");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Binary mode writes the bytes as given. The temporary stream closes at the end of the
  // statement, so the file is complete before qvr starts. A folder in the name must already exist.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  // Runs qvr with [args] in the test directory; stdout and stderr land in files.
  int Run(const std::string& args, bool with_stub = true) {
    // The stub is put in place or removed on each call, so a run does not depend on what the
    // previous one asked for. Removing a stub that is not there is no error.
    if (with_stub) fs::copy_file(bin_ / "qv152.stb", dir_ / "qv152.stb", fs::copy_options::overwrite_existing);
    else fs::remove(dir_ / "qv152.stb");
    // A copy of qvr with no stub beside it, so that only the current directory counts.
    fs::copy_file(bin_ / "qvr", dir_ / "qvr", fs::copy_options::overwrite_existing);
    // The directories are quoted but args is not, so the shell splits it: "--run --dos RUN.BAS --
    // one two" reaches qvr as six arguments. A name with blanks would need its own quotes. PATH
    // lists the build directory before the system's.
    std::string cmd = "cd '" + dir_.string() + "' && XDG_RUNTIME_DIR='" + (dir_ / "run").string() +
                      "' PATH='" + bin_.string() + ":/usr/bin:/bin' QV_HEADLESS=1 QV_PLATFORM=dos ./qvr " +
                      args + " >out.txt 2>err.txt";
    int status = std::system(cmd.c_str());
    // system() returns a wait status, not the exit code. A child that did not exit normally gives
    // -1, which no expected status from 0 to 255 can match.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path bin_, dir_;
};

TEST_F(Qvr, BatchModePrintsTheListAndExits) {
  // XYZ is only warned about, so the status stays 0 and the executable is still made.
  Write("GAME.BAS", "PRINT 1\nXYZ\n");
  EXPECT_EQ(Run("GAME.BAS"), 0);
  EXPECT_EQ(Slurp(dir_ / "out.txt"),
            "Compile begins...\n1 Warnings,  0 Errors\n    \nFile created: GAME.EXE\n"
            "COMPILE COMPLETED\n    \nXYZ\n++Warning: Statement not recognized and ignored\n");
  struct stat st;
  ASSERT_EQ(stat((dir_ / "GAME.EXE").c_str(), &st), 0);
  // The compiled file must carry the owner's execute bit, or it could not be started directly.
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  EXPECT_FALSE(fs::exists(dir_ / "GAME.err")) << "no error file outside the editor link";

  // A number assigned to a string variable is an error, not a warning: status 1 and no executable.
  Write("BAD.BAS", "A$ = 1\n");
  EXPECT_EQ(Run("BAD.BAS"), 1);
  EXPECT_FALSE(fs::exists(dir_ / "BAD.EXE"));

  // The default extension, as the selections dialog adds it.
  EXPECT_EQ(Run("GAME"), 0);
  // The message is what proves this compile, since GAME.EXE already exists from the first run.
  EXPECT_NE(Slurp(dir_ / "out.txt").find("File created: GAME.EXE"), std::string::npos);

  EXPECT_EQ(Run("NONE.BAS"), 1);
  EXPECT_NE(Slurp(dir_ / "out.txt").find("Cannot open source file NONE.BAS"), std::string::npos);
}

TEST_F(Qvr, IncludeNamesInDosForm) {
  fs::create_directories(dir_ / "lib");
  Write("lib/common.Bas", "X = 1\n");
  // Both the backslash and the letter case differ from lib/common.Bas on disk, and the name must
  // still find it.
  Write("GAME.BAS", "'$INCLUDE: 'LIB\\COMMON.BAS'\nPRINT X\n");
  EXPECT_EQ(Run("GAME.BAS"), 0);
  // An include file that cannot be opened gives only a warning and status 0, so the missing
  // warning is the real proof that it was found.
  EXPECT_EQ(Slurp(dir_ / "out.txt").find("++Warning"), std::string::npos) << Slurp(dir_ / "out.txt");
  // Beside the main source when it is compiled from elsewhere.
  fs::create_directories(dir_ / "src");
  Write("src/PART.BAS", "Y = 2\n");
  Write("src/MAIN.BAS", "'$INCLUDE: 'part.bas'\nPRINT Y\n");
  // The working directory is the one above src, where no part.bas exists in any case, so the
  // include is found only by looking beside MAIN.BAS.
  EXPECT_EQ(Run("src/MAIN.BAS"), 0);
  EXPECT_EQ(Slurp(dir_ / "out.txt").find("++Warning"), std::string::npos) << Slurp(dir_ / "out.txt");
  EXPECT_TRUE(fs::exists(dir_ / "src" / "MAIN.EXE"));
}

TEST_F(Qvr, MissingStubEndsWith251) {
  Write("GAME.BAS", "PRINT 1\n");
  // With false, neither the current directory nor the one holding the copied qvr has a stub.
  EXPECT_EQ(Run("GAME.BAS", false), 251);
  EXPECT_NE(Slurp(dir_ / "err.txt").find("qv152.stb"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "GAME.EXE"));
}

TEST_F(Qvr, LongLineBeyondPosition500Ends240) {
  // 505 blanks put the colon at position 506, past the limit of 500.
  Write("LONG.BAS", std::string(505, ' ') + ":PRINT 1\n");
  EXPECT_EQ(Run("LONG.BAS"), 240);
  EXPECT_NE(Slurp(dir_ / "out.txt").find("Source Input line too long"), std::string::npos);
}

// Input no program should be: each ends with messages and a status, and never with an
// executable that looks good.
TEST_F(Qvr, BadInputEndsWithMessagesAndAStatus) {
  // Random bytes without the NUL and the end-of-file mark, so that all of them are read.
  std::string garbage;
  for (uint32_t x = 12345; garbage.size() < 5000;) {
    // A fixed seed and unsigned arithmetic, which wraps modulo 2^32, give the same bytes on every
    // run, so a failure can be repeated.
    x = x * 1103515245u + 12345u;
    char b = static_cast<char>(x >> 16);
    if (b != 0 && b != 0x1A) garbage.push_back(b);
  }
  Write("GARBAGE.BAS", garbage);
  EXPECT_EQ(Run("GARBAGE.BAS"), 1);
  EXPECT_NE(Slurp(dir_ / "out.txt").find("COMPILE STOPPED WITHOUT COMPLETING"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "GARBAGE.EXE"));

  // A file that includes itself stops at ten open include files with one warning.
  Write("SELF.BAS", "'$INCLUDE: 'SELF.BAS'\nPRINT 1\n");
  // Too deep an include is a warning, so the rest of the program still compiles and the status is
  // 0.
  EXPECT_EQ(Run("SELF.BAS"), 0);
  std::string out = Slurp(dir_ / "out.txt");
  EXPECT_NE(out.find("1 Warnings,  0 Errors"), std::string::npos) << out;
  EXPECT_NE(out.find("++Warning: Cannot access include file"), std::string::npos) << out;

  // The executable's place is taken by a folder: nothing can be written there.
  Write("GAME.BAS", "PRINT 1\n");
  fs::create_directories(dir_ / "GAME.EXE");
  EXPECT_EQ(Run("GAME.BAS"), 1);
  out = Slurp(dir_ / "out.txt");
  EXPECT_NE(out.find("Executable file not made"), std::string::npos) << out;
  EXPECT_EQ(out.find("File created"), std::string::npos) << out;
  // The failed compile must neither remove nor replace the folder that is in its way.
  EXPECT_TRUE(fs::is_directory(dir_ / "GAME.EXE"));
  // Looks through the scratch directory for temporary output, which a failed write must clear
  // away.
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos)
        << "a partly written file was left behind: " << entry.path();
}

TEST_F(Qvr, WrongVersion) {
  Write("GAME.BAS", "PRINT 1\n");
  // The status is 0 although nothing was compiled; only stderr tells of the refusal, and the
  // editor's error file is not written.
  EXPECT_EQ(Run("/QVR151EGAME.BAS@"), 0);
  EXPECT_NE(Slurp(dir_ / "err.txt").find("QVR.EXE wrong version."), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "GAME.err"));
  EXPECT_FALSE(fs::exists(dir_ / "GAME.EXE"));
}

TEST_F(Qvr, EditorLinkWritesItsFilesAndAnnounces) {
  fs::create_directories(dir_ / "run" / "quorvel-broadcast");
  // As the programs make it: a folder open to others is not used for the broadcast.
  fs::permissions(dir_ / "run" / "quorvel-broadcast", fs::perms::owner_all);
  // The test plays the editor's side. The socket must be bound before qvr runs, because a datagram
  // sent to a path nobody has bound is lost; once bound, it waits in the queue until recv.
  int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string path = (dir_ / "run" / "quorvel-broadcast" / "editor.sock").string();
  // Strictly less, because strcpy also writes the closing NUL: where sun_path has 108 bytes, the
  // path may have 107 characters.
  ASSERT_LT(path.size(), sizeof addr.sun_path);
  std::strcpy(addr.sun_path, path.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // If no announcement comes, recv gives up after 20 seconds with -1 and the assertion fails
  // instead of hanging.
  timeval wait{20, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);

  Write("GAME.BAS", "X = 1\nZZZ\nA$ = 2\n");
  EXPECT_EQ(Run("/QVR152EGAME.BAS@"), 0);
  std::string err = Slurp(dir_ / "GAME.err");
  std::string want = std::string("W\x02\x00", 3) + "++Warning: Statement not recognized and ignored" +
                     std::string("\0E\x03\x00", 4) + "Error: Incompatible types" + std::string(1, '\0');
  EXPECT_EQ(err, want);
  // The ignored ZZZ does not move the number in front of the lines, so it and the line after it
  // both show 11.
  EXPECT_EQ(Slurp(dir_ / "GAME.tmp"), "0  X = 1\n11  ZZZ\n11  A$ = 2\n");
  EXPECT_EQ(Slurp(dir_ / "out.txt"), "") << "the editor link prints nothing";

  uint8_t packet[16] = {};
  // The buffer is larger than the packet, so a longer packet would also fail this check instead of
  // being cut to fit.
  ASSERT_EQ(recv(fd, packet, sizeof packet, 0), 10);
  // The bytes come low first: E0 03 00 00 is 224 + 3 * 256 = 992. The top byte is widened to
  // unsigned before the shift, so that it cannot reach the sign bit of an int.
  uint32_t message = packet[0] | packet[1] << 8 | packet[2] << 16 | uint32_t(packet[3]) << 24;
  uint32_t lparam = packet[6] | packet[7] << 8 | packet[8] << 16 | uint32_t(packet[9]) << 24;
  EXPECT_EQ(message, 992u);
  uint16_t low = lparam & 0xFFFF, high = lparam >> 16;
  // The two halves of lparam are two different atoms; Windows numbers string atoms from 0xC000 up.
  EXPECT_GE(low, 0xC000);
  EXPECT_GE(high, 0xC000);
  EXPECT_NE(low, high);

  // A second announcement carries the same atoms: every program derives them alike.
  Write("GAME.BAS", "X = 1\n");
  EXPECT_EQ(Run("/QVR152EGAME.BAS@"), 0);
  // The messages of the first compile must not survive an error-free one.
  EXPECT_EQ(Slurp(dir_ / "GAME.err"), "");
  uint8_t again[16] = {};
  ASSERT_EQ(recv(fd, again, sizeof again, 0), 10);
  // Compares the four bytes of lparam, which start at offset 6.
  EXPECT_EQ(std::memcmp(packet + 6, again + 6, 4), 0);
  close(fd);
}

TEST_F(Qvr, RunModeStartsTheProgramAfterACleanCompile) {
  if (!fs::exists(bin_ / "qvdos")) GTEST_SKIP() << "qvdos is not built";
  Write("RUNME.BAS", "OPEN \"RAN.TXT\" FOR OUTPUT AS #1\nPRINT #1, \"ran\"\nCLOSE #1\n");
  EXPECT_EQ(Run("/QVR152RRUNME.BAS@"), 0);
  // The program runs on its own; give it time to finish.
  for (int i = 0; i < 200 && Slurp(dir_ / "RAN.TXT").rfind("ran", 0) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The loop above waits at most 200 * 50 ms = 10 seconds. If the file never appears, substr of
  // the empty string is empty, so the check fails without an exception.
  EXPECT_EQ(Slurp(dir_ / "RAN.TXT").substr(0, 3), "ran");

  Write("NORUN.BAS", "OPEN \"NO.TXT\" FOR OUTPUT AS #1\nA$ = 1\n");
  // Under the editor link a failed compile still ends with 0, where batch mode gives 1; the
  // missing executable shows the failure.
  EXPECT_EQ(Run("/QVR152RNORUN.BAS@"), 0);
  EXPECT_FALSE(fs::exists(dir_ / "NORUN.EXE"));
}

TEST_F(Qvr, RunModeTypedInATerminalRunsThereAndAnswersWithTheProgramsStatus) {
  if (!fs::exists(bin_ / "qvdos") || !fs::exists("/usr/bin/script"))
    GTEST_SKIP() << "qvdos or script(1) is missing";
  // The program reads its line from the terminal, and ASC("") ends it with 1004 mod 256.
  Write("TERM.BAS", "INPUT A$\nOPEN \"GOT.TXT\" FOR OUTPUT AS #1\nPRINT #1, A$\nCLOSE #1\n"
                    "A = ASC(\"\")\n");
  Run("--version");  // puts the stub and the copy of qvr in place
  // script gives qvr a pseudo-terminal and passes the piped keys on to it, with "\r" as the Enter
  // key. Its -e option returns the child's own status, and timeout ends a program that waits for
  // input forever.
  std::string cmd = "cd '" + dir_.string() + "' && printf 'typed\\r' | XDG_RUNTIME_DIR='" +
                    (dir_ / "run").string() + "' PATH='" + bin_.string() +
                    ":/usr/bin:/bin' QV_HEADLESS=1 QV_PLATFORM=dos timeout 60 script -qec "
                    "'./qvr /QVR152RTERM.BAS@' /dev/null >out.txt 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1004 % 256) << Slurp(dir_ / "out.txt");
  // The file holds the typed line with CR LF and then the 0x1A end-of-file mark; Slurp reads in
  // binary, so all three bytes show.
  EXPECT_EQ(Slurp(dir_ / "GOT.TXT"), "typed\r\n\x1a") << "the program had the keyboard";
}

TEST_F(Qvr, RunCompilesRunsAndAnswersWithTheProgramsStatus) {
  if (!fs::exists(bin_ / "qvdos")) GTEST_SKIP() << "qvdos is not built";
  // The arguments after "--" are the program's command line; ASC("") is error 1004, so the
  // program ends with status 1004 mod 256.
  Write("RUN.BAS", "PRINT \"tail: \"; COMMAND$\nA = ASC(\"\")\n");
  // An exit status has eight bits: 1004 - 3 * 256 = 236.
  EXPECT_EQ(Run("--run --dos RUN.BAS -- one two"), 1004 % 256);
  std::string out = Slurp(dir_ / "out.txt");
  EXPECT_EQ(out.find("Compile begins"), std::string::npos) << "a clean compile says nothing: " << out;
  EXPECT_NE(out.find("tail: one two"), std::string::npos) << out;
  EXPECT_NE(out.find(" runtime error 1004 at "), std::string::npos) << out;

  Write("OK.BAS", "PRINT \"fine\"\n");
  EXPECT_EQ(Run("OK.BAS --run"), 0);
  EXPECT_EQ(Slurp(dir_ / "out.txt"), "fine\n");

  // Nothing runs after a failed compile; the messages go to stderr, beside the program's.
  Write("BAD.BAS", "OPEN \"RAN.TXT\" FOR OUTPUT AS #1\nA$ = 1\n");
  EXPECT_EQ(Run("--run BAD.BAS"), 1);
  // The program's first statement would create RAN.TXT, so its absence shows that nothing was
  // started.
  EXPECT_FALSE(fs::exists(dir_ / "RAN.TXT"));
  EXPECT_NE(Slurp(dir_ / "err.txt").find("Incompatible types"), std::string::npos);
}

TEST_F(Qvr, HelpVersionStrictAndListing) {
  EXPECT_EQ(Run("--help"), 0);
  // rfind with position 0 matches only at the very start, so this is a starts-with test.
  EXPECT_EQ(Slurp(dir_ / "out.txt").rfind("usage: qvr ", 0), 0u);
  EXPECT_EQ(Run("--version"), 0);
  EXPECT_EQ(Slurp(dir_ / "out.txt"), "qvr (Quorvel for Linux) version 1.52\n");
  // A usage error has its own status, 2, apart from the 1 of a failed compile.
  EXPECT_EQ(Run("--bogus X.BAS"), 2);
  EXPECT_NE(Slurp(dir_ / "err.txt").find("unknown option \"--bogus\""), std::string::npos);

  Write("WARN.BAS", "PRINT 1\nXYZ\n");
  // --strict turns the warning into an error, so the status becomes 1 and no executable is made;
  // in the gnu format the message goes to stderr and stdout stays empty.
  EXPECT_EQ(Run("--strict --format=gnu WARN.BAS"), 1);
  EXPECT_EQ(Slurp(dir_ / "err.txt"), "WARN.BAS:2: error: Statement not recognized and ignored [--strict]\n");
  EXPECT_EQ(Slurp(dir_ / "out.txt"), "");
  EXPECT_FALSE(fs::exists(dir_ / "WARN.EXE"));

  // The listing in batch mode, whatever the place of the option.
  EXPECT_EQ(Run("WARN.BAS --listing"), 0);
  EXPECT_EQ(Slurp(dir_ / "WARN.tmp"), "0  PRINT 1\n6  XYZ\n");
}

TEST_F(Qvr, ARuntimeErrorWithAListingNamesItsLine) {
  for (const char* runtime : {"--dos", "--win"}) {
    // Each option needs its own runtime: qvdos for --dos, qvrlib14 for --win.
    if (!fs::exists(bin_ / (std::string(runtime) == "--dos" ? "qvdos" : "qvrlib14")))
      GTEST_SKIP() << "runtime not built";
    Write("LINES.BAS", "PRINT 1\nREM $INCLUDE: 'SUB.BAS'\nX = 2\nOPEN \"NONE.TXT\" FOR INPUT AS #1\n");
    Write("SUB.BAS", "REM the include\nY = 3\n");
    EXPECT_EQ(Run(std::string("--listing --run ") + runtime + " LINES.BAS"), 1000 % 256) << runtime;
    std::string err = Slurp(dir_ / "err.txt");
    EXPECT_NE(err.find("LINES.BAS:4: runtime error 1000: OPEN failed: the file cannot be found or opened "
                       "[OPEN \"NONE.TXT\" FOR INPUT AS #1]\n"),
              std::string::npos)
        << runtime << ": " << err;

    // In the include file, by its own line; without a listing, the meaning alone.
    Write("SUB.BAS", "REM the include\nA = ASC(\"\")\n");
    EXPECT_EQ(Run(std::string("--listing --run ") + runtime + " LINES.BAS"), 1004 % 256);
    EXPECT_NE(Slurp(dir_ / "err.txt").find("SUB.BAS:2: runtime error 1004: ASC of an empty string [A = ASC(\"\")]"),
              std::string::npos)
        << Slurp(dir_ / "err.txt");
    // The listing from the run before would still be there, so it has to go before the case
    // without one can be tested.
    fs::remove(dir_ / "LINES.tmp");
    EXPECT_EQ(Run(std::string("--run ") + runtime + " LINES.BAS"), 1004 % 256);
    EXPECT_NE(Slurp(dir_ / "err.txt").find(": runtime error 1004: ASC of an empty string\n"), std::string::npos);
  }
}

TEST_F(Qvr, RuntimesWithoutAProgramShowTheirUsage) {
  for (const char* runtime : {"qvdos", "qvrlib14"}) {
    if (!fs::exists(bin_ / runtime)) GTEST_SKIP() << runtime << " is not built";
    // These programs are started directly, since Run only starts qvr. Input from /dev/null keeps
    // them from waiting for the keyboard.
    std::string cmd = "cd '" + dir_.string() + "' && QV_HEADLESS=1 '" + (bin_ / runtime).string() +
                      "' </dev/null >out.txt 2>err.txt";
    int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 235) << runtime;
    EXPECT_NE(Slurp(dir_ / "err.txt").find(std::string("usage: ") + runtime + " GAME.EXE"), std::string::npos)
        << runtime;
  }
  for (const char* program : {"qvdos", "qvrlib14", "qvdis", "qvre"}) {
    // A program that is not built is passed over, so the others are still checked.
    if (!fs::exists(bin_ / program)) continue;
    std::string cmd = "'" + (bin_ / program).string() + "' --version </dev/null >'" + (dir_ / "out.txt").string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << program;
    EXPECT_EQ(Slurp(dir_ / "out.txt"), std::string(program) + " (Quorvel for Linux) version 1.52\n");
    cmd = "'" + (bin_ / program).string() + "' --help </dev/null >'" + (dir_ / "out.txt").string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << program;
    EXPECT_EQ(Slurp(dir_ / "out.txt").rfind(std::string("usage: ") + program, 0), 0u) << program;
  }
}

TEST_F(Qvr, APathThroughDottedDirectoriesNamesTheFilesByTheSource) {
  fs::create_directories(dir_ / "v1.2");
  Write("v1.2/GAME.BAS", "PRINT 1\n");
  // The extension must be replaced in the last part of the path only. Cutting at the first dot of
  // "./v1.2/GAME.BAS" would leave an empty name and create ".EXE" in the working directory.
  EXPECT_EQ(Run("--listing ./v1.2/GAME.BAS"), 0);
  EXPECT_TRUE(fs::exists(dir_ / "v1.2" / "GAME.EXE"));
  EXPECT_TRUE(fs::exists(dir_ / "v1.2" / "GAME.tmp"));
  EXPECT_FALSE(fs::exists(dir_ / ".EXE"));
  Write("TOP.BAS", "PRINT 1\n");
  EXPECT_EQ(Run("./TOP.BAS"), 0);
  EXPECT_TRUE(fs::exists(dir_ / "TOP.EXE"));
  EXPECT_FALSE(fs::exists(dir_ / ".EXE"));
}

}  // namespace
