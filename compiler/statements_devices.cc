// Window, menu, control, dialog, bitmap, font, printer, sound and serial statements: a fixed
// opcode and a fixed list of arguments, each with its default ("" the empty literal, 0, or
// 32001 = "not given"). An empty default marks an argument that must be written.
#include "compiler/statements_devices.h"

#include <string>

#include "compiler/statements_io_items.h"
#include "image/opcodes.h"

namespace qv::compiler {

namespace {

using image::Opcode;

constexpr std::string_view E = kEmptyText;
constexpr std::string_view Z = kZero;
constexpr std::string_view N = kNotGiven;
constexpr std::string_view R = {};  // required

// Items 1 and 6 of COPYBITS and STRETCHBITS name a device context: DISPLAY and PRINTER (any
// word that begins with DI or PR) are the display (0) and the printer (3). Blanks before the
// word do not matter: taken as a variable, PRINTER would silently be the display.
void CompileBitsDevice(Compiler& c, std::string_view text) {
  std::string_view word = TrimLeft(text);
  if (word.substr(0, 2) == "DI") {
    CompileText(c, "0");
  } else if (word.substr(0, 2) == "PR") {
    CompileText(c, "3");
  } else {
    CompileOr(c, text, Z);
  }
}

// COPYBITS / STRETCHBITS: [count] arguments, all 0 by default.
void CompileBits(Compiler& c, Opcode opcode, int count) {
  c.Emit(Op(opcode));
  ItemReader items(c, c.keyword_end);
  for (int i = 1; i <= count; ++i) {
    std::string text = items.Next();
    if (i == 1 || i == 6) {
      CompileBitsDevice(c, text);
    } else {
      CompileOr(c, text, Z);
    }
  }
}

}  // namespace

// SCROLLAREA left, top, right, bottom
void CompileScrollArea(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kScrollArea), {R, R, R, R}, kErrScrollArea);
}

// CREATEWINDOW a1, ..., a8
void CompileCreateWindow(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kCreateWindow), {Z, Z, Z, Z, Z, Z, Z, Z});
}

// DESTROYWINDOW n
void CompileDestroyWindow(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kDestroyWindow), {Z});
}

// SELECTWINDOW n
void CompileSelectWindow(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kSelectWindow), {Z});
}

// MAINMENU a1, ..., a11
void CompileMainMenu(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kMainMenu), {E, E, E, E, E, E, N, N, N, N, E});
}

// ADDSUBMENU a, b, c
void CompileAddSubMenu(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kAddSubMenu), {R, R, R}, kErrAddSubMenu);
}

// MENUITEMGRAY n
void CompileMenuItemGray(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kMenuItemGray), {R});
}

// MENUITEMON n
void CompileMenuItemOn(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kMenuItemOn), {R});
}

// CBUTTON a1, a2, a3, "type", a5, ..., a11
// The fourth argument is a literal whose first letter picks the control type: R radio button
// (2), I (3), C check box (4), anything else a push button (1).
void CompileCButton(Compiler& c) {
  c.Emit(Op(Opcode::kCButton));
  ItemReader items(c, c.keyword_end);
  for (int i = 1; i <= 11; ++i) {
    std::string text = items.Next();
    if (IsBlank(text) || (i == 4 && text[0] != '"')) {
      c.ReportError(kErrCButton);
      return;
    }
    if (i != 4) {
      CompileText(c, text);
      continue;
    }
    std::string_view type = TrimLeft(std::string_view(text).substr(1));
    char letter = type.empty() ? ' ' : type[0];
    std::string_view code = "1";
    if (letter == 'R' || letter == 'r') code = "2";
    if (letter == 'I' || letter == 'i') code = "3";
    if (letter == 'C' || letter == 'c') code = "4";
    CompileText(c, code);
  }
}

// DBUTTON n
void CompileDButton(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kDButton), {R});
}

// RADIOON n
void CompileRadioOn(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kRadioOn), {R});
}

