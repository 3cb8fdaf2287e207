// Statement compilers for graphics, user windows, menus, controls, dialogs, bitmaps, fonts,
// printing, sound and the serial port.
//
// Almost every one is a fixed opcode followed by a fixed number of ExprBlocks; a missing
// argument takes its default ("" the empty literal, 0, or 32001 = "not given", which the
// runtimes recognise). Points are written [STEP] (x, y) and compile to a step byte and two
// ExprBlocks. The dispatcher (compiler/compiler.h) calls each with [keyword] on the keyword.
#pragma once

#include "compiler/compiler.h"

namespace qv::compiler {

// SCREEN a, b, c, d
void CompileScreen(Compiler& c);
// COLOR f [, b]
void CompileColor(Compiler& c);
// PALETTE a, b
void CompilePalette(Compiler& c);
// LINE [[STEP] (x1, y1)] - [STEP] (x2, y2) [, color [, B | BF [, style]]]
void CompileLine(Compiler& c);
// CIRCLE [STEP] (x, y), radius [, color [, start [, end [, aspect]]]]
void CompileCircle(Compiler& c);
// PSET [STEP] (x, y) [, color]
void CompilePset(Compiler& c);
// PRESET [STEP] (x, y) [, color]
void CompilePreset(Compiler& c);
// PAINT [STEP] (x, y) [, a [, b [, c]]]
void CompilePaint(Compiler& c);
// GET [STEP] (x1, y1) - [STEP] (x2, y2), array[(subscripts)]
void CompileGraphicsGet(Compiler& c);
// PUT [STEP] (x, y), array[(subscripts)] [,PRESET | ,AND | ,OR | ,XOR]
void CompileGraphicsPut(Compiler& c);
// POSITION a1, ..., a5
void CompilePosition(Compiler& c);

// SCROLLAREA left, top, right, bottom
void CompileScrollArea(Compiler& c);
// CREATEWINDOW a1, ..., a8
void CompileCreateWindow(Compiler& c);
// DESTROYWINDOW n
void CompileDestroyWindow(Compiler& c);
// SELECTWINDOW n
void CompileSelectWindow(Compiler& c);
// MAINMENU a1, ..., a11
void CompileMainMenu(Compiler& c);
// ADDSUBMENU a, b, c
void CompileAddSubMenu(Compiler& c);
// MENUITEMGRAY n
void CompileMenuItemGray(Compiler& c);
// MENUITEMON n
void CompileMenuItemOn(Compiler& c);
// CBUTTON a1, a2, a3, "type", a5, ..., a11
void CompileCButton(Compiler& c);
// DBUTTON n
void CompileDButton(Compiler& c);
// RADIOON n
void CompileRadioOn(Compiler& c);
// RADIOOFF n
void CompileRadioOff(Compiler& c);
// CHECKON n
void CompileCheckOn(Compiler& c);
// CHECKOFF n
void CompileCheckOff(Compiler& c);
// DIALOG a1, ..., a7
void CompileDialog(Compiler& c);
// MESSAGEBOX text$, caption$, style
void CompileMessageBox(Compiler& c);
// OPENFILEREAD a1, ..., a4
void CompileOpenFileRead(Compiler& c);
// OPENFILESAVE a1, ..., a4
void CompileOpenFileSave(Compiler& c);

// LOADBITMAP file$, a2, ..., a11
void CompileLoadBitmap(Compiler& c);
// CREATEBITMAP a1, ..., a4
void CompileCreateBitmap(Compiler& c);
// COPYBITS {DISPLAY | PRINTER | n}, a2, ..., a5, {DISPLAY | PRINTER | n}, a7, a8, a9
void CompileCopyBits(Compiler& c);
// STRETCHBITS {DISPLAY | PRINTER | n}, a2, ..., a5, {DISPLAY | PRINTER | n}, a7, ..., a11
void CompileStretchBits(Compiler& c);
// SELECTBITMAP [n]
void CompileSelectBitmap(Compiler& c);
// SELECTPRINT
void CompileSelectPrint(Compiler& c);
// SELECTDISPLAY
void CompileSelectDisplay(Compiler& c);
// STOREBITMAP a1, file$, a3, ..., a8
void CompileStoreBitmap(Compiler& c);
// PRINTCONTROL a1, ..., a7
void CompilePrintControl(Compiler& c);
// CREATEFONT a1, ..., a14, face$
void CompileCreateFont(Compiler& c);
// SELECTFONT n
void CompileSelectFont(Compiler& c);

// SOUND frequency, duration
void CompileSound(Compiler& c);
// PLAYSOUND file$ [, n]
void CompilePlaySound(Compiler& c);
// SETCOM port, settings$
void CompileSetCom(Compiler& c);

}  // namespace qv::compiler
