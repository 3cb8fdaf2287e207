// The statement dispatcher: comments, labels, LET, LSET and LPRINT, then the keyword through
// the one keyword table (kKeywords, each row with its grammar line), else an assignment, else
// a warning.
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

// The span 65 to 122 takes in both letter cases and the six characters between them, so an
// underscore or '^' belongs to a label. Type characters such as '$' (36) and '%' (37) lie outside
// it and end the label word, which keeps A$ from being read as the label A.
bool IsLabelChar(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 65 && ch <= 122) || ch == '^';
}

// The keyword word at [i]: the longest run of name, digit and suffix characters.
std::string_view WordAt(const Compiler& c, int i) {
  // The result is empty when no operand character stands at [i].
  int j = i;
  while (IsOperandChar(c.StmtAt(j))) ++j;
  // The view looks into c.stmt itself, so overwriting characters there changes what it shows. A
  // caller that blanks part of the statement has to take the word again. [i] must not lie past the
  // end of the text, or substr throws.
  return std::string_view(c.stmt).substr(static_cast<std::size_t>(i), j - i);
}

// The word at [i] equals [w] and ends there.
bool WordIs(const Compiler& c, int i, std::string_view w) { return WordAt(c, i) == w; }

// A prefix test without a word end: LettersAt for "IF" is also true at "IFX", so callers that need
// a whole word check the next character themselves. As in WordAt, [i] may be at most the length of
// the statement.
bool LettersAt(const Compiler& c, int i, std::string_view w) {
  return std::string_view(c.stmt).substr(static_cast<std::size_t>(i)).starts_with(w);
}

// Whether [word] is the keyword of a statement (kKeywords, below).
bool IsStatementKeyword(std::string_view word);

// A label or a line number at the start of the statement is defined here and blanked.
void TakeLabel(Compiler& c, int i) {
  // Reads the longest run of label characters, then decides by the character right after it.
  // CompileStatement calls this before it looks for a keyword, so a word accepted here never
  // reaches the keyword table.
  char first = c.StmtAt(i);
  bool starts = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') ||
                (first >= '0' && first <= '9') || first == '^';
  // Past this test the first character is a label character, so the word below has at least one
  // character.
  if (!starts) return;
  int j = i;
  while (IsLabelChar(c.StmtAt(j))) ++j;
  std::string word = c.stmt.substr(static_cast<std::size_t>(i), j - i);
  char after = c.StmtAt(j);
  bool digits = word.find_first_not_of("0123456789") == std::string::npos;
  // A word that runs straight into the end of the statement or a ":" is a label; one followed by a
  // blank is a label only when it is all digits. "100 PRINT X" defines 100 and leaves PRINT X,
  // while "A = 5" defines nothing, because a blank follows the letter A.
  bool label = after == '\0' || after == '\n' || after == ':' || (digits && after == ' ');
  if (word == "BEEP") label = false;
  // BEEP with something other than a capital letter before it is not a label either. In "10BEEP"
  // the character before BEEP is "0", so the word is left alone; "XBEEP" stays a label.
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
  // A label that has only been referenced so far still has address 0xFFFF, so it goes to
  // DefineLabel and receives the current code offset. For a duplicate only the warning is given,
  // and jumps keep going to the first definition.
  uint16_t address = c.FindLabelAddress(word);
  if (address != 0xFFFF && address > 0) c.ReportWarning(kWarnDuplicateLabel);
  else c.DefineLabel(word);
  // The label is overwritten, not erased, so the positions of the rest of the statement do not
  // move.
  for (int k = i; k < j; ++k) c.stmt[static_cast<std::size_t>(k)] = ' ';
}

// An "=" anywhere in the statement, even inside a string literal, is enough to have it compiled as
// an assignment. The ON and END handlers come here too when what follows them matches none of
// their forms.
void Unrecognised(Compiler& c) {
  if (c.stmt.find('=') != std::string::npos) {
    CompileAssignment(c);
  } else {
    c.ReportWarning(kWarnUnrecognized);
  }
}

