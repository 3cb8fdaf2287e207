// The expression compiler.
//
// It works on the text of the expression buffer. Again and again it takes the innermost
// parenthesised group (the leftmost of the deepest), compiles the operators in it level by
// level into ExprOps whose results are temporaries, and writes each temporary's name into the
// text in place of the operation ("~07" numeric, "`07" string, "|07" integer). A name before
// a "(" is a function call or an array reference: its arguments or subscripts are compiled
// the same way and its parentheses become "[" "]", so that the whole call is one operand of
// the text. When one operand is left at depth 0 it becomes the result operand of the block.
#include "compiler/expression.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/lexer.h"
#include "compiler/messages.h"
#include "compiler/text_scan.h"
#include "image/functions.h"
#include "image/operands.h"

namespace qv::compiler {
namespace {

enum class Rule { kEnd, kPrefix, kEndNoBracket };
enum class Variant { kFixed, kSkipArgs, kCurDir, kPoint, kDir, kInputStr, kInstr };

// The codes and operand counts are the image format's (image/functions.h); a name with several
// codes (DIR$, INSTR ...) stands for the first, with the most arguments of any of them.
constexpr image::BuiltinFunction kFunctionCodes[] = {
#define QV_FUNCTION_ROW(code, name, arguments) {code, name, arguments},
    QV_BUILTIN_FUNCTIONS(QV_FUNCTION_ROW)
#undef QV_FUNCTION_ROW
};

struct Builtin {
  std::string_view name;
  uint16_t code;
  int arguments;
  Rule rule;
  Variant variant;

