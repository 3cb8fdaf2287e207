// The statement dispatcher: comments, labels, LET, then the keyword in its fixed order of
// comparison, else an assignment, else a warning.
#include <string>
#include <string_view>

#include "compiler/compiler.h"
#include "compiler/lexer.h"
#include "compiler/messages.h"
#include "compiler/statements_devices.h"
#include "compiler/statements_io.h"


namespace qv::compiler {

using image::Opcode;
namespace {

bool IsLabelChar(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 65 && ch <= 122) || ch == '^';
}

// The keyword word at [i]: the longest run of name, digit and suffix characters.
std::string_view WordAt(const Compiler& c, int i) {
  int j = i;
  while (IsOperandChar(c.StmtAt(j))) ++j;
  return std::string_view(c.stmt).substr(static_cast<std::size_t>(i), j - i);
}

// The word at [i] equals [w] and ends there.
bool WordIs(const Compiler& c, int i, std::string_view w) { return WordAt(c, i) == w; }

bool LettersAt(const Compiler& c, int i, std::string_view w) {
  return std::string_view(c.stmt).substr(static_cast<std::size_t>(i)).starts_with(w);
}

// Every word the dispatcher takes as a statement's keyword.
constexpr std::string_view kStatementKeywords[] = {
    "REM", "LET", "LSET", "LPRINT", "PRINT", "WRITE", "INPUT", "SUB", "DECLARE", "FUNCTION",
    "CALL", "DO", "LOOP", "EXIT", "LINE", "READ", "FOR", "PUT", "GET", "OPEN", "SCROLLAREA",
    "LOCK", "UNLOCK", "RANDOMIZE", "LOADBITMAP", "CREATEBITMAP", "COPYBITS", "STRETCHBITS",
    "SELECTBITMAP", "SELECTWINDOW", "SELECTPRINT", "SELECTDISPLAY", "STOREBITMAP", "CIRCLE",
    "POSITION", "PSET", "PRESET", "PAINT", "PRINTCONTROL", "CREATEWINDOW", "DESTROYWINDOW",
    "MAINMENU", "ADDSUBMENU", "SCREEN", "PALETTE", "CREATEFONT", "SELECTFONT", "MENUITEMGRAY",
    "MENUITEMON", "CBUTTON", "DBUTTON", "RADIOON", "RADIOOFF", "CHECKON", "CHECKOFF", "SETCOM",
    "CLOSE", "NEXT", "LOCATE", "SETERRLEVEL", "MKDIR", "RMDIR", "SOUND", "PLAYSOUND", "DIALOG",
    "OPENFILEREAD", "MESSAGEBOX", "OPENFILESAVE", "KILL", "CHDRIVE", "CHDIR", "SHELL", "CHAIN",
    "FIELD", "COLOR", "COMMON", "DIM", "RESTORE", "GOTO", "GOSUB", "ON", "RETURN", "STOP", "CLS",
    "BEEP", "DATA", "IF", "ELSEIF", "ELSE", "END",
};

bool IsStatementKeyword(std::string_view word) {
  for (std::string_view k : kStatementKeywords)
    if (k == word) return true;
  return false;
}

// A label or a line number at the start of the statement is defined here and blanked.
void TakeLabel(Compiler& c, int i) {
  char first = c.StmtAt(i);
  bool starts = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') ||
                (first >= '0' && first <= '9') || first == '^';
  if (!starts) return;
  int j = i;
  while (IsLabelChar(c.StmtAt(j))) ++j;
  std::string word = c.stmt.substr(static_cast<std::size_t>(i), j - i);
  char after = c.StmtAt(j);
  bool digits = word.find_first_not_of("0123456789") == std::string::npos;
  bool label = after == '\0' || after == '\n' || after == ':' || (digits && after == ' ');
  if (word == "BEEP") label = false;
  if (word.size() > 4 && word.ends_with("BEEP")) {
    char before = word[word.size() - 5];
    if (!(before >= 'A' && before <= 'Z')) label = false;
  }
  // NEXT before a ":" closes its loop, as BEEP before a ":" beeps.
  if (word == "NEXT") label = false;
  if (!label) return;
  // PRINT, RETURN or CLS written directly before a ":" stays a label, as in every compiler of
  // this Basic, but the statement the writer meant is not compiled: say so.
  if (IsStatementKeyword(word))
    c.ReportWarning(kWarnKeywordLabel,
                    ": " + word + " (a blank before the \":\" makes it the statement)");
  uint16_t address = c.FindLabelAddress(word);
  if (address != 0xFFFF && address > 0) c.ReportWarning(kWarnDuplicateLabel);
  else c.DefineLabel(word);
  for (int k = i; k < j; ++k) c.stmt[static_cast<std::size_t>(k)] = ' ';
}

void Unrecognised(Compiler& c) {
  if (c.stmt.find('=') != std::string::npos) {
    CompileAssignment(c);
  } else {
    c.ReportWarning(kWarnUnrecognized);
  }
}

void SetKeyword(Compiler& c, int at, std::size_t length) {
  c.keyword = at;
  c.keyword_end = at + static_cast<int>(length);
}

// Returns true when the keyword at [at] was one of the data, I/O, graphics, window and device
// statements and has been compiled.
bool DispatchModules(Compiler& c, std::string_view w, int at, int step) {
  struct Row {
    int order;
    std::string_view keyword;
    void (*compile)(Compiler&);
  };
  static const Row kRows[] = {
      {15, "READ", CompileRead},
      {19, "OPEN", CompileOpen},
      {21, "LOCK", CompileLock},
      {22, "UNLOCK", CompileUnlock},
      {24, "RANDOMIZE", CompileRandomize},
      {20, "SCROLLAREA", CompileScrollArea},
      {23, "LINE", CompileLine},
      {25, "LOADBITMAP", CompileLoadBitmap},
      {26, "CREATEBITMAP", CompileCreateBitmap},
      {27, "COPYBITS", CompileCopyBits},
      {28, "STRETCHBITS", CompileStretchBits},
      {29, "SELECTBITMAP", CompileSelectBitmap},
      {30, "SELECTWINDOW", CompileSelectWindow},
      {31, "SELECTPRINT", CompileSelectPrint},
      {32, "SELECTDISPLAY", CompileSelectDisplay},
      {33, "STOREBITMAP", CompileStoreBitmap},
      {34, "CIRCLE", CompileCircle},
      {35, "POSITION", CompilePosition},
      {36, "PSET", CompilePset},
      {37, "PRESET", CompilePreset},
      {38, "PAINT", CompilePaint},
      {39, "PRINTCONTROL", CompilePrintControl},
      {40, "CREATEWINDOW", CompileCreateWindow},
      {41, "DESTROYWINDOW", CompileDestroyWindow},
      {42, "MAINMENU", CompileMainMenu},
      {43, "ADDSUBMENU", CompileAddSubMenu},
      {44, "SCREEN", CompileScreen},
      {45, "PALETTE", CompilePalette},
      {46, "CREATEFONT", CompileCreateFont},
      {47, "SELECTFONT", CompileSelectFont},
      {48, "MENUITEMGRAY", CompileMenuItemGray},
      {49, "MENUITEMON", CompileMenuItemOn},
      {50, "CBUTTON", CompileCButton},
      {51, "DBUTTON", CompileDButton},
      {52, "RADIOON", CompileRadioOn},
      {53, "RADIOOFF", CompileRadioOff},
      {54, "CHECKON", CompileCheckOn},
      {55, "CHECKOFF", CompileCheckOff},
      {56, "SETCOM", CompileSetCom},
      {57, "CLOSE", CompileClose},
      {59, "LOCATE", CompileLocate},
      {60, "SETERRLEVEL", CompileSetErrLevel},
      {61, "MKDIR", CompileMkDir},
      {62, "RMDIR", CompileRmDir},
      {63, "SOUND", CompileSound},
      {64, "PLAYSOUND", CompilePlaySound},
      {65, "DIALOG", CompileDialog},
      {66, "OPENFILEREAD", CompileOpenFileRead},
      {67, "MESSAGEBOX", CompileMessageBox},
      {68, "OPENFILESAVE", CompileOpenFileSave},
      {69, "KILL", CompileKill},
      {70, "CHDRIVE", CompileChDrive},
      {71, "CHDIR", CompileChDir},
      {72, "SHELL", CompileShell},
      {73, "CHAIN", CompileChain},
      {74, "FIELD", CompileField},
      {75, "COLOR", CompileColor},
      {76, "COMMON", CompileCommon},
      {77, "DIM", CompileDim},
      {78, "RESTORE", CompileRestore},
      {84, "CLS", CompileCls},
      {85, "BEEP", CompileBeep},
      {86, "DATA", CompileData},
  };
  for (const Row& r : kRows) {
    if (r.order == step && w == r.keyword) {
      SetKeyword(c, at, w.size());
      r.compile(c);
      return true;
    }
  }
  return false;
}

}  // namespace