// [keyword_end] is one past the last character: PRINT found at position 2 gives 2 and 7.
void SetKeyword(Compiler& c, int at, std::size_t length) {
  c.keyword = at;
  c.keyword_end = at + static_cast<int>(length);
}

// Every statement by its keyword, with its grammar line: the dispatcher compares the word at
// the start of a statement with each (REM, LET, LSET and LPRINT are taken before) and calls
// the row's compiler with [keyword] / [keyword_end] set. Keywords are whole words and all
// differ, so the first match is the only one.
struct KeywordRow {
  // Compared exactly, so it has to be upper case like the normalised statement text.
  std::string_view keyword;
  // Takes nothing but the context; the function finds its place in the statement through the
  // positions SetKeyword stored just before the call.
  void (*compile)(Compiler&);
  std::string_view grammar;
};

// Statements whose keyword alone does not say which compiler takes them.
void CompileLineStatement(Compiler& c) {
  int k = c.SkipBlanks(c.keyword_end);
  if (!LettersAt(c, k, "INPUT")) return CompileLine(c);
  // [keyword] stays on LINE and only the end moves. For "LINE INPUT A$" at position 0, INPUT is
  // found at 5 and [keyword_end] goes from 4 to 10, where CompileLineInput expects it.
  c.keyword_end = k + 5;
  CompileLineInput(c);
}
// The first non-blank character after the keyword decides: "PUT (10, 20), A" is the graphics
// statement, "PUT #1, 5" the file one.
bool GraphicsForm(const Compiler& c) { return c.StmtAt(c.SkipBlanks(c.keyword_end)) == '('; }
void CompilePutStatement(Compiler& c) { GraphicsForm(c) ? CompileGraphicsPut(c) : CompilePut(c); }
void CompileGetStatement(Compiler& c) { GraphicsForm(c) ? CompileGraphicsGet(c) : CompileGet(c); }
// The jump field is filled with the label's number, not its address. ReferenceLabel adds a record
// for a name it has not met, so a jump to a label further down compiles as well.
void CompileGoto(Compiler& c) { c.CompileLabelJump(Opcode::kGoto, c.keyword_end); }
void CompileGosub(Compiler& c) { c.CompileLabelJump(Opcode::kGosub, c.keyword_end); }
// RETURN and STOP are a single opcode each; text after the keyword is not looked at.
void CompileReturn(Compiler& c) { c.Emit(Opcode::kReturn); }
void CompileStop(Compiler& c) { c.Emit(Opcode::kStop); }
void CompileOnStatement(Compiler& c) {
  int k = c.SkipBlanks(c.keyword_end);
  std::string_view event = WordAt(c, k);
  int g = c.SkipBlanks(k + static_cast<int>(event.size()));
  // [keyword_end] still points just after ON here, so CompileOnGosub has to step over the event
  // word and GOSUB itself.
  if ((event == "PAINT" || event == "CLOSE") && WordIs(c, g, "GOSUB")) return CompileOnGosub(c);
  Unrecognised(c);
}
void CompileEndStatement(Compiler& c) {
  int i = c.keyword;
  int k = c.SkipBlanks(i + 3);
  if (WordIs(c, k, "SUB") || WordIs(c, k, "FUNCTION")) return CompileEndProcedure(c);
  // IF is expected after exactly one blank, and the test at i + 6 keeps a longer word such as IFX
  // out. The blank is tested first because it proves that i + 4 is still within the text, as
  // LettersAt requires.
  if (c.StmtAt(i + 3) == ' ' && LettersAt(c, i + 4, "IF") && !IsOperandChar(c.StmtAt(i + 6)))
    return CompileEndIf(c);
  Unrecognised(c);
}