  consteval Builtin(std::string_view n, Rule r, Variant v)
      : name(n), code(0), arguments(-1), rule(r), variant(v) {
    for (const image::BuiltinFunction& f : kFunctionCodes) {
      if (f.name != n) continue;
      if (arguments < 0) code = f.code;
      if (f.arguments > arguments) arguments = f.arguments;
    }
    if (arguments < 0) throw "a built-in function the image format has no code for";
  }
};

// The spelling and the order of comparison are the compiler's: the first match wins.
constexpr Builtin kBuiltins[] = {
    {"ASC", Rule::kEnd, Variant::kFixed},
    {"FONT", Rule::kEnd, Variant::kFixed},
    {"CSRLIN", Rule::kPrefix, Variant::kFixed},
    {"RND", Rule::kPrefix, Variant::kSkipArgs},
    {"IRND", Rule::kEnd, Variant::kFixed},
    {"CURDIR$", Rule::kEnd, Variant::kCurDir},
    {"POS", Rule::kPrefix, Variant::kFixed},
    {"VAL", Rule::kEnd, Variant::kFixed},
    {"FREEMEM", Rule::kEnd, Variant::kSkipArgs},
    {"SYSTEM", Rule::kEnd, Variant::kFixed},
    {"DEVICE", Rule::kEnd, Variant::kFixed},
    {"TIMER", Rule::kEnd, Variant::kFixed},
    {"OSTYPE", Rule::kEnd, Variant::kFixed},
    {"MOUSEON", Rule::kEnd, Variant::kFixed},
    {"MOUSEX", Rule::kEnd, Variant::kFixed},
    {"MOUSEY", Rule::kEnd, Variant::kFixed},
    {"MOUSEB", Rule::kEnd, Variant::kFixed},
    {"STR$", Rule::kEnd, Variant::kFixed},
    {"CHR$", Rule::kEnd, Variant::kFixed},
    {"POINT", Rule::kEnd, Variant::kPoint},
    {"STRING$", Rule::kEnd, Variant::kFixed},
    {"SPACE$", Rule::kEnd, Variant::kFixed},
    {"TAB", Rule::kEnd, Variant::kFixed},
    {"TIME$", Rule::kEnd, Variant::kFixed},
    {"DATE$", Rule::kEnd, Variant::kFixed},
    {"COMMAND$", Rule::kEnd, Variant::kFixed},
    {"RIGHT$", Rule::kEnd, Variant::kFixed},
    {"DIALOG$", Rule::kEnd, Variant::kFixed},
    {"BITMAPH", Rule::kEnd, Variant::kFixed},
    {"BITMAPC", Rule::kEnd, Variant::kFixed},
    {"LEFT$", Rule::kEnd, Variant::kFixed},
    {"FONT$", Rule::kEnd, Variant::kFixed},
    {"MID$", Rule::kEnd, Variant::kFixed},
    {"UCASE$", Rule::kEnd, Variant::kFixed},
    {"DIR$", Rule::kPrefix, Variant::kDir},
    {"INPUT$", Rule::kEnd, Variant::kInputStr},
    {"INSTR", Rule::kEnd, Variant::kInstr},
    {"LEN", Rule::kEnd, Variant::kFixed},
    {"DLEN", Rule::kEnd, Variant::kFixed},
    {"INKEY$", Rule::kEndNoBracket, Variant::kFixed},
    {"INT", Rule::kEnd, Variant::kFixed},
    {"SNDDEV", Rule::kEnd, Variant::kFixed},
    {"PRTJOB", Rule::kEnd, Variant::kFixed},
    {"SIN", Rule::kEnd, Variant::kFixed},
    {"TAN", Rule::kEnd, Variant::kFixed},
    {"COS", Rule::kEnd, Variant::kFixed},
    {"ATN", Rule::kEnd, Variant::kFixed},
    {"COMSTATI", Rule::kEnd, Variant::kFixed},
    {"ABS", Rule::kEnd, Variant::kFixed},
    {"FIX", Rule::kEnd, Variant::kFixed},
    {"EOF", Rule::kEnd, Variant::kFixed},
    {"LOC", Rule::kEnd, Variant::kFixed},
    {"SQR", Rule::kEnd, Variant::kFixed},
};

const Builtin* FindBuiltinRow(uint16_t code) {
  for (const auto& b : kBuiltins)
    if (b.code == code) return &b;
  return nullptr;
}

bool IsStringKindOrLiteral(uint8_t k) { return image::IsStringKindNoCall(k); }

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The "+" or "-" at [i] is the sign of a numeric literal's exponent (8.84361E-04, 2.5E+2):
// an E right before it that ends a run of digits and points standing at the start of an
// operand, and a digit right after it. Such a sign is part of the number, never an operator,
// so that the literal stays one operand (names like A1E - 3 keep their minus).
bool IsExponentSign(std::string_view t, std::size_t i) {
  if (i < 2 || i + 1 >= t.size() || (t[i] != '-' && t[i] != '+')) return false;
  if (t[i - 1] != 'E' || !IsDigit(t[i + 1])) return false;
  std::size_t k = i - 1;
  bool digits = false;
  while (k > 0 && (IsDigit(t[k - 1]) || t[k - 1] == '.')) digits |= IsDigit(t[--k]);
  return digits && (k == 0 || !IsOperandChar(t[k - 1]));
}

// Position just after the operand that starts at [i]: a string literal to its closing quote,
// otherwise a run of name, digit and suffix characters with bracket groups taken whole.
std::size_t OperandEnd(const std::string& t, std::size_t i) {
  auto at = [&](std::size_t k) -> char { return k < t.size() ? t[k] : '\0'; };
  if (at(i) == '"') {
    std::size_t k = i + 1;
    while (at(k) != '"' && at(k) != '\n' && at(k) != '\0') ++k;
    return at(k) == '"' ? k + 1 : k;
  }
  std::size_t k = i;
  while (IsOperandChar(at(k)) || IsExponentSign(t, k)) {
    char ch = at(k);
    if (ch == '[') {
      int depth = 0;
      LiteralTracker literals;
      for (; at(k) != '\0' && at(k) != '\n'; ++k) {
        char d = at(k);
        const bool outside = literals.Outside(d);
        if (outside && d == '[') ++depth;
        else if (outside && d == ']' && --depth == 0) break;
      }
      if (at(k) == ']') ++k;
      continue;
    }
    if (ch == '"') {
      ++k;
      while (at(k) != '"' && at(k) != '\n' && at(k) != '\0') ++k;
      if (at(k) == '"') ++k;
      continue;
    }
    ++k;
  }
  return k;
}

// Splits [text] at commas outside string literals and outside bracket groups deeper than
// [depth0] (1 inside the brackets of a call's operand text, 0 for a group's content).
std::vector<std::string> SplitArguments(std::string_view text) {
  std::vector<std::string> parts(1);
  int depth = 0;
  LiteralTracker literals;
  for (char ch : text) {
    const bool outside = literals.Outside(ch);
    if (outside) {
      if (ch == '[' || ch == '(') ++depth;
      else if (ch == ']' || ch == ')') --depth;
      else if (ch == ',' && depth == 0) {
        parts.emplace_back();
        continue;
      }
    }
    parts.back().push_back(ch);
  }
  return parts;
}

// The text inside the bracket group that [text] starts with, up to its matching "]".
std::string BracketContent(std::string_view text) {
  int depth = 0;
  LiteralTracker literals;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    const bool outside = literals.Outside(ch);
    if (outside && ch == '[') ++depth;
    else if (outside && ch == ']' && --depth == 0) return std::string(text.substr(1, i - 1));
  }
  return text.size() > 1 ? std::string(text.substr(1)) : std::string();
}

// Calls and array elements inside the arguments of others nest in the code; the readers of
// the code follow at most this many levels, so a deeper expression is error 239.
constexpr int kMaxOperandNesting = 32;

// The deepest nesting of compiled groups ("[" ... "]") in [text], outside string literals.
int BracketDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  LiteralTracker literals;
  for (char ch : text) {
    const bool outside = literals.Outside(ch);
    if (outside && ch == '[') deepest = std::max(deepest, ++depth);
    else if (outside && ch == ']') --depth;
  }
  return deepest;
}

