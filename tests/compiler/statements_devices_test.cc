// The graphics, window, bitmap, font, sound and serial statements: source statement -> emitted
// code (read back as text by the harness in statements_io_test_support.h), the defaults of missing
// arguments and the errors.
#include <gtest/gtest.h>

#include "statements_io_test_support.h"

namespace qv::compiler::testing {
namespace {

// Compiles single device statements and compares either the emitted code, read back as text, or
// the messages. Cases go through ExpectCode or ExpectMessage, which may first compile a prelude of
// declarations, or through a loop in the test itself. In the text the first number is the
// instruction, a "#" marks a whole-number constant, and variables keep their names. A new
// StatementCompiler for each case keeps declarations and messages from reaching the next one.
struct Case {
  const char* source;
  const char* code;
};

// Compiles [prelude] and then each case's source in a fresh compiler.
void ExpectCode(const Case* cases, std::size_t count, std::vector<std::string> prelude = {}) {
  for (std::size_t k = 0; k < count; ++k) {
    StatementCompiler s;
    // The prelude's code is dropped, but a message it caused would still fail the check for
    // messages below.
    if (!prelude.empty()) s.Compile(prelude);
    EXPECT_EQ(s.Compile(std::string(cases[k].source)), cases[k].code)
        << "source: " << cases[k].source;
    // The streamed text is evaluated only when the check fails, so Messages()[0] is not read from
    // an empty list.
    EXPECT_TRUE(s.Messages().empty())
        << "source: " << cases[k].source << " first message: " << s.Messages()[0];
  }
}

// The message is the complete text expected, not a part of it.
struct ErrorCase {
  const char* source;
  const char* message;
};

void ExpectMessage(const ErrorCase* cases, std::size_t count,
                   std::vector<std::string> prelude = {}) {
  for (std::size_t k = 0; k < count; ++k) {
    StatementCompiler s;
    if (!prelude.empty()) s.Compile(prelude);
    s.Compile(std::string(cases[k].source));
    // Compares the whole list, so a second message following from the first one fails the case
    // too.
    EXPECT_EQ(s.Messages(), std::vector<std::string>{cases[k].message})
        << "source: " << cases[k].source;
  }
}

// Repeats " <text>" [n] times, for long runs of defaults.
std::string Times(int n, const std::string& text) {
  // Every item brings its own leading blank: Times(2, "#0") gives " #0 #0". It is appended
  // directly to the text before it, and whatever follows must start with a blank.
  std::string out;
  for (int i = 0; i < n; ++i) out += " " + text;
  return out;
}

TEST(GraphicsStatements, PointsStepsAndDefaults) {
  // 32001 marks an argument left out, though PALETTE fills in 0 instead. Before each point stands
  // 1 for STEP or 0 without it. "LINE -(50,50), 2, BF" gives 0 and two 32001 for the missing
  // start, 0 #50 #50 for the end, #2 for the colour, 2 for BF and 32001 for the style. B alone
  // gives 1, and an unknown word such as XB counts as no box.
  const Case cases[] = {
      {"SCREEN", "20 #32001 #32001 #32001 #32001"},
      {"SCREEN 1, , 3", "20 #1 #32001 #3 #32001"},
      {"COLOR 4", "22 #4"},
      {"COLOR 4, 1", "228 #4 #1"},
      {"COLOR 4,", "22 #4"},
      {"PALETTE", "32 #0 #0"},
      {"PALETTE 1, 2", "32 #1 #2"},
      {"LINE (0,0)-(100,100)", "21 0 #0 #0 0 #100 #100 #32001 0 #32001"},
      {"LINE -(50,50), 2, BF", "21 0 #32001 #32001 0 #50 #50 #2 2 #32001"},
      {"LINE STEP(1,1)-STEP(5,5)", "21 1 #1 #1 1 #5 #5 #32001 0 #32001"},
      {"LINE (0,0)-(9,9), 3, B, &HFFFF", "21 0 #0 #0 0 #9 #9 #3 1 &65535"},
      {"LINE (0,0)-(9,9), , XB", "21 0 #0 #0 0 #9 #9 #32001 0 #32001"},
      // A minus inside the point's parentheses does not end the item.
      {"LINE (0, -5)-(X, Y)", "21 0 #0 {!0-#5->0}~0 0 X Y #32001 0 #32001"},
      {"CIRCLE (100,100), 50", "23 0 #100 #100 #50 #32001 #32001 #32001 #32001"},
      {"CIRCLE STEP(1,2), R, 4", "23 1 #1 #2 R #4 #32001 #32001 #32001"},
      {"PSET (10,10)", "25 0 #10 #10 #32001"},
      {"PSET STEP (1, 2), C%", "25 1 #1 #2 C%"},
      {"PRESET (1,2), 0", "26 0 #1 #2 #0"},
      {"PAINT (5,5), 2", "24 0 #5 #5 #2 #32001 #32001"},
      {"POSITION 1", "29 #1 #32001 #32001 #32001 #32001"},
  };
  ExpectCode(cases, std::size(cases));
}

TEST(GraphicsStatements, GetAndPutCompleteABareArrayToItsFirstElement) {
  // A bare array gets one zero index per dimension: A becomes A(#0), and B% with two dimensions
  // becomes B%(#0,#0). The PUT action is recognized only directly after its comma: ",XOR" gives 4,
  // while ", XOR" gives 0, the same as PSET or no action.
  const Case cases[] = {
      {"GET (0,0)-(9,9), A", "27 0 #0 #0 0 #9 #9 A(#0)"},
      {"GET (0,0)-STEP(9,9), B%", "27 0 #0 #0 1 #9 #9 B%(#0,#0)"},
      {"GET (0,0)-(9,9), A(5)", "27 0 #0 #0 0 #9 #9 A(#5)"},
      {"PUT (0,0), A,XOR", "28 0 #0 #0 A(#0) 4"},
      {"PUT (0,0), A,PRESET", "28 0 #0 #0 A(#0) 1"},
      {"PUT (0,0), A,AND", "28 0 #0 #0 A(#0) 2"},
      {"PUT (0,0), A,OR", "28 0 #0 #0 A(#0) 3"},
      {"PUT (0,0), A,PSET", "28 0 #0 #0 A(#0) 0"},
      {"PUT (0,0), A, XOR", "28 0 #0 #0 A(#0) 0"},
      {"PUT (X,Y), B%", "28 0 X Y B%(#0,#0) 0"},
  };
  // The arrays must be declared first, because the number of zero indexes comes from their
  // dimensions.
  ExpectCode(cases, std::size(cases), {"DIM A(100), B%(3, 4)"});
}

TEST(GraphicsStatements, Errors) {
  // A badly written point is reported as a LINE error whatever the statement, as for "PSET 10,10"
  // and "PAINT 5". A statement with nothing after its name gets its own message.
  const ErrorCase cases[] = {
      {"COLOR", "Invalid COLOR statement"},
      {"COLOR , 2", "Invalid COLOR statement"},
      {"LINE (0,0)", "Invalid LINE statement"},
      {"LINE (0,0)-", "Invalid LINE statement"},
      {"LINE", "Invalid LINE statement"},
      {"LINE 0,0-(1,1)", "Invalid LINE statement"},
      {"LINE (0 0)-(1,1)", "Invalid LINE statement"},
      {"LINE (0,0)-(1,", "Invalid LINE statement"},
      {"PSET 10,10", "Invalid LINE statement"},
      {"PSET", "Invalid PSET or PRESET statement"},
      {"PRESET", "Invalid PSET or PRESET statement"},
      {"CIRCLE (100,100)", "Invalid CIRCLE statement"},
      {"CIRCLE", "Invalid CIRCLE statement"},
      {"PAINT", "Invalid PAINT statement"},
      {"PAINT 5", "Invalid LINE statement"},
      {"GET (0,0)-(9,9), Q", "Invalid Graphics GET statement"},
      {"GET (0,0), A", "Invalid Graphics GET statement"},
      {"GET (0,0)-(9,9)", "Invalid Graphics GET statement"},
      {"PUT (0,0), Q", "Invalid Graphics PUT statement"},
      {"PUT (0,0)", "Invalid Graphics PUT statement"},
  };
  // A is declared so that "GET (0,0), A" fails for its missing second point and not for the array;
  // Q stays undeclared on purpose.
  ExpectMessage(cases, std::size(cases), {"DIM A(100)"});
}

TEST(GraphicsStatements, ColorWithoutArgumentsLeavesNoCode) {
  StatementCompiler s;
  // ExpectMessage does not look at the code, so this checks separately that a refused COLOR emits
  // nothing.
  EXPECT_EQ(s.Compile(std::string("COLOR")), "");
}

TEST(WindowStatements, ArgumentsAndDefaults) {
  // Missing arguments are filled up to a fixed count, with the default depending on the place: an
  // empty string, 0 or 32001. MAINMENU always has eleven: six strings, four numbers and a last
  // string. A comma inside quotes does not separate arguments, as "a,b" shows.
  const std::pair<std::string, std::string> cases[] = {
      {"SCROLLAREA 1,2,3,4", "15 #1 #2 #3 #4"},
      {"CREATEWINDOW 1", "56 #1" + Times(7, "#0")},
      {"DESTROYWINDOW", "57 #0"},
      {"SELECTWINDOW 2", "58 #2"},
      {"MAINMENU \"File\"", "16 \"File\"" + Times(5, "\"\"") + Times(4, "#32001") + " \"\""},
      {"MAINMENU \"A\", \"B\", , , , , 1, , , 4, \"E\"",
       "16 \"A\" \"B\"" + Times(4, "\"\"") + " #1 #32001 #32001 #4 \"E\""},
      {"ADDSUBMENU 1, \"Open\", 2", "17 #1 \"Open\" #2"},
      {"MENUITEMGRAY 3", "18 #3"},
      {"MENUITEMON 3", "19 #3"},
      {"DBUTTON 1", "12 #1"},
      {"RADIOON 3", "13 #3"},
      {"CHECKON 3", "13 #3"},
      {"RADIOOFF 3", "14 #3"},
      {"CHECKOFF 3", "14 #3"},
      {"DIALOG", "42 \"\"" + Times(5, "#0") + " \"\""},
      {"MESSAGEBOX \"Hi\"", "54 \"Hi\" \"\" #0"},
      {"MESSAGEBOX \"a,b\", T$, 4", "54 \"a,b\" T$ #4"},
      {"OPENFILEREAD", "45" + Times(4, "\"\"")},
      {"OPENFILESAVE F$", "46 F$" + Times(3, "\"\"")},
  };
  for (const auto& [source, code] : cases) {
    StatementCompiler s;
    EXPECT_EQ(s.Compile(source), code) << "source: " << source;
    EXPECT_TRUE(s.Messages().empty()) << "source: " << source;
  }
}

TEST(WindowStatements, CButtonTypeLetter) {
  struct TypeCase {
    const char* type;
    int code;
  };
  // The first letter of the literal decides, in either case and after any leading blanks: "i"
  // gives 3 just as "Icon" does. An empty literal gives 1, the same as "Push".
  const TypeCase cases[] = {
      {"\"Radio\"", 2}, {"\"radio\"", 2}, {"\"Icon\"", 3},    {"\"i\"", 3}, {"\"Check\"", 4},
      {"\"c\"", 4},     {"\"Push\"", 1},  {"\"  Radio\"", 2}, {"\"\"", 1},
  };
  for (const auto& k : cases) {
    StatementCompiler s;
    // The type is joined on directly after the comma; with a blank in between, the statement is
    // refused.
    std::string source = std::string("CBUTTON \"OK\", 1, 2,") + k.type + ", 5, 6, 7, 8, 9, 10, 11";
    EXPECT_EQ(s.Compile(source),
              "11 \"OK\" #1 #2 #" + std::to_string(k.code) + " #5 #6 #7 #8 #9 #10 #11")
        << source;
    EXPECT_TRUE(s.Messages().empty()) << source;
  }
}

TEST(WindowStatements, Errors) {
  // SCROLLAREA, ADDSUBMENU and CBUTTON have no defaults: a missing or empty argument is refused
  // with the statement's own message. The statements that take a single number report a plain
  // syntax error when it is missing.
  const ErrorCase cases[] = {
      {"SCROLLAREA 1,2,3", "Invalid SCROLLAREA statement"},
      {"SCROLLAREA 1,,3,4", "Invalid SCROLLAREA statement"},
      {"ADDSUBMENU 1, \"Open\"", "Invalid ADDSUBMENU statement"},
      {"MENUITEMGRAY", "Syntax error"},
      {"MENUITEMON", "Syntax error"},
      {"DBUTTON", "Syntax error"},
      {"RADIOON", "Syntax error"},
      {"RADIOOFF", "Syntax error"},
      {"CHECKON", "Syntax error"},
      {"CHECKOFF", "Syntax error"},
      {"CBUTTON \"OK\", 1, 2,\"R\", 5, 6, 7, 8, 9, 10", "Invalid CBUTTON statement"},
      {"CBUTTON \"OK\", 1, 2,\"R\", 5, , 7, 8, 9, 10, 11", "Invalid CBUTTON statement"},
      {"CBUTTON \"OK\", 1, 2,T$, 5, 6, 7, 8, 9, 10, 11", "Invalid CBUTTON statement"},
      // The type must be a literal written directly after its comma.
      {"CBUTTON \"OK\", 1, 2, \"R\", 5, 6, 7, 8, 9, 10, 11", "Invalid CBUTTON statement"},
  };
  ExpectMessage(cases, std::size(cases));
}

TEST(BitmapFontStatements, ArgumentsAndDefaults) {
  // DISPLAY becomes 0 and PRINTER 3, also when shortened to DI and PR, while another name such as
  // B stays a variable. SELECTPRINT and SELECTDISPLAY are the same instruction as SELECTBITMAP
  // with 3 and 0. In the long CREATEFONT case fourteen commas make "Courier" the fifteenth
  // argument, and the thirteen empty ones before it become 0.
  const std::pair<std::string, std::string> cases[] = {
      {"LOADBITMAP \"A.BMP\", 1", "35 \"A.BMP\" #1" + Times(9, "#0")},
      // An empty argument takes its default; the ones after it are still read.
      {"LOADBITMAP \"A.BMP\", , 5", "35 \"A.BMP\" #0 #5" + Times(8, "#0")},
      {"CREATEBITMAP 1, 2", "39 #1 #2 #0 #0"},
      {"COPYBITS DISPLAY, 1, 2, 3, 4, PRINTER, 5, 6, 7", "41 #0 #1 #2 #3 #4 #3 #5 #6 #7"},
      {"COPYBITS 2, 1, 2, 3, 4, B, 5", "41 #2 #1 #2 #3 #4 B #5 #0 #0"},
      {"COPYBITS PR, 1, 2, 3, 4,DI", "41 #3 #1 #2 #3 #4 #0 #0 #0 #0"},
      {"STRETCHBITS PRINTER", "59 #3" + Times(10, "#0")},
      {"SELECTBITMAP", "40 #0"},
      {"SELECTBITMAP 2", "40 #2"},
      {"SELECTPRINT", "40 #3"},
      {"SELECTDISPLAY", "40 #0"},
      {"STOREBITMAP 1", "36 #1 \"\"" + Times(6, "#0")},
      {"STOREBITMAP 1, \"B.BMP\"", "36 #1 \"B.BMP\"" + Times(6, "#0")},
      {"PRINTCONTROL 1", "55 #1" + Times(6, "#0")},
      {"CREATEFONT", "30" + Times(14, "#0") + " \"\""},
      {"CREATEFONT 12" + std::string(13, ',') + ", \"Courier\"",
       "30 #12" + Times(13, "#0") + " \"Courier\""},
      {"SELECTFONT 1", "34 #1"},
      {"SELECTFONT", "34 #0"},
      {"SOUND 440, 10", "38 #440 #10"},
      {"PLAYSOUND \"A.WAV\"", "60 \"A.WAV\" #0"},
      {"PLAYSOUND", "60 \"\" #0"},
      {"SETCOM 1, \"9600,N,8,1\"", "10 #1 \"9600,N,8,1\""},
      {"SETCOM 1, S$", "10 #1 S$"},
  };
  for (const auto& [source, code] : cases) {
    StatementCompiler s;
    EXPECT_EQ(s.Compile(source), code) << "source: " << source;
    EXPECT_TRUE(s.Messages().empty()) << "source: " << source;
  }
}

TEST(SoundSerialStatements, Errors) {
  // Both arguments are required here, and an empty one counts as missing: "SETCOM 1," fails just
  // as "SETCOM 1" does. PLAYSOUND, by contrast, may stand alone.
  const ErrorCase cases[] = {
      {"SOUND 440", "Syntax error"},
      {"SOUND", "Syntax error"},
      {"SOUND , 10", "Syntax error"},
      {"SETCOM", "Invalid SETCOM statement"},
      {"SETCOM 1", "Invalid SETCOM statement"},
      {"SETCOM 1,", "Invalid SETCOM statement"},
  };
  ExpectMessage(cases, std::size(cases));
}

}  // namespace
}  // namespace qv::compiler::testing
