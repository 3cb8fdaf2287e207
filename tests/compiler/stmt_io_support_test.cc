// The statement test harness (stmt_io_test_support.h): a small keyword table for the
// statements of these tests, and the reader that turns emitted code back into text.
#include <cstdio>
#include <functional>
#include <map>

#include "compiler/lexer.h"
#include "compiler/stmt_devices.h"
#include "compiler/stmt_io.h"
#include "image/operands.h"
#include "stmt_io_test_support.h"

namespace qv::compiler::testing {

namespace {

using Handler = void (*)(Compiler&);

// The table is built on the first call and then shared. std::less<> lets Dispatch look up a
// string_view without making a string of it. LINE, GET and PUT are absent because the word alone
// does not choose their handler; Dispatch looks at what follows them.
const std::map<std::string, Handler, std::less<>>& Keywords() {
  static const std::map<std::string, Handler, std::less<>> table = {
      {"PRINT", CompilePrint},
      {"WRITE", CompileWrite},
      {"INPUT", CompileInput},
      {"READ", CompileRead},
      {"OPEN", CompileOpen},
      {"LOCK", CompileLock},
      {"UNLOCK", CompileUnlock},
      {"RANDOMIZE", CompileRandomize},
      {"CLOSE", CompileClose},
      {"LOCATE", CompileLocate},
      {"SETERRLEVEL", CompileSetErrLevel},
      {"MKDIR", CompileMkDir},
      {"RMDIR", CompileRmDir},
      {"KILL", CompileKill},
      {"CHDRIVE", CompileChDrive},
      {"CHDIR", CompileChDir},
      {"SHELL", CompileShell},
      {"CHAIN", CompileChain},
      {"FIELD", CompileField},
      {"COMMON", CompileCommon},
      {"DIM", CompileDim},
      {"RESTORE", CompileRestore},
      {"CLS", CompileCls},
      {"BEEP", CompileBeep},
      {"DATA", CompileData},
      {"SCROLLAREA", CompileScrollArea},
      {"LOADBITMAP", CompileLoadBitmap},
      {"CREATEBITMAP", CompileCreateBitmap},
      {"COPYBITS", CompileCopyBits},
      {"STRETCHBITS", CompileStretchBits},
      {"SELECTBITMAP", CompileSelectBitmap},
      {"SELECTWINDOW", CompileSelectWindow},
      {"SELECTPRINT", CompileSelectPrint},
      {"SELECTDISPLAY", CompileSelectDisplay},
      {"STOREBITMAP", CompileStoreBitmap},
      {"CIRCLE", CompileCircle},
      {"POSITION", CompilePosition},
      {"PSET", CompilePset},
      {"PRESET", CompilePreset},
      {"PAINT", CompilePaint},
      {"PRINTCONTROL", CompilePrintControl},
      {"CREATEWINDOW", CompileCreateWindow},
      {"DESTROYWINDOW", CompileDestroyWindow},
      {"MAINMENU", CompileMainMenu},
      {"ADDSUBMENU", CompileAddSubMenu},
      {"SCREEN", CompileScreen},
      {"PALETTE", CompilePalette},
      {"CREATEFONT", CompileCreateFont},
      {"SELECTFONT", CompileSelectFont},
      {"MENUITEMGRAY", CompileMenuItemGray},
      {"MENUITEMON", CompileMenuItemOn},
      {"CBUTTON", CompileCButton},
      {"DBUTTON", CompileDButton},
      {"RADIOON", CompileRadioOn},
      {"RADIOOFF", CompileRadioOff},
      {"CHECKON", CompileCheckOn},
      {"CHECKOFF", CompileCheckOff},
      {"SETCOM", CompileSetCom},
      {"SOUND", CompileSound},
      {"PLAYSOUND", CompilePlaySound},
      {"DIALOG", CompileDialog},
      {"OPENFILEREAD", CompileOpenFileRead},
      {"MESSAGEBOX", CompileMessageBox},
      {"OPENFILESAVE", CompileOpenFileSave},
      {"COLOR", CompileColor},
  };
  return table;
}

// A code without a case of its own is taken as the character it stands for, so 43 reads "+".
std::string OperatorName(uint8_t op) {
  switch (op) {
    case 216: return "OR";
    case 218: return "AND";
    case 199: return "MOD";
    case 217: return ">=";
    case 219: return "<=";
    case 220: return "<>";
    default: return std::string(1, static_cast<char>(op));
  }
}

}  // namespace

// Works on the statement that NextStatement has put into c.stmt. The bounds of the keyword go into
// c.keyword and c.keyword_end before a handler is called, so a handler finds them set.
void StatementCompiler::Dispatch() {
  int start = c.SkipBlanks(0);
  int end = start;
  while (IsOperandChar(c.StmtAt(end))) ++end;
  std::string_view word = std::string_view(c.stmt).substr(start, end - start);
  c.keyword = start;
  c.keyword_end = end;
  if (word == "LINE" || word == "GET" || word == "PUT") {
    // The next non-blank text decides between the forms that share a first word.
    int next = c.SkipBlanks(end);
    if (word == "LINE" && std::string_view(c.stmt).substr(next, 5) == "INPUT") {
      // The keyword now spans both words: in "LINE INPUT X" the first word ends at 4, next is 5
      // and keyword_end becomes 10.
      c.keyword_end = next + 5;
      CompileLineInput(c);
    } else if (word == "LINE") {
      CompileLine(c);
    } else if (c.StmtAt(next) == '(') {
      // An opening parenthesis means screen coordinates and so the graphics form; anything else
      // goes to the file form.
      word == "GET" ? CompileGraphicsGet(c) : CompileGraphicsPut(c);
    } else {
      word == "GET" ? CompileGet(c) : CompilePut(c);
    }
    return;
  }
  auto found = Keywords().find(word);
  if (found == Keywords().end()) {
    // No handler runs for a word outside the table. A test for a further statement therefore needs
    // an entry above, or it sees only this warning.
    c.ReportWarning(3);
    return;
  }
  found->second(c);
}

// The compiler c lives as long as the harness, so variables, constants and messages of earlier
// calls remain and the numbering goes on from them.
std::string StatementCompiler::Compile(const std::vector<std::string>& lines) {
  std::size_t from = c.code.size();
  for (const auto& line : lines) {
    // Moved forward for each line, so the result covers the last line alone; earlier lines serve
    // to set up declarations. An empty list gives an empty text.
    from = c.code.size();
    c.line = line + "\n";
    c.display_line = line;
    // Cleared so that nothing left over from the previous line is taken for a further statement of
    // this one. The loop below runs at least once and goes on while pending is not 0.
    c.pending = 0;
    ++c.line_counter;
    do {
      if (!NextStatement(c)) return "<line too long>";
      // An empty statement must not reach Dispatch, where its empty word would be looked up and
      // reported as unknown.
      if (c.StmtAt(c.SkipBlanks(0)) != '\n') Dispatch();
    } while (c.pending != 0);
  }
  return Render(from);
}

std::vector<std::string> StatementCompiler::Messages() const {
  std::vector<std::string> texts;
  for (const auto& record : c.error_records) {
    std::string_view text = record.text;
    // Only the seven characters of "Error: " are cut; a warning keeps its text whole. The view is
    // copied into the result, which does not depend on the records afterwards.
    if (text.starts_with("Error: ")) text.remove_prefix(7);
    texts.emplace_back(text);
  }
  return texts;
}

// An index in the code is a position among the records that share a numbering, so the name is
// found by counting those records. Scalars count per kind; arrays of different element types count
// together, with locals apart from the others.
std::string StatementCompiler::VariableName(uint8_t kind, uint16_t index) const {
  uint16_t n = 0;
  bool array = image::IsArrayKind(kind);
  for (const auto& record : c.variables) {
    bool same = array ? image::IsArrayKind(record.kind) &&
                            image::IsLocalKind(record.kind) == image::IsLocalKind(kind)
                      : record.kind == kind;
    if (!same) continue;
    // A "?" marks an array whose record has another element type than the code says. With X, Y$
    // and Z% as arrays 0, 1 and 2, index 1 read with the kind of Z% gives "?Y$".
    if (n++ == index) return array && record.kind != kind ? "?" + record.name : record.name;
  }
  return "?var" + std::to_string(kind) + ":" + std::to_string(index);
}

// Reads one operand at i and moves i past it: a kind byte, then the index with its high byte
// first. An array element goes on with a subscript count and the subscripts.
std::string StatementCompiler::Operand(std::size_t& i) const {
  if (i + 3 > c.code.size()) return "<cut>";
  uint8_t kind = c.code[i];
  uint16_t index = static_cast<uint16_t>(c.code[i + 1] << 8 | c.code[i + 2]);
  i += 3;
  auto at = [](const auto& table, uint16_t k) {
    return k < table.size() ? std::to_string(table[k]) : std::string("<none>");
  };
  switch (kind) {
    case image::kIntConst: return "#" + at(c.int_constants, index);
    case image::kLongConst: return "&" + at(c.long_constants, index);
    case image::kSingleConst: {
      if (index >= c.single_constants.size()) return "!<none>";
      char text[32];
      std::snprintf(text, sizeof text, "!%g", static_cast<double>(c.single_constants[index]));
      return text;
    }
    case image::kStringLiteral: {
      // An entry takes six bytes, of which 1 and 2 hold the start in the pool and 4 and 5 the
      // length. The entry 0, 0, 0, 0, 0, 2 is the first two characters of the pool.
      std::size_t d = index * 6u;
      if (d + 6 > c.literal_table.size()) return "\"<none>\"";
      std::size_t start = c.literal_table[d + 1] << 8 | c.literal_table[d + 2];
      std::size_t length = c.literal_table[d + 4] << 8 | c.literal_table[d + 5];
      return "\"" +
             std::string(c.literal_pool.begin() + start, c.literal_pool.begin() + start + length) +
             "\"";
    }
    case image::kRealTemp: return "~" + std::to_string(index);
    case image::kStringTemp: return "`" + std::to_string(index);
    case image::kIntTemp: return "|" + std::to_string(index);
    case image::kFunctionCall: return "<call " + std::to_string(index) + ">";
    default: break;
  }
  if (!image::IsArrayKind(kind)) return VariableName(kind, index);
  if (i >= c.code.size()) return "<cut>";
  int count = c.code[i++];
  std::string text = VariableName(kind, index) + "(";
  // Subscripts are operands themselves, so an element may be the subscript of another. Each call
  // moves i on to the next one.
  for (int k = 0; k < count; ++k) text += (k ? "," : "") + Operand(i);
  return text + ")";
}

// Reads from the opening 255 through the result operand that follows the 254. A sum kept in
// temporary 0 reads "{A+B->0}~0"; without operations only the operand is shown.
std::string StatementCompiler::Block(std::size_t& i) const {
  ++i;  // 255
  std::string ops;
  while (i < c.code.size() && c.code[i] != 254) {
    if (i + 3 > c.code.size()) return "<cut>";
    uint8_t op = c.code[i];
    // The byte between the operator and the destination is not shown, so a test cannot notice a
    // change in it.
    int destination = c.code[i + 2];
    i += 3;
    std::string left = Operand(i);
    std::string right = Operand(i);
    ops += (ops.empty() ? "" : ";") + left + OperatorName(op) + right + "->" +
           std::to_string(destination);
  }
  if (i >= c.code.size()) return "<cut>";
  ++i;  // 254
  std::string result = Operand(i);
  return ops.empty() ? result : "{" + ops + "}" + result;
}

// Block steps over its 255 even when the code is cut short, so the loop comes to an end on damaged
// code too. The bytes 200, 255, 254, 31, 0, 0 of a PRINT read as 200 and the quoted literal.
std::string StatementCompiler::Render(std::size_t from) const {
  std::string out;
  for (std::size_t i = from; i < c.code.size();) {
    if (!out.empty()) out += ' ';
    if (c.code[i] == 255) {
      out += Block(i);
    } else {
      out += std::to_string(c.code[i++]);
    }
  }
  return out;
}

}  // namespace qv::compiler::testing
