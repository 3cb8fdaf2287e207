// The Windows runtime in stream mode (the program window without a presenter), run in-process: message boxes as stderr lines, loader
// failures, keys from stdin and the end of input, the screen dump of the display range.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "image/program_image.h"
#include "winrt/line_keys.h"
#include "winrt/window_platform.h"
#include "host/stdio_pipes.h"
#include "runtime/executable.h"

namespace qv::winrt {
namespace {

using qv::test_support::Contents;
using qv::test_support::InputOf;
using qv::test_support::WriteExecutable;

using qv::test_support::Streams;

// The streams are a base so that they exist before the platform is given their handles and stay
// open until it is destroyed. With no presenter passed, the platform runs in stream mode.
struct Session : Streams {
  WindowPlatform platform;
  explicit Session(const std::string& keys = "", std::string path = "GAME.EXE")
      : Streams(keys),
        platform(CommandLine{std::move(path), ""}, nullptr, WindowOptions{true, out, in, err, ""}) {}
};

TEST(WinStreamMode, LoaderFailuresAreMessageBoxesOnStderr) {
  struct Case {
    const char* name;
    std::string path;
    int status;
    std::string err;
  };
  std::string missing = testing::TempDir() + "no_such_program.exe";
  std::string short_file = testing::TempDir() + "short.exe";
  // The unnamed stream is destroyed at the end of this statement, which closes the file, so its 24
  // bytes are written before the loader opens it.
  std::ofstream(short_file) << "too short to hold a stub";
  const Case cases[] = {
      {"missing file", missing, 235, "Initialization Error: Runtime Error # 235\n"},
      {"file shorter than the stub", short_file, 235,
       "Initialization Error: Runtime Error # 235\n"},
      {"wrong format mark", WriteExecutable("badmark.exe", false), 1,
       "Fatal Error: Runtime library incorrect version\n"},
      {"a directory", testing::TempDir(), 235, "Initialization Error: Runtime Error # 235\n"},
      // Only as much as the largest image is read: the zeros fail at the format mark.
      {"an endless file", "/dev/zero", 1, "Fatal Error: Runtime library incorrect version\n"},
      {"a good image", WriteExecutable("good.exe", true), 0, ""},
  };
  for (const Case& c : cases) {
    // A fresh session for each case keeps one case's error text out of the next comparison.
    Session run("", c.path);
    EXPECT_EQ(engine::RunProgram(run.platform, c.path), c.status) << c.name;
    EXPECT_EQ(Contents(run.err), c.err) << c.name;
    EXPECT_EQ(Contents(run.out), "") << c.name;
  }
}

TEST(WinStreamMode, RuntimeErrorAndNoticeBoxes) {
  // The directory is there to be dropped: the notice below is titled with GAME.EXE alone, while
  // the runtime error has a title of its own.
  Session run("", "/some/dir/GAME.EXE");
  run.platform.PutString("shown first");
  run.platform.ReportRuntimeError(1002, 345);
  run.platform.ReportMathNotice("sqrt: DOMAIN error");
  EXPECT_EQ(Contents(run.err),
            "Runtime Error: Runtime Error 1002 at 345\nGAME.EXE: sqrt: DOMAIN error\n");
  EXPECT_EQ(Contents(run.out), "shown first") << "output is flushed before a box";
}

TEST(WinStreamMode, WaitKeyPassesEditingKeysAndEndsTheProgramWhenInputEnds) {
  // Keys without a character come as a NUL byte and a scan code, such as NUL and K for the left
  // arrow. The length is given because a string made from the bare literal would end at the first
  // NUL.
  Session run(std::string("a\n\0;\0K\0M\0Sz", 12));
  EXPECT_EQ(run.platform.WaitKey(), 'a');
  EXPECT_EQ(run.platform.WaitKey(), 13);
  EXPECT_EQ(run.platform.WaitKey(), kKeyLeft) << "F1 is passed over";
  EXPECT_EQ(run.platform.WaitKey(), kKeyRight);
  EXPECT_EQ(run.platform.WaitKey(), kKeyDelete);
  EXPECT_EQ(run.platform.WaitKey(), 'z');
  try {
    run.platform.WaitKey();
    ADD_FAILURE() << "no key can come";
  } catch (const engine::ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
}

TEST(WinStreamMode, InkeyDeliversKeysThenEmptyAndFinallyGivesUp) {
  Session run(std::string("x\0D", 3));
  EXPECT_EQ(run.platform.Inkey(), "x");
  EXPECT_EQ(run.platform.Inkey(), std::string("\0D", 2)) << "F10";
  int empty = 0;
  try {
    // Only the exception leaves this loop. The count rises after a call has returned, so the call
    // that throws is not counted.
    for (;;) {
      EXPECT_EQ(run.platform.Inkey(), "");
      ++empty;
    }
  } catch (const engine::ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_EQ(empty, kIdleInkeyLimit);
}

// The range is columns 3 to 12 of rows 2 to 4. Row 1 lies above it, row 2 loses its two leading
// blanks, "three" starts in column 1 and shows as "ree", and the unwritten row 4 gives an empty
// line.
TEST(WinStreamMode, TheScreenDumpShowsTheDisplayRange) {
  Session run;
  image::ProgramImage img;
  img.text_left = 3;
  img.text_top = 2;
  img.text_right = 12;
  img.text_bottom = 4;
  run.platform.ApplyImageSettings(img);
  run.platform.PutString("row one is long enough");
  run.platform.NewLine();
  run.platform.PutString("  row two");
  run.platform.NewLine();
  run.platform.PutString("three");
  EXPECT_EQ(run.platform.ScreenDump(), "row two\nree\n\n");
}

}  // namespace
}  // namespace qv::winrt
