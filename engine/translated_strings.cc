#include "engine/translated_strings.h"

#include <string_view>

#include "engine/builtin_string.h"
#include "engine/format_number.h"
#include "engine/string_heap.h"
#include "engine/translated_run.h"
#include "engine/translator.h"
#include "image/byte_order.h"
#include "image/functions.h"
#include "image/operands.h"

namespace qv::engine::translation {
namespace {

using namespace qv::image;

// Arguments nest rarely more than a few deep; the byte path's own bound (64 operands) is far
// above this, so a translated instruction never runs where that path would stop.
constexpr int kMaxTextDepth = 16;
constexpr uint32_t kStringTempCount = 200;

enum ArgumentType : uint8_t { kNone, kTextArgument, kNumberArgument };

struct TextFunction {
  uint16_t code;
  TextNode::Kind kind;
  ArgumentType arguments[3];
};

// The built-in functions the translated form runs itself, with the types of their arguments.
constexpr TextFunction kTextFunctions[] = {
    {101, TextNode::kChr, {kNumberArgument}},
    {102, TextNode::kRight, {kTextArgument, kNumberArgument}},
    {103, TextNode::kLeft, {kTextArgument, kNumberArgument}},
    {104, TextNode::kMid, {kTextArgument, kNumberArgument, kNumberArgument}},
    {105, TextNode::kStr, {kNumberArgument}},
    {107, TextNode::kSpace, {kNumberArgument}},
    {113, TextNode::kUcase, {kTextArgument}},
    {5, TextNode::kLen, {kTextArgument}},
    {23, TextNode::kInstr, {kTextArgument, kTextArgument}},
    {22, TextNode::kInstrFrom, {kNumberArgument, kTextArgument, kTextArgument}},
    {1, TextNode::kAsc, {kTextArgument}},
    {11, TextNode::kVal, {kTextArgument}},
};

const TextFunction* FindTextFunction(uint16_t code) {
  for (const TextFunction& f : kTextFunctions)
    if (f.code == code) return &f;
  return nullptr;
}

bool IsStringCall(const Machine& m, uint32_t pos) {
  return m.code[pos] == kFunctionCall &&
         IsStringFunctionCode(image::ReadBigEndian16(m.code.data() + pos + 1));
}

// --- translating ------------------------------------------------------------------------------

bool TextOperand(Translator& tr, uint32_t& pos, uint32_t& node);

// The arguments of the function call at [pos] into [n]; [pos] past the whole call.
bool Arguments(Translator& tr, const TextFunction& f, uint32_t& pos, TextNode& n) {
  Machine& m = tr.machine();
  TranslatedTexts& tt = m.translated.texts;
  if (++tr.text.depth > kMaxTextDepth) return false;
  pos += 3;
  int texts = 0, numbers = 0;
  for (ArgumentType type : f.arguments) {
    if (type == kNone) break;
    bool text = IsTextOperand(m, pos);
    if (text != (type == kTextArgument)) return false;  // the byte path converts: left to it
    if (text) {
      if (!TextOperand(tr, pos, n.text[texts++])) return false;
      continue;
    }
    n.argument_kind = m.code[pos];
    TranslatedSource s;
    if (!tr.Source(pos, s, true)) return false;
    n.number[numbers++] = static_cast<uint32_t>(tt.numbers.size());
    tt.numbers.push_back(s);
  }
  --tr.text.depth;
  return true;
}

uint32_t AddNode(Translator& tr, TextNode n) {
  TranslatedTexts& tt = tr.machine().translated.texts;
  tr.text.used = true;
  tt.nodes.push_back(std::move(n));
  return static_cast<uint32_t>(tt.nodes.size() - 1);
}

// A text operand at [pos] into a node: false for kinds the translated form leaves to the byte
// path (elements, user functions, the functions of the machine, a temporary not written by
// this instruction, an index beyond its table).
bool TextOperand(Translator& tr, uint32_t& pos, uint32_t& node) {
  Machine& m = tr.machine();
  TranslatedTexts& tt = m.translated.texts;
  uint8_t kind = m.code[pos];
  uint16_t index = image::ReadBigEndian16(m.code.data() + pos + 1);
  TextNode n;
  n.index = index;
  switch (kind) {
    case kStringVar:
      if (index >= m.strings.size()) return false;
      n.kind = TextNode::kVariable;
      n.in_heap = true;
      break;
    case kLocalStringVar:
      n.kind = TextNode::kLocalVariable;
      n.in_heap = true;
      break;
    case kStringTemp:
      if (index >= kStringTempCount || tr.text.writer[index] < 0) return false;
      n.kind = TextNode::kWritten;
      n.index = static_cast<uint32_t>(tr.text.writer[index]);
      break;
    case kStringLiteral: {
      if (index >= m.literals.size()) return false;
      const image::LiteralEntry& lit = m.literals[index];
      if (static_cast<size_t>(lit.offset) + lit.length > m.literal_pool.size()) return false;
      n.kind = TextNode::kLiteral;
      n.index = lit.offset;
      n.length = lit.length;
      break;
    }
    case kFunctionCall: {
      const TextFunction* f = FindTextFunction(index);
      if (f == nullptr || !IsStringFunctionCode(index)) return false;
      n.kind = f->kind;
      if (!Arguments(tr, *f, pos, n)) return false;
      // The cuts give a part of their text where it lies; the others make a text of their own.
      if (n.kind == TextNode::kLeft || n.kind == TextNode::kRight || n.kind == TextNode::kMid)
        n.in_heap = tt.nodes[n.text[0]].in_heap;
      node = AddNode(tr, std::move(n));
      return true;
    }
    default:
      return false;
  }
  pos += 3;
  node = AddNode(tr, std::move(n));
  return true;
}

// --- running ----------------------------------------------------------------------------------

int32_t Count(Run& r, const TranslatedTexts& tt, uint32_t number) {
  return RealToInt32(r.Real(tt.numbers[number]));
}

// The text of node [k] as the byte path's fetch delivers it (variables and temporaries at most
// 2048 bytes); empty after a hand-back.
std::string_view Text(Run& r, TranslatedTexts& tt, uint32_t k) {
  TextNode& n = tt.nodes[k];
  Machine& m = r.m;
  switch (n.kind) {
    case TextNode::kVariable:
      return StringTextView(*r.e, m.strings[n.index].b.data(), StringPlace::kVariable);
    case TextNode::kLocalVariable: {
      StringDescriptor* d = r.Local(m.strings, m.bases.strings, static_cast<uint16_t>(n.index));
      return d ? StringTextView(*r.e, d->b.data(), StringPlace::kVariable) : std::string_view();
    }
    case TextNode::kWritten: {
      std::string_view s = tt.concatenations[n.index].text;
      return s.substr(0, kMaxStringRead);
    }
    case TextNode::kLiteral:
      return {reinterpret_cast<const char*>(m.literal_pool.data()) + n.index, n.length};
    case TextNode::kChr:
      n.own.assign(1, static_cast<char>(Count(r, tt, n.number[0]) & 0xFF));
      return n.own;
    case TextNode::kLeft: {
      std::string_view s = Text(r, tt, n.text[0]);
      return LeftView(s, Count(r, tt, n.number[0]));
    }
    case TextNode::kRight: {
      std::string_view s = Text(r, tt, n.text[0]);
      return RightView(s, Count(r, tt, n.number[0]));
    }
    case TextNode::kMid: {
      std::string_view s = Text(r, tt, n.text[0]);
      int32_t start = Count(r, tt, n.number[0]);
      return MidView(s, start, Count(r, tt, n.number[1]));
    }
    case TextNode::kStr:
      n.own = StrText(n.argument_kind, r.Real(tt.numbers[n.number[0]]));
      return n.own;
    case TextNode::kSpace:
      n.own = Space(Count(r, tt, n.number[0]));
      return n.own;
    case TextNode::kUcase:
      n.own = Ucase(Text(r, tt, n.text[0]));
      return n.own;
    default:
      r.handed_back = true;
      return {};
  }
}

// A concatenation: its text made in its scratch; the store comes with the LET.
bool Concatenate(Run& r, const TranslatedOp& op) {
  TranslatedTexts& tt = r.m.translated.texts;
  TextConcatenation& c = tt.concatenations[op.text];
  std::string_view left = Text(r, tt, c.left);
  std::string_view right = Text(r, tt, c.right);
  if (r.handed_back) return false;
  c.text.assign(left);
  c.text.append(right);
  return true;
}

// A comparison of two texts, as the byte path turns it into one of two numbers.
template <uint8_t OP>
bool Compare(Run& r, const TranslatedOp& op) {
  TranslatedTexts& tt = r.m.translated.texts;
  std::string_view left = Text(r, tt, op.a.index);
  std::string_view right = Text(r, tt, op.b.index);
  if (r.handed_back) return false;
  int c = CompareStrings(left, right);
  bool v;
  if constexpr (OP == kOpLess) v = c < 0;
  else if constexpr (OP == kOpEqual) v = c == 0;
  else if constexpr (OP == kOpGreater) v = c > 0;
  else if constexpr (OP == kOpGreaterEqual) v = c >= 0;
  else if constexpr (OP == kOpLessEqual) v = c <= 0;
  else v = c != 0;
  *static_cast<int16_t*>(op.dest) = v ? -1 : 0;
  return true;
}

// LET of a text into a string variable (global or local). The value first, on views; then,
// with nothing left that can hand back, the string stores of the concatenations and of the
// LET itself, in the byte path's order and at its offsets.
template <bool LOCAL>
bool LetText(Run& r, const TranslatedInstruction& t) {
  Machine& m = r.m;
  TranslatedTexts& tt = m.translated.texts;
  uint32_t slot = t.target.index;
  if constexpr (LOCAL) {
    slot += m.bases.strings;
    if (slot >= m.strings.size()) return false;  // the byte path reports it
  }
  std::string_view value = Text(r, tt, t.result.index);
  if (r.handed_back) return false;
  // A text in a chain may move or go with the stores below.
  if (tt.nodes[t.result.index].in_heap) {
    tt.value.assign(value);
    value = tt.value;
  }
  Engine& e = *r.e;
  const TranslatedOp* ops = m.translated.ops.data() + t.first_op;
  for (uint32_t k = 0; k < t.op_count; ++k) {
    if (ops[k].handler != &Concatenate) continue;
    const TextConcatenation& c = tt.concatenations[ops[k].text];
    m.ip = c.ip;
    StoreStringTemp(e, c.temp, c.text);
  }
  m.ip = t.next;
  StoreStringVariable(e, slot, value);
  m.ip = t.next;
  return true;
}

TranslatedOpFn CompareHandler(uint8_t op) {
  switch (op) {
    case kOpLess: return &Compare<kOpLess>;
    case kOpEqual: return &Compare<kOpEqual>;
    case kOpGreater: return &Compare<kOpGreater>;
    case kOpGreaterEqual: return &Compare<kOpGreaterEqual>;
    case kOpLessEqual: return &Compare<kOpLessEqual>;
    case kOpNotEqual: return &Compare<kOpNotEqual>;
    default: return nullptr;
  }
}

}  // namespace

TextMarks MarkTexts(const TranslatedTexts& tt) {
  return {tt.nodes.size(), tt.numbers.size(), tt.concatenations.size()};
}

void ForgetTexts(TranslatedTexts& tt, const TextMarks& marks) {
  tt.nodes.resize(marks.nodes);
  tt.numbers.resize(marks.numbers);
  tt.concatenations.resize(marks.concatenations);
}

bool IsTextOperand(const Machine& m, uint32_t pos) {
  return IsStringKindNoCall(m.code[pos]) || IsStringCall(m, pos);
}

bool IsTextNumberCall(uint16_t code) {
  const TextFunction* f = FindTextFunction(code);
  return f != nullptr && !IsStringFunctionCode(code);
}

bool TranslateTextNumber(Translator& tr, uint32_t& pos, TranslatedSource& s) {
  Machine& m = tr.machine();
  const TextFunction* f = FindTextFunction(image::ReadBigEndian16(m.code.data() + pos + 1));
  TextNode n;
  n.kind = f->kind;
  if (!Arguments(tr, *f, pos, n)) return false;
  s.type = TranslatedSource::kTextNumber;
  s.index = static_cast<uint16_t>(AddNode(tr, std::move(n)));
  // Node numbers beyond 16 bits do not fit the source: left to the byte path.
  return m.translated.texts.nodes.size() <= 0xFFFF;
}

bool TranslateTextOperation(Translator& tr, uint8_t op, uint8_t mode, uint8_t dest,
                            uint32_t& pos, TranslatedOp& d) {
  Machine& m = tr.machine();
  TranslatedTexts& tt = m.translated.texts;
  // Integer mode on texts reads them as numbers (0): the byte path's business.
  if (mode == kIntegerMode) return false;
  uint32_t left = 0, right = 0;
  if (!TextOperand(tr, pos, left) || !IsTextOperand(m, pos) || !TextOperand(tr, pos, right))
    return false;
  if (tt.nodes.size() > 0xFFFF) return false;
  d.a.type = d.b.type = TranslatedSource::kText;
  d.a.index = static_cast<uint16_t>(left);
  d.b.index = static_cast<uint16_t>(right);
  if (op == kOpAdd) {
    if (dest >= kStringTempCount) return false;
    TextConcatenation c;
    c.temp = dest;
    c.left = left;
    c.right = right;
    c.ip = pos;
    d.text = static_cast<uint32_t>(tt.concatenations.size());
    tt.concatenations.push_back(std::move(c));
    d.handler = &Concatenate;
    // Written after both operands are read, as the numeric temporaries are.
    tr.text.writer[dest] = static_cast<int32_t>(d.text);
    tr.text.stores = true;
    return true;
  }
  d.handler = CompareHandler(op);
  if (d.handler == nullptr || dest >= 64 || dest >= m.int_temps.size()) return false;
  d.dest = &m.int_temps[dest];
  tr.MarkIntWritten(dest);
  return true;
}

bool TranslateTextLet(Translator& tr, uint32_t& pos, TranslatedInstruction& t) {
  Machine& m = tr.machine();
  uint32_t value = 0;
  if (!TextOperand(tr, pos, value) || m.translated.texts.nodes.size() > 0xFFFF) return false;
  t.result.type = TranslatedSource::kText;
  t.result.index = static_cast<uint16_t>(value);
  // The target's block must be empty and the target a string variable (elements, MID$ and
  // temporaries as targets take the byte path).
  if (m.code[pos] != kFirstExprByte || m.code[pos + 1] != kLastExprByte) return false;
  pos += 2;
  uint8_t kind = m.code[pos];
  uint16_t index = image::ReadBigEndian16(m.code.data() + pos + 1);
  if (kind == kStringVar) {
    if (index >= m.strings.size()) return false;
    t.handler = &LetText<false>;
  } else if (kind == kLocalStringVar) {
    t.handler = &LetText<true>;
  } else {
    return false;
  }
  t.target.index = index;
  t.target_kind = kStringVar;
  pos += 3;
  tr.text.let = true;
  return true;
}

double NumberOfText(Run& r, const TranslatedSource& s) {
  TranslatedTexts& tt = r.m.translated.texts;
  const TextNode& n = tt.nodes[s.index];
  double v = 0;
  switch (n.kind) {
    case TextNode::kLen: v = static_cast<double>(Text(r, tt, n.text[0]).size()); break;
    case TextNode::kInstr: {
      std::string_view a = Text(r, tt, n.text[0]);
      v = Instr(1, a, Text(r, tt, n.text[1]));
      break;
    }
    case TextNode::kInstrFrom: {
      int32_t start = Count(r, tt, n.number[0]);
      std::string_view a = Text(r, tt, n.text[0]);
      v = Instr(start, a, Text(r, tt, n.text[1]));
      break;
    }
    case TextNode::kAsc: {
      std::string_view a = Text(r, tt, n.text[0]);
      if (a.empty()) r.handed_back = true;  // error 1004: raised by the byte path
      else v = static_cast<unsigned char>(a[0]);
      break;
    }
    case TextNode::kVal: v = Val(Text(r, tt, n.text[0])); break;
    default: r.handed_back = true; break;
  }
  // Delivered as the function call delivers numbers: a single.
  return static_cast<float>(v);
}

}  // namespace qv::engine::translation

namespace qv::engine {
double TextNumber(TranslatedRun& r, const TranslatedSource& s) {
  return translation::NumberOfText(r, s);
}
}  // namespace qv::engine