std::string TempName(uint8_t kind, int n) {
  char k = kind == image::kStringTemp ? '`' : kind == image::kIntTemp ? '|' : '~';
  return {k, static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

bool IsOperatorByte(uint8_t b) {
  for (uint8_t op : kOperatorLevels)
    if (op == b) return true;
  return false;
}

double DecimalValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  }
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t k = i + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (k < text.size() && text[k] >= '0' && text[k] <= '9') {
      while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
      i = k;
    }
  }
  std::string number(text.substr(start, i - start));
  return number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
}

int32_t LongValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  return static_cast<int32_t>(negative ? 0u - value : value);
}

uint8_t NumericLiteralKind(std::string_view text) {
  float value = static_cast<float>(DecimalValue(text));
  if (value >= -32768.0f && value <= 32767.0f &&
      value == static_cast<float>(static_cast<int>(value)))
    return image::kIntConst;
  // The comparison converts the long to a single, as the format's compiler compares them.
  if (static_cast<float>(LongValue(text)) == value) return image::kLongConst;
  return image::kSingleConst;
}

std::optional<BuiltinMatch> MatchBuiltin(std::string_view name, bool bracket) {
  for (const auto& b : kBuiltins) {
    bool match = false;
    switch (b.rule) {
      case Rule::kEnd: match = name == b.name; break;
      case Rule::kPrefix: match = name.substr(0, b.name.size()) == b.name; break;
      case Rule::kEndNoBracket: match = name == b.name && !bracket; break;
    }
    if (match) return BuiltinMatch{b.code, b.arguments, b.variant != Variant::kFixed};
  }
  return std::nullopt;
}

CallShape BuiltinCallShape(const BuiltinMatch& match, int found, bool bracket) {
  const Builtin* row = FindBuiltinRow(match.code);
  Variant v = row ? row->variant : Variant::kFixed;
  switch (v) {
    case Variant::kFixed: return {match.code, match.arguments};
    case Variant::kSkipArgs: return {match.code, 0};
    case Variant::kCurDir: return bracket ? CallShape{121, 1} : CallShape{120, 0};
    case Variant::kPoint: return found >= 2 ? CallShape{32, 2} : CallShape{33, 1};
    case Variant::kDir:
      if (!bracket) return {110, 0};
      return found >= 2 ? CallShape{112, 2} : CallShape{111, 1};
    case Variant::kInputStr: return found >= 2 ? CallShape{116, 2} : CallShape{115, 1};
    case Variant::kInstr: return found >= 3 ? CallShape{22, 3} : CallShape{23, 2};
  }
  return {match.code, match.arguments};
}

// ---- the compiler's side ----------------------------------------------------------------

namespace {

struct Operand {
  uint8_t kind = image::kSingleConst;
  uint16_t index = 0;
  std::string text;  // empty: the missing operand, single constant 0
};

// A user FUNCTION the name stands for (type characters ignored), or -1.
int FindUserFunction(const Compiler& c, std::string_view name) {
  std::string bare;
  for (char ch : name)
    if (ch != '%' && ch != '$' && ch != '&') bare.push_back(ch);
  for (std::size_t i = 0; i < c.functions.size(); ++i)
    if (c.functions[i].name == bare) return static_cast<int>(i);
  return -1;
}

std::string_view NameRun(std::string_view text) {
  std::size_t k = 0;
  while (k < text.size() && IsOperandChar(text[k]) && text[k] != '[' && text[k] != ']') ++k;
  return text.substr(0, k);
}

class ExpressionCompiler {
 public:
  explicit ExpressionCompiler(Compiler& c) : c_(c) {}
  // Compiles the buffer; reports once when text of it was left out of the code.
  int Run();

