// INPUT # and LINE INPUT #: fields, lines, Ctrl-Z and the end-of-file flag.
#include <vector>

#include "engine/file_fixture.h"

namespace qv::engine::testing {
namespace {

using FileInputTest = FileTest;

// Writes exact bytes to a file, opens it for input and compares the fields or lines that come
// back, along with the end-of-file flag and error numbers. Two helpers drain file number 1 by
// testing Eof before each read, the way a program loops until EOF. The tables cover separators,
// line ends and Ctrl-Z; later tests cover over-long input, switching between the two kinds of
// read, and reading back printed output.
const std::string kZ = "\x1a";

// Reads INPUT # fields until the end-of-file flag is set (at most [limit] fields).
std::vector<std::string> AllFields(FileTable& files, bool numeric, int limit = 20) {
  std::vector<std::string> out;
  int16_t eof = 0;
  // Eof is asked before the first read, so a file that is already at its end yields no fields
  // instead of error 1001. The limit stops the loop if reads succeed without reaching the end.
  while (files.Eof(1, &eof) == 0 && eof == 0 && static_cast<int>(out.size()) < limit) {
    std::string text;
    int error = files.InputField(1, numeric, &text);
    if (error != 0) {
      // The error becomes a list entry, so it shows up in the comparison instead of looking like a
      // short but normal result.
      out.push_back("error " + std::to_string(error));
      break;
    }
    out.push_back(text);
  }
  return out;
}

// The same loop as AllFields with LineInput in place of InputField; it also works on file number 1
// and stops after the first error.
std::vector<std::string> AllLines(FileTable& files, int limit = 20) {
  std::vector<std::string> out;
  int16_t eof = 0;
  while (files.Eof(1, &eof) == 0 && eof == 0 && static_cast<int>(out.size()) < limit) {
    std::string line;
    int error = files.LineInput(1, &line);
    if (error != 0) {
      out.push_back("error " + std::to_string(error));
      break;
    }
    out.push_back(line);
  }
  return out;
}

// CR LF counts as one line end. In "A\r\n\r\nB" the first pair ends A and the second is an empty
// field, but in "A,\r\n\r\nB" the comma and two line ends together give only one empty field. A
// space ends a field only in numeric mode, and leading spaces stay in the text, hence " 5".
TEST_F(FileInputTest, InputFieldsUntilTheEnd) {
  struct Case {
    const char* what;
    std::string bytes;
    bool numeric;
    std::vector<std::string> fields;
  } cases[] = {
      {"two numbers on a line", "12, 34\r\n" + kZ, true, {"12", "34"}},
      {"space ends a number", " 5 X\r\n" + kZ, true, {" 5", "X"}},
      {"quotes do not protect commas", "\"A,B\",C\r\n" + kZ, false, {"A", "B", "C"}},
      {"written by WRITE #", "\"HI\",3,-2.5\r\n" + kZ, false, {"HI", "3", "-2.5"}},
      {"trailing spaces go, leading stay", "  HELLO  ,X\r\n" + kZ, false, {"  HELLO", "X"}},
      {"one line per field", "A\r\nB\r\n" + kZ, false, {"A", "B"}},
      {"an empty line is an empty field", "A\r\n\r\nB\r\n" + kZ, false, {"A", "", "B"}},
      {"two empty lines", "A\r\n\r\n\r\nB\r\n" + kZ, false, {"A", "", "", "B"}},
      {"empty line after a comma", "A,\r\n\r\nB\r\n" + kZ, false, {"A", "", "B"}},
      {"line feeds only", "A\n\nB\n", false, {"A", "", "B"}},
      {"no Ctrl-Z: the last byte is kept", "12 34", true, {"12", "34"}},
      {"empty first line", "\r\nA\r\n" + kZ, false, {"", "A"}},
      {"empty first line, line feeds only", "\nA\n", false, {"", "A"}},
      {"Ctrl-Z inside ends the file", "A" + kZ + "B\r\n", false, {"A"}},
      {"spaces between fields", "1   2 ,  3\r\n" + kZ, true, {"1", "2", "3"}},
  };
  // Every round reuses number 1 and the same name, so the file must be closed before the next open
  // or that open fails with 1007.
  for (const Case& c : cases) {
    WriteBytes("IN.TXT", c.bytes);
    ASSERT_EQ(Open("IN.TXT", 1, kInput), 0) << c.what;
    EXPECT_EQ(AllFields(files_, c.numeric), c.fields) << c.what;
    files_.Close(1);
  }
}

// Conversion stops at the first character that does not fit, so "12abc" gives 12. Text with no
// leading number, such as "" or a quoted 7, gives 0 and no error.
TEST_F(FileInputTest, NumbersConvertLikeAtof) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{" 5", 5}, {"-2.5", -2.5}, {"1e3", 1000}, {"12abc", 12}, {"", 0}, {"\"7\"", 0}};
  for (const Case& c : cases) EXPECT_EQ(FileTable::FieldToNumber(c.text), c.value) << c.text;
}

