// LET, LSET, the MID$ statement, DIM, READ and the skipping of DATA.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "engine/array_space.h"
#include "engine/evaluator.h"
#include "engine/field_binding.h"
#include "engine/input_parse.h"
#include "engine/interpreter.h"
#include "engine/statements.h"
#include "image/byte_order.h"
#include "image/functions.h"
#include "image/layout.h"
#include "image/opcodes.h"
#include "image/operands.h"

namespace qv::engine {
namespace {

using namespace qv::image;


bool IsStringTarget(const VarRef& t) {
  return t.kind == kStringVar || t.kind == kStringElem || t.kind == kStringTemp;
}

// The LET form of the numeric store: a real value is rounded to a single first for integer
// array elements (and for singles, where the store rounds anyway); other integer and long
// targets take the unrounded real.
void LetStore(Engine& e, const VarRef& target, Value& v) {
  if (v.type == ValueType::kReal && target.kind == kIntElem) v.r = static_cast<float>(v.r);
  StoreValue(e, target, v);
}

// MID$(target$, start, count) = value$: overwrites in place, never changing the length.
void ExecMidStatement(Engine& e, const Value& value) {
  Machine& m = e.m;
  m.ip += 3;  // the function-call operand's kind and code
  VarRef target = ResolveOperand(e);
  Value start, count;
  FetchOperand(e, start);
  FetchOperand(e, count);
  if (!value.is_string() || !image::IsStringSlotKind(target.kind)) return;
  std::string text = e.FetchString(target);
  int32_t pos = start.is_string() ? 1 : RealToInt16(start.r);
  int32_t n = count.is_string() ? 0 : std::min<int32_t>(RealToInt16(count.r), kMaxStringRead);
  // A start below 1 counts as 1; a replacement shorter than the count gives only what it has.
  size_t at = static_cast<size_t>(std::max(pos, 1) - 1);
  for (size_t k = 0; n > 0 && at < text.size() && k < value.s.size(); --n, ++at, ++k)
    text[at] = value.s[k];
  e.StoreString(target, text);
}

// The text of one DATA item at [p]; [p] ends on the character after it.
std::string ReadDataItem(const std::vector<uint8_t>& code, uint32_t& p) {
  std::string item;
  while (p < code.size() && code[p] == ' ') ++p;
  if (p < code.size() && code[p] == '"') {
    ++p;
    while (p < code.size() && code[p] != '"' && code[p] != 0) item += static_cast<char>(code[p++]);
    if (p < code.size() && code[p] == '"') ++p;
  } else {
    while (p < code.size() && code[p] != ',' && code[p] != '"' && code[p] != 0)
      item += static_cast<char>(code[p++]);
    // The statement text of a DATA line ends in a blank the compiler adds at the line end,
    // and executables of every compiler carry it: the last item of a statement must not
    // read as "BLUE ". Blanks before the end of the text are never part of the item.
    if (p >= code.size() || code[p] == 0) {
      while (!item.empty() && item.back() == ' ') item.pop_back();
    }
  }
  return item;
}

int32_t AsciiToLong(const std::string& text) {
  errno = 0;
  long long v = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// LET of a number into a plain numeric variable, the common case: the value fetched as a real
// is exact for every numeric kind, and truncating it keeps the low bits as the integer store
// does, so one path serves all of them.
bool FastNumericLet(Engine& e) {
  Machine& m = e.m;
  RunExprBlock(e);
  const uint8_t* c = m.code.data() + m.ip;
  switch (c[0]) {
    case kSingleConst: case kIntConst: case kLongConst: case kSingleVar: case kLocalSingleVar:
    case kIntVar: case kLocalIntVar: case kLongVar: case kLocalLongVar: case kRealTemp:
    case kIntTemp:
      break;
    default:
      return false;  // texts, elements and calls take the general path, fetched once there
  }
  if (c[3] != kFirstExprByte || c[4] != kLastExprByte) return false;
  uint8_t kind = c[5];
  if (IsArrayKind(kind) && GlobalKind(kind) != kStringElem) {
    // A numeric element: the value first, then the subscripts, then the LET store.
    double r = FetchRealOperand(e);
    m.ip += 2;
    VarRef target = ResolveOperand(e);
    Value v;
    v.type = ValueType::kReal;
    v.r = target.kind == kIntElem ? static_cast<float>(r) : r;
    StoreValue(e, target, v);
    return true;
  }
  uint32_t index = image::ReadBigEndian16(c + 6);
  switch (kind) {
    case kLocalIntVar: index += m.bases.ints; [[fallthrough]];
    case kIntVar:
      if (index >= m.ints.size()) return false;
      m.ints[index] = RealToInt16(FetchRealOperand(e));
      break;
    case kLocalLongVar: index += m.bases.longs; [[fallthrough]];
    case kLongVar:
      if (index >= m.longs.size()) return false;
      m.longs[index] = RealToInt32(FetchRealOperand(e));
      break;
    case kLocalSingleVar: index += m.bases.singles; [[fallthrough]];
    case kSingleVar:
      if (index >= m.singles.size()) return false;
      m.singles[index] = static_cast<float>(FetchRealOperand(e));
      break;
    default:
      return false;
  }
  m.ip += 5;
  return true;
}

}  // namespace

void ExecLet(Engine& e) {
  Machine& m = e.m;
  if (FastNumericLet(e)) return;
  // The value's block has run and its operand is still unread.
  Value value;
  FetchOperand(e, value);
  RunExprBlock(e);
  if (m.code[m.ip] == kFunctionCall &&
      image::ReadBigEndian16(m.code.data() + m.ip + 1) == image::kMidFunction) {
    ExecMidStatement(e, value);
    return;
  }
  VarRef target = ResolveOperand(e);
  if (!target.valid()) return;
  if (IsStringTarget(target) && !value.is_string()) {
    e.RaiseRuntimeError(kErrNumericAsString);
    return;
  }
  LetStore(e, target, value);
}

void ExecLset(Engine& e) {
  Value value;
  EvalValue(e, value);
  VarRef target = EvalTarget(e);
  if (!image::IsStringSlotKind(target.kind)) return;
  if (!value.is_string()) {
    e.RaiseRuntimeError(kErrNumericAsString);
    return;
  }
  std::string current = e.FetchString(target);
  if (value.s.size() < current.size()) value.s.append(current.size() - value.s.size(), ' ');
  e.StoreString(target, value.s);
  NoteLsetStored(e, target, value.s);
}

void ExecDim(Engine& e) {
  Machine& m = e.m;
  uint8_t kind = m.code[m.ip];
  uint16_t index = image::ReadBigEndian16(m.code.data() + m.ip + 1);
  uint8_t count = m.code[m.ip + 3];
  m.ip += 4;
  float bounds[256];
  for (int k = 0; k < count; ++k) bounds[k] = static_cast<float>(EvalReal(e));
  uint32_t number = (IsLocalKind(kind) ? m.bases.arrays : 0) + index;
  DimArray(e, kind, number, std::span<const float>(bounds, count));
}

void ExecRead(Engine& e) {
  Machine& m = e.m;
  VarRef target = EvalTarget(e);
  if (m.data.current == 0) {
    e.FailStatement(kErrOutOfData);
    return;
  }
  uint32_t p = m.data.current;
  std::string item = ReadDataItem(m.code, p);
  if (p < m.code.size() && m.code[p] == ',') {
    m.data.current = p + 1;
  } else {
    while (p < m.code.size() && m.code[p] != 0) ++p;  // spaces, or stray text after a quote
    if (p + 4 < m.code.size()) {
      uint16_t link = image::ReadBigEndian16(m.code.data() + p + 3);
      m.data.current = link == 0 ? 0 : link + 1u;
    } else {
      m.data.current = 0;
    }
  }
  if (!target.valid()) return;
  Value v;
  switch (target.kind) {
    case kStringVar:
    case kStringElem:
    case kStringTemp:
      v.type = ValueType::kString;
      v.s = std::move(item);
      break;
    case kLongVar:
    case kLongElem:
      v.type = ValueType::kLong;
      v.i = AsciiToLong(item);
      v.r = v.i;
      break;
    default:
      v.type = ValueType::kReal;
      v.r = AsciiToReal(item);
      break;
  }
  StoreValue(e, target, v);
}

void ExecRestore(Engine& e) {
  Machine& m = e.m;
  uint32_t target = ReadJumpField(m);
  // A label that does not mark a DATA statement would leave the pointer inside some other
  // instruction, and READ would take its bytes as an item and its operands as a link. The
  // pointer goes to the first DATA statement at or after the label instead, or to none, so
  // that the next READ reports that the data is used up.
  if (target < m.code_length && m.code[target] == static_cast<uint8_t>(Opcode::kData)) {
    m.data.current = target + 1;
    return;
  }
  m.data.current = 0;
  std::vector<image::FunctionEntry> functions(m.functions.begin(),
                                              m.functions.begin() + m.function_count);
  image::CodeContext ctx{m.code.data(), m.code_length, &functions};
  for (size_t at = target; at < m.code_length;) {
    image::WalkResult walk = image::WalkInstruction(ctx, at);
    if (!walk.ok || walk.shape.length == 0) return;
    if (walk.shape.opcode == static_cast<uint8_t>(Opcode::kData)) {
      m.data.current = static_cast<uint32_t>(at + 1);
      return;
    }
    at += walk.shape.length;
  }
}

void SkipData(Engine& e) {
  Machine& m = e.m;
  while (m.ip < m.code.size() && m.code[m.ip] != 0) ++m.ip;
  m.ip += 5;  // the zero byte and the 4-byte link
}

}  // namespace qv::engine