  // Classifies the operand text (variables are looked up and added here).
  Operand Classify(std::string_view text);

 private:
  int RunBlock();
  // Compiles the operators of [text] (a group's content starting at buffer position [base]);
  // the number of operations compiled, or -1 after error 239.
  int CompileOperators(std::string& text, std::size_t base);
  // The operand that starts at [p] (after blanks), a unary minus or plus compiled first.
  bool TakeRight(std::string& t, std::size_t p, std::size_t base, Operand& out,
                 std::size_t& end);
  int NewTemp(uint8_t op, const Operand& left, const Operand& right, uint8_t& kind);
  bool CompileCallOrArray(std::size_t open, std::size_t close, std::size_t name_start);
  void Fail239();

  Compiler& c_;
  int temps_ = 0;
  bool failed_ = false;
};

void ExpressionCompiler::Fail239() {
  if (!failed_) c_.ReportError(kErrUnrecognized);
  failed_ = true;
  std::string& t = c_.expr;
  for (char& ch : t)
    if (ch != '\n') ch = ' ';
}

// The words other Basics have as operators; here they are names, and what follows them is
// left out, which the warning says by name.
std::string_view ForeignOperator(std::string_view operand, std::string_view rest) {
  static constexpr std::string_view kWords[] = {"NOT", "XOR", "EQV", "IMP"};
  std::size_t a = rest.find_first_not_of(' ');
  rest = a == std::string_view::npos ? std::string_view() : rest.substr(a);
  std::size_t word_end = rest.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  std::string_view next = rest.substr(0, std::min(word_end, rest.size()));
  for (std::string_view w : kWords)
    if (operand == w || next == w) return w;
  return {};
}

Operand ExpressionCompiler::Classify(std::string_view raw) {
  Operand op;
  std::size_t a = 0;
  while (a < raw.size() && raw[a] == ' ') ++a;
  std::string_view text = raw.substr(a);
  if (text.empty()) return op;  // missing
  if (!IsOperandChar(text[0])) {
    c_.dropped_text.any = true;
    return op;
  }
  std::string t(text);
  t = t.substr(0, OperandEnd(t, 0));
  op.text = t;
  // Whatever stands after the one operand the text is taken as never reaches the code.
  if (std::string_view rest = text.substr(t.size()); rest.find_first_not_of(' ') != rest.npos) {
    c_.dropped_text.any = true;
    if (c_.dropped_text.operator_word.empty())
      c_.dropped_text.operator_word = ForeignOperator(NameRun(t), rest);
  }
  char first = t[0];
  if (first == '"') {
    op.kind = image::kStringLiteral;
    return op;
  }
  if ((first == '~' || first == '`' || first == '|') && t.size() >= 3) {
    op.kind = first == '~' ? image::kRealTemp : first == '`' ? image::kStringTemp : image::kIntTemp;
    op.index = static_cast<uint16_t>((t[1] - '0') * 10 + (t[2] - '0'));
    return op;
  }
  if ((first >= '0' && first <= '9') || first == '.') {
    op.kind = NumericLiteralKind(t);
    return op;
  }
  std::string_view name = NameRun(t);
  bool bracket = name.size() < t.size() && t[name.size()] == '[';
  if (auto b = MatchBuiltin(name, bracket)) {
    op.kind = image::kFunctionCall;
    op.index = b->code;
    return op;
  }
  int f = FindUserFunction(c_, name);
  bool own_result = c_.sub_state != 0 && f >= 0 && f == c_.current_function && !bracket;
  if (f >= 0 && !own_result) {
    op.kind = image::kFunctionCall;
    op.index = c_.functions[f].code;
    return op;
  }
  if (bracket) {
    op.kind = c_.ArrayKindOf(name);
  } else {
    op.kind = c_.VariableKindOf(name);
  }
  op.index = c_.VariableIndex(name, op.kind);
  return op;
}

int ExpressionCompiler::NewTemp(uint8_t op, const Operand& left, const Operand& right,
                                uint8_t& kind) {
  auto string_typed = [](const Operand& o) {
    return IsStringKindOrLiteral(o.kind) || (o.kind == image::kFunctionCall && o.index > 99);
  };
  bool logical = op == image::kOpAnd || op == image::kOpOr || op == image::kOpMod;
  bool comparison = op == '=' || op == '>' || op == '<' || op == image::kOpGreaterEqual ||
                    op == image::kOpLessEqual || op == image::kOpNotEqual;
  uint8_t flag = 0;
  if (image::IsIntegerKind(left.kind) && image::IsIntegerKind(right.kind) && op != '/') {
    kind = image::kIntTemp;
    flag = image::kIntegerMode;
  } else if (comparison || logical) {
    kind = image::kIntTemp;
  } else if (string_typed(left) || string_typed(right)) {
    kind = image::kStringTemp;
  } else {
    kind = image::kRealTemp;
  }
  int n = temps_++;
  c_.Emit(op);
  c_.Emit(flag);
  c_.Emit(static_cast<uint8_t>(n));
  auto emit = [&](const Operand& o) {
    uint8_t k = o.kind;
    // AND, OR and MOD take a string temporary as the number it holds.
    if (logical && k == image::kStringTemp) k = image::kRealTemp;
    c_.EmitOperand(k, o.index, o.text);
  };
  emit(left);
  emit(right);
  return n;
}

bool ExpressionCompiler::TakeRight(std::string& t, std::size_t p, std::size_t base,
                                   Operand& out, std::size_t& end) {
  auto at = [&](std::size_t k) -> char { return k < t.size() ? t[k] : '\0'; };
  std::size_t q = p;
  while (at(q) == ' ') ++q;
  char ch = at(q);
  if (ch == '-' || ch == '+') {
    // A sign right after an operator belongs to the operand that follows it: A * -B is
    // A * (0 - B), and A * +B is A * B.
    Operand inner;
    std::size_t inner_end = 0;
    if (!TakeRight(t, q + 1, base, inner, inner_end)) return false;
    if (ch == '+') {
      out = inner;
      end = inner_end;
      return true;
    }
    uint8_t kind = 0;
    int n = NewTemp(image::kOpSub, Operand{}, inner, kind);
    if (n >= 100) {
      Fail239();
      return false;
    }
    std::string name = TempName(kind, n);
    std::size_t len = inner_end - q;
    std::string replacement = name + std::string(len > name.size() ? len - name.size() : 0, ' ');
    t.replace(q, len, replacement);
    out = Operand{kind, static_cast<uint16_t>(n), name};
    end = q + name.size();
    return true;
  }
  if (!IsOperandChar(ch)) {
    out = Operand{};
    end = p;
    return true;
  }
  end = OperandEnd(t, q);
  if (base + end > kExpressionLimit) {
    Fail239();
    return false;
  }
  out = Classify(std::string_view(t).substr(q, end - q));
  return true;
}

int ExpressionCompiler::CompileOperators(std::string& t, std::size_t base) {
  int compiled = 0;
  for (uint8_t op : kOperatorLevels) {
    for (;;) {
      // The leftmost occurrence of this operator outside string literals and brackets.
      std::size_t pos = std::string::npos;
      LiteralTracker literals;
      int brackets = 0;
      for (std::size_t i = 0; i < t.size() && t[i] != '\n'; ++i) {
        char ch = t[i];
        if (!literals.Outside(ch)) continue;
        if (ch == '[') ++brackets;
        else if (ch == ']') --brackets;
        else if (brackets <= 0 && static_cast<uint8_t>(ch) == op && !IsExponentSign(t, i)) {
          pos = i;
          break;
        }
      }
      if (pos == std::string::npos) break;

      // The left operand: back over blanks, then over operand characters, brackets and
      // literals taken whole.
      std::size_t k = pos;
      while (k > 0 && t[k - 1] == ' ') --k;
      std::size_t left_end = k;
      while (k > 0) {
        char ch = t[k - 1];
        if (ch == ']') {
          int depth = 0;
          std::size_t j = k;
          while (j > 0) {
            --j;
            if (t[j] == ']') ++depth;
            else if (t[j] == '[' && --depth == 0) break;
          }
          if (depth != 0) break;
          k = j;
        } else if (ch == '"') {
          std::size_t j = k - 1;
          while (j > 0 && t[j - 1] != '"') --j;
          if (j == 0) break;
          k = j - 1;
        } else if (IsOperandChar(ch) || IsExponentSign(t, k - 1)) {
          --k;
        } else {
          break;
        }
      }
      std::size_t left_start = k;
      Operand left = left_start < left_end
                         ? Classify(std::string_view(t).substr(left_start, left_end - left_start))
                         : Operand{};
      Operand right;
      std::size_t right_end = 0;
      if (!TakeRight(t, pos + 1, base, right, right_end)) return -1;
      if (right_end < pos + 1 || base + right_end > kExpressionLimit) {
        Fail239();
        return -1;
      }
      uint8_t kind = 0;
      int n = NewTemp(op, left, right, kind);
      if (n >= 100) {
        Fail239();
        return -1;
      }
      std::string name = TempName(kind, n);
      std::size_t len = right_end - left_start;
      std::string replacement =
          name + std::string(len > name.size() ? len - name.size() : 0, ' ');
      t.replace(left_start, len, replacement);
      ++compiled;
    }
  }
  return compiled;
}

bool ExpressionCompiler::CompileCallOrArray(std::size_t open, std::size_t close,
                                            std::size_t name_start) {
  std::string& t = c_.expr;
  std::string name = t.substr(name_start, open - name_start);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  std::string content = t.substr(open + 1, close - open - 1);

  bool call = false;
  std::optional<BuiltinMatch> builtin = MatchBuiltin(name, true);
  int user = builtin ? -1 : FindUserFunction(c_, name);
  call = builtin.has_value() || user >= 0;

  if (call) {
    std::vector<std::string> args = SplitArguments(content);
    // MID$ always carries three argument operands; written with fewer it is an error rather
    // than a call with an argument made up.
    if (builtin && builtin->code == image::kMidFunction && args.size() < 3) c_.ReportError(kErrSyntax);
    std::string rebuilt;
    std::size_t base = open + 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (i) rebuilt.push_back(',');
      if (CompileOperators(args[i], base + rebuilt.size()) < 0) return false;
      rebuilt += args[i];
    }
    if (BracketDepth(rebuilt) >= kMaxOperandNesting) {
      Fail239();
      return false;
    }
    t.replace(open + 1, close - open - 1, rebuilt);
    t[open] = '[';
    t[open + 1 + rebuilt.size()] = ']';
    return true;
  }

