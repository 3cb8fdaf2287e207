// Data statements: DIM, COMMON, DATA, READ, RESTORE, and CHAIN.
#include <string>
#include <vector>

#include "compiler/statements_io.h"
#include "compiler/statements_io_items.h"
#include "image/opcodes.h"
#include "image/operands.h"

namespace qv::compiler {

namespace {

using image::Opcode;

// [text] without the blanks that stand outside string literals.
std::string WithoutBlanks(std::string_view text) {
  std::string out;
  bool in_literal = false;
  for (char ch : text) {
    if (ch == '"') in_literal = !in_literal;
    if (ch != ' ' || in_literal) out += ch;
  }
  return out;
}

// The bounds inside the parentheses that open at [open]: split at the commas of their own
// depth, so that a bound may itself hold a call or an array element. Returns the position of
// the closing parenthesis, or -1 when the statement ends first.
int SplitBounds(const Compiler& c, int open, std::vector<std::string>& bounds) {
  bounds.assign(1, {});
  bool in_literal = false;
  int depth = 0;
  for (int i = open + 1; !AtStatementEnd(c, i); ++i) {
    char ch = c.StmtAt(i);
    if (ch == '"') in_literal = !in_literal;
    if (!in_literal) {
      if (ch == ')' && depth-- == 0) return i;
      if (ch == '(') ++depth;
      if (ch == ',' && depth == 0) {
        bounds.emplace_back();
        continue;
      }
    }
    bounds.back() += ch;
  }
  return -1;
}

}  // namespace

// DIM name(d1 [, d2 ...]) [, name(...) ...]
// Each array: 207, its kind and index, the number of dimensions, then the upper bound of each
// dimension. Text after the last array that opens no parenthesis is ignored.
void CompileDim(Compiler& c) {
  int position = c.keyword_end;
  for (;;) {
    std::string name;
    while (!AtStatementEnd(c, position) && c.StmtAt(position) != '(') {
      char ch = c.StmtAt(position++);
      if (ch != ' ' && ch != ',') name += ch;
    }
    if (AtStatementEnd(c, position)) return;
    std::vector<std::string> bounds;
    int close = SplitBounds(c, position, bounds);
    bool bounds_given = close >= 0;
    for (const auto& bound : bounds) bounds_given = bounds_given && !IsBlank(bound);
    if (name.empty() || !bounds_given) {
      c.ReportError(kErrDim);
      return;
    }
    uint8_t kind = c.ArrayKindOf(name);
    uint16_t index = c.VariableIndex(name, kind);
    c.Emit(Op(Opcode::kDim));
    c.Emit(kind);
    c.Emit16(index);
    c.Emit(static_cast<uint8_t>(bounds.size()));
    c.SetArrayDimensions(kind, index, static_cast<int>(bounds.size()));
    for (const auto& bound : bounds) CompileText(c, WithoutBlanks(bound));
    position = close + 1;
  }
}

// COMMON var [, array() ...]
// Emits nothing: the variables it names first are the ones a chained program keeps, so it
// only enters them into the table and counts them by type.
void CompileCommon(Compiler& c) {
  int position = c.keyword_end;
  for (;;) {
    int end = FindSeparator(c, position, ",");
    std::string item = WithoutBlanks(std::string_view(c.stmt).substr(position, end - position));
    std::size_t paren = item.find('(');
    bool is_array = paren != std::string::npos;
    std::string name = is_array ? item.substr(0, paren) : item;
    uint8_t kind = is_array ? c.ArrayKindOf(name) : c.VariableKindOf(name);
    if (!name.empty() && !image::IsLocalKind(kind) && !c.LookupVariable(name, kind).found) {
      c.AddVariable(name, kind);
      if (is_array) {
        ++c.common_arrays;
      } else if (kind == image::kIntVar) {
        ++c.common_ints;
      } else if (kind == image::kLongVar) {
        ++c.common_longs;
      } else if (kind == image::kStringVar) {
        ++c.common_strings;
      } else {
        ++c.common_singles;
      }
    }
    if (AtStatementEnd(c, end)) return;
    position = end + 1;
  }
}

// DATA text
// 223, the statement's text, 0, and a link field that the next DATA statement fills in with
// the offset of its own 223 (zeros in the last one).
void CompileData(Compiler& c) {
  if (c.has_data) c.PatchJumpField(c.last_data_link, c.Offset());
  c.Emit(Op(Opcode::kData));
  if (!c.has_data) c.first_data = c.Offset();
  c.has_data = true;
  for (int i = c.SkipBlanks(c.keyword_end); !AtStatementEnd(c, i); ++i)
    c.Emit(static_cast<uint8_t>(c.StmtAt(i)));
  c.Emit(0);
  c.last_data_link = c.code.size();
  c.EmitJumpField(0);
}

// READ var [, var ...]
// One instruction reads one variable: the variables after the first become a READ statement
// of their own, compiled next.
void CompileRead(Compiler& c) {
  int start = c.SkipBlanks(c.keyword_end);
  // The first variable ends at a "," or at a blank, at depth 0 outside literals.
  int end = ScanItem(c, start, StopMode::kBlank);
  std::string variable = c.stmt.substr(start, end - start);
  if (IsBlank(variable)) {
    c.ReportError(kErrSyntax);
    return;
  }
  if (!AtStatementEnd(c, end)) {
    int rest_start = end + 1;
    int rest_end = rest_start;
    while (!AtStatementEnd(c, rest_end)) ++rest_end;
    std::string_view rest = std::string_view(c.stmt).substr(rest_start, rest_end - rest_start);
    if (!IsBlank(rest)) {
      std::string text = "READ " + std::string(rest);
      if (c.pending > 0 && static_cast<std::size_t>(c.pending) < c.line.size()) {
        std::string_view after = std::string_view(c.line).substr(c.pending);
        if (!after.empty() && after.back() == '\n') after.remove_suffix(1);
        text += ":";
        text += after;
      }
      c.ReplaceRestOfLine(text);
    }
  }
  c.Emit(Op(Opcode::kRead));
  CompileText(c, variable);
}

// RESTORE label
void CompileRestore(Compiler& c) {
  if (AtStatementEnd(c, c.SkipBlanks(c.keyword_end))) {
    c.ReportError(kErrSyntax);
    return;
  }
  c.CompileLabelJump(Opcode::kRestore, c.keyword_end);
}

// CHAIN file$
void CompileChain(Compiler& c) {
  CompileWordStatement(c, Op(Opcode::kChain));
}

}  // namespace qv::compiler
