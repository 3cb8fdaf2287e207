// The executable writer: the image bytes of a small program, the stub copy with the icon
// patch, and what is left on disk when writing fails.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "compile_support.h"
#include "compiler/writer.h"

namespace qv::compiler::core_testing {
namespace {

namespace fs = std::filesystem;

// Appends a number as the image stores it: four bytes, high byte first, the upper two 0. 80
// becomes 0, 0, 0, 80.
void Group(Bytes& out, uint16_t v) { out.insert(out.end(), {0, 0, uint8_t(v >> 8), uint8_t(v)}); }
// Appends the bare characters with no length or terminator; a count that belongs before them is
// written by the caller with Group.
void Text(Bytes& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }

TEST(Writer, WholeImageOfASmallProgram) {
  CompileOutcome o = CompileInMemory("PRINT \"HI\"\nX% = 7\n");
  ASSERT_EQ(o.errors, 0);
  Bytes want;
  Group(want, 0);
  for (uint16_t v : {1, 1, 80, 25}) Group(want, v);
  // The caption field has a fixed 30 bytes: the six letters of the base name, then 24 zeros.
  Bytes title(30, 0);
  std::string base = "MEMORY";
  std::copy(base.begin(), base.end(), title.begin());
  want.insert(want.end(), title.begin(), title.end());
  for (int i = 0; i < 5; ++i) Group(want, 0);  // COMMON counts
  Group(want, 0);                              // no FUNCTIONs
  Group(want, 1);                              // X%
  Group(want, 0);
  Group(want, 1);  // ERR
  Group(want, 0);
  Group(want, 0);
  Group(want, 0);
  Group(want, 1);
  // An integer constant is ten characters of text, right-aligned, here nine blanks and the digit.
  Text(want, "         7");
  Group(want, 0);
  Text(want, "   S");
  Group(want, 1);
  Text(want, " 0.000000e+00");
  // The literal pool has two characters, and its table six bytes: one entry with start 0 and
  // length 2.
  Group(want, 2);
  Text(want, "HI");
  Group(want, 6);
  want.insert(want.end(), {0, 0, 0, 0, 0, 2});
  Group(want, 0);  // no DATA
  // The code is 17 bytes long: 6 for the PRINT of literal 0, then 11 for the assignment, whose
  // source and target are five bytes each after the 61.
  Group(want, 17);
  want.insert(want.end(), {200, 255, 254, 31, 0, 0, 61, 255, 254, 8, 0, 0, 255, 254, 6, 0, 0});
  EXPECT_EQ(Hex(o.image), Hex(want));
}

// BasePath cuts at the first "." of the whole path, even inside a folder name. FileBasePath looks
// for it only after the last separator, "/" or "\", so dots in folders stay and "game.tar.bas"
// still loses both endings.
TEST(Writer, ExecutablePathIsCutAtTheFirstDot) {
  EXPECT_EQ(BasePath("C:\\WORK\\GAME.BAS"), "C:\\WORK\\GAME");
  EXPECT_EQ(BasePath("GAME"), "GAME");
  EXPECT_EQ(BasePath("C:\\MY.DIR\\GAME.BAS"), "C:\\MY");
  // From a shell: the file name's first ".".
  EXPECT_EQ(FileBasePath("./GAME.BAS"), "./GAME");
  EXPECT_EQ(FileBasePath("../v1.2/game.tar.bas"), "../v1.2/game");
  EXPECT_EQ(FileBasePath("C:\\MY.DIR\\GAME.BAS"), "C:\\MY.DIR\\GAME");
  EXPECT_EQ(FileBasePath("dir.d/GAME"), "dir.d/GAME");
}

TEST(Writer, SingleConstantsThatDoNotPrintInThirteenCharacters) {
  Compiler c;
  // The product would be 1e60, far above the largest float of about 3.4e38. It is put straight
  // into the table, so the failure comes from building the image and not from the lexer.
  c.single_constants.push_back(1.0e30f * 1.0e30f);  // infinity
  BuildProgramImage(c);
  EXPECT_EQ(c.error_count, 1);
  EXPECT_EQ(c.message_list.back(), " ** Compiler Error **      Executable file not made");
}

// Makes an icon file of 766 bytes: 62 of headers, a palette of 16 colours at 4 bytes, and 640 for
// the 32 by 32 picture (512 of pixels, 128 of mask). The filler changes from byte to byte, so data
// copied one place off would show.
Bytes Icon(uint8_t images, uint8_t width, uint8_t colours) {
  Bytes icon(62 + 64 + 640, 0);
  icon[4] = images;
  icon[6] = width;
  icon[7] = 32;
  icon[8] = colours;
  for (std::size_t i = 62; i < icon.size(); ++i) icon[i] = static_cast<uint8_t>(i * 7);
  return icon;
}

TEST(Writer, IconPatchTouchesOnlyTheIconArea) {
  Bytes stub(19697);
  for (std::size_t i = 0; i < stub.size(); ++i) stub[i] = static_cast<uint8_t>(i * 13);
  Bytes patched = stub;
  Bytes icon = Icon(1, 32, 16);
  ASSERT_EQ(PatchIcon(patched, icon), 0);
  for (std::size_t i = 0; i < stub.size(); ++i) {
    // The area is 0x42E8 - 0x4028 = 704 bytes, just what the icon holds after its 62 header bytes,
    // so its first byte is icon[62].
    if (i >= 0x4028 && i < 0x42E8)
      ASSERT_EQ(patched[i], icon[62 + i - 0x4028]) << i;
    else
      ASSERT_EQ(patched[i], stub[i]) << i;
  }
  // Each of these icons differs from the accepted one in a single field: the number of images, the
  // width, the colours.
  EXPECT_EQ(PatchIcon(patched, Icon(2, 32, 16)), 284);
  EXPECT_EQ(PatchIcon(patched, Icon(1, 16, 16)), 284);
  EXPECT_EQ(PatchIcon(patched, Icon(1, 32, 2)), 284);
}

// Gives each test a fresh directory with a stub in it. The process id in the name keeps test
// processes that run at the same time apart.
class WriterFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qvr-writer-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    stub_ = (dir_ / "qv152.stb").string();
    // A stub of one repeated letter makes a patched or misplaced byte easy to see. The stream is a
    // temporary, so the file is closed when the statement ends.
    std::ofstream(stub_, std::ios::binary) << std::string(19697, 'S');
  }
  void TearDown() override {
    // Write permission comes back first, since the entries of a read-only directory could not be
    // removed.
    chmod(dir_.c_str(), 0755);
    fs::remove_all(dir_);
  }
  static Bytes Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Compiles [source] as dir/GAME.BAS and writes dir/GAME.EXE.
  CompileOutcome Compile(const std::string& source, std::vector<std::string> stubs = {}) {
    // The temporary stream is closed at the end of this statement, so the source is complete on
    // disk before RunCompile reads it.
    std::ofstream((dir_ / "GAME.BAS").string(), std::ios::binary) << source;
    CompileOptions options;
    options.source_path = (dir_ / "GAME.BAS").string();
    // An empty list means the good stub, so a test that wants no usable stub has to name a path
    // that fails.
    options.stub_paths = stubs.empty() ? std::vector<std::string>{stub_} : stubs;
    DiskSourceFiles files((dir_).string());
    return RunCompile(options, files);
  }
  std::size_t FilesIn() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  fs::path dir_;
  std::string stub_;
};