  // An array reference: the array exists from here on.
  uint8_t kind = c_.ArrayKindOf(name);
  uint16_t index = c_.VariableIndex(name, kind);
  if (content.find_first_not_of(' ') == std::string::npos) {
    int dims = c_.ArrayDimensions(kind, index);
    content.clear();
    for (int d = 0; d < dims; ++d) content += d ? ",0" : "0";
  }
  std::vector<std::string> subs = SplitArguments(content);
  std::string rebuilt;
  for (std::size_t i = 0; i < subs.size(); ++i) {
    if (i) rebuilt.push_back(',');
    if (CompileOperators(subs[i], open + 1 + rebuilt.size()) < 0) return false;
    rebuilt += subs[i];
  }
  if (BracketDepth(rebuilt) >= kMaxOperandNesting) {
    Fail239();
    return false;
  }
  t.replace(open + 1, close - open - 1, rebuilt);
  t[open] = '[';
  t[open + 1 + rebuilt.size()] = ']';
  return true;
}

int ExpressionCompiler::Run() {
  c_.dropped_text = {};
  int kind = RunBlock();
  // After error 239 the rest is gone anyway, and said so.
  if (c_.dropped_text.any && !failed_) {
    std::string detail;
    if (!c_.dropped_text.operator_word.empty())
      detail = " (" + c_.dropped_text.operator_word + " is not an operator)";
    c_.ReportWarning(kWarnExpressionTextIgnored, detail);
  }
  c_.dropped_text = {};
  return kind;
}

