// The DOS line editor and the runtime's arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dosrt/arguments.h"
#include "dosrt/line_editor.h"
#include "host/bios/keyboard.h"

namespace qv::dosrt {
namespace {

struct EditorRun {
  struct Sink final : ConsoleOutput {
    void DrawChar(uint8_t) override {}
    void LineBreak() override {}
    void Bell() override {}
    void PrinterByte(uint8_t) override {}
  } out;
  host::bios::TextScreen screen;
  Console console{screen, out};
  std::string text;

  EditorRun(std::vector<int> keys, bool drop_quotes) {
    size_t next = 0;
    text = ReadConsoleLine(
        console, [&] { return next < keys.size() ? keys[next++] : 13; }, drop_quotes);
  }
  std::string Screen() const {
    std::string row;
    for (int c = 0; c < 80; ++c) row.push_back(static_cast<char>(screen.At(0, c).ch));
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }
};

std::vector<int> Typed(const std::string& s) {
  std::vector<int> keys;
  for (char c : s) keys.push_back(host::bios::BiosWordForChar(static_cast<uint8_t>(c)));
  return keys;
}
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
const int kLeft = host::bios::BiosWordForScan(kScanLeft);
const int kRight = host::bios::BiosWordForScan(kScanRight);
const int kDelete = host::bios::BiosWordForScan(kScanDelete);

TEST(DosLineEditor, EditsTheLineAsTheUserTypesIt) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    bool drop_quotes;
    std::string text, screen;
    int pos;  // POS after the line ended
  };
  const Case cases[] = {
      {"enter ends", Typed("abc\r"), false, "abc", "abc", 4},
      {"comma ends, echoed not stored", Typed("1,2\r"), false, "1", "1,", 3},
      {"quotes dropped for strings", Typed("a\"b\r"), true, "ab", "a\"b", 4},
      {"right at the end types a space", Typed("ab") + std::vector<int>{kRight} + Typed("c\r"),
       false, "ab c", "ab c", 5},
      {"right over the text keeps it",
       Typed("abc") + std::vector<int>{kLeft, kLeft, kRight} + Typed("X\r"), false, "abX", "abX",
       4},
      {"delete in the middle closes the gap and keeps the cursor",
       Typed("abcd") + std::vector<int>{kLeft, kLeft, kLeft, kDelete}, false, "acd", "acd", 2},
      {"delete with nothing under the cursor", Typed("ab") + std::vector<int>{kDelete}, false, "ab",
       "ab", 3},
      {"backspace at the end", Typed("abc\bd\r"), false, "abd", "abd", 4},
      {"backspace inside closes the gap",
       Typed("abcd") + std::vector<int>{kLeft, kLeft} + Typed("\b\r"), false, "acd", "acd", 2},
      {"left then type overwrites", Typed("abc") + std::vector<int>{kLeft} + Typed("Z\r"), false,
       "abZ", "abZ", 4},
      {"a control click counts as enter", Typed("ok") + std::vector<int>{kControlClicked}, false,
       "ok", "ok", 3},
      {"other extended keys are ignored", Typed("a") + std::vector<int>{0x3B00} + Typed("b\r"),
       false, "ab", "ab", 3},
  };
  for (const Case& c : cases) {
    EditorRun run(c.keys, c.drop_quotes);
    EXPECT_EQ(run.text, c.text) << c.name;
    EXPECT_EQ(run.Screen(), c.screen) << c.name;
    EXPECT_EQ(run.console.Pos(), c.pos) << c.name;
  }
}

TEST(DosLineEditor, EditingALineThatWrappedStepsAcrossTheRowBoundary) {
  EditorRun::Sink out;
  host::bios::TextScreen screen;
  Console console(screen, out);
  console.Locate(1, 75, 1);
  std::vector<int> keys = Typed("abcdefghij");        // f in column 80, g to j on row 2
  for (int k = 0; k < 7; ++k) keys.push_back(kLeft);  // onto d in column 78
  keys.push_back(host::bios::BiosWordForChar('X'));
  keys.push_back(kDelete);
  keys.push_back(host::bios::BiosWordForChar(13));
  size_t next = 0;
  std::string text = ReadConsoleLine(
      console, [&] { return keys[next++]; }, false);
  EXPECT_EQ(text, "abcXfghij");
  std::string row1, row2;
  for (int c = 74; c < 80; ++c) row1.push_back(static_cast<char>(screen.At(0, c).ch));
  for (int c = 0; c < 5; ++c) row2.push_back(static_cast<char>(screen.At(1, c).ch));
  EXPECT_EQ(row1, "abcXfg");
  EXPECT_EQ(row2, "hij  ");
  EXPECT_EQ(console.Csrlin(), 1);
  EXPECT_EQ(console.Pos(), 79);
}

TEST(DosLineEditor, BackspaceOnTheCellThatOwesItsScrollErasesItInPlace) {
  EditorRun::Sink out;
  host::bios::TextScreen screen;
  Console console(screen, out);
  console.Locate(25, 75, 1);
  std::vector<int> keys = Typed("abcdef\b");  // f in the bottom-right cell: scroll owed
  keys.push_back(host::bios::BiosWordForChar(13));
  size_t next = 0;
  std::string text = ReadConsoleLine(
      console, [&] { return keys[next++]; }, false);
  EXPECT_EQ(text, "abcde");
  std::string row25;
  for (int c = 74; c < 80; ++c) row25.push_back(static_cast<char>(screen.At(24, c).ch));
  EXPECT_EQ(row25, "abcde ") << "erased where it was, nothing scrolled";
  EXPECT_EQ(console.Pos(), 80);
  EXPECT_EQ(console.wrap_state(), 0);
}

TEST(DosLineEditor, StoresAtMost256Characters) {
  EditorRun run(Typed(std::string(300, 'k')), false);
  EXPECT_EQ(run.text, std::string(256, 'k'));
}

TEST(DosArguments, PathThenTailWithLineFeedsAsBlanksAndTheRestIgnored) {
  EXPECT_EQ(ParseDosArguments({"GAME.EXE", "a\nb\n", "ignored"}),
            (DosArguments{"GAME.EXE", "a b "}));
  EXPECT_EQ(ParseDosArguments({"GAME.EXE"}), (DosArguments{"GAME.EXE", ""}));
  EXPECT_EQ(ParseDosArguments({}), (DosArguments{"", ""}));
}

}  // namespace
}  // namespace qv::dosrt