TEST_F(WriterFiles, StubThenImageWithTheRunBit) {
  CompileOutcome o = Compile("PRINT 1\n");
  ASSERT_TRUE(o.executable_written);
  fs::path exe = dir_ / "GAME.EXE";
  Bytes bytes = Read(exe);
  // Checked with ASSERT because the slices below would run past the end of a shorter file.
  ASSERT_GT(bytes.size(), 19697u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 19697), std::string(19697, 'S'));
  // 50 is where the caption ends: five numbers of 4 bytes, then its 30 bytes.
  CompileOutcome mem = CompileInMemory("PRINT 1\n");
  // The caption differs (the path); everything from H6 on is the same.
  EXPECT_EQ(Bytes(bytes.begin() + 19697 + 50, bytes.end()), Bytes(mem.image.begin() + 50, mem.image.end()));
  struct stat st;
  ASSERT_EQ(stat(exe.c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  // The three are the source, the stub and the executable.
  EXPECT_EQ(FilesIn(), 3u) << "no temporary file is left behind";
}

TEST_F(WriterFiles, IconFromTheMetacommand) {
  Bytes icon = Icon(1, 32, 16);
  std::ofstream((dir_ / "GAME.ICO").string(), std::ios::binary)
      .write(reinterpret_cast<const char*>(icon.data()), static_cast<std::streamsize>(icon.size()));
  CompileOutcome o = Compile("'$ICON: '" + (dir_ / "GAME.ICO").string() + "'\nPRINT 1\n");
  ASSERT_TRUE(o.executable_written);
  Bytes bytes = Read(dir_ / "GAME.EXE");
  EXPECT_EQ(Bytes(bytes.begin() + 0x4028, bytes.begin() + 0x42E8), Bytes(icon.begin() + 62, icon.end()));
  // The stub's bytes directly before and after the icon area must still be the filler.
  EXPECT_EQ(bytes[0x4027], 'S');
  EXPECT_EQ(bytes[0x42E8], 'S');

  CompileOutcome missing = Compile("'$ICON: 'NOPE.ICO'\nPRINT 1\n");
  EXPECT_EQ(Reports(missing), (std::vector<std::string>{"Bad of Missing ICON file", "Executable file not made"}));
  EXPECT_FALSE(missing.executable_written);

  // A directory or a device where the icon file belongs: the icon's own errors, and the reason.
  fs::create_directory(dir_ / "FOLDER.ICO");
  CompileOutcome folder = Compile("'$ICON: '" + (dir_ / "FOLDER.ICO").string() + "'\nPRINT 1\n");
  EXPECT_EQ(Reports(folder), (std::vector<std::string>{"Bad of Missing ICON file", "Executable file not made"}));
  EXPECT_EQ(folder.file_note, (dir_ / "FOLDER.ICO").string() + ": is a directory");
  // This device never ends, so the test would not return if the icon were read to its end before
  // its size was judged.
  CompileOutcome endless = Compile("'$ICON: '/dev/zero'\nPRINT 1\n");
  EXPECT_EQ(Reports(endless),
            (std::vector<std::string>{"ICON file does not have correct format for Quorvel", "Executable file not made"}));
}

TEST_F(WriterFiles, AFailedWriteSaysWhyAndLeavesNothing) {
  // A file size limit makes the write fail as a full disk does, in a child of its own.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The signal's default action would kill the child. Ignored, it lets the write fail with an
    // error that the compiler can report.
    signal(SIGXFSZ, SIG_IGN);
    // The limit lies below the 19697 bytes of the stub but well above the short source, so Compile
    // can still write GAME.BAS and only the executable fails.
    rlimit limit{10000, 10000};
    setrlimit(RLIMIT_FSIZE, &limit);
    CompileOutcome o = Compile("PRINT 1\n");
    bool right = !o.executable_written &&
                 Reports(o) == std::vector<std::string>{"Executable file not made"} &&
                 o.file_note == (dir_ / "GAME.EXE").string() + ": File too large" &&
                 FilesIn() == 2;  // the source and the stub: no part of an executable
    // _exit ends the child here without returning to the test runner, so TearDown does not remove
    // the directory the parent still uses. The result travels in the exit status.
    _exit(right ? 0 : 1);
  }
  int status = 0;
  // The parent waits before it returns, or TearDown could delete the directory under the running
  // child.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(WriterFiles, FailuresLeaveNoExecutable) {
  CompileOutcome stubless = Compile("PRINT 1\n", {(dir_ / "none.stb").string()});
  EXPECT_EQ(stubless.exit_code, 251);
  EXPECT_FALSE(fs::exists(dir_ / "GAME.EXE"));
  // Something that cannot be a stub is not passed over for the next: the user sees why.
  fs::create_directory(dir_ / "dir.stb");
  CompileOutcome folder = Compile("PRINT 1\n", {(dir_ / "dir.stb").string(), stub_});
  EXPECT_EQ(folder.exit_code, 251);
  EXPECT_EQ(folder.file_note, (dir_ / "dir.stb").string() + ": is a directory");
  CompileOutcome endless = Compile("PRINT 1\n", {"/dev/zero"});
  EXPECT_EQ(endless.exit_code, 251);
  EXPECT_EQ(endless.file_note, "/dev/zero: longer than the 19697 bytes of a stub");
  EXPECT_FALSE(fs::exists(dir_ / "GAME.EXE"));

  // A single constant too large to print in its field: reported, and nothing written.
  CompileOutcome huge = Compile("X = " + std::string(45, '9') + "\n");
  // 45 nines are nearly 1e45, beyond the range of a float, so this is the infinity case again,
  // reached from source text.
  EXPECT_EQ(Reports(huge), std::vector<std::string>{"Executable file not made"});
  EXPECT_FALSE(huge.executable_written);
  EXPECT_FALSE(fs::exists(dir_ / "GAME.EXE"));

  CompileOutcome bad = Compile("A$ = 1\n");
  EXPECT_FALSE(bad.executable_written);
  EXPECT_FALSE(fs::exists(dir_ / "GAME.EXE"));

  // An output folder that cannot take the file (here: one that does not exist).
  MemorySourceFiles memory;
  // The source comes from memory because its folder does not exist; reading succeeds and the
  // failure is left to the output.
  memory.files["/no-such-folder/GAME.BAS"] = "PRINT 1\n";
  CompileOptions options;
  options.source_path = "/no-such-folder/GAME.BAS";
  options.stub_paths = {stub_};
  CompileOutcome nowhere = RunCompile(options, memory);
  EXPECT_EQ(Reports(nowhere), std::vector<std::string>{"Executable file not made"});
  EXPECT_FALSE(nowhere.executable_written);

  if (geteuid() != 0) {  // root writes into any directory
    // Without write permission no new file can be created, but the existing GAME.BAS can still be
    // overwritten. The Compile calls above have made it, so this block depends on running after
    // them.
    chmod(dir_.c_str(), 0555);
    CompileOutcome locked = Compile("PRINT 1\n");
    // Restored before the checks, so the directory is usable again whatever they find.
    chmod(dir_.c_str(), 0755);
    EXPECT_EQ(Reports(locked), std::vector<std::string>{"Executable file not made"});
    EXPECT_FALSE(fs::exists(dir_ / "GAME.EXE"));
  }
}

}  // namespace
}  // namespace qv::compiler::core_testing