int ExpressionCompiler::RunBlock() {
  std::string& t = c_.expr;
  if (t.find_first_not_of(" \n") == std::string::npos ||
      t.find_first_not_of(' ') == t.find('\n'))
    return kNoExpression;

  int opens = 0, closes = 0;
  LiteralTracker literals;
  for (char ch : t) {
    const bool outside = literals.Outside(ch);
    if (outside && ch == '(') ++opens;
    else if (outside && ch == ')') ++closes;
  }
  if (closes < opens) {
    c_.ReportError(kErrParentheses);
    return kNoExpression;
  }
  // "[" and "]" are the brackets this compiler writes around the arguments it has compiled;
  // written in the source they would be taken for such groups and nest without bound.
  literals = LiteralTracker();
  for (char ch : t) {
    const bool outside = literals.Outside(ch);
    if (outside && (ch == '[' || ch == ']')) {
      c_.ReportError(kErrUnrecognized);
      return kNoExpression;
    }
  }
  // Blanks before a blank or "(" go, so that LEN (A$) is LEN(A$).
  {
    std::string out;
    literals = LiteralTracker();
    for (std::size_t i = 0; i < t.size(); ++i) {
      char ch = t[i];
      const bool outside = literals.Outside(ch);
      char next = i + 1 < t.size() ? t[i + 1] : '\0';
      if (outside && ch == ' ' && (next == ' ' || next == '(') && i > 0) continue;
      out.push_back(ch);
    }
    t = std::move(out);
  }

  c_.Emit(image::kFirstExprByte);
  // Every step removes a parenthesis pair or an operator, so the loop ends; the bound only
  // guards against a malformed buffer.
  for (int guard = 0; guard < 100000; ++guard) {
    // The leftmost group of the greatest depth.
    int depth = 0, best = 0;
    std::size_t open = std::string::npos;
    literals = LiteralTracker();
    for (std::size_t i = 0; i < t.size() && t[i] != '\n'; ++i) {
      char ch = t[i];
      if (!literals.Outside(ch)) continue;
      if (ch == '(') {
        if (++depth > best) {
          best = depth;
          open = i;
        }
      } else if (ch == ')') {
        --depth;
      }
    }
    if (open != std::string::npos) {
      std::size_t close = std::string::npos;
      literals = LiteralTracker();
      for (std::size_t i = open + 1; i < t.size() && t[i] != '\n'; ++i) {
        const bool outside = literals.Outside(t[i]);
        if (outside && t[i] == ')') {
          close = i;
          break;
        }
      }
      if (close == std::string::npos) {
        Fail239();
        continue;
      }
      // A name directly before the "(" (blanks allowed only between it and the "(").
      std::size_t k = open;
      while (k > 0 && t[k - 1] == ' ') --k;
      std::size_t name_end = k;
      while (k > 0 && IsOperandChar(t[k - 1]) && t[k - 1] != ']' && t[k - 1] != '"') --k;
      bool named = k < name_end && ((t[k] >= 'A' && t[k] <= 'Z') || (t[k] >= 'a' && t[k] <= 'z'));
      if (named) {
        if (!CompileCallOrArray(open, close, k)) continue;
        continue;
      }
      std::string content = t.substr(open + 1, close - open - 1);
      int ops = CompileOperators(content, open + 1);
      if (ops < 0) continue;
      t.replace(open + 1, close - open - 1, content);
      if (ops > 0) continue;
      Classify(content);
      t[open] = ' ';
      t[open + 1 + content.size()] = ' ';
      continue;
    }

    std::size_t lf = t.find('\n');
    std::string content = t.substr(0, lf);
    int ops = CompileOperators(content, 0);
    if (ops < 0) continue;
    t = content + "\n";
    if (ops > 0) continue;
    Operand result = Classify(content);
    c_.Emit(image::kLastExprByte);
    c_.last_result_offset = c_.code.size();
    c_.EmitOperand(result.kind, result.index, result.text);
    // After error 239 the block is only a placeholder: its kind would set off type errors
    // about text the user never wrote.
    return failed_ ? kNoExpression : result.kind;
  }
  c_.Emit(image::kLastExprByte);
  c_.last_result_offset = c_.code.size();
  c_.EmitOperand(image::kSingleConst, 0, "");
  return failed_ ? kNoExpression : image::kSingleConst;
}

}  // namespace

