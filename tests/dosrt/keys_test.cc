// The DOS line editor and the runtime's arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dosrt/arguments.h"
#include "dosrt/console.h"
#include "dosrt/line_keys.h"
#include "host/bios/keyboard.h"
#include "runtime/recorder.h"

namespace qv::dosrt {
namespace {

// What only the DOS keys do; the editing both runtimes share is tested in tests/runtime.
struct EditorRun {
  runtime::testing::Recorder out;
  host::bios::TextScreen screen;
  // Declared after screen and out because its initializer binds both, and members are built in the
  // order they are declared.
  Console console{screen, out};
  std::string text;

  // Plays one whole edit: the cursor goes to row and column, both from 1, then the keys are fed
  // one by one. Once they run out each further request gets 13, so a case without its own "\r"
  // still ends instead of reading past the vector.
  EditorRun(std::vector<int> keys, int row = 1, int column = 1) {
    console.Locate(row, column, 1);
    size_t next = 0;
    text = runtime::ReadConsoleLine(
        console, [&] { return next < keys.size() ? keys[next++] : 13; }, kLineKeys, false);
  }
  // The row counts from 1 and its trailing blanks are cut. On a blank row find_last_not_of gives
  // npos, which plus 1 wraps to 0, so the result is empty.
  std::string Screen(int row) const {
    std::string text;
    for (int c = 0; c < 80; ++c) text.push_back(static_cast<char>(screen.At(row - 1, c).ch));
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

std::vector<int> Typed(const std::string& s) {
  std::vector<int> keys;
  // The cast keeps characters above 127 from arriving as negative numbers.
  for (char c : s) keys.push_back(host::bios::BiosWordForChar(static_cast<uint8_t>(c)));
  return keys;
}
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
const int kRight = host::bios::BiosWordForScan(kScanRight);

TEST(DosLineEditor, RightRetypesAndTheOtherDosKeys) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    std::string text, screen;
    int pos;  // POS after the line ended
  };
  // In the first case a and b fill columns 1 and 2, Right puts a blank in 3 and c lands in 4, so
  // POS is 5.
  const Case cases[] = {
      {"right at the end types a space", Typed("ab") + std::vector<int>{kRight} + Typed("c\r"),
       "ab c", "ab c", 5},
      {"a control click counts as enter", Typed("ok") + std::vector<int>{kControlClicked}, "ok",
       "ok", 3},
      {"other extended keys are ignored", Typed("a") + std::vector<int>{0x3B00} + Typed("b\r"),
       "ab", "ab", 3},
  };
  for (const Case& c : cases) {
    EditorRun run(c.keys);
    EXPECT_EQ(run.text, c.text) << c.name;
    EXPECT_EQ(run.Screen(1), c.screen) << c.name;
    EXPECT_EQ(run.console.Pos(), c.pos) << c.name;
  }
}

TEST(DosLineEditor, BackspaceOnTheCellThatOwesItsScrollErasesItInPlace) {
  EditorRun run(Typed("abcdef\b\r"), 25, 75);  // f in the bottom-right cell: scroll owed
  EXPECT_EQ(run.text, "abcde");
  // Index 74 is column 75, where the typing began. Had the screen scrolled, row 25 would be too
  // short and substr would throw.
  EXPECT_EQ(run.Screen(25).substr(74), "abcde") << "erased where it was, nothing scrolled";
  EXPECT_EQ(run.console.Pos(), 80);
  EXPECT_EQ(run.console.wrap_state(), WrapState::kNone);
}

TEST(DosArguments, PathThenTailWithLineFeedsAsBlanksAndTheRestIgnored) {
  EXPECT_EQ(ParseDosArguments({"GAME.EXE", "a\nb\n", "ignored"}),
            (DosArguments{"GAME.EXE", "a b "}));
  EXPECT_EQ(ParseDosArguments({"GAME.EXE"}), (DosArguments{"GAME.EXE", ""}));
  EXPECT_EQ(ParseDosArguments({}), (DosArguments{"", ""}));
}

}  // namespace
}  // namespace qv::dosrt
