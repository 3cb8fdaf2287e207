// The instruction set: one row per opcode, the single source of the opcode enum, the layout
// walker, the disassembler and the engine's dispatch.
//
// Each instruction is an opcode byte followed by its operands. The layout string spells the
// operands in order:
//   E  one expression: ExprBlock (255, ExprOps, 254) followed by its result operand
//   T  jump field, 4 bytes: 0, 0, target high byte, target low byte
//   V  plain variable reference, 3 bytes: kind, index high, index low (no subscripts)
//   b  one byte
//   *  irregular: the walker decodes this opcode by hand (see the notes in layout.cc)
// Opcodes without a row have no instruction; executing one is runtime error 999.
#pragma once

#include <cstdint>
#include <string_view>

namespace qv::image {

// X(name, code, layout, meaning)
#define QV_OPCODES(X)                                                                      \
  X(kEnd, 0, "", "end of the code")                                                        \
  X(kOnCloseGosub, 1, "T", "ON CLOSE GOSUB label")                                         \
  X(kChain, 2, "E", "CHAIN file$")                                                         \
  X(kFieldFirst, 3, "EE", "FIELD: first width and string variable")                        \
  X(kFieldNext, 4, "EE", "FIELD: each further width and string variable")                  \
  X(kPutRecord, 5, "EE", "PUT #file, record")                                              \
  X(kPutRecordVar, 6, "EEE", "PUT #file, record, variable")                                \
  X(kGetRecord, 7, "EE", "GET #file, record")                                              \
  X(kGetRecordVar, 8, "EEE", "GET #file, record, variable")                                \
  X(kSetCom, 10, "EE", "SETCOM port, settings$")                                           \
  X(kCButton, 11, "EEEEEEEEEEE", "CBUTTON (eleven arguments)")                             \
  X(kDButton, 12, "E", "DBUTTON n")                                                        \
  X(kRadioOn, 13, "E", "RADIOON n / CHECKON n")                                            \
  X(kRadioOff, 14, "E", "RADIOOFF n / CHECKOFF n")                                         \
  X(kScrollArea, 15, "EEEE", "SCROLLAREA left, top, right, bottom")                        \
  X(kMainMenu, 16, "EEEEEEEEEEE", "MAINMENU (eleven arguments)")                           \
  X(kAddSubMenu, 17, "EEE", "ADDSUBMENU a, b, c")                                          \
  X(kMenuItemGray, 18, "E", "MENUITEMGRAY n")                                              \
  X(kMenuItemOn, 19, "E", "MENUITEMON n")                                                  \
  X(kScreen, 20, "EEEE", "SCREEN a, b, c, d")                                              \
  X(kLine, 21, "bEEbEEEbE", "LINE [STEP](x1,y1)-[STEP](x2,y2), colour, B/BF, style")       \
  X(kColor1, 22, "E", "COLOR f")                                                           \
  X(kCircle, 23, "bEEEEEEE", "CIRCLE [STEP](x,y), radius, colour, start, end, aspect")     \
  X(kPaint, 24, "bEEEEE", "PAINT [STEP](x,y), a, b, c")                                    \
  X(kPset, 25, "bEEE", "PSET [STEP](x,y), colour")                                         \
  X(kPreset, 26, "bEEE", "PRESET [STEP](x,y), colour")                                     \
  X(kGetGraphics, 27, "bEEbEEE", "GET [STEP](x1,y1)-[STEP](x2,y2), array element")         \
  X(kPutGraphics, 28, "bEEEb", "PUT [STEP](x,y), array element, action")                   \
  X(kPosition, 29, "EEEEE", "POSITION (five arguments)")                                   \
  X(kCreateFont, 30, "EEEEEEEEEEEEEEE", "CREATEFONT (fifteen arguments)")                  \
  X(kOnPaintGosub, 31, "T", "ON PAINT GOSUB label")                                        \
  X(kPalette, 32, "EE", "PALETTE a, b")                                                    \
  X(kRandomize, 33, "E", "RANDOMIZE [seed or TIMER]")                                      \
  X(kSelectFont, 34, "E", "SELECTFONT n")                                                  \
  X(kLoadBitmap, 35, "EEEEEEEEEEE", "LOADBITMAP (eleven arguments)")                       \
  X(kStoreBitmap, 36, "EEEEEEEE", "STOREBITMAP (eight arguments)")                         \
  X(kShell, 37, "E", "SHELL command$")                                                     \
  X(kSound, 38, "EE", "SOUND frequency, duration")                                         \
  X(kCreateBitmap, 39, "EEEE", "CREATEBITMAP a, b, c, d")                                  \
  X(kSelectBitmap, 40, "E", "SELECTBITMAP n / SELECTPRINT / SELECTDISPLAY")                \
  X(kCopyBits, 41, "EEEEEEEEE", "COPYBITS (nine arguments)")                               \
  X(kDialog, 42, "EEEEEEE", "DIALOG (seven arguments)")                                    \
  X(kChDrive, 43, "E", "CHDRIVE drive$")                                                   \
  X(kChDir, 44, "E", "CHDIR path$")                                                        \
  X(kOpenFileRead, 45, "EEEE", "OPENFILEREAD (four arguments)")                            \
  X(kOpenFileSave, 46, "EEEE", "OPENFILESAVE (four arguments)")                            \
  X(kDo, 47, "*", "DO [WHILE|UNTIL cond]: b (0, 1 WHILE, 2 UNTIL); for 1, 2 also T, E")    \
  X(kLoop, 48, "*", "LOOP [WHILE|UNTIL cond]: b (0, 1, 2), T (the DO); for 1, 2 also E")   \
  X(kExitDo, 49, "T", "EXIT DO")                                                           \
  X(kProcHeader, 50, "*", "SUB/FUNCTION header: T, 12 bytes of local counts, b n, V x n") \
  X(kCall, 51, "*", "CALL name [(args)]: T (the header), b n, E x n")                      \
  X(kEndSub, 52, "", "END SUB / EXIT SUB")                                                 \
  X(kEndFunction, 53, "", "END FUNCTION / EXIT FUNCTION")                                  \
  X(kMessageBox, 54, "EEE", "MESSAGEBOX a, b, c")                                          \
  X(kPrintControl, 55, "EEEEEEE", "PRINTCONTROL (seven arguments)")                        \
  X(kCreateWindow, 56, "EEEEEEEE", "CREATEWINDOW (eight arguments)")                       \
  X(kDestroyWindow, 57, "E", "DESTROYWINDOW n")                                            \
  X(kSelectWindow, 58, "E", "SELECTWINDOW n")                                              \
  X(kStretchBits, 59, "EEEEEEEEEEE", "STRETCHBITS (eleven arguments)")                     \
  X(kPlaySound, 60, "EE", "PLAYSOUND file$, n")                                            \
  X(kLet, 61, "EE", "[LET] target = value: E (value), E (target)")                         \
  X(kLock, 62, "bEEE", "LOCK/UNLOCK #file [, from] [TO to]: b (0 LOCK, 1 UNLOCK)")         \
  X(kPrintLast, 200, "E", "PRINT item, last item (new line follows)")                      \
  X(kGoto, 201, "T", "GOTO label (also the jumps of ELSE and ELSEIF)")                     \
  X(kIf, 202, "ET", "IF/ELSEIF condition THEN: E (condition), T (next branch)")            \
  X(kPrintSemicolon, 206, "E", "PRINT item; (also the INPUT prompt)")                      \
  X(kDim, 207, "*", "DIM name(bounds): V (array), b n, E x n (upper bounds)")              \
  X(kPrintComma, 209, "E", "PRINT item,")                                                  \
  X(kInputLast, 210, "E", "INPUT, LINE INPUT: last variable")                              \
  X(kNewLine, 211, "", "new line on the console")                                          \
  X(kGosub, 212, "T", "GOSUB label")                                                       \
  X(kReturn, 213, "", "RETURN")                                                            \
  X(kStop, 214, "", "STOP")                                                                \
  X(kLocate, 215, "EEE", "LOCATE row, column, cursor")                                     \
  X(kCls, 221, "", "CLS")                                                                  \
  X(kBeep, 222, "", "BEEP")                                                                \
  X(kData, 223, "*", "DATA items: text ended by 0, then a 4-byte link to the next DATA")   \
  X(kRestore, 224, "T", "RESTORE label")                                                   \
  X(kRead, 225, "E", "READ variable")                                                      \
  X(kPrintUsingFormat, 226, "E", "PRINT USING format$")                                    \
  X(kPrintUsingItem, 227, "E", "PRINT USING item, more follow")                            \
  X(kColor2, 228, "EE", "COLOR f, b")                                                      \
  X(kOpen, 229, "EEEbbb", "OPEN: E name, E number, E record length, b mode, access, share")\
  X(kPrintUsingLast, 230, "E", "PRINT USING item, last")                                   \
  X(kClose, 231, "E", "CLOSE [#n] (0 = all files)")                                        \
  X(kPrintFileLast, 232, "E", "PRINT #: last item")                                        \
  X(kPrintFileUsing, 233, "E", "PRINT # USING format$ (the items follow as 227 / 230)")   \
  X(kPrintFileSemicolon, 234, "E", "PRINT #: item followed by ;")                          \
  X(kPrintFileComma, 235, "E", "PRINT #: item followed by ,")                              \
  X(kFileNumber, 236, "E", "file-number prefix of PRINT #, WRITE #, INPUT #, FIELD")       \
  X(kInputItem, 237, "E", "INPUT item with more to follow, or every item of INPUT;")      \
  X(kInputFile, 238, "E", "INPUT # variable")                                              \
  X(kFor, 239, "EEEVT", "FOR var = start TO limit [STEP step]: E, E, E, V, T (after NEXT)")\
  X(kNext, 240, "", "NEXT")                                                                \
  X(kLprintOn, 241, "", "LPRINT: printer mode on")                                         \
  X(kSetErrLevel, 242, "E", "SETERRLEVEL n")                                               \
  X(kLineInputFile, 243, "E", "LINE INPUT # variable")                                     \
  X(kGetFile, 244, "E", "GET #file")                                                       \
  X(kPutFile, 245, "E", "PUT #file")                                                       \
  X(kMkDir, 246, "E", "MKDIR path$")                                                       \
  X(kRmDir, 247, "E", "RMDIR path$")                                                       \
  X(kKill, 248, "E", "KILL file$")                                                         \
  X(kLprintOff, 249, "", "LPRINT: printer mode off")                                       \
  X(kWriteLast, 250, "E", "WRITE item, last")                                              \
  X(kWriteItem, 251, "E", "WRITE item, more follow")                                       \
  X(kLset, 252, "EE", "LSET target = value: E (value), E (target)")

// Turns the opcode list into compile-time names for code bytes and declares the lookup that goes
// the other way, from a byte to its row. The list is expanded here into enumerators and in
// opcodes.cc into a 256-entry table that GetOpcodeInfo indexes directly by the byte. Op takes an
// enumerator to the byte that stands in the code: for kIf that is 202, and GetOpcodeInfo(202)
// gives the name If and the layout ET. The numbers stand in compiled images, so renumbering a row
// changes what existing code means, while a new row needs a free number such as 9.
enum class Opcode : uint8_t {
// This expansion uses just name and code; layout and meaning are dropped here and reach the table
// in opcodes.cc. Each code is written out, so rows may be reordered or leave gaps without shifting
// other values. A code above 255 does not compile, because the underlying type is uint8_t. Two
// rows with the same code would compile, as enumerators may share a value, but in the table the
// later row would replace the earlier one.
#define QV_OPCODE_ENUM(name, code, layout, meaning) name = code,
  // A row such as kGoto becomes "kGoto = 201," and the comma left after the last row is allowed in
  // an enum. The values name instructions only where an opcode is expected: 42 is kDialog there
  // but kOpMul as the operator of an expression, and 1 is kOnCloseGosub there but kSingleConst as
  // an operand kind. Code therefore has to be walked from a known instruction start, not searched
  // for a byte value.
  QV_OPCODES(QV_OPCODE_ENUM)
#undef QV_OPCODE_ENUM
};

// The code byte of an opcode, for writers of code.
constexpr uint8_t Op(Opcode op) { return static_cast<uint8_t>(op); }

// BuildTable fills this struct by position, so the order of the members matters: the first three
// share a type, and swapping two of them would still compile but mix up the texts. The views point
// into string literals, which live as long as the program, so a copied OpcodeInfo stays valid and
// owns nothing.
struct OpcodeInfo {
  // Made from the enumerator's spelling by dropping its first character, whatever that is, so a
  // new row needs the one-letter prefix: kPrintLast gives PrintLast. It is empty for a byte
  // without a row.
  std::string_view name;     // enum name without the k, e.g. "PrintLast"
  // The fixed letters give sizes directly: kGosub with T is 1 + 4 = 5 bytes, kReturn with no
  // operands is 1. An E varies; its shortest form is 255, 254 and a 3-byte operand, 5 bytes in
  // all, so the shortest kIf (ET) is 1 + 5 + 4 = 10 bytes and the shortest kFor (EEEVT) is 1 + 15
  // + 3 + 4 = 23. The star stands alone as the whole string and is not mixed with letters.
  std::string_view layout;   // empty for no operands; "*" for the irregular opcodes
  // Holds "no instruction" for a byte without a row, so a listing has something to print, and a
  // non-empty text does not show that the opcode exists.
  std::string_view meaning;  // the statement, for the disassembler
  // Needed because an empty layout is ambiguous: byte 0 (kEnd) and byte 9 (no row) both have one,
  // but only kEnd has defined set. Test this before using the layout, or an undefined byte would
  // pass for a one-byte instruction without operands.
  bool defined = false;      // false: no instruction (error 999 when executed)
};

// Information on any byte value; undefined opcodes give defined == false.
const OpcodeInfo& GetOpcodeInfo(uint8_t code);

// An E operand with nothing to compute still carries both marks: 255, 254, 8, 0, 5 is an empty
// block whose result is the integer constant at index 5. The value is neither an opcode with a row
// nor an operand kind, so a missing block shows at its first byte.
inline constexpr uint8_t kFirstExprByte = 255;  // start of an ExprBlock
// No ExprOperator has this value, so the byte where the next operator would stand tells whether
// the block goes on. It marks the end only at that position: an operand inside the block may have
// index 254, stored as 0, 254, so scanning for the first 254 could stop in the middle of an
// operand. Step over whole ExprOps instead.
inline constexpr uint8_t kLastExprByte = 254;   // end of an ExprBlock

// A numeric argument with this value means "not given" to the window statements.
inline constexpr int kArgumentNotGiven = 32001;

}  // namespace qv::image
