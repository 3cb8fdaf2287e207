// Every statement's code must decode with the instruction table's layouts, which the runtimes
// and the label pass use to step through the code: a missing or extra operand would make them
// read the following instructions from the wrong place.
#include <gtest/gtest.h>

#include "compiler/driver.h"
#include "image/layout.h"

namespace qv::compiler {
namespace {

// Compiles short BASIC sources in memory and steps through the emitted code one instruction at a
// time, using the lengths from the image library's layout tables. Each case pairs a source with
// the opcodes expected in order. One operand too many or too few shifts every later position, so
// it shows up as a walk failure or as a different opcode list.
struct Case {
  const char* source;
  std::vector<uint8_t> opcodes;  // the instructions the walk must find, in order
};

// Returns the opcodes found up to the end of the code or the first failure. The failure text is
// written only when a step fails, so the caller must pass in an empty string to tell the two
// apart.
std::vector<uint8_t> WalkOpcodes(const std::vector<uint8_t>& code, std::string& failure) {
  image::CodeContext ctx{code.data(), code.size(), nullptr};
  std::vector<uint8_t> opcodes;
  for (std::size_t at = 0; at < code.size();) {
    image::WalkResult r = image::WalkInstruction(ctx, at);
    // The walk cannot go on after a failure, because the next position comes only from the length
    // of the current instruction.
    if (!r.ok) {
      failure = "at " + std::to_string(at) + ": " + r.error;
      break;
    }
    opcodes.push_back(r.shape.opcode);
    at += r.shape.length;
  }
  return opcodes;
}

TEST(StatementLayouts, EveryStatementDecodesWithTheInstructionTable) {
  // An empty list means the source emits no instruction, as for COMMON. One statement may give
  // several: CLOSE #1, #2 gives 231 twice. Different statements may share one: RADIOON and CHECKON
  // both give 13.
  const Case cases[] = {
      {"PRINT A; LEN(B$), C$\n", {206, 209, 200}},
      {"PRINT\n", {200}},
      {"LPRINT USING \"##\"; 1, 2\nCLS\n", {241, 226, 227, 230, 249, 221}},
      {"PRINT #1, USING \"#\"; X\n", {236, 233, 230}},
      {"PRINT #1, A, B; C\n", {236, 235, 234, 232}},
      {"WRITE #1, A, B$\n", {236, 251, 250}},
      {"INPUT \"N\"; A, B$\n", {206, 237, 210}},
      {"INPUT #1, A, B\n", {236, 238, 238}},
      {"LINE INPUT #1, A$\n", {236, 243}},
      {"LOCATE 1, 2\n", {215}},
      {"CLS\nBEEP\n", {221, 222}},
      {"DIM A(3), B$(2, X)\n", {207, 207}},
      {"COMMON A, B()\n", {}},
      {"DATA 1, \"two\"\nDATA 3\nREAD A, B$, C\n", {223, 223, 225, 225, 225}},
      {"L1: DATA 1\nRESTORE L1\n", {223, 224}},
      {"CHAIN \"B.EXE\"\n", {2}},
      {"OPEN \"F\" FOR RANDOM ACCESS READ LOCK READ WRITE AS #1 LEN = 32\n", {229}},
      {"OPEN \"F\" FOR INPUT AS 1\n", {229}},
      {"CLOSE\nCLOSE #1, #2\n", {231, 231, 231}},
      {"GET #1\nGET #1, 2\nGET #1, 2, A$\n", {244, 7, 8}},
      {"PUT #1\nPUT #1, 2\nPUT #1, 2, A$\n", {245, 5, 6}},
      {"FIELD #1, 10 AS A$, 20 AS B$\n", {236, 3, 4}},
      {"LOCK #1, 1 TO 2\nUNLOCK #1\n", {62, 62}},
      {"KILL A$\nMKDIR A$\nRMDIR A$\nCHDIR A$\nCHDRIVE A$\nSHELL A$\n",
       {248, 246, 247, 44, 43, 37}},
      {"SETERRLEVEL 5\nRANDOMIZE TIMER\n", {242, 33}},
      {"SCREEN 1\nCOLOR 1\nCOLOR 1, 2\nPALETTE 1, 2\n", {20, 22, 228, 32}},
      {"LINE (0,0)-(1,1), 2, BF, 3\nLINE -STEP(4,4)\n", {21, 21}},
      {"CIRCLE (1,1), 2, 3, 4, 5, 6\nPSET (1,1)\nPRESET (1,1), 2\n", {23, 25, 26}},
      {"PAINT (1,1), 2, 3, 4\nPOSITION 1, 2, 3, 4, 5\n", {24, 29}},
      {"DIM A%(1, 9)\nGET (0,0)-(1,1), A%\nPUT (0,0), A%(0, 1),OR\n", {207, 27, 28}},
      {"SCROLLAREA 1, 2, 3, 4\nCREATEWINDOW 1\nDESTROYWINDOW 1\nSELECTWINDOW 1\n",
       {15, 56, 57, 58}},
      {"MAINMENU \"F\"\nADDSUBMENU 1, \"O\", 2\nMENUITEMGRAY 1\nMENUITEMON 1\n", {16, 17, 18, 19}},
      {"CBUTTON \"OK\", 1, 2,\"C\", 5, 6, 7, 8, 9, 10, 11\nDBUTTON 1\n", {11, 12}},
      {"RADIOON 1\nCHECKON 1\nRADIOOFF 1\nCHECKOFF 1\n", {13, 13, 14, 14}},
      {"DIALOG \"D\"\nMESSAGEBOX \"M\"\nOPENFILEREAD\nOPENFILESAVE\n", {42, 54, 45, 46}},
      {"LOADBITMAP \"A\"\nCREATEBITMAP 1\nCOPYBITS DISPLAY\nSTRETCHBITS 1\n", {35, 39, 41, 59}},
      {"SELECTBITMAP 1\nSELECTPRINT\nSELECTDISPLAY\nSTOREBITMAP 1\n", {40, 40, 40, 36}},
      {"PRINTCONTROL 1\nCREATEFONT 1\nSELECTFONT 1\n", {55, 30, 34}},
      {"SOUND 1, 2\nPLAYSOUND \"W\"\nSETCOM 1, \"9600\"\n", {38, 60, 10}},
  };
  for (const auto& k : cases) {
    CompileOutcome outcome = CompileInMemory(k.source);
    // A rejected statement would leave other code behind, so the error count is checked before the
    // walk's result is compared.
    EXPECT_EQ(outcome.errors, 0) << k.source;
    std::string failure;
    EXPECT_EQ(WalkOpcodes(outcome.code, failure), k.opcodes) << k.source;
    // Must come after the walk, which fills the text in. It also gives the position where decoding
    // stopped, which the opcode list alone does not.
    EXPECT_EQ(failure, "") << k.source;
  }
}

}  // namespace
}  // namespace qv::compiler
