// The DOS runtime in stream mode, run in-process: its messages on stdout and on the screen,
// loader failures, keys as BIOS words, the end of input, the fixed memory figures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "dosrt/line_keys.h"
#include "dosrt/dos_platform.h"
#include "engine/runtime.h"
#include "image/program_image.h"
#include "host/stdio_pipes.h"
#include "runtime/executable.h"

namespace qv::dosrt {
namespace {

using qv::test_support::Contents;
using qv::test_support::InputOf;
using qv::test_support::WriteExecutable;

using qv::test_support::Streams;

// Streams is a base rather than a member so that out and in exist before platform is built on
// them. The keys are the complete input: reading beyond them meets its end.
struct Session : Streams {
  DosPlatform platform;
  explicit Session(const std::string& keys = "", std::string tail = "")
      : Streams(keys), platform(DosArguments{"GAME.EXE", std::move(tail)}, out, in) {}
};

TEST(DosDosPlatform, LoaderFailuresPrintTheirMessagesOnTheConsole) {
  struct Case {
    const char* name;
    std::string path;
    int status;
    std::string out;
  };
  const Case cases[] = {
      {"missing file", testing::TempDir() + "no_such_program.exe", 235, "Error #235\n"},
      {"wrong format mark", WriteExecutable("dos_badmark.exe", false), 1,
       "Runtime library incorrect version\n Waiting for input... "},
      {"a directory", testing::TempDir(), 235, "Error #235\n"},
      // Only as much as the largest image is read: the zeros fail at the format mark.
      {"an endless file", "/dev/zero", 1, "Runtime library incorrect version\n Waiting for input... "},
      {"a good image", WriteExecutable("dos_good.exe", true), 0, ""},
  };
  for (const Case& c : cases) {
    // Each case gets its own session, so its output holds one run only, and one key is ready for
    // the cases that stop at the waiting prompt.
    Session run("\n");
    EXPECT_EQ(engine::RunProgram(run.platform, c.path), c.status) << c.name;
    EXPECT_EQ(Contents(run.out), c.out) << c.name;
  }
}

TEST(DosDosPlatform, TheRuntimeErrorLineAndThePromptAlsoReachTheScreen) {
  Session run("k");
  run.platform.PutString("work");
  run.platform.NewLine();
  run.platform.ReportRuntimeError(1028, 345);
  EXPECT_EQ(Contents(run.out), "work\n runtime error 1028 at 345 \n\n Waiting for input... ");
  // The dump drops the blanks that end a row, so the one after 345 and the one after the prompt
  // appear on stdout only. Four rows are used and 21 empty ones make up the 25.
  EXPECT_EQ(run.platform.ScreenDump(),
            "work\n runtime error 1028 at 345\n\n Waiting for input...\n" + std::string(21, '\n'));
}

TEST(DosDosPlatform, TheStackOverflowReportGoesWithTheOtherMessages) {
  Session run;
  run.platform.ReportStackOverflow();
  EXPECT_EQ(Contents(run.out), "Runtime Error: Stack Overflow\n");
}

TEST(DosDosPlatform, KeysAreBiosWordsAndTheEndOfInputEndsTheWait) {
  // The length is given because the keys hold zero bytes, at which a plain literal would end. A
  // zero announces an extended key and the byte after it is the scan code.
  Session run(std::string("a\r\0;\0K", 6));
  // The scan code is the high byte and the character the low one: 0x1E with 'a' (0x61), then 0x1C
  // with 13 for Enter. Left has no character, so its low byte is 0.
  EXPECT_EQ(run.platform.WaitKey(), 0x1E61);
  EXPECT_EQ(run.platform.WaitKey(), 0x1C0D);
  EXPECT_EQ(run.platform.WaitKey(), 0x4B00) << "F1 is passed over, Left is kept";
  try {
    // With the input used up this call must throw; the failure below it is reached only if it
    // returns.
    run.platform.WaitKey();
    ADD_FAILURE() << "no key can come";
  } catch (const engine::ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
}

TEST(DosDosPlatform, InkeySplitsBiosWordsIntoOneOrTwoCharacters) {
  Session run(std::string("Q\0H", 3));
  EXPECT_EQ(run.platform.Inkey(), "Q");
  EXPECT_EQ(run.platform.Inkey(), std::string("\0H", 2));
  run.platform.keyboard().Push(0x0000);  // a word with neither character nor scan code
  EXPECT_EQ(run.platform.Inkey(), "");
  int empty = 0;
  try {
    // Only ProgramEnd leaves this loop. The call that throws is not counted, so exactly
    // kIdleInkeyLimit calls return an empty string first. The empty result of the zero word above
    // does not use up any of them.
    for (;;) {
      run.platform.Inkey();
      ++empty;
    }
  } catch (const engine::ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_EQ(empty, kIdleInkeyLimit);
}

TEST(DosDosPlatform, MemoryIsAFixedFigureAndTheCommandTailLosesItsLeadingBlanks) {
  Session run("", "   two words");
  engine::MemoryPlan plan = run.platform.GetMemoryPlan();
  EXPECT_FALSE(plan.grows);
  EXPECT_EQ(plan.string_heap_usable, kFreeFarMemory / 2 - 16);
  // Multiplied before dividing: in integers 35 / 100 alone would be 0.
  EXPECT_EQ(plan.array_space_usable, kFreeFarMemory * 35 / 100);
  double free_mem = run.platform.FreeMem();
  EXPECT_GT(free_mem, 0);
  EXPECT_EQ(static_cast<long>(free_mem) % 16, 0) << "whole paragraphs";
  EXPECT_EQ(run.platform.OsType(), 1);
  EXPECT_EQ(run.platform.CommandTail(), "two words");
}

TEST(DosDosPlatform, ColourStatementsInTextModeSetTheAttribute) {
  Session run;
  engine::Arg f, b;
  // 20 is 16 + 4: the 16 becomes the blink bit 0x80 and the 4 stays the foreground. With
  // background 1 in the high half that makes 0x80 + 0x10 + 0x04 = 0x94.
  f.number = 20;
  b.number = 1;
  engine::Arg both[] = {f, b};
  run.platform.Color2(both);
  EXPECT_EQ(run.platform.console().text_attribute(), 0x94);
  // The blink bit goes with the old foreground, so 0x94 becomes 0x11.
  engine::Arg only[] = {b};  // COLOR 1 keeps the background
  run.platform.Color1(only);
  EXPECT_EQ(run.platform.console().text_attribute(), 0x11);
  engine::Arg n;
  n.number = 1;
  engine::Arg sys[] = {n};
  EXPECT_EQ(run.platform.System(sys), 80);
}

}  // namespace
}  // namespace qv::dosrt
