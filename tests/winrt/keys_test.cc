// The keyboard queue, the line editor and the command line of the Windows runtime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/recorder.h"
#include "winrt/class_name.h"
#include "winrt/command_line.h"
#include "winrt/key_queue.h"
#include "winrt/key_translation.h"
#include "winrt/console.h"
#include "winrt/line_keys.h"
#include "winrt/poll_counter.h"

namespace qv::winrt {

// Follows keyboard input from key messages through the byte queue to an edited line, and also
// checks command line splitting, window class names and the poll counter. QueueKeyMessage uses
// KeyDownNumber to number the special keys and pushes them into a KeyQueue, from which
// TakeKeyString removes one key at a time. The line editor tests bypass the queue and feed key
// codes straight to ReadConsoleLine. PrintTo stays outside the unnamed namespace, next to
// CommandLine, so that GoogleTest finds it by argument-dependent lookup and prints readable
// failures.
void PrintTo(const CommandLine& c, std::ostream* os) {
  *os << "{path \"" << c.program_path << "\", tail \"" << c.tail << "\"}";
}

namespace {

TEST(WinKeyQueue, EighteenBytesTakeOneOrdinaryKeyButNoExtendedKey) {
  KeyQueue q;
  // An extended key takes two bytes, a zero and its number, so nine of them use 18. The queue
  // holds 19: a tenth extended key would need 20 and is refused whole, while a one-byte character
  // still fits.
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(q.PushExtended(59));
  EXPECT_EQ(q.count(), 18);
  EXPECT_FALSE(q.PushExtended(60));
  EXPECT_TRUE(q.PushChar('a'));
  EXPECT_EQ(q.count(), 19);
  EXPECT_FALSE(q.PushChar('b')) << "a full queue drops typed characters";
  // The explicit length 2 is needed because the string starts with a zero byte, which would
  // otherwise end it. The semicolon is character 59.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(q.TakeKeyString(), std::string("\0;", 2));
  EXPECT_EQ(q.TakeKeyString(), "a");
  EXPECT_EQ(q.TakeKeyString(), "");
}

TEST(WinKeyQueue, TheRingWrapsWithoutSplittingKeys) {
  KeyQueue q;
  std::string expected;
  // Each round passes three bytes through the queue, 90 in all, so the 19-byte queue must wrap
  // several times. Some two-byte keys then fall across the end of the ring and must still come out
  // in one piece. Round 0 also covers an extended key whose number is zero.
  for (int round = 0; round < 30; ++round) {
    ASSERT_TRUE(q.PushChar(static_cast<uint8_t>('a' + round % 26)));
    ASSERT_TRUE(q.PushExtended(static_cast<uint8_t>(round)));
    EXPECT_EQ(q.TakeKeyString(), std::string(1, static_cast<char>('a' + round % 26)));
    EXPECT_EQ(q.TakeKeyString(), std::string({'\0', static_cast<char>(round)}));
  }
  EXPECT_TRUE(q.empty());
}

// What only the Windows keys do; the editing both runtimes share is tested in tests/runtime.
struct EditorRun {
  // Must come before console, which is constructed from it.
  runtime::testing::Recorder out;
  Console console{out};
  std::string text;

