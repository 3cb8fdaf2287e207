// Statement compilers of the control flow and the procedures.
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/messages.h"
#include "compiler/lexer.h"
#include "compiler/text_scan.h"
#include "image/operands.h"
#include "image/byte_order.h"

namespace qv::compiler {

using image::Opcode;
namespace {

// The nesting arrays hold kMaxNesting levels: past them the statement is an error (218 for
// FOR, 201 for IF, 270 for DO) instead of code whose jumps would go astray. The counters that
// name the loops and blocks are 16-bit; the code area runs out long before they do, but a
// counter that would wrap is the same error.
constexpr uint16_t kLastCounter = 0xFFFF;

// Four letters A..P, one per 4 bits, high first. For numbers below 256 these are the names the
// format's compiler gave ("AA" and a letter pair): every bit names its loop, so no two loops
// or blocks of a program share a name.
std::string LetterQuad(uint16_t value) {
  std::string s(4, 'A');
  for (int k = 0; k < 4; ++k) s[k] = static_cast<char>('A' + ((value >> (12 - 4 * k)) & 15));
  return s;
}

std::string ForExitLabel(uint16_t counter) { return "^" + LetterQuad(counter) + "3"; }
std::string IfEndLabel(uint16_t counter) { return "|" + LetterQuad(counter); }
std::string IfBranchLabel(uint16_t counter, uint16_t branch) {
  return "*" + LetterQuad(counter) + LetterQuad(branch);
}

std::string_view Rest(const Compiler& c, int from) {
  std::string_view s(c.stmt);
  if (from < 0 || static_cast<std::size_t>(from) >= s.size()) return {};
  s = s.substr(static_cast<std::size_t>(from));
  return s.substr(0, s.find('\n'));
}

bool Blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string Trim(std::string_view s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  std::size_t b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}

// The name after [from]: up to a blank, "(" or the end of the statement.
std::string NameAfter(const Compiler& c, int from, int& end) {
  int i = c.SkipBlanks(from);
  int start = i;
  while (c.StmtAt(i) != ' ' && c.StmtAt(i) != '(' && c.StmtAt(i) != '\n' && c.StmtAt(i) != '\0')
    ++i;
  end = i;
  return c.stmt.substr(static_cast<std::size_t>(start), i - start);
}

// The text inside the parentheses that open at [open], up to the matching ")" (or the end).
std::string ParenContent(const Compiler& c, int open) {
  std::string out;
  int depth = 0;
  LiteralTracker literals;
  for (int i = open;; ++i) {
    char ch = c.StmtAt(i);
    if (ch == '\n' || ch == '\0') break;
    const bool outside = literals.Outside(ch);
    if (outside && ch == '(' && depth++ == 0) continue;
    if (outside && ch == ')' && --depth == 0) break;
    out.push_back(ch);
  }
  return out;
}

// Items separated by "," at depth 0 outside string literals.
std::vector<std::string> SplitItems(std::string_view text) {
  std::vector<std::string> items(1);
  int depth = 0;
  LiteralTracker literals;
  for (char ch : text) {
    const bool outside = literals.Outside(ch);
    if (outside) {
      if (ch == '(') ++depth;
      else if (ch == ')') --depth;
      else if (ch == ',' && depth == 0) {
        items.emplace_back();
        continue;
      }
    }
    items.back().push_back(ch);
  }
  return items;
}

int CompileText(Compiler& c, std::string_view text) {
  c.SetExpression(text);
  return c.CompileExpression();
}

bool IsLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// THEN as a word at [i] of [s].
bool ThenAt(std::string_view s, std::size_t i) {
  if (s.substr(i, 4) != "THEN") return false;
  char before = i > 0 ? s[i - 1] : ' ';
  if (CharClass(before) != 0 && before != '"') return false;
  char after = i + 4 < s.size() ? s[i + 4] : '\0';
  return after == ' ' || after == '\0';
}

// Single-line IF: the branches after THEN become statements of their own, closed by END IF.
//   IF A THEN B = 1 ELSE B = 2   ->   IF A  :  B = 1 : ELSE : B = 2 : END IF
void RewriteSingleLineIf(Compiler& c) {
  std::string joined(Rest(c, 0));
  bool rest_follows = c.pending > 0;
  if (rest_follows) {
    std::string_view rest(c.line);
    rest = rest.substr(static_cast<std::size_t>(c.pending));
    rest = rest.substr(0, rest.find('\n'));
    joined += ':';
    joined += rest;
  }
  std::size_t then_at = std::string::npos;
  LiteralTracker literals;
  for (std::size_t i = static_cast<std::size_t>(c.keyword_end); i < joined.size(); ++i) {
    const bool outside = literals.Outside(joined[i]);
    if (outside && ThenAt(joined, i)) {
      then_at = i;
      break;
    }
  }
  if (then_at == std::string::npos) return;

  std::string out;
  int levels = 1;
  bool after_keyword = true;
  LiteralTracker body_literals;
  for (std::size_t i = then_at + 4; i < joined.size();) {
    char ch = joined[i];
    const bool outside = body_literals.Outside(ch);
    if (ch == '"') {
      after_keyword = false;
      out.push_back(ch);
      ++i;
      continue;
    }
    if (outside) {
      if (after_keyword) {
        if (ch == ' ') {
          out.push_back(ch);
          ++i;
          continue;
        }
        // THEN 100 and ELSE 100 jump to line 100.
        if (ch >= '1' && ch <= '9') out += "GOTO ";
        after_keyword = false;
      }
      if (ThenAt(joined, i)) {
        out += " : ";
        ++levels;
        i += 4;
        after_keyword = true;
        continue;
      }
      if (i > 0 && joined[i - 1] == ' ' && joined.compare(i, 5, "ELSE ") == 0) {
        out += " : ELSE : ";
        i += 4;
        after_keyword = true;
        continue;
      }
      if (joined.compare(i, 6, "END IF") == 0 && (i == 0 || CharClass(joined[i - 1]) == 0) &&
          (i + 6 >= joined.size() || CharClass(joined[i + 6]) == 0)) {
        out += "END IF";
        --levels;
        i += 6;
        continue;
      }
    }
    out.push_back(ch);
    ++i;
  }
  if (Blank(out)) return;  // a block IF: the line stays as it is
  for (int k = 0; k < levels; ++k) out += " : END IF";
  c.stmt = joined.substr(0, then_at) + "\n";
  c.ReplaceRestOfLine(out);
}

// The condition of IF / ELSEIF: after the keyword up to " THEN" or the end.
std::string Condition(const Compiler& c) {
  std::string_view rest = Rest(c, c.keyword_end);
  std::size_t then_at = FindOutsideStrings(rest, " THEN");
  return std::string(then_at == std::string_view::npos ? rest : rest.substr(0, then_at));
}

// A statement written on the line of ELSE, ELSEIF ... THEN or END IF ("ELSE PRINT 1") would
// otherwise vanish unseen: it becomes the next statement, as the single-line IF makes it
// (ELSE 200 meaning GOTO 200 after ELSE and THEN).
void ContinueWith(Compiler& c, std::string_view text, bool number_is_goto) {
  if (Blank(text)) return;
  std::string next(text.substr(text.find_first_not_of(' ')));
  if (number_is_goto && next[0] >= '1' && next[0] <= '9') next = "GOTO " + next;
  if (c.pending > 0) {
    std::string_view rest(c.line);
    rest = rest.substr(static_cast<std::size_t>(c.pending));
    next += ':';
    next += rest.substr(0, rest.find('\n'));
  }
  c.ReplaceRestOfLine(next);
}

void EmitCondition(Compiler& c, std::string_view text) {
  if (Blank(text)) {
    c.ReportError(kErrIf);
    return;
  }
  int kind = CompileText(c, text);
  // A string result is tested as the number it holds.
  if (kind == image::kStringTemp && c.last_result_offset < c.code.size())
    c.code[c.last_result_offset] = image::kRealTemp;
}

Compiler::IfLevel* OpenIf(Compiler& c) {
  if (c.if_level == 0) {
    c.ReportError(kErrIf);
    return nullptr;
  }
  return &c.if_levels[c.if_level - 1];
}

// The parameter list of SUB and FUNCTION: kind byte and index per parameter.
void CompileParameters(Compiler& c, int after_name, FunctionRecord* function) {
  std::size_t count_at = c.code.size() - 1;
  int open = c.SkipBlanks(after_name);
  if (c.StmtAt(open) != '(') return;
  std::string content = ParenContent(c, open);
  if (Blank(content)) return;
  for (const std::string& raw : SplitItems(content)) {
    std::string item = Trim(raw);
    bool array = item.find("()") != std::string::npos;
    std::string name = item.substr(0, item.find_first_of("()"));
    name = Trim(name);
    if (name.empty() || !IsLetter(name[0]) ||
        name.find_first_of(" \"~`|") != std::string::npos) {
      c.ReportError(kErrProcedureParameter);
      return;
    }
    uint8_t kind = array ? c.ArrayKindOf(name) : c.VariableKindOf(name);
    uint16_t index = c.VariableIndex(name, kind);
    c.Emit(kind);
    c.Emit16(index);
    if (count_at < c.code.size() && c.code[count_at] < 255) ++c.code[count_at];
    if (function) ++function->parameter_count;
  }
}

// The header: jump field (past the END), 12 bytes of local counts, parameter count.
void EmitProcedureHeader(Compiler& c) {
  c.procedure_header = c.Offset();
  c.Emit(Opcode::kProcHeader);
  c.EmitJumpField(0);
  for (int i = 0; i < 12; ++i) c.Emit(0);
  c.Emit(0);
}

// A name is taken once its label has an address, offset 0 included: a procedure defined a
// second time over one at offset 0 would otherwise move its calls to a header of another
// shape.
bool LabelDefined(const Compiler& c, std::string_view name) {
  return c.FindLabelAddress(name) != 0xFFFF;
}

// A procedure whose header cannot be made: its body is passed over up to its END, so that
// the statements in it neither land in the main program nor patch another header.
void SkipProcedure(Compiler& c, int error) {
  c.ReportError(error);
  c.skipping_procedure = true;
  c.sub_state = 2;
}

void CompileProcedure(Compiler& c, bool declare) {
  int from = c.keyword_end;
  if (declare) {
    int k = c.SkipBlanks(from);
    std::string_view rest = Rest(c, k);
    if (rest.substr(0, 8) != "FUNCTION" || CharClass(c.StmtAt(k + 8)) != 0) return;
    from = k + 8;
  }
  if (c.sub_state != 0) {
    c.ReportError(kErrNestedSub);
    return;
  }
  int name_end = 0;
  std::string name = NameAfter(c, from, name_end);
  if (name.empty()) {
    if (declare) return c.ReportError(kErrUnrecognized);
    return SkipProcedure(c, kErrUnrecognized);
  }
  char type_char = ' ';
  std::string bare = name;
  if (bare.back() == '%' || bare.back() == '$' || bare.back() == '&') {
    type_char = bare.back();
    bare.pop_back();
  }
  bare = bare.substr(0, 39);
  int index = -1;
  for (std::size_t i = 0; i < c.functions.size(); ++i)
    if (c.functions[i].name == bare && c.functions[i].type_char == type_char)
      index = static_cast<int>(i);
  if (index < 0) {
    if (c.functions.size() >= kMaxFunctions) {
      if (declare) return c.ReportError(kErrTooManyFunctions);
      return SkipProcedure(c, kErrTooManyFunctions);
    }
    FunctionRecord f;
    f.name = bare;
    f.type_char = type_char;
    uint8_t kind = type_char == '%' ? image::kLocalIntVar
                   : type_char == '&' ? image::kLocalLongVar
                   : type_char == '$' ? image::kLocalStringVar
                                      : image::kLocalSingleVar;
    f.result_kind = kind;
    uint16_t n = static_cast<uint16_t>(c.functions.size());
    f.code = static_cast<uint16_t>((kind == image::kLocalStringVar ? 180 : 80) + n);
    c.functions.push_back(f);
    index = static_cast<int>(n);
  }
  bool declared_before = c.functions[index].declared_only;
  uint16_t old_count = c.functions[index].parameter_count;
  c.functions[index].parameter_count = 0;

  if (LabelDefined(c, name) && !declared_before) {
    // The entry stays as it was, so that the calls compiled from here on still match the
    // header it names.
    c.functions[index].parameter_count = old_count;
    c.ReportWarning(kWarnDuplicateLabel);
    if (!declare) SkipProcedure(c, kErrSubParameters);
    return;
  }
  if (!declare) {
    c.sub_state = 2;
    c.body_opened = c.location;
    c.current_function = index;
    c.VariableIndex(name, c.functions[index].result_kind);
  }
  c.DefineLabel(name);
  c.functions[index].code_offset = c.Offset();
  if (!declare) {
    EmitProcedureHeader(c);
    CompileParameters(c, name_end, &c.functions[index]);
  } else {
    int open = c.SkipBlanks(name_end);
    if (c.StmtAt(open) == '(') {
      std::string content = ParenContent(c, open);
      if (!Blank(content))
        c.functions[index].parameter_count = static_cast<uint16_t>(SplitItems(content).size());
    }
  }
  if (declared_before && c.functions[index].parameter_count != old_count) c.ReportError(kErrDeclareMismatch);
  c.functions[index].declared_only = declare;
  if (declare) c.functions[index].declared_at = c.location;
}

}  // namespace

// [LET | LSET] target = value
void CompileAssignment(Compiler& c) {
  std::size_t eq = FindOutsideStrings(Rest(c, 0), "=");
  std::string_view all = Rest(c, 0);
  std::string_view target = all.substr(0, eq);
  std::string_view value = eq == std::string_view::npos ? std::string_view() : all.substr(eq + 1);
  if (Blank(target) || Blank(value)) {
    c.ReportError(kErrUnrecognized);
    return;
  }
  c.Emit(c.lset ? Opcode::kLset : Opcode::kLet);
  int value_kind = CompileText(c, value);
  int target_kind = CompileText(c, target);
  if (value_kind == kNoExpression || target_kind == kNoExpression) return;
  auto is_string = [](int k) { return image::IsStringKindNoCall(static_cast<uint8_t>(k)); };
  bool target_call = target_kind == image::kFunctionCall;
  bool value_call = value_kind == image::kFunctionCall;
  if ((is_string(target_kind) && !is_string(value_kind) && !value_call) ||
      (is_string(value_kind) && !is_string(target_kind) && !target_call))
    c.ReportError(kErrIncompatibleTypes);
}

// IF condition [THEN]   (and the single-line form IF condition THEN statements [ELSE ...])
void CompileIf(Compiler& c) {
  RewriteSingleLineIf(c);
  if (c.if_level >= kMaxNesting || c.if_counter == kLastCounter) {
    c.ReportError(kErrIf);
    return;
  }
  Compiler::IfLevel& level = c.if_levels[c.if_level++];
  level.counter = c.if_counter++;
  level.branch = 0;
  c.Emit(Opcode::kIf);
  EmitCondition(c, Condition(c));
  c.EmitJumpField(c.ReferenceLabel(IfBranchLabel(level.counter, 0)));
  level.branch = 1;
}

// ELSEIF condition [THEN]
void CompileElseIf(Compiler& c) {
  Compiler::IfLevel* level = OpenIf(c);
  if (!level) return;
  c.Emit(Opcode::kGoto);
  c.EmitJumpField(c.ReferenceLabel(IfEndLabel(level->counter)));
  c.DefineLabel(IfBranchLabel(level->counter, level->branch - 1));
  c.Emit(Opcode::kIf);
  EmitCondition(c, Condition(c));
  c.EmitJumpField(c.ReferenceLabel(IfBranchLabel(level->counter, level->branch)));
  ++level->branch;
  std::string_view rest = Rest(c, c.keyword_end);
  std::size_t then_at = FindOutsideStrings(rest, " THEN");
  if (then_at != std::string_view::npos) ContinueWith(c, rest.substr(then_at + 5), true);
}

// ELSE
void CompileElse(Compiler& c) {
  Compiler::IfLevel* level = OpenIf(c);
  if (!level) return;
  c.Emit(Opcode::kGoto);
  c.EmitJumpField(c.ReferenceLabel(IfEndLabel(level->counter)));
  c.DefineLabel(IfBranchLabel(level->counter, level->branch - 1));
  ++level->branch;
  ContinueWith(c, Rest(c, c.keyword_end), true);
}

// END IF
void CompileEndIf(Compiler& c) {
  Compiler::IfLevel* level = OpenIf(c);
  if (!level) return;
  c.DefineLabel(IfBranchLabel(level->counter, level->branch - 1));
  c.DefineLabel(IfEndLabel(level->counter));
  --c.if_level;
  int after = c.SkipBlanks(c.keyword_end);
  if (Rest(c, after).substr(0, 2) == "IF") after += 2;  // [keyword] is END
  ContinueWith(c, Rest(c, after), false);
}

// FOR var = start TO limit [STEP step]
void CompileFor(Compiler& c) {
  int i = c.SkipBlanks(c.keyword_end);
  int start = i;
  while (c.StmtAt(i) != ' ' && c.StmtAt(i) != '=' && c.StmtAt(i) != '\n' && c.StmtAt(i) != '\0')
    ++i;
  std::string name = c.stmt.substr(static_cast<std::size_t>(start), i - start);
  if (name.empty()) return;
  std::string_view all = Rest(c, 0);
  std::size_t to = FindOutsideStrings(all, " TO ", static_cast<std::size_t>(i));
  if (to == std::string_view::npos) {
    c.ReportError(kErrFor);
    return;
  }
  if (c.for_level >= kMaxNesting || c.for_counter == kLastCounter) {
    c.ReportError(kErrForLimit);
    return;
  }
  int first = i;
  while (c.StmtAt(first) == ' ' || c.StmtAt(first) == '=') ++first;
  // The start item ends at a blank outside parentheses.
  c.CollectItem(first - 1, StopMode::kBlank);
  std::string start_text = c.expr.substr(1, c.expr.size() - 2);
  std::string_view after_to = all.substr(to + 4);
  std::size_t step_at = FindOutsideStrings(after_to, " STEP");
  std::string limit_text(after_to.substr(0, step_at));
  std::string step_text =
      step_at == std::string_view::npos ? "1" : std::string(after_to.substr(step_at + 5));
  if (Blank(start_text) || Blank(limit_text) || Blank(step_text)) {
    c.ReportError(kErrFor);
    return;
  }
  uint8_t kind = c.VariableKindOf(name);
  uint16_t index = c.VariableIndex(name, kind);
  c.Emit(Opcode::kFor);
  CompileText(c, start_text);
  CompileText(c, limit_text);
  CompileText(c, step_text);
  c.Emit(kind);
  c.Emit16(index);
  c.EmitJumpField(c.ReferenceLabel(ForExitLabel(c.for_counter)));
  c.for_opened[c.for_level] = c.location;
  c.for_levels[c.for_level++].counter = c.for_counter++;
}

// NEXT [var]
void CompileNext(Compiler& c) {
  if (c.for_level == 0) {
    c.ReportError(kErrNoFor);
    return;
  }
  uint16_t counter = c.for_levels[--c.for_level].counter;
  c.Emit(Opcode::kNext);
  // The exit label is defined by the statement that follows, just after the NEXT.
  std::string rest;
  if (c.pending > 0) {
    std::string_view line(c.line);
    line = line.substr(static_cast<std::size_t>(c.pending));
    rest = std::string(line.substr(0, line.find('\n')));
  }
  c.ReplaceRestOfLine(ForExitLabel(counter) + ":" + rest);
}

// DO [WHILE cond | UNTIL cond]
void CompileDo(Compiler& c) {
  int k = c.SkipBlanks(c.keyword_end);
  std::string_view rest = Rest(c, k);
  uint8_t kind = 0;
  if (Blank(rest)) kind = 0;
  else if (rest.substr(0, 5) == "WHILE" && CharClass(c.StmtAt(k + 5)) == 0) kind = 1;
  else if (rest.substr(0, 5) == "UNTIL" && CharClass(c.StmtAt(k + 5)) == 0) kind = 2;
  else {
    c.ReportError(kErrDo);
    return;
  }
  if (c.do_level >= kMaxNesting) {
    c.ReportError(kErrDo);
    return;
  }
  uint16_t offset = c.Offset();
  c.Emit(Opcode::kDo);
  c.Emit(kind);
  if (kind != 0) {
    c.EmitJumpField(0);
    std::string_view cond = Rest(c, k + 5);
    if (Blank(cond)) c.ReportError(kErrDo);
    else CompileText(c, cond);
  }
  c.do_opened[c.do_level] = c.location;
  c.do_levels[c.do_level++] = {kind, offset, 0};
}

// LOOP [WHILE cond | UNTIL cond]
void CompileLoop(Compiler& c) {
  if (c.do_level == 0) {
    c.ReportError(kErrLoopWithoutDo);
    return;
  }
  Compiler::DoLevel d = c.do_levels[--c.do_level];
  uint16_t target = 0;
  if (d.kind != 0) {
    target = static_cast<uint16_t>(c.Offset() + 6);
    c.PatchJumpField(d.offset + 2u, target);
    c.Emit(Opcode::kLoop);
    c.Emit(0);
    c.EmitJumpField(d.offset);
  } else {
    int k = c.SkipBlanks(c.keyword_end);
    std::string_view rest = Rest(c, k);
    uint8_t kind = 0;
    if (rest.substr(0, 5) == "WHILE" && CharClass(c.StmtAt(k + 5)) == 0) kind = 1;
    else if (rest.substr(0, 5) == "UNTIL" && CharClass(c.StmtAt(k + 5)) == 0) kind = 2;
    std::string_view cond = kind ? Rest(c, k + 5) : std::string_view();
    if (kind == 0 || Blank(cond)) {
      c.ReportError(kErrLoop);
      return;
    }
    c.Emit(Opcode::kLoop);
    c.Emit(kind);
    c.EmitJumpField(d.offset);
    CompileText(c, cond);
    // EXIT DO goes to the instruction after the loop, past the LOOP's condition.
    target = c.Offset();
  }
  uint16_t field = d.exit_chain;
  for (int guard = 0; field != 0 && guard < 65536; ++guard) {
    if (field + 3u >= c.code.size()) break;
    uint16_t next = image::ReadBigEndian16(&c.code[field + 2u]);
    c.PatchJumpField(field, target);
    field = next;
  }
}

// EXIT DO | EXIT SUB | EXIT FUNCTION
void CompileExit(Compiler& c) {
  int k = c.SkipBlanks(c.keyword_end);
  std::string_view rest = Rest(c, k);
  auto word = [&](std::string_view w) {
    return rest.substr(0, w.size()) == w && CharClass(c.StmtAt(k + static_cast<int>(w.size()))) == 0;
  };
  if (word("DO")) {
    if (c.do_level == 0) {
      c.ReportError(kErrExitDoWithoutDo);
      return;
    }
    Compiler::DoLevel& d = c.do_levels[c.do_level - 1];
    c.Emit(Opcode::kExitDo);
    uint16_t field = c.Offset();
    c.EmitJumpField(d.exit_chain);
    d.exit_chain = field;
  } else if (word("SUB")) {
    c.Emit(Opcode::kEndSub);
  } else if (word("FUNCTION")) {
    c.Emit(Opcode::kEndFunction);
  }
}

// SUB name [(param, array(), ...)]
void CompileSub(Compiler& c) {
  if (c.sub_state != 0) {
    c.ReportError(kErrNestedSub);
    return;
  }
  int name_end = 0;
  std::string name = NameAfter(c, c.keyword_end, name_end);
  if (name.empty()) return SkipProcedure(c, kErrUnrecognized);
  if (LabelDefined(c, name)) {
    // The name is taken by a label: report it and pass the body over.
    c.ReportWarning(kWarnDuplicateLabel);
    return SkipProcedure(c, kErrSubParameters);
  }
  c.sub_state = 2;
  c.body_opened = c.location;
  c.current_function = -1;
  c.DefineLabel(name);
  EmitProcedureHeader(c);
  CompileParameters(c, name_end, nullptr);
}

// FUNCTION name [(params)]
void CompileFunction(Compiler& c) { CompileProcedure(c, false); }

// DECLARE FUNCTION name [(params)]
void CompileDeclare(Compiler& c) { CompileProcedure(c, true); }

// CALL name [(arg, ...)]
void CompileCall(Compiler& c) {
  int name_end = 0;
  std::string name = NameAfter(c, c.keyword_end, name_end);
  c.Emit(Opcode::kCall);
  c.EmitJumpField(c.ReferenceLabel(name));
  std::size_t count_at = c.code.size();
  c.Emit(0);
  int open = c.SkipBlanks(name_end);
  if (c.StmtAt(open) != '(') return;
  for (const std::string& arg : SplitItems(ParenContent(c, open))) {
    if (CompileText(c, arg) == kNoExpression) continue;
    if (count_at < c.code.size() && c.code[count_at] < 255) ++c.code[count_at];
  }
}

// END SUB | END FUNCTION
void CompileEndProcedure(Compiler& c) {
  if (c.sub_state == 0) {
    c.ReportError(kErrEndSubWithoutSub);
    return;
  }
  bool function = Rest(c, c.SkipBlanks(c.keyword_end)).substr(0, 8) == "FUNCTION";
  std::size_t h = c.procedure_header;
  const uint16_t counts[6] = {
      c.CountVariables(image::kLocalIntVar),
      static_cast<uint16_t>(c.CountVariables(image::kLocalIntElem) +
                            c.CountVariables(image::kLocalStringElem) +
                            c.CountVariables(image::kLocalSingleElem) +
                            c.CountVariables(image::kLocalLongElem)),
      c.CountVariables(image::kLocalStringVar),
      c.CountVariables(image::kLocalLongVar),
      0,
      c.CountVariables(image::kLocalSingleVar),
  };
  for (int k = 0; k < 6; ++k) c.Patch16(h + 5 + 2 * k, counts[k]);
  c.RemoveLocalVariables();
  c.sub_state = 0;
  c.current_function = -1;
  c.Emit(function ? Opcode::kEndFunction : Opcode::kEndSub);
  c.PatchJumpField(h + 1, c.Offset());
}

// ON PAINT GOSUB label | ON CLOSE GOSUB label
void CompileOnGosub(Compiler& c) {
  int k = c.SkipBlanks(c.keyword_end);
  bool paint = Rest(c, k).substr(0, 5) == "PAINT";
  int g = c.SkipBlanks(k + 5);
  c.CompileLabelJump(paint ? Opcode::kOnPaintGosub : Opcode::kOnCloseGosub, g + 5);
}

}  // namespace qv::compiler