// A new row does two things: it makes the statement compile, and through IsStatementKeyword it
// makes TakeLabel warn when the word is used as a label.
constexpr KeywordRow kKeywords[] = {
    {"PRINT", CompilePrint,
     "PRINT [#n,] [USING format;] [item {; | ,} ...]"},
    {"WRITE", CompileWrite,
     "WRITE [#n,] item [, item ...]"},
    {"INPUT", CompileInput,
     "INPUT [;] [\"prompt\" {; | ,}] var [, var ...]   or   INPUT #n, var [, var ...]"},
    {"SUB", CompileSub,
     "SUB name [(param, array(), ...)]"},
    {"DECLARE", CompileDeclare,
     "DECLARE FUNCTION name [(params)]"},
    {"FUNCTION", CompileFunction,
     "FUNCTION name [(params)]"},
    {"CALL", CompileCall,
     "CALL name [(arg, ...)]"},
    {"DO", CompileDo,
     "DO [WHILE cond | UNTIL cond]"},
    {"LOOP", CompileLoop,
     "LOOP [WHILE cond | UNTIL cond]"},
    {"EXIT", CompileExit,
     "EXIT DO | EXIT SUB | EXIT FUNCTION"},
    {"LINE", CompileLineStatement,
     "LINE INPUT [\"prompt\" {; | ,}] var   or   LINE [[STEP] (x1, y1)] - [STEP] (x2, y2) [, color [, B | BF [, style]]]"},
    {"READ", CompileRead,
     "READ var [, var ...]"},
    {"FOR", CompileFor,
     "FOR var = start TO limit [STEP step]"},
    {"PUT", CompilePutStatement,
     "PUT [#]n [, [record] [, var]]   or   PUT [STEP] (x, y), array[(subscripts)] [, action]"},
    {"GET", CompileGetStatement,
     "GET [#]n [, [record] [, var]]   or   GET [STEP] (x1, y1) - [STEP] (x2, y2), array[(subscripts)]"},
    {"OPEN", CompileOpen,
     "OPEN name$ [FOR mode] [ACCESS access] [SHARED | LOCK lock] AS [#]n [LEN = reclen]"},
    {"SCROLLAREA", CompileScrollArea,
     "SCROLLAREA left, top, right, bottom"},
    {"LOCK", CompileLock,
     "LOCK [#]n [, [from] [TO to]]"},
    {"UNLOCK", CompileUnlock,
     "UNLOCK [#]n [, [from] [TO to]]"},
    {"RANDOMIZE", CompileRandomize,
     "RANDOMIZE [seed | TIMER]"},
    {"LOADBITMAP", CompileLoadBitmap,
     "LOADBITMAP file$, a2, ..., a11"},
    {"CREATEBITMAP", CompileCreateBitmap,
     "CREATEBITMAP a1, ..., a4"},
    {"COPYBITS", CompileCopyBits,
     "COPYBITS {DISPLAY | PRINTER | n}, a2, ..., a5, {DISPLAY | PRINTER | n}, a7, a8, a9"},
    {"STRETCHBITS", CompileStretchBits,
     "STRETCHBITS {DISPLAY | PRINTER | n}, a2, ..., a5, {DISPLAY | PRINTER | n}, a7, ..., a11"},
    {"SELECTBITMAP", CompileSelectBitmap,
     "SELECTBITMAP [n]"},
    {"SELECTWINDOW", CompileSelectWindow,
     "SELECTWINDOW n"},
    {"SELECTPRINT", CompileSelectPrint,
     "SELECTPRINT"},
    {"SELECTDISPLAY", CompileSelectDisplay,
     "SELECTDISPLAY"},
    {"STOREBITMAP", CompileStoreBitmap,
     "STOREBITMAP a1, file$, a3, ..., a8"},
    {"CIRCLE", CompileCircle,
     "CIRCLE [STEP] (x, y), radius [, color [, start [, end [, aspect]]]]"},
    {"POSITION", CompilePosition,
     "POSITION a1, ..., a5"},
    {"PSET", CompilePset,
     "PSET [STEP] (x, y) [, color]"},
    {"PRESET", CompilePreset,
     "PRESET [STEP] (x, y) [, color]"},
    {"PAINT", CompilePaint,
     "PAINT [STEP] (x, y) [, a [, b [, c]]]"},
    {"PRINTCONTROL", CompilePrintControl,
     "PRINTCONTROL a1, ..., a7"},
    {"CREATEWINDOW", CompileCreateWindow,
     "CREATEWINDOW a1, ..., a8"},
    {"DESTROYWINDOW", CompileDestroyWindow,
     "DESTROYWINDOW n"},
    {"MAINMENU", CompileMainMenu,
     "MAINMENU a1, ..., a11"},
    {"ADDSUBMENU", CompileAddSubMenu,
     "ADDSUBMENU a, b, c"},
    {"SCREEN", CompileScreen,
     "SCREEN a, b, c, d"},
    {"PALETTE", CompilePalette,
     "PALETTE a, b"},
    {"CREATEFONT", CompileCreateFont,
     "CREATEFONT a1, ..., a14, face$"},
    {"SELECTFONT", CompileSelectFont,
     "SELECTFONT n"},
    {"MENUITEMGRAY", CompileMenuItemGray,
     "MENUITEMGRAY n"},
    {"MENUITEMON", CompileMenuItemOn,
     "MENUITEMON n"},
    {"CBUTTON", CompileCButton,
     "CBUTTON a1, a2, a3, \"type\", a5, ..., a11"},
    {"DBUTTON", CompileDButton,
     "DBUTTON n"},
    {"RADIOON", CompileRadioOn,
     "RADIOON n"},
    {"RADIOOFF", CompileRadioOff,
     "RADIOOFF n"},
    {"CHECKON", CompileCheckOn,
     "CHECKON n (the same instruction as RADIOON)"},
    {"CHECKOFF", CompileCheckOff,
     "CHECKOFF n (the same instruction as RADIOOFF)"},
    {"SETCOM", CompileSetCom,
     "SETCOM port, settings$"},
    {"CLOSE", CompileClose,
     "CLOSE [#n [, #n ...]]"},
    {"NEXT", CompileNext,
     "NEXT [var]"},
    {"LOCATE", CompileLocate,
     "LOCATE row, col [, cursor]"},
    {"SETERRLEVEL", CompileSetErrLevel,
     "SETERRLEVEL n"},
    {"MKDIR", CompileMkDir,
     "MKDIR path$"},
    {"RMDIR", CompileRmDir,
     "RMDIR path$"},
    {"SOUND", CompileSound,
     "SOUND frequency, duration"},
    {"PLAYSOUND", CompilePlaySound,
     "PLAYSOUND file$ [, n]"},
    {"DIALOG", CompileDialog,
     "DIALOG a1, ..., a7"},
    {"OPENFILEREAD", CompileOpenFileRead,
     "OPENFILEREAD a1, ..., a4"},
    {"MESSAGEBOX", CompileMessageBox,
     "MESSAGEBOX text$, caption$, style"},
    {"OPENFILESAVE", CompileOpenFileSave,
     "OPENFILESAVE a1, ..., a4"},
    {"KILL", CompileKill,
     "KILL file$"},
    {"CHDRIVE", CompileChDrive,
     "CHDRIVE drive$"},
    {"CHDIR", CompileChDir,
     "CHDIR path$"},
    {"SHELL", CompileShell,
     "SHELL command$"},
    {"CHAIN", CompileChain,
     "CHAIN file$"},
    {"FIELD", CompileField,
     "FIELD [#]n, width AS var$ [, width AS var$ ...]"},
    {"COLOR", CompileColor,
     "COLOR f [, b]"},
    {"COMMON", CompileCommon,
     "COMMON var [, array() ...]"},
    {"DIM", CompileDim,
     "DIM name(d1 [, d2 ...]) [, name(...) ...]"},
    {"RESTORE", CompileRestore,
     "RESTORE label"},
    {"GOTO", CompileGoto,
     "GOTO label"},
    {"GOSUB", CompileGosub,
     "GOSUB label"},
    {"ON", CompileOnStatement,
     "ON PAINT GOSUB label | ON CLOSE GOSUB label"},
    {"RETURN", CompileReturn,
     "RETURN"},
    {"STOP", CompileStop,
     "STOP"},
    {"CLS", CompileCls,
     "CLS"},
    {"BEEP", CompileBeep,
     "BEEP"},
    {"DATA", CompileData,
     "DATA text"},
    {"IF", CompileIf,
     "IF condition [THEN]   (and the single-line form IF condition THEN statements [ELSE ...])"},
    {"ELSEIF", CompileElseIf,
     "ELSEIF condition [THEN]"},
    {"ELSE", CompileElse,
     "ELSE"},
    {"END", CompileEndStatement,
     "END SUB | END FUNCTION | END IF"},
};