TEST_F(FileInputTest, InputPastTheEndIsError1001) {
  WriteBytes("IN.TXT", "A\r\n" + kZ);
  ASSERT_EQ(Open("IN.TXT", 1, kInput), 0);
  std::string text;
  ASSERT_EQ(files_.InputField(1, false, &text), 0);
  int16_t eof = 0;
  ASSERT_EQ(files_.Eof(1, &eof), 0);
  EXPECT_EQ(eof, -1) << "the Ctrl-Z after the line end is met while skipping separators";
  EXPECT_EQ(files_.InputField(1, false, &text), 1001);
  // Line reads obey the same end-of-file state that the field reads reached.
  EXPECT_EQ(files_.LineInput(1, &text), 1001);
}

// The first byte is a CR, so the file is not at its end when opened. The end is then met with no
// field character read, and that is an error, not an empty field; compare "\r\nA" above, where
// data follows and the first field is "".
TEST_F(FileInputTest, CtrlZBeforeAnyCharacterOfAFieldIsError1001) {
  WriteBytes("IN.TXT", "\r" + kZ);
  ASSERT_EQ(Open("IN.TXT", 1, kInput), 0);
  std::string text;
  EXPECT_EQ(files_.InputField(1, false, &text), 1001);
}

// Only a Ctrl-Z in first position, or no bytes, sets the flag at open. With "A" before the Ctrl-Z
// there is still something to read.
TEST_F(FileInputTest, EndOfFileAtOpen) {
  struct Case {
    const char* what;
    std::string bytes;
    int16_t eof;
  } cases[] = {{"empty file", "", -1}, {"only Ctrl-Z", kZ, -1}, {"one byte", "A", 0},
               {"Ctrl-Z second", "A" + kZ, 0}};
  for (const Case& c : cases) {
    WriteBytes("IN.TXT", c.bytes);
    ASSERT_EQ(Open("IN.TXT", 1, kInput), 0) << c.what;
    // Starts at 1, which is neither of the expected values, so the check fails if Eof leaves it
    // unwritten.
    int16_t eof = 1;
    ASSERT_EQ(files_.Eof(1, &eof), 0);
    EXPECT_EQ(eof, c.eof) << c.what;
    files_.Close(1);
  }
}

// After A the flag is still 0 because B remains. Reading B also passes over the CR LF and meets
// the Ctrl-Z, so the flag is -1 before a further read is tried, and a loop on EOF stops in time.
TEST_F(FileInputTest, EofBecomesTrueOnlyWhenAReadMeetsTheEnd) {
  WriteBytes("IN.TXT", "A,B\r\n" + kZ);
  ASSERT_EQ(Open("IN.TXT", 1, kInput), 0);
  std::string text;
  int16_t eof = 0;
  ASSERT_EQ(files_.InputField(1, false, &text), 0);
  files_.Eof(1, &eof);
  EXPECT_EQ(eof, 0);
  ASSERT_EQ(files_.InputField(1, false, &text), 0);
  files_.Eof(1, &eof);
  EXPECT_EQ(eof, -1);
}

// CR, LF and CR LF each end one line, but LF CR is two ends: in "A\n\rB" the LF ends A and the CR
// ends an empty line. Commas and quotes have no meaning here and stay in the text.
TEST_F(FileInputTest, LineInputLines) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"written by PRINT #", "LINE 1\r\nLINE 2\r\n" + kZ, {"LINE 1", "LINE 2"}},
      {"commas and quotes are text", "\"A\", B\r\n" + kZ, {"\"A\", B"}},
      {"no Ctrl-Z, no last line end", "A\r\nB", {"A", "B"}},
      {"empty lines", "\r\n\r\nX\r\n" + kZ, {"", "", "X"}},
      {"lone CR ends a line", "A\rB\r" + kZ, {"A", "B"}},
      {"line feeds alone end lines", "A\nB\n", {"A", "B"}},
      {"empty lines ended by line feeds", "A\n\n\nB", {"A", "", "", "B"}},
      {"LF CR is two line ends", "A\n\rB\r\n" + kZ, {"A", "", "B"}},
  };
  for (const Case& c : cases) {
    WriteBytes("IN.TXT", c.bytes);
    ASSERT_EQ(Open("IN.TXT", 1, kInput), 0) << c.what;
    EXPECT_EQ(AllLines(files_), c.lines) << c.what;
    files_.Close(1);
  }
}