void CompileStatement(Compiler& c) {
  c.lset = false;
  int i = c.SkipBlanks(0);
  if ((LettersAt(c, i, "REM") && (c.StmtAt(i + 3) == ' ' || c.StmtAt(i + 3) == '\n')) ||
      c.StmtAt(i) == '\'')
    return;
  TakeLabel(c, i);
  i = c.SkipBlanks(0);
  // A blank statement (an empty line, what a label leaves) compiles to nothing.
  if (c.StmtAt(i) == '\n' || c.StmtAt(i) == '\0') return;
  if (LettersAt(c, i, "LET ")) {
    for (int k = i; k < i + 3; ++k) c.stmt[static_cast<std::size_t>(k)] = ' ';
    i = c.SkipBlanks(i);
  }

  std::string_view w = WordAt(c, i);
  if (w == "REM") return;
  if (w == "LSET") {
    c.lset = true;
    for (int k = i; k < i + 4; ++k) c.stmt[static_cast<std::size_t>(k)] = ' ';
    i = c.SkipBlanks(i);
    w = WordAt(c, i);
  }
  if (w == "LPRINT") {
    // Printer mode on, then an ordinary PRINT; the driver switches it off again.
    c.Emit(Opcode::kLprintOn);
    c.printer_mode = true;
    c.stmt[static_cast<std::size_t>(i)] = ' ';
    ++i;
    w = WordAt(c, i);
  }
  auto is = [&](std::string_view k) { return w == k; };
  auto direct = [&](void (*compile)(Compiler&)) {
    SetKeyword(c, i, w.size());
    compile(c);
  };

  if (is("PRINT")) return direct(CompilePrint);
  if (is("WRITE")) return direct(CompileWrite);
  if (is("INPUT")) return direct(CompileInput);
  if (is("SUB")) return direct(CompileSub);
  if (is("DECLARE")) return direct(CompileDeclare);
  if (is("FUNCTION")) return direct(CompileFunction);
  if (is("CALL")) return direct(CompileCall);
  if (is("DO")) return direct(CompileDo);
  if (is("LOOP")) return direct(CompileLoop);
  if (is("EXIT")) return direct(CompileExit);
  if (is("LINE")) {
    int k = c.SkipBlanks(i + 4);
    if (LettersAt(c, k, "INPUT")) {
      c.keyword = i;
      c.keyword_end = k + 5;
      CompileLineInput(c);
      return;
    }
  }
  if (DispatchModules(c, w, i, 15)) return;
  if (is("FOR")) return direct(CompileFor);
  if (is("PUT") || is("GET")) {
    bool graphics = c.StmtAt(c.SkipBlanks(i + 3)) == '(';
    if (graphics) return direct(is("PUT") ? CompileGraphicsPut : CompileGraphicsGet);
    return direct(is("PUT") ? CompilePut : CompileGet);
  }
  for (int step = 19; step <= 57; ++step)
    if (DispatchModules(c, w, i, step)) return;
  if (is("NEXT")) return direct(CompileNext);
  for (int step = 59; step <= 78; ++step)
    if (DispatchModules(c, w, i, step)) return;
  if (is("GOTO")) {
    SetKeyword(c, i, 4);
    return c.CompileLabelJump(Opcode::kGoto, i + 4);
  }
  if (is("GOSUB")) {
    SetKeyword(c, i, 5);
    return c.CompileLabelJump(Opcode::kGosub, i + 5);
  }
  if (is("ON")) {
    int k = c.SkipBlanks(i + 2);
    std::string_view event = WordAt(c, k);
    int g = c.SkipBlanks(k + static_cast<int>(event.size()));
    if ((event == "PAINT" || event == "CLOSE") && WordIs(c, g, "GOSUB")) {
      SetKeyword(c, i, 2);
      return CompileOnGosub(c);
    }
    return Unrecognised(c);
  }
  if (is("RETURN")) return c.Emit(Opcode::kReturn);
  if (is("STOP")) return c.Emit(Opcode::kStop);
  for (int step = 84; step <= 86; ++step)
    if (DispatchModules(c, w, i, step)) return;
  if (is("IF")) return direct(CompileIf);
  if (is("ELSEIF")) return direct(CompileElseIf);
  if (is("ELSE")) return direct(CompileElse);
  if (is("END")) {
    int k = c.SkipBlanks(i + 3);
    if (WordIs(c, k, "SUB") || WordIs(c, k, "FUNCTION")) return direct(CompileEndProcedure);
    if (c.StmtAt(i + 3) == ' ' && LettersAt(c, i + 4, "IF") && !IsOperandChar(c.StmtAt(i + 6)))
      return direct(CompileEndIf);
  }
  Unrecognised(c);
}

}  // namespace qv::compiler