bool IsStatementKeyword(std::string_view word) {
  // These four have no row because CompileStatement handles them itself. Another word taken there
  // ahead of the table would have to be listed here too.
  if (word == "REM" || word == "LET" || word == "LSET" || word == "LPRINT") return true;
  for (const KeywordRow& row : kKeywords)
    if (row.keyword == word) return true;
  return false;
}

}  // namespace

void CompileStatement(Compiler& c) {
  // Cleared for each statement, or an LSET would carry over to the next plain assignment.
  c.lset = false;
  int i = c.SkipBlanks(0);
  // Must come before TakeLabel, which would take a bare REM at the end of the statement for a
  // label.
  if ((LettersAt(c, i, "REM") && (c.StmtAt(i + 3) == ' ' || c.StmtAt(i + 3) == '\n')) ||
      c.StmtAt(i) == '\'')
    return;
  TakeLabel(c, i);
  i = c.SkipBlanks(0);
  // A blank statement (an empty line, what a label leaves) compiles to nothing.
  if (c.StmtAt(i) == '\n' || c.StmtAt(i) == '\0') return;
  // The blank is part of the test so that a variable such as LETTER keeps its first three letters.
  if (LettersAt(c, i, "LET ")) {
    for (int k = i; k < i + 3; ++k) c.stmt[static_cast<std::size_t>(k)] = ' ';
    i = c.SkipBlanks(i);
  }

  std::string_view w = WordAt(c, i);
  // Catches a REM that the first test could not see because a line number or LET stood before it,
  // as in "100 REM note".
  if (w == "REM") return;
  if (w == "LSET") {
    c.lset = true;
    for (int k = i; k < i + 4; ++k) c.stmt[static_cast<std::size_t>(k)] = ' ';
    i = c.SkipBlanks(i);
    // The old view now shows blanks, so the word after LSET is read afresh.
    w = WordAt(c, i);
  }
  if (w == "LPRINT") {
    // Printer mode on, then an ordinary PRINT; the driver switches it off again.
    c.Emit(Opcode::kLprintOn);
    c.printer_mode = true;
    // Only the L is blanked: "LPRINT X" becomes " PRINT X", and the word read one position later
    // finds the PRINT row. The printer opcode is already in the code by then, ahead of everything
    // PRINT emits.
    c.stmt[static_cast<std::size_t>(i)] = ' ';
    ++i;
    w = WordAt(c, i);
  }
  for (const KeywordRow& row : kKeywords) {
    if (w != row.keyword) continue;
    SetKeyword(c, i, w.size());
    return row.compile(c);
  }
  // Ordinary assignments without LET arrive here as well, since their first word is normally a
  // variable and matches no row.
  Unrecognised(c);
}

}  // namespace qv::compiler