  // Runs a whole edit in the constructor, so a test only has to inspect text and console
  // afterwards. The typed characters go in front of the special keys, and column sets where the
  // input starts on row 1.
  EditorRun(const std::string& typed, std::vector<int> keys, int column = 1) {
    console.Locate(1, column, 1);
    keys.insert(keys.begin(), typed.begin(), typed.end());
    size_t next = 0;
    // Once the keys run out, the callback keeps returning 13, the Enter key, so the read ends even
    // if a test's list lacks it.
    text = runtime::ReadConsoleLine(
        console, [&] { return next < keys.size() ? keys[next++] : 13; }, kLineKeys, false);
  }
};

TEST(WinLineEditor, RightStopsAtTheEndOfTheText) {
  // Both Right keys come when the cursor is already behind the b, so they must neither move it nor
  // add blanks. The c then lands in column 3.
  EditorRun run("ab", {kKeyRight, kKeyRight, 'c', 13});
  EXPECT_EQ(run.text, "abc");
  EXPECT_EQ(run.console.store().Row(1, 1, 4), "abc ");
  EXPECT_EQ(run.console.cursor_column(), 4);
}

TEST(WinLineEditor, StepsAwayFromAWrapLeaveTheNextNewLineItsBreak) {
  // The x, y and z fill columns 78 to 80, and the z sets the wrap state. Left moves back onto the
  // row and must clear that state, or the PrintNewLine below would only finish the wrap.
  EditorRun run("xyz", {kKeyLeft, 13}, 78);  // z in column 80 wraps the line
  EXPECT_EQ(run.text, "xyz");
  EXPECT_EQ(run.console.wrap_state(), WrapState::kNone);
  run.console.PrintNewLine();
  EXPECT_EQ(run.console.cursor_row(), 2) << "a new line below the input, not swallowed";
}

TEST(WinCommandLine, SplitsThePathAtThePlusAndDropsTheBlanksAndPlusesAfterIt) {
  struct Case {
    std::string line, path, tail;
  };
  // Only the first plus separates. Blanks before it are dropped from the path, further blanks and
  // pluses after it are dropped from the tail, and a plus later in the tail, as in "a+b", is kept.
  const Case cases[] = {
      {"GAME.EXE+hello world", "GAME.EXE", "hello world"},
      {"GAME.EXE + + tail", "GAME.EXE", "tail"},
      {"GAME.EXE+", "GAME.EXE", ""},
      {"GAME.EXE", "GAME.EXE", ""},
      {"C:\\BIN\\GAME.EXE+a+b", "C:\\BIN\\GAME.EXE", "a+b"},
      {"", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SplitCommandLine(c.line), (CommandLine{c.path, c.tail})) << c.line;
}

TEST(WinCommandLine, APlusInsideAnExistingPathStaysInThePath) {
  // Stands in for the file system by knowing a single path, so the splitter can tell a plus inside
  // a file name from the separator without touching the disk.
  auto exists = [](const std::string& p) { return p == "/src/c++/GAME.EXE"; };
  EXPECT_EQ(SplitCommandLine("/src/c++/GAME.EXE+x y", exists),
            (CommandLine{"/src/c++/GAME.EXE", "x y"}));
  EXPECT_EQ(SplitCommandLine("/src/c++/GAME.EXE", exists), (CommandLine{"/src/c++/GAME.EXE", ""}));
  // A path that names no file at all is split as written.
  EXPECT_EQ(SplitCommandLine("/no/c++/X.EXE+t", exists), (CommandLine{"/no/c", "/X.EXE+t"}));
  // The stub's separate arguments: the first one is the path, whatever it holds.
  EXPECT_EQ(CommandLineFromArguments({"./a+b.EXE", "+", "one", "two"}, exists),
            (CommandLine{"./a+b.EXE", "one two"}));
  // A lone argument may still hold both path and tail, so it is split like a full command line.
  EXPECT_EQ(CommandLineFromArguments({"GAME.EXE+tail"}, exists), (CommandLine{"GAME.EXE", "tail"}));
}

}  // namespace
}  // namespace qv::winrt

namespace qv::winrt {
namespace {

// The directory or drive prefix goes, and the name is cut at its first dot, so "x.y.z" gives "x".
// The low 12 bits of the ticks follow in octal, padded with blanks to four places: 0x12345 keeps
// 0x345, which is 837 or octal 1505.
TEST(WinClassName, BaseNameAndTwelveClockBitsInOctal) {
  struct Case {
    const char* path;
    uint32_t ticks;
    const char* name;
  };
  const Case cases[] = {
      {"C:\\GAMES\\SNAKE.EXE", 0, "SNAKE   0"},      {"A:PONG.EXE", 07777, "PONG7777"},
      {"./build/tetris.exe", 0x12345, "tetris1505"}, {"NODOT", 8, "NODOT  10"},
      {"/dir.with.dots/x.y.z", 1, "x   1"},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowClassName(c.path, c.ticks), c.name) << c.path;
}

}  // namespace
}  // namespace qv::winrt

namespace qv::winrt {
namespace {

// Shift adds 25 to a function key's number and Ctrl adds 35, so F1 goes from 59 to 84 or 94; Ctrl
// wins when both are held. Ctrl changes Home, Left, PageUp and PageDown but leaves Up at 72. Key
// 0x7A is F11, which has no number.
TEST(WinKeyTranslation, FunctionAndCursorKeysGetTheirNumbers) {
  struct Case {
    uint16_t vk;
    bool shift, ctrl;
    int number;  // -1: no number
  };
  const Case cases[] = {
      {kVkF1, false, false, 59},     {kVkF1, true, false, 84},    {kVkF1, true, true, 94},
      {kVkF10, false, false, 68},    {kVkF10, true, false, 93},   {kVkF10, false, true, 103},
      {kVkHome, false, false, 71},   {kVkHome, false, true, 119}, {kVkPrior, false, true, 132},
      {kVkLeft, false, false, 75},   {kVkLeft, true, true, 115},  {kVkUp, false, true, 72},
      {kVkDelete, false, false, 83}, {kVkNext, false, true, 118}, {0x7A, false, false, -1},
      {'A', false, false, -1},
  };
  for (const Case& c : cases) {
    std::optional<uint8_t> n = KeyDownNumber(c.vk, c.shift, c.ctrl);
    EXPECT_EQ(n ? int(*n) : -1, c.number)
        << "vk " << c.vk << (c.shift ? " shift" : "") << (c.ctrl ? " ctrl" : "");
  }
}

TEST(WinKeyTranslation, MessagesFillTheQueueOrGoToTheDefaultProcedure) {
  KeyQueue q;
  // A true result means the message is finished with; false passes it on to the default procedure.
  // Of the two system keys tried, F10 is taken and F1 is passed on.
  EXPECT_TRUE(QueueKeyMessage(q, KeyMessage::kChar, 'a', 0, false, false));
  EXPECT_TRUE(QueueKeyMessage(q, KeyMessage::kKeyDown, kVkF1, 0, true, false));
  EXPECT_FALSE(QueueKeyMessage(q, KeyMessage::kKeyDown, 'B', 0, false, false))
      << "a key without a number";
  EXPECT_TRUE(QueueKeyMessage(q, KeyMessage::kSysKeyDown, kVkF10, 0, false, false));
  EXPECT_FALSE(QueueKeyMessage(q, KeyMessage::kSysKeyDown, kVkF1, 0, false, false));
  // With the synthetic parameter, the key value is itself the number to queue, so 200 is not
  // looked up as a virtual key.
  EXPECT_TRUE(QueueKeyMessage(q, KeyMessage::kKeyDown, 200, kSyntheticKeyParam, false, false));
  EXPECT_EQ(q.TakeKeyString(), "a");
  EXPECT_EQ(q.TakeKeyString(), std::string("\0T", 2)) << "Shift+F1 is 84";
  EXPECT_EQ(q.TakeKeyString(), std::string("\0D", 2)) << "F10 as a system key is 68";
  EXPECT_EQ(q.TakeKeyString(), std::string("\0\xC8", 2)) << "the synthetic key's number";
  for (int i = 0; i < 9; ++i) q.PushExtended(1);  // 18 bytes
  EXPECT_FALSE(QueueKeyMessage(q, KeyMessage::kKeyDown, kVkF1 + 1, 0, false, false))
      << "no room: on to the default procedure";
  // The x takes the 19th and last byte. The y finds the queue full, yet its message still counts
  // as handled, unlike the function key above.
  EXPECT_TRUE(QueueKeyMessage(q, KeyMessage::kChar, 'x', 0, false, false));
  EXPECT_TRUE(QueueKeyMessage(q, KeyMessage::kChar, 'y', 0, false, false)) << "dropped";
  EXPECT_EQ(q.count(), 19);
}

}  // namespace
}  // namespace qv::winrt

namespace qv::winrt {
namespace {

TEST(WinPollCounter, YieldsEveryTwentyFirstPollWithTheCaretAndEverySixthWithout) {
  for (bool caret : {true, false}) {
    PollCounter poll;
    EXPECT_TRUE(poll.Tick(caret)) << "the counter starts at 100";
    int period = caret ? 21 : 6;
    for (int round = 0; round < 3; ++round) {
      // After a yield, the next 20 polls with the caret, or 5 without it, must return false before
      // the following one yields again. Three rounds show that a yield restarts the count.
      for (int i = 1; i < period; ++i) EXPECT_FALSE(poll.Tick(caret)) << caret << " " << i;
      EXPECT_TRUE(poll.Tick(caret)) << (caret ? "21st" : "6th");
    }
    // This extra poll moves the counter just past a yield, so the true result after ForceYield
    // cannot come from the normal period.
    poll.Tick(caret);
    poll.ForceYield();
    EXPECT_TRUE(poll.Tick(caret)) << "after a scroll";
  }
}

}  // namespace
}  // namespace qv::winrt
