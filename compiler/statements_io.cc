// Console and printer text statements: PRINT (and LPRINT, which the dispatcher brackets with
// the printer-mode instructions), PRINT USING, WRITE, INPUT, LINE INPUT, LOCATE, CLS, BEEP,
// and SETERRLEVEL and RANDOMIZE.
#include "compiler/statements_io.h"

#include <string>

#include "compiler/statements_io_items.h"
#include "image/opcodes.h"

namespace qv::compiler {

namespace {

using image::Opcode;

// The instructions of one family of output items: the item before a ";", before a ",", and
// the last item of the statement.
struct ItemOpcodes {
  Opcode semicolon;
  Opcode comma;
  Opcode last;
};

constexpr ItemOpcodes kConsoleItems{Opcode::kPrintSemicolon, Opcode::kPrintComma,
                                    Opcode::kPrintLast};
constexpr ItemOpcodes kFileItems{Opcode::kPrintFileSemicolon, Opcode::kPrintFileComma,
                                 Opcode::kPrintFileLast};
constexpr ItemOpcodes kUsingItems{Opcode::kPrintUsingItem, Opcode::kPrintUsingItem,
                                  Opcode::kPrintUsingLast};
constexpr ItemOpcodes kWriteItems{Opcode::kWriteItem, Opcode::kWriteItem, Opcode::kWriteLast};

// Compiles the output items from [position] to the end of the statement, split at ";" and ",".
// Each item that is not blank gets the instruction for the separator after it; a blank item
// emits nothing, so a statement ending in a separator ends without a new line.
void CompileOutputItems(Compiler& c, int position, const ItemOpcodes& ops) {
  for (;;) {
    int end = FindSeparator(c, position, ";,");
    std::string text = c.stmt.substr(position, end - position);
    char separator = c.StmtAt(end);
    if (!IsBlank(text)) {
      Opcode op = separator == ';' ? ops.semicolon : separator == ',' ? ops.comma : ops.last;
      c.Emit(Op(op));
      CompileText(c, text);
    }
    if (AtStatementEnd(c, end)) return;
    position = end + 1;
  }
}

// "#n," in front of the items: emits 236 and the file number (the text up to the next ",").
// Returns the position after that comma, or [position] itself when no "#" stands there; -1
// after a "#" without a number (error 252), for 236 always carries its number.
int CompileFilePrefix(Compiler& c, int position, bool& has_file) {
  has_file = c.StmtAt(position) == '#';
  if (!has_file) return position;
  int end = FindSeparator(c, position + 1, ",");
  std::string_view number = std::string_view(c.stmt).substr(position + 1, end - position - 1);
  if (IsBlank(number)) {
    c.ReportError(kErrSyntax);
    return -1;
  }
  c.Emit(Op(Opcode::kFileNumber));
  CompileText(c, number);
  return AtStatementEnd(c, end) ? end : end + 1;
}

bool UsingAt(const Compiler& c, int position) {
  return StartsWithWord(std::string_view(c.stmt).substr(position), "USING");
}

// USING format$; items   (after PRINT [#n,])
void CompilePrintUsing(Compiler& c, int position, bool has_file) {
  int end = FindSeparator(c, position, ";");
  std::string format = c.stmt.substr(position, end - position);
  if (IsBlank(format)) {
    c.ReportError(kErrPrintUsing);
    return;
  }
  c.Emit(Op(has_file ? Opcode::kPrintFileUsing : Opcode::kPrintUsingFormat));
  CompileText(c, format);
  if (!AtStatementEnd(c, end)) CompileOutputItems(c, end + 1, kUsingItems);
}

// The console and file forms of INPUT and LINE INPUT; [file_opcode] reads one variable from
// the file.
void CompileInputStatement(Compiler& c, Opcode file_opcode) {
  int position = c.keyword_end;
  // INPUT; keeps the cursor on the line after the answer: every variable is "more to follow".
  bool stay_on_line = c.StmtAt(position) == ';';
  if (stay_on_line) ++position;
  position = c.SkipBlanks(position);
  if (c.StmtAt(position) == '#') {
    bool has_file = false;
    position = CompileFilePrefix(c, position, has_file);
    if (position < 0) return;
    for (;;) {
      int end = FindSeparator(c, position, ",");
      std::string text = c.stmt.substr(position, end - position);
      if (!IsBlank(text)) {
        c.Emit(Op(file_opcode));
        CompileText(c, text);
      }
      if (AtStatementEnd(c, end)) return;
      position = end + 1;
    }
  }
  std::string prompt = "? ";
  if (c.StmtAt(position) == '"') {
    int close = position + 1;
    while (c.StmtAt(close) != '"' && !AtStatementEnd(c, close)) ++close;
    char after = c.StmtAt(close + 1);
    if (c.StmtAt(close) != '"' || (after != ',' && after != ';')) {
      c.ReportWarning(kWarnInput);
      return;
    }
    prompt = c.stmt.substr(position + 1, close - position - 1);
    if (after == ';') prompt += "? ";
    position = close + 2;
  }
  c.Emit(Op(Opcode::kPrintSemicolon));
  CompileText(c, "\"" + prompt + "\"");
  for (;;) {
    int end = FindSeparator(c, position, ",");
    std::string text = c.stmt.substr(position, end - position);
    if (!IsBlank(text)) {
      bool more = stay_on_line || c.StmtAt(end) == ',';
      c.Emit(Op(more ? Opcode::kInputItem : Opcode::kInputLast));
      CompileText(c, text);
    }
    if (AtStatementEnd(c, end)) return;
    position = end + 1;
  }
}

}  // namespace

// PRINT [#n,] [USING format;] [item {; | ,} ...]
void CompilePrint(Compiler& c) {
  bool has_file = false;
  int position = CompileFilePrefix(c, c.SkipBlanks(c.keyword_end), has_file);
  if (position < 0) return;
  position = c.SkipBlanks(position);
  if (UsingAt(c, position)) {
    CompilePrintUsing(c, position + 5, has_file);
    return;
  }
  const ItemOpcodes& ops = has_file ? kFileItems : kConsoleItems;
  if (AtStatementEnd(c, position)) {
    // PRINT alone ends the line: an empty last item.
    c.Emit(Op(ops.last));
    CompileText(c, kEmptyText);
    return;
  }
  CompileOutputItems(c, position, ops);
}

// WRITE [#n,] item [, item ...]
// Without "#n" the items go to the file whose number was given last.
void CompileWrite(Compiler& c) {
  int position = c.SkipBlanks(c.keyword_end);
  if (AtStatementEnd(c, position)) {
    c.ReportError(kErrWrite);
    return;
  }
  bool has_file = false;
  position = CompileFilePrefix(c, position, has_file);
  if (position < 0) return;
  CompileOutputItems(c, position, kWriteItems);
}

// INPUT [;] ["prompt" {; | ,}] var [, var ...]   or   INPUT #n, var [, var ...]
void CompileInput(Compiler& c) {
  CompileInputStatement(c, Opcode::kInputFile);
}

// LINE INPUT ["prompt" {; | ,}] var   or   LINE INPUT #n, var
void CompileLineInput(Compiler& c) {
  CompileInputStatement(c, Opcode::kLineInputFile);
}

// LOCATE row, col [, cursor]
// The column must be given: the instruction always carries row, column and cursor.
void CompileLocate(Compiler& c) {
  ItemReader items(c, c.keyword_end);
  std::string row = items.Next();
  std::string column = items.Next();
  if (IsBlank(row) || IsBlank(column)) {
    c.ReportError(kErrLocate);
    return;
  }
  std::string cursor = items.Next();
  c.Emit(Op(Opcode::kLocate));
  CompileText(c, row);
  CompileText(c, column);
  CompileOr(c, cursor, "1");
}

// CLS
void CompileCls(Compiler& c) {
  c.Emit(Op(Opcode::kCls));
}

// BEEP
void CompileBeep(Compiler& c) {
  c.Emit(Op(Opcode::kBeep));
}

// SETERRLEVEL n
// The value must be given: the instruction always reads one.
void CompileSetErrLevel(Compiler& c) {
  ItemReader items(c, c.keyword_end);
  std::string level = items.Next();
  if (IsBlank(level)) {
    c.ReportError(kErrSetErrLevel);
    return;
  }
  c.Emit(Op(Opcode::kSetErrLevel));
  CompileText(c, level);
}

// RANDOMIZE [seed | TIMER]
// No seed is the constant 77777 and TIMER the constant 77778; the run time seeds from the
// clock whatever the value, but the image keeps which form was written.
void CompileRandomize(Compiler& c) {
  ItemReader items(c, c.keyword_end);
  std::string seed = items.Next();
  c.Emit(Op(Opcode::kRandomize));
  if (IsBlank(seed)) {
    CompileText(c, "77777");
  } else if (TrimLeft(seed).starts_with("TIMER")) {
    CompileText(c, "77778");
  } else {
    CompileText(c, seed);
  }
}

}  // namespace qv::compiler
