// Stream mode: keys from stdin bytes, buffered output, the screen dump text.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "host/present/headless.h"
#include "host/stdio_pipes.h"

namespace qv::host::present {
namespace {

using qv::test_support::Contents;
using qv::test_support::InputOf;

// Each key is taken from one byte, except that a 0 byte joins the byte after it into an extended
// key, so the seven bytes below give five keys and then the end of input.
TEST(HeadlessStream, KeysAreBytesWithEnterForBothLineEndsAndZeroForExtendedKeys) {
  // The length is given because the text holds 0 bytes: without it the string would stop after the
  // CR, and the extended key and the final 0 would never reach the stream.
  int in = InputOf(std::string("a\n\r\0K,\0", 7));
  std::FILE* out = std::tmpfile();
  HeadlessStream s(out, in);
  struct Expected {
    uint8_t ch, extended;
  };
  // LF (10) and CR both arrive as 13, and the pair 0, K becomes one key with ch 0. The comma after
  // it shows that reading goes on with the right byte.
  const Expected keys[] = {{'a', 0}, {13, 0}, {13, 0}, {0, 'K'}, {',', 0}};
  for (const Expected& k : keys) {
    auto key = s.ReadKey();
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->ch, k.ch);
    EXPECT_EQ(key->extended, k.extended);
  }
  EXPECT_FALSE(s.ReadKey().has_value()) << "a 0 byte at the very end is no key";
  EXPECT_TRUE(s.input_ended());
  EXPECT_FALSE(s.ReadKey().has_value()) << "ended for good";
  close(in);
  std::fclose(out);
}

TEST(HeadlessStream, OutputIsHeldUntilFlushedOrAKeyIsRead) {
  int in = InputOf("x");
  std::FILE* out = std::tmpfile();
  HeadlessStream s(out, in);
  s.PutText("ab");
  s.LineBreak();
  EXPECT_EQ(Contents(out), "") << "buffered";
  // Called for its side effect: the key itself is dropped, and only the flush it causes is
  // checked.
  s.ReadKey();
  EXPECT_EQ(Contents(out), "ab\n") << "flushed before waiting for a key";
  // A byte above 127 goes out as it is, one byte with no conversion to another encoding.
  s.PutByte(0xDB);
  s.Flush();
  EXPECT_EQ(Contents(out), "ab\n\xDB");
  close(in);
  std::fclose(out);
}

// A pseudo-terminal is used because it can be open and silent at once. grantpt and unlockpt have
// to come before the other side is opened, and O_NOCTTY keeps either side from becoming the test's
// controlling terminal.
TEST(HeadlessStream, ATerminalWithNothingTypedAnswersAPollAtOnce) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  std::FILE* out = std::tmpfile();
  {
    HeadlessStream s(out, terminal);
    EXPECT_FALSE(s.PollKey().has_value());
    EXPECT_FALSE(s.input_ended()) << "nothing typed is not the end of input";
    // The newline matters: a terminal in its default line mode hands nothing over until the line
    // is complete.
    ASSERT_EQ(write(master, "k\n", 2), 2);
    auto key = s.ReadKey();  // waits for the typed line
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->ch, 'k');
  }
  close(terminal);
  close(master);
  std::fclose(out);
}

TEST(HeadlessStream, APipeIsReadByAPollAsByAWait) {
  int in = InputOf("p");
  std::FILE* out = std::tmpfile();
  {
    HeadlessStream s(out, in);
    auto key = s.PollKey();
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->ch, 'p');
    // With the one byte used up, this poll meets the end of the pipe and records it, whereas the
    // silent terminal above left input_ended false.
    EXPECT_FALSE(s.PollKey().has_value());
    EXPECT_TRUE(s.input_ended());
  }
  close(in);
  std::fclose(out);
}

TEST(HeadlessDump, RowsLoseTrailingBlanksAndEachEndsWithANewLine) {
  // Blank rows still give a line each, a 0 inside a row prints as a space, and zeros at its end
  // are cut like blanks. Leading blanks stay, as " x" shows.
  const std::string rows[] = {"hello   ", "", std::string("a\0b\0\0", 5), "   ", " x"};
  EXPECT_EQ(TextDump(rows, 5), "hello\n\na b\n\n x\n");
}

}  // namespace
}  // namespace qv::host::present