// A field holds at most 256 characters and a line at most 2048. What is left over stays in the
// file for the next read: 300 arrives as 256 + 44, and 3000 as 2048 + 952.
TEST_F(FileInputTest, LongFieldsAndLinesArriveInPiecesWithNothingLost) {
  std::string field(300, 'f');
  std::string line(3000, 'l');
  WriteBytes("IN.TXT", field + "\r\n" + kZ);
  ASSERT_EQ(Open("IN.TXT", 1, kInput), 0);
  EXPECT_EQ(AllFields(files_, false),
            (std::vector<std::string>{std::string(256, 'f'), std::string(44, 'f')}));
  files_.Close(1);
  WriteBytes("IN.TXT", line + "\r\nEND\r\n" + kZ);
  ASSERT_EQ(Open("IN.TXT", 1, kInput), 0);
  EXPECT_EQ(AllLines(files_), (std::vector<std::string>{std::string(2048, 'l'),
                                                        std::string(952, 'l'), "END"}));
  files_.Close(1);
  // At exactly the limit, the line end must be taken together with the full piece. If it stayed
  // behind, the next read would return an extra empty line before END.
  WriteBytes("IN.TXT", std::string(2048, 'x') + "\r\nEND\r\n" + kZ);
  ASSERT_EQ(Open("IN.TXT", 1, kInput), 0);
  EXPECT_EQ(AllLines(files_), (std::vector<std::string>{std::string(2048, 'x'), "END"}))
      << "a line of exactly the longest length is one line";
  files_.Close(1);
  // The first CR LF belongs to the full field and the second is a real empty line, so exactly one
  // "" is expected.
  WriteBytes("IN.TXT", std::string(256, 'y') + "\r\n\r\nEND\r\n" + kZ);
  ASSERT_EQ(Open("IN.TXT", 1, kInput), 0);
  EXPECT_EQ(AllFields(files_, false), (std::vector<std::string>{std::string(256, 'y'), "", "END"}))
      << "a field of exactly the longest length is one field";
}

// LineInput must take the whole line end after TITLE, and no more. Then the blank line is read as
// one empty field and A follows it, whether lines end in CR LF or LF.
TEST_F(FileInputTest, EmptyLinesAfterLineInputAreEmptyFields) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {{"CR LF", "TITLE\r\n\r\nA\r\n" + kZ}, {"LF", "TITLE\n\nA\n"}};
  for (const Case& c : cases) {
    WriteBytes("IN.TXT", c.bytes);
    ASSERT_EQ(Open("IN.TXT", 1, kInput), 0) << c.what;
    std::string title, empty, a;
    ASSERT_EQ(files_.LineInput(1, &title), 0) << c.what;
    ASSERT_EQ(files_.InputField(1, false, &empty), 0) << c.what;
    ASSERT_EQ(files_.InputField(1, false, &a), 0) << c.what;
    // The bars keep the empty middle value visible in the joined text.
    EXPECT_EQ(title + "|" + empty + "|" + a, "TITLE||A") << c.what;
    files_.Close(1);
  }
}

// Reading the field "2" also takes its line end, so LineInput starts at WHOLE and not with an
// empty line. The blank line then goes to InputField, and reading LAST meets the Ctrl-Z, which
// sets the flag.
TEST_F(FileInputTest, InputAndLineInputMix) {
  WriteBytes("IN.TXT", "1,2\r\nWHOLE LINE, HERE\r\n\r\nLAST\r\n" + kZ);
  ASSERT_EQ(Open("IN.TXT", 1, kInput), 0);
  std::string a, b, line, empty, last;
  ASSERT_EQ(files_.InputField(1, true, &a), 0);
  ASSERT_EQ(files_.InputField(1, true, &b), 0);
  ASSERT_EQ(files_.LineInput(1, &line), 0);
  ASSERT_EQ(files_.InputField(1, false, &empty), 0);
  ASSERT_EQ(files_.LineInput(1, &last), 0);
  EXPECT_EQ(a, "1");
  EXPECT_EQ(b, "2");
  EXPECT_EQ(line, "WHOLE LINE, HERE");
  EXPECT_EQ(empty, "");
  EXPECT_EQ(last, "LAST");
  int16_t eof = 0;
  files_.Eof(1, &eof);
  EXPECT_EQ(eof, -1);
}

TEST_F(FileInputTest, WhatWasPrintedReadsBack) {
  ASSERT_EQ(Open("RT.TXT", 1, kOutput), 0);
  files_.Print(1, Number(12, kIntVarKind), PrintEnd::kNothing);
  files_.Print(1, Number(-4.5, kSingleVarKind), PrintEnd::kNewLine);
  files_.Write(1, Text("NAME"), false);
  files_.Write(1, Number(7, kIntVarKind), true);
  files_.Close(1);
  ASSERT_EQ(Open("RT.TXT", 1, kInput), 0);
  // Numeric mode splits the printed line at spaces, so " 12 -4.5 " gives two fields, and the space
  // before the line end adds no third. It also leaves the quotes on "NAME", which text mode would
  // remove.
  EXPECT_EQ(AllFields(files_, true), (std::vector<std::string>{" 12", "-4.5", "\"NAME\"", "7"}));
}

// A file open in the wrong mode gives 1010; a number that is not open gives 1002.
TEST_F(FileInputTest, InputNeedsAnInputFile) {
  ASSERT_EQ(Open("OUT.TXT", 1, kOutput), 0);
  ASSERT_EQ(Open("R.DAT", 2, kRandom), 0);
  std::string text;
  EXPECT_EQ(files_.InputField(1, false, &text), 1010);
  EXPECT_EQ(files_.LineInput(2, &text), 1010);
  EXPECT_EQ(files_.InputField(5, false, &text), 1002);
  EXPECT_EQ(files_.LineInput(5, &text), 1002);
}

}  // namespace
}  // namespace qv::engine::testing