// RADIOOFF n
void CompileRadioOff(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kRadioOff), {R});
}

// CHECKON n (the same instruction as RADIOON)
void CompileCheckOn(Compiler& c) {
  CompileRadioOn(c);
}

// CHECKOFF n (the same instruction as RADIOOFF)
void CompileCheckOff(Compiler& c) {
  CompileRadioOff(c);
}

// DIALOG a1, ..., a7
void CompileDialog(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kDialog), {E, Z, Z, Z, Z, Z, E});
}

// MESSAGEBOX text$, caption$, style
void CompileMessageBox(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kMessageBox), {E, E, Z});
}

// OPENFILEREAD a1, ..., a4
void CompileOpenFileRead(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kOpenFileRead), {E, E, E, E});
}

// OPENFILESAVE a1, ..., a4
void CompileOpenFileSave(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kOpenFileSave), {E, E, E, E});
}

// LOADBITMAP file$, a2, ..., a11
// An empty argument between two commas takes its default, and the arguments after it are
// still read as written.
void CompileLoadBitmap(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kLoadBitmap), {E, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z});
}

// CREATEBITMAP a1, ..., a4
void CompileCreateBitmap(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kCreateBitmap), {Z, Z, Z, Z});
}

// COPYBITS {DISPLAY | PRINTER | n}, a2, ..., a5, {DISPLAY | PRINTER | n}, a7, a8, a9
void CompileCopyBits(Compiler& c) {
  CompileBits(c, Opcode::kCopyBits, 9);
}

// STRETCHBITS {DISPLAY | PRINTER | n}, a2, ..., a5, {DISPLAY | PRINTER | n}, a7, ..., a11
void CompileStretchBits(Compiler& c) {
  CompileBits(c, Opcode::kStretchBits, 11);
}

// SELECTBITMAP [n]
void CompileSelectBitmap(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kSelectBitmap), {Z});
}

// SELECTPRINT: output goes to the printer (device 3).
void CompileSelectPrint(Compiler& c) {
  c.Emit(Op(Opcode::kSelectBitmap));
  CompileText(c, "3");
}

// SELECTDISPLAY: output goes to the display (device 0).
void CompileSelectDisplay(Compiler& c) {
  c.Emit(Op(Opcode::kSelectBitmap));
  CompileText(c, "0");
}

// STOREBITMAP a1, file$, a3, ..., a8
void CompileStoreBitmap(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kStoreBitmap), {Z, E, Z, Z, Z, Z, Z, Z});
}

// PRINTCONTROL a1, ..., a7
void CompilePrintControl(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kPrintControl), {Z, Z, Z, Z, Z, Z, Z});
}

// CREATEFONT a1, ..., a14, face$
void CompileCreateFont(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kCreateFont), {Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, E});
}

// SELECTFONT n
void CompileSelectFont(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kSelectFont), {Z});
}

// SOUND frequency, duration
// Both are needed: a tone without its duration has no meaning at run time, so one argument or
// none is the generic syntax error rather than some other instruction.
void CompileSound(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kSound), {R, R}, kErrSyntax);
}

// PLAYSOUND file$ [, n]
void CompilePlaySound(Compiler& c) {
  CompileFixedStatement(c, Op(Opcode::kPlaySound), {E, Z});
}

// SETCOM port, settings$
// The settings are the whole rest of the statement after the port's comma. Without them the
// instruction would lack its second operand, so that is reported like a missing port.
void CompileSetCom(Compiler& c) {
  c.Emit(Op(Opcode::kSetCom));
  ItemReader items(c, c.keyword_end);
  std::string port = items.Next();
  if (IsBlank(port)) {
    c.ReportError(kErrSetCom);
    return;
  }
  CompileText(c, port);
  std::string settings = items.Rest();
  if (IsBlank(settings)) {
    c.ReportError(kErrSetCom);
    return;
  }
  CompileText(c, settings);
}

}  // namespace qv::compiler