int Compiler::CompileExpression() { return ExpressionCompiler(*this).Run(); }

int Compiler::CollectItem(int position, StopMode mode) {
  std::string item;
  int depth = 0;
  LiteralTracker literals;
  int i = position + 1;
  for (;; ++i) {
    char ch = StmtAt(i);
    if (ch == '\n' || ch == '\0') {
      --i;
      break;
    }
    const bool outside = literals.Outside(ch);
    if (outside) {
      if (ch == '(') ++depth;
      else if (ch == ')') --depth;
      if (depth == 0) {
        if (ch == ',') break;
        if (mode == StopMode::kBlank && ch == ' ') break;
        if (mode == StopMode::kMinus && ch == '-' && !IsExponentSign(stmt, i)) break;
      }
    }
    item.push_back(ch);
  }
  SetExpression(item);
  return i;
}

void Compiler::SetExpression(std::string_view text) {
  if (text.find_first_not_of(' ') == std::string_view::npos) {
    expr = " \n";
    return;
  }
  expr = " ";
  expr += text;
  expr += '\n';
}

int Compiler::CompileItem(int& position, StopMode mode) {
  position = CollectItem(position, mode);
  return CompileExpression();
}

void Compiler::EmitOperand(uint8_t kind, uint16_t index, std::string_view text) {
  std::size_t a = text.find_first_not_of(' ');
  text = a == std::string_view::npos ? std::string_view() : text.substr(a);
  switch (kind) {
    case image::kSingleConst: {
      Emit(kind);
      if (text.empty()) {  // the missing operand: entry 0 itself
        Emit16(0);
        return;
      }
      float value;
      if (text.size() >= 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h')) {
        value = 0.0f;
        for (std::size_t i = 2; i < text.size(); ++i) {
          char d = text[i];
          int v = d >= '0' && d <= '9' ? d - '0'
                  : d >= 'A' && d <= 'F' ? d - 'A' + 10
                  : d >= 'a' && d <= 'f' ? d - 'a' + 10
                                         : -1;
          if (v < 0) break;
          value = value * 16.0f + static_cast<float>(v);
        }
      } else {
        value = static_cast<float>(DecimalValue(text));
      }
      Emit16(AddSingleConstant(value));
      return;
    }
    case image::kIntConst: {
      float value = static_cast<float>(DecimalValue(text));
      int32_t wide = value >= -2147483648.0f && value < 2147483648.0f
                         ? static_cast<int32_t>(value) : 0;
      Emit(kind);
      Emit16(AddIntegerConstant(static_cast<int16_t>(wide)));
      return;
    }
    case image::kLongConst:
      Emit(kind);
      Emit16(AddLongConstant(LongValue(text)));
      return;
    case image::kStringLiteral: {
      std::size_t start = text.empty() || text[0] != '"' ? 0 : 1;
      std::size_t end = text.find_first_of(std::string_view("\"\n\0", 3), start);
      if (end == std::string_view::npos) end = text.size();
      Emit(kind);
      Emit16(AddStringLiteral(text.substr(start, end - start)));
      return;
    }
    case image::kFunctionCall: {
      std::string_view name = NameRun(text);
      bool bracket = name.size() < text.size() && text[name.size()] == '[';
      std::vector<std::string> args;
      if (bracket) {
        args = SplitArguments(BracketContent(text.substr(name.size())));
        if (args.size() == 1 && args[0].find_first_not_of(' ') == std::string::npos)
          args.clear();
      }
      uint16_t code = index;
      int count = 0;
      bool skips_arguments = false;  // RND(1), FREEMEM(0): the argument is there to be skipped
      if (auto b = MatchBuiltin(name, bracket)) {
        CallShape shape = BuiltinCallShape(*b, static_cast<int>(args.size()), bracket);
        code = shape.code;
        count = shape.arguments;
        const Builtin* row = FindBuiltinRow(b->code);
        skips_arguments = row && row->variant == Variant::kSkipArgs;
      } else if (int f = FindUserFunction(*this, name); f >= 0) {
        code = functions[f].code;
        count = functions[f].parameter_count;
      }
      // Arguments beyond the ones the function takes are not in the code.
      if (static_cast<int>(args.size()) > count && !skips_arguments) dropped_text.any = true;
      Emit(kind);
      Emit16(code);
      ExpressionCompiler ec(*this);
      for (int i = 0; i < count; ++i) {
        Operand o = i < static_cast<int>(args.size()) ? ec.Classify(args[i]) : Operand{};
        EmitOperand(o.kind, o.index, o.text);
      }
      return;
    }
    default:
      break;
  }
  Emit(kind);
  Emit16(index);
  if (image::IsArrayKind(kind)) {
    std::string_view name = NameRun(text);
    std::vector<std::string> subs;
    if (name.size() < text.size() && text[name.size()] == '[') {
      subs = SplitArguments(BracketContent(text.substr(name.size())));
      if (subs.size() == 1 && subs[0].find_first_not_of(' ') == std::string::npos) subs.clear();
    }
    std::size_t count_at = code.size();
    Emit(0);
    ExpressionCompiler ec(*this);
    uint8_t count = 0;
    for (const auto& s : subs) {
      Operand o = ec.Classify(s);
      EmitOperand(o.kind, o.index, o.text);
      ++count;
    }
    if (count_at < code.size()) code[count_at] = count;
  }
}

}  // namespace qv::compiler
