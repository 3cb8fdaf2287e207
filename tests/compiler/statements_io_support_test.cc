// The statement test harness (statements_io_test_support.h): lines go through the lexer's statement
// splitter and the keyword dispatcher; the reader turns the emitted code back into text.
#include <cstdio>

#include "compiler/lexer.h"
#include "compiler/source_lines.h"
#include "image/operands.h"
#include "statements_io_test_support.h"

namespace qv::compiler::testing {

namespace {

// Operators without a case here are coded as their own character, so byte 43 comes back as "+".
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

std::string StatementCompiler::Compile(const std::vector<std::string>& lines) {
  std::size_t from = c.code.size();
  for (const auto& line : lines) {
    // The start moves up with each line, so the text returned covers the last line alone; earlier
    // lines still leave their variables, constants and labels in c for it to use.
    from = c.code.size();
    IncludeRequest include;
    PrepareLine(c, line + "\n", include);
    c.pending = 0;
    do {
      if (!NextStatement(c)) return "<line too long>";
      CompileStatement(c);
    } while (c.pending != 0);
  }
  return Render(from);
}

std::vector<std::string> StatementCompiler::Messages() const {
  std::vector<std::string> texts;
  for (const auto& record : c.error_records) {
    std::string_view text = record.text;
    // Seven is the length of "Error: ". Warnings keep their text whole, leading spaces included,
    // so a test must spell them that way.
    if (text.starts_with("Error: ")) text.remove_prefix(7);
    texts.emplace_back(text);
  }
  return texts;
}

// An index counts the records of one kind, but arrays of all element types share one count, split
// into local and not local. After DIM A(10), B$(5, 5), array index 1 is B$. A leading "?" shows
// that the kind in the code differs from the record's, so the comparison fails visibly.
std::string StatementCompiler::VariableName(uint8_t kind, uint16_t index) const {
  uint16_t n = 0;
  bool array = image::IsArrayKind(kind);
  for (const auto& record : c.variables) {
    bool same = array ? image::IsArrayKind(record.kind) &&
                            image::IsLocalKind(record.kind) == image::IsLocalKind(kind)
                      : record.kind == kind;
    if (!same) continue;
    if (n++ == index) return array && record.kind != kind ? "?" + record.name : record.name;
  }
  return "?var" + std::to_string(kind) + ":" + std::to_string(index);
}

// Reads a kind byte and a two-byte index, high byte first, and leaves i after the operand so the
// caller can go on from there: 8, 0, 1 is integer constant 1.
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
      // A literal's entry takes six bytes: its start in the pool is in bytes 1 and 2, its length
      // in bytes 4 and 5.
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
  // An array element carries a count and then that many subscripts, which are operands themselves;
  // the recursive call moves the same i past them.
  int count = c.code[i++];
  std::string text = VariableName(kind, index) + "(";
  for (int k = 0; k < count; ++k) text += (k ? "," : "") + Operand(i);
  return text + ")";
}

std::string StatementCompiler::Block(std::size_t& i) const {
  ++i;  // 255
  std::string ops;
  // 254 is looked for only between operations, so an index byte of 254 inside an operand does not
  // end the block. 43, 0, 0 followed by A$ and B$ reads as A$+B$->0.
  while (i < c.code.size() && c.code[i] != 254) {
    if (i + 3 > c.code.size()) return "<cut>";
    uint8_t op = c.code[i];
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

std::string StatementCompiler::Render(std::size_t from) const {
  std::string out;
  for (std::size_t i = from; i < c.code.size();) {
    if (!out.empty()) out += ' ';
    // Outside a block each byte is printed as a number. Block moves i by at least one even on cut
    // code, so the loop ends.
    if (c.code[i] == 255) {
      out += Block(i);
    } else {
      out += std::to_string(c.code[i++]);
    }
  }
  return out;
}

}  // namespace qv::compiler::testing
