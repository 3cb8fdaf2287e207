#include "engine/translated.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/array_space.h"
#include "engine/builtin_math.h"
#include "engine/engine.h"
#include "engine/evaluator.h"
#include "engine/interpreter.h"
#include "image/byte_order.h"
#include "image/functions.h"
#include "image/opcodes.h"
#include "image/operands.h"

namespace qv::engine {
namespace {

using namespace qv::image;

// What a translated instruction is.
enum TranslatedForm : uint8_t {
  kLetInt16, kLetInt32, kLetSingle,                 // into a global or local variable
  kLetLocalInt16, kLetLocalInt32, kLetLocalSingle,
  kLetElement,                                      // into a one-dimensional numeric element
  kIf, kDo, kLoop,
  kNext, kGoto, kNothing,                           // no operands
};

// The operations, typed by their mode: integer mode on 16-bit values into an integer
// temporary, real mode on reals into the temporary the operation names.
enum OpCode : uint8_t {
  kIAdd, kISub, kIMul, kIDiv, kIMod, kIAnd, kIOr,
  kILess, kIEqual, kIGreater, kIGreaterEqual, kILessEqual, kINotEqual,
  kRAdd, kRSub, kRMul, kRDiv, kRIntDiv, kRMod, kRAnd, kROr,
  kRLess, kREqual, kRGreater, kRGreaterEqual, kRLessEqual, kRNotEqual,
};

constexpr int kMaxOps = 64;

enum SourceClass : uint8_t { kCConstant, kCInt16, kCInt32, kCSingle, kCReal, kCOther, kClasses };

SourceClass ClassOf(const TranslatedSource& s) {
  switch (s.type) {
    case TranslatedSource::kConstant: return kCConstant;
    case TranslatedSource::kInt16: return kCInt16;
    case TranslatedSource::kInt32: return kCInt32;
    case TranslatedSource::kSingle: return kCSingle;
    case TranslatedSource::kReal: return kCReal;
    default: return kCOther;
  }
}

size_t OpHandlerIndex(const TranslatedOp& op) {
  return (op.code * kClasses + ClassOf(op.a)) * kClasses + ClassOf(op.b);
}

// The handler tables (below, with the handlers).
TranslatedOpFn OpHandlerFor(const TranslatedOp& op);
TranslatedFormFn FormHandlerFor(const TranslatedInstruction& t);


// --- translating ------------------------------------------------------------------------------

class Translator {
 public:
  explicit Translator(Engine& e) : m_(e.m) {}

  // A plain operand at [pos] (constant, scalar variable, numeric temporary): false for any
  // other kind, a table index out of range, or a temporary not written yet by this instruction.
  bool Plain(uint32_t& pos, TranslatedSource::Type& type, uint16_t& index, const void*& at,
             double& value, int32_t& ivalue) {
    uint8_t kind = m_.code[pos];
    index = image::ReadBigEndian16(m_.code.data() + pos + 1);
    switch (kind) {
      case kIntConst:
        if (index >= m_.int_constants.size()) return false;
        type = TranslatedSource::kConstant;
        value = m_.int_constants[index];
        break;
      case kLongConst:
        if (index >= m_.long_constants.size()) return false;
        type = TranslatedSource::kConstant;
        value = m_.long_constants[index];
        break;
      case kSingleConst:
        if (index >= m_.single_constants.size()) return false;
        type = TranslatedSource::kConstant;
        value = m_.single_constants[index];
        break;
      case kIntVar:
        if (index >= m_.ints.size()) return false;
        type = TranslatedSource::kInt16;
        at = &m_.ints[index];
        break;
      case kLongVar:
        if (index >= m_.longs.size()) return false;
        type = TranslatedSource::kInt32;
        at = &m_.longs[index];
        break;
      case kSingleVar:
        if (index >= m_.singles.size()) return false;
        type = TranslatedSource::kSingle;
        at = &m_.singles[index];
        break;
      case kLocalIntVar: type = TranslatedSource::kLocalInt16; break;
      case kLocalLongVar: type = TranslatedSource::kLocalInt32; break;
      case kLocalSingleVar: type = TranslatedSource::kLocalSingle; break;
      case kIntTemp:
        if (index >= m_.int_temps.size() || !(int_written_ >> index & 1)) return false;
        type = TranslatedSource::kInt16;
        at = &m_.int_temps[index];
        break;
      case kRealTemp:
        if (index >= m_.real_temps.size() || !(real_written_ >> index & 1)) return false;
        type = TranslatedSource::kReal;
        at = &m_.real_temps[index];
        break;
      default:
        return false;
    }
    if (type == TranslatedSource::kConstant) ivalue = RealToInt16(value);
    pos += 3;
    return true;
  }

  // A plain operand, or a one-dimensional numeric element with a plain subscript.
  bool Source(uint32_t& pos, TranslatedSource& s, bool elements) {
    uint8_t kind = m_.code[pos];
    if (elements && IsArrayKind(kind) && GlobalKind(kind) != kStringElem) {
      if (m_.code[pos + 3] != 1) return false;  // one subscript only
      s.type = TranslatedSource::kElement;
      s.element_kind = GlobalKind(kind);
      s.local_array = IsLocalKind(kind);
      s.index = image::ReadBigEndian16(m_.code.data() + pos + 1);
      if (s.index >= kArrayDescriptors) return false;
      pos += 4;
      return Plain(pos, s.sub_type, s.sub_index, s.sub_at, s.sub_value, s.sub_ivalue);
    }
    if (kind == kFunctionCall) {
      // The built-in functions of one number that cannot fail.
      uint16_t code = image::ReadBigEndian16(m_.code.data() + pos + 1);
      if (code != image::kIntFunction && code != image::kFixFunction && code != image::kAbsFunction) return false;
      s.type = TranslatedSource::kCall;
      s.index = code;
      pos += 3;
      return Plain(pos, s.sub_type, s.sub_index, s.sub_at, s.sub_value, s.sub_ivalue);
    }
    return Plain(pos, s.type, s.index, s.at, s.value, s.ivalue);
  }

  // The ExprBlock at [pos] into ops; [pos] ends on its result operand.
  bool Block(uint32_t& pos, TranslatedInstruction& t) {
    if (m_.code[pos] != kFirstExprByte) return false;
    ++pos;
    t.first_op = static_cast<uint32_t>(m_.translated.ops.size());
    for (int n = 0;; ++n) {
      uint8_t op = m_.code[pos];
      if (op == kLastExprByte) {
        ++pos;
        t.op_count = static_cast<uint32_t>(m_.translated.ops.size()) - t.first_op;
        return true;
      }
      if (n == kMaxOps) return false;
      uint8_t mode = m_.code[pos + 1];
      uint8_t dest = m_.code[pos + 2];
      pos += 3;
      TranslatedOp d;
      if (!Operation(op, mode == kIntegerMode, dest, d)) return false;
      if (!Source(pos, d.a, true) || !Source(pos, d.b, true)) return false;
      // Written after both operands are read: an operation may read the temporary it writes
      // only when an earlier operation of this instruction wrote it.
      if (d.real_dest != nullptr || d.dest == &m_.real_temps[dest]) real_written_ |= 1ull << dest;
      if (d.dest == &m_.int_temps[dest]) int_written_ |= 1ull << dest;
      // Decoded before the first run, so the mark covers every temporary the block writes.
      if (dest >= m_.temps_in_use) m_.temps_in_use = dest + 1u;
      d.handler = OpHandlerFor(d);
      m_.translated.ops.push_back(d);
    }
  }

 private:
  bool Operation(uint8_t op, bool integer, uint8_t dest, TranslatedOp& d) {
    // Temporaries numbered 64 and up are rare; the written-set keeps to one word.
    if (dest >= 64 || dest >= m_.int_temps.size() || dest >= m_.real_temps.size()) return false;
    bool int_dest = true;
    if (integer) {
      switch (op) {
        case kOpAdd: d.code = kIAdd; break;
        case kOpSub: d.code = kISub; break;
        case kOpMul: d.code = kIMul; break;
        case kOpDiv: case kOpIntDiv: d.code = kIDiv; break;
        case kOpMod: d.code = kIMod; break;
        case kOpAnd: d.code = kIAnd; break;
        case kOpOr: d.code = kIOr; break;
        case kOpLess: d.code = kILess; break;
        case kOpEqual: d.code = kIEqual; break;
        case kOpGreater: d.code = kIGreater; break;
        case kOpGreaterEqual: d.code = kIGreaterEqual; break;
        case kOpLessEqual: d.code = kILessEqual; break;
        case kOpNotEqual: d.code = kINotEqual; break;
        default: return false;  // ^ goes through the mathematics checks of the byte path
      }
    } else {
      switch (op) {
        case kOpAdd: d.code = kRAdd; int_dest = false; break;
        case kOpSub: d.code = kRSub; int_dest = false; break;
        case kOpMul: d.code = kRMul; int_dest = false; break;
        case kOpDiv: d.code = kRDiv; int_dest = false; break;
        case kOpIntDiv: d.code = kRIntDiv; d.real_dest = &m_.real_temps[dest]; break;
        case kOpMod: d.code = kRMod; break;
        case kOpAnd: d.code = kRAnd; break;
        case kOpOr: d.code = kROr; break;
        case kOpLess: d.code = kRLess; break;
        case kOpEqual: d.code = kREqual; break;
        case kOpGreater: d.code = kRGreater; break;
        case kOpGreaterEqual: d.code = kRGreaterEqual; break;
        case kOpLessEqual: d.code = kRLessEqual; break;
        case kOpNotEqual: d.code = kRNotEqual; break;
        default: return false;
      }
    }
    d.dest = int_dest ? static_cast<void*>(&m_.int_temps[dest]) : &m_.real_temps[dest];
    return true;
  }

  Machine& m_;
  uint64_t int_written_ = 0, real_written_ = 0;
};

// The result operand of a LET value, as the plain numeric LET reads it: constants, scalar
// variables and temporaries (elements, texts and calls take the byte path).
bool PlainResult(Translator& tr, uint32_t& pos, TranslatedSource& s) {
  return tr.Source(pos, s, false);
}

int32_t Translate(Engine& e, uint32_t start) {
  Machine& m = e.m;
  TranslatedCode& tc = m.translated;
  const size_t op_mark = tc.ops.size();
  Translator tr(e);
  TranslatedInstruction t;
  uint32_t pos = start + 1;
  bool ok = false;
  switch (static_cast<Opcode>(m.code[start])) {
    case Opcode::kLet: {
      if (!tr.Block(pos, t) || !PlainResult(tr, pos, t.result)) break;
      // The target's block must be empty: its subscript is then a plain operand.
      if (m.code[pos] != kFirstExprByte || m.code[pos + 1] != kLastExprByte) break;
      pos += 2;
      uint8_t kind = m.code[pos];
      if (!tr.Source(pos, t.target, true)) break;
      t.target_kind = GlobalKind(kind);
      switch (t.target.type) {
        case TranslatedSource::kInt16: ok = kind == kIntVar; t.form = kLetInt16; break;
        case TranslatedSource::kInt32: ok = kind == kLongVar; t.form = kLetInt32; break;
        case TranslatedSource::kSingle: ok = kind == kSingleVar; t.form = kLetSingle; break;
        case TranslatedSource::kLocalInt16: ok = true; t.form = kLetLocalInt16; break;
        case TranslatedSource::kLocalInt32: ok = true; t.form = kLetLocalInt32; break;
        case TranslatedSource::kLocalSingle: ok = true; t.form = kLetLocalSingle; break;
        case TranslatedSource::kElement: ok = true; t.form = kLetElement; break;
        default: break;  // constants and temporaries as targets store nothing: byte path
      }
      break;
    }
    case Opcode::kIf:
      if (!tr.Block(pos, t) || !tr.Source(pos, t.result, true)) break;
      t.form = kIf;
      t.jump = image::ReadBigEndian16(m.code.data() + pos + 2);
      pos += 4;
      ok = true;
      break;
    case Opcode::kDo:
    case Opcode::kLoop:
      t.kind = m.code[pos];
      if (t.kind == 0) {
        // A plain DO does nothing; a plain LOOP is a jump back to its DO.
        bool loop = m.code[start] == static_cast<uint8_t>(Opcode::kLoop);
        t.form = loop ? kGoto : kNothing;
        if (loop) t.jump = image::ReadBigEndian16(m.code.data() + pos + 3);
        pos += loop ? 5 : 1;
        ok = true;
        break;
      }
      if (t.kind != 1 && t.kind != 2) break;
      t.jump = image::ReadBigEndian16(m.code.data() + pos + 3);
      pos += 5;
      if (!tr.Block(pos, t) || !tr.Source(pos, t.result, true)) break;
      t.form = m.code[start] == static_cast<uint8_t>(Opcode::kDo) ? kDo : kLoop;
      ok = true;
      break;
    case Opcode::kNext:
      t.form = kNext;
      ok = true;
      break;
    case Opcode::kGoto:
    case Opcode::kExitDo:
      t.form = kGoto;
      t.jump = image::ReadBigEndian16(m.code.data() + pos + 2);
      pos += 4;
      ok = true;
      break;
    default:
      break;
  }
  if (!ok) {
    tc.ops.resize(op_mark);
    return kNotTranslatable;
  }
  t.next = pos;
  t.handler = FormHandlerFor(t);
  tc.instructions.push_back(t);
  return static_cast<int32_t>(tc.instructions.size() - 1);
}

// --- running ----------------------------------------------------------------------------------

}  // namespace

// Thrown nowhere: a hand-back is a plain false through the few calls below.
struct TranslatedRun {
  Machine& m;
  bool handed_back = false;

  // The slot of a local, or a hand-back when it lies beyond its table.
  template <typename T>
  T* Local(std::vector<T>& table, uint32_t base, uint16_t index) {
    uint32_t slot = base + index;
    if (slot >= table.size()) {
      handed_back = true;
      return nullptr;
    }
    return &table[slot];
  }

  int32_t PlainInt(TranslatedSource::Type type, uint16_t index, const void* at, int32_t ivalue) {
    switch (type) {
      case TranslatedSource::kConstant: return ivalue;
      case TranslatedSource::kInt16: return *static_cast<const int16_t*>(at);
      case TranslatedSource::kInt32:
        return static_cast<int16_t>(static_cast<uint16_t>(*static_cast<const int32_t*>(at)));
      case TranslatedSource::kSingle: return RealToInt16(*static_cast<const float*>(at));
      case TranslatedSource::kReal: return RealToInt16(*static_cast<const double*>(at));
      case TranslatedSource::kLocalInt16: {
        const int16_t* p = Local(m.ints, m.bases.ints, index);
        return p ? *p : 0;
      }
      case TranslatedSource::kLocalInt32: {
        const int32_t* p = Local(m.longs, m.bases.longs, index);
        return p ? static_cast<int16_t>(static_cast<uint16_t>(*p)) : 0;
      }
      case TranslatedSource::kLocalSingle: {
        const float* p = Local(m.singles, m.bases.singles, index);
        return p ? RealToInt16(*p) : 0;
      }
      default: handed_back = true; return 0;
    }
  }

  double PlainReal(TranslatedSource::Type type, uint16_t index, const void* at, double value) {
    switch (type) {
      case TranslatedSource::kConstant: return value;
      case TranslatedSource::kInt16: return *static_cast<const int16_t*>(at);
      case TranslatedSource::kInt32: return *static_cast<const int32_t*>(at);
      case TranslatedSource::kSingle: return *static_cast<const float*>(at);
      case TranslatedSource::kReal: return *static_cast<const double*>(at);
      case TranslatedSource::kLocalInt16: {
        const int16_t* p = Local(m.ints, m.bases.ints, index);
        return p ? *p : 0;
      }
      case TranslatedSource::kLocalInt32: {
        const int32_t* p = Local(m.longs, m.bases.longs, index);
        return p ? *p : 0;
      }
      case TranslatedSource::kLocalSingle: {
        const float* p = Local(m.singles, m.bases.singles, index);
        return p ? *p : 0;
      }
      default: handed_back = true; return 0;
    }
  }

  // The element's bytes, located as the byte path's one-subscript case does; a hand-back for
  // everything that path would report or locate the long way.
  uint8_t* Element(const TranslatedSource& s) {
    uint32_t number = (s.local_array ? m.bases.arrays : 0) + s.index;
    if (number >= kArrayDescriptors) {
      handed_back = true;
      return nullptr;
    }
    const ArrayDescriptor& d = m.arrays[number];
    int32_t sub = PlainInt(s.sub_type, s.sub_index, s.sub_at, s.sub_ivalue);
    uint32_t size = ElementSize(s.element_kind);
    if (d.kind == 0 || d.dimensions != 1 || sub < 0 || handed_back) {
      handed_back = true;
      return nullptr;
    }
    uint8_t* h = m.array_space.block.data() + d.start;
    int16_t bound = static_cast<int16_t>(image::ReadBigEndian16(h + 1));
    uint64_t at = d.start + 3ull + static_cast<uint64_t>(sub) * size;
    if (sub > bound || at + size > d.end) {
      handed_back = true;
      return nullptr;
    }
    return m.array_space.block.data() + at;
  }

  double ElementReal(const TranslatedSource& s) {
    const uint8_t* p = Element(s);
    if (p == nullptr) return 0;
    switch (s.element_kind) {
      case kIntElem: return static_cast<int16_t>(p[0] | p[1] << 8);
      case kLongElem: return LoadLong(p);
      default: return LoadSingle(p);
    }
  }

  // As the function call delivers it: a single.
  double Call(const TranslatedSource& s) {
    double x = PlainReal(s.sub_type, s.sub_index, s.sub_at, s.sub_value);
    switch (s.index) {
      case image::kIntFunction: return static_cast<float>(IntFunction(x));
      case image::kFixFunction: return static_cast<float>(FixFunction(x));
      default: return static_cast<float>(AbsFunction(x));
    }
  }

  double Real(const TranslatedSource& s) {
    if (s.type == TranslatedSource::kElement) return ElementReal(s);
    if (s.type == TranslatedSource::kCall) return Call(s);
    return PlainReal(s.type, s.index, s.at, s.value);
  }
  int32_t Int(const TranslatedSource& s) {
    if (s.type == TranslatedSource::kElement) {
      // As the integer fetch reads an element: integers as they are, the others truncated.
      if (s.element_kind == kIntElem) {
        const uint8_t* p = Element(s);
        return p ? static_cast<int16_t>(p[0] | p[1] << 8) : 0;
      }
      return RealToInt16(ElementReal(s));
    }
    if (s.type == TranslatedSource::kCall) return RealToInt16(Call(s));
    return PlainInt(s.type, s.index, s.at, s.ivalue);
  }

  static int32_t LoadLong(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
  }
  static float LoadSingle(const uint8_t* p) {
    uint32_t bits = static_cast<uint32_t>(LoadLong(p));
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }

  static int16_t Wrap(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

};

namespace {

using Run = TranslatedRun;

void StoreElement(uint8_t* p, uint8_t kind, double r) {
  auto put = [p](uint32_t u, int n) {
    for (int k = 0; k < n; ++k) p[k] = static_cast<uint8_t>(u >> (8 * k));
  };
  switch (kind) {
    // The LET into an integer element rounds the value to a single first.
    case kIntElem: put(static_cast<uint16_t>(RealToInt16(static_cast<float>(r))), 2); break;
    case kLongElem: put(static_cast<uint32_t>(RealToInt32(r)), 4); break;
    default: {
      float f = static_cast<float>(r);
      uint32_t bits;
      std::memcpy(&bits, &f, 4);
      put(bits, 4);
    }
  }
}

// --- the specialised handlers -------------------------------------------------------------
// Every operation and every instruction form has one handler per class of its operands: the
// common classes read with one load, the others (locals, elements) through Run's general reads.

template <int C>
inline int32_t IntOf(Run& r, const TranslatedSource& s) {
  if constexpr (C == kCConstant) return s.ivalue;
  else if constexpr (C == kCInt16) return *static_cast<const int16_t*>(s.at);
  else if constexpr (C == kCInt32)
    return static_cast<int16_t>(static_cast<uint16_t>(*static_cast<const int32_t*>(s.at)));
  else if constexpr (C == kCSingle) return RealToInt16(*static_cast<const float*>(s.at));
  else if constexpr (C == kCReal) return RealToInt16(*static_cast<const double*>(s.at));
  else return r.Int(s);
}

template <int C>
inline double RealOf(Run& r, const TranslatedSource& s) {
  if constexpr (C == kCConstant) return s.value;
  else if constexpr (C == kCInt16) return *static_cast<const int16_t*>(s.at);
  else if constexpr (C == kCInt32) return *static_cast<const int32_t*>(s.at);
  else if constexpr (C == kCSingle) return *static_cast<const float*>(s.at);
  else if constexpr (C == kCReal) return *static_cast<const double*>(s.at);
  else return r.Real(s);
}

// False: hand back (a zero divisor, which the byte path reports, or a general read that could
// not be made).
template <int OP, int A, int B>
bool OpHandler(Run& r, const TranslatedOp& op) {
  int16_t* id = static_cast<int16_t*>(op.dest);
  if constexpr (OP <= kINotEqual) {
    int32_t a = IntOf<A>(r, op.a), b = IntOf<B>(r, op.b);
    if constexpr (OP == kIAdd) *id = Run::Wrap(a + b);
    else if constexpr (OP == kISub) *id = Run::Wrap(a - b);
    else if constexpr (OP == kIMul) *id = Run::Wrap(a * b);
    else if constexpr (OP == kIDiv || OP == kIMod) {
      if (b == 0) return false;
      *id = Run::Wrap(OP == kIDiv ? a / b : a % b);
    } else if constexpr (OP == kIAnd) *id = Run::Wrap(a & b);
    else if constexpr (OP == kIOr) *id = Run::Wrap(a | b);
    else if constexpr (OP == kILess) *id = a < b ? -1 : 0;
    else if constexpr (OP == kIEqual) *id = a == b ? -1 : 0;
    else if constexpr (OP == kIGreater) *id = a > b ? -1 : 0;
    else if constexpr (OP == kIGreaterEqual) *id = a >= b ? -1 : 0;
    else if constexpr (OP == kILessEqual) *id = a <= b ? -1 : 0;
    else *id = a != b ? -1 : 0;
  } else {
    double a = RealOf<A>(r, op.a), b = RealOf<B>(r, op.b);
    double* rd = static_cast<double*>(op.dest);
    if constexpr (OP == kRAdd) *rd = a + b;
    else if constexpr (OP == kRSub) *rd = a - b;
    else if constexpr (OP == kRMul) *rd = a * b;
    else if constexpr (OP == kRDiv) {
      if (b == 0) return false;
      *rd = a / b;
    } else if constexpr (OP == kRIntDiv || OP == kRMod) {
      int32_t x = RealToInt16(a), y = RealToInt16(b);
      if (y == 0) return false;
      int16_t q = Run::Wrap(OP == kRMod ? x % y : x / y);
      *id = q;
      if constexpr (OP == kRIntDiv) *op.real_dest = q;
    } else if constexpr (OP == kRAnd) *id = static_cast<int16_t>(RealToInt16(a) & RealToInt16(b));
    else if constexpr (OP == kROr) *id = static_cast<int16_t>(RealToInt16(a) | RealToInt16(b));
    else if constexpr (OP == kRLess) *id = a < b ? -1 : 0;
    else if constexpr (OP == kREqual) *id = a == b ? -1 : 0;
    else if constexpr (OP == kRGreater) *id = a > b ? -1 : 0;
    else if constexpr (OP == kRGreaterEqual) *id = a >= b ? -1 : 0;
    else if constexpr (OP == kRLessEqual) *id = a <= b ? -1 : 0;
    else *id = a != b ? -1 : 0;
  }
  if constexpr (A == kCOther || B == kCOther) return !r.handed_back;
  return true;
}

using OpFn = TranslatedOpFn;
constexpr int kOpCodes = kRNotEqual + 1;

template <size_t... I>
constexpr std::array<OpFn, sizeof...(I)> OpTable(std::index_sequence<I...>) {
  return {&OpHandler<I / (kClasses * kClasses), I / kClasses % kClasses, I % kClasses>...};
}
constexpr auto kOpHandlers = OpTable(std::make_index_sequence<kOpCodes * kClasses * kClasses>{});


// The instruction after its operations: the LET's store, the IF's, DO's or LOOP's jump.
template <int F, int C>
bool FormHandler(Run& r, const TranslatedInstruction& t) {
  Machine& m = r.m;
  if constexpr (F <= kLetElement) {
    double v = RealOf<C>(r, t.result);
    if constexpr (C == kCOther)
      if (r.handed_back) return false;
    if constexpr (F == kLetInt16) *static_cast<int16_t*>(const_cast<void*>(t.target.at)) = RealToInt16(v);
    else if constexpr (F == kLetInt32) *static_cast<int32_t*>(const_cast<void*>(t.target.at)) = RealToInt32(v);
    else if constexpr (F == kLetSingle) *static_cast<float*>(const_cast<void*>(t.target.at)) = static_cast<float>(v);
    else if constexpr (F == kLetLocalInt16) {
      int16_t* p = r.Local(m.ints, m.bases.ints, t.target.index);
      if (!p) return false;
      *p = RealToInt16(v);
    } else if constexpr (F == kLetLocalInt32) {
      int32_t* p = r.Local(m.longs, m.bases.longs, t.target.index);
      if (!p) return false;
      *p = RealToInt32(v);
    } else if constexpr (F == kLetLocalSingle) {
      float* p = r.Local(m.singles, m.bases.singles, t.target.index);
      if (!p) return false;
      *p = static_cast<float>(v);
    } else {
      uint8_t* p = r.Element(t.target);
      if (!p) return false;
      StoreElement(p, t.target.element_kind, v);
    }
    m.ip = t.next;
  } else if constexpr (F == kNext) {
    if (!StepForLoop(m)) return false;
  } else if constexpr (F == kGoto) {
    JumpUnwinding(m, t.jump);
  } else if constexpr (F == kNothing) {
    m.ip = t.next;
  } else {
    int32_t c = IntOf<C>(r, t.result);
    if constexpr (C == kCOther)
      if (r.handed_back) return false;
    m.ip = t.next;
    bool go_on;
    if constexpr (F == kIf) go_on = c == -1;                              // the THEN block
    else if constexpr (F == kDo) go_on = t.kind == 1 ? c == -1 : c == 0;  // enter the body
    else go_on = t.kind == 1 ? c == 0 : c == -1;                          // leave the loop
    if (!go_on) JumpUnwinding(m, t.jump);
  }
  return true;
}

using FormFn = TranslatedFormFn;
constexpr int kForms = kNothing + 1;

template <size_t... I>
constexpr std::array<FormFn, sizeof...(I)> FormTable(std::index_sequence<I...>) {
  return {&FormHandler<I / kClasses, I % kClasses>...};
}
constexpr auto kFormHandlers = FormTable(std::make_index_sequence<kForms * kClasses>{});

TranslatedOpFn OpHandlerFor(const TranslatedOp& op) { return kOpHandlers[OpHandlerIndex(op)]; }
TranslatedFormFn FormHandlerFor(const TranslatedInstruction& t) {
  return kFormHandlers[t.form * kClasses + ClassOf(t.result)];
}

}  // namespace

void ResetTranslations(Engine& e, size_t code_size) {
  TranslatedCode& tc = e.m.translated;
  tc.at.assign(code_size, kUntranslated);
  tc.instructions.clear();
  tc.ops.clear();
}

bool RunTranslated(Engine& e) {
  Machine& m = e.m;
  TranslatedCode& tc = m.translated;
  uint32_t start = m.instruction_start;
  if (start >= tc.at.size()) return false;
  int32_t number = tc.at[start];
  if (number < 0) {
    if (number == kNotTranslatable || !tc.enabled) return false;
    number = tc.at[start] = Translate(e, start);
    if (number < 0) return false;
  }
  Run run{m};
  // Nothing below translates or resets: the tables stay where they are.
  const int32_t* at = tc.at.data();
  const size_t at_size = tc.at.size();
  const TranslatedInstruction* instructions = tc.instructions.data();
  const TranslatedOp* ops = tc.ops.data();
  for (;;) {
    const TranslatedInstruction& t = instructions[number];
    for (const TranslatedOp *op = ops + t.first_op, *end = op + t.op_count; op != end; ++op)
      if (!op->handler(run, *op)) return false;
    if (!t.handler(run, t)) return false;
    // Straight on to the next instruction when it is translated already, with the tests the
    // byte loop makes before each instruction, in its order; whatever one of them stops is
    // left to that loop, which then meets the same test at the same instruction.
    start = m.ip;
    if (start >= at_size || (number = at[start]) < 0) return true;
    if (!e.platform.PollIsQuiet()) return true;
    if ((m.budget_on && m.budget-- == 0) || start + 1024 > m.code_limit) [[unlikely]] {
      m.budget = 0;
      m.end_flag = true;  // as the byte loop ends on them
      return true;
    }
    m.instruction_start = start;
    // A hand-back from here on leaves the loop on this instruction's opcode, its tests made:
    // false makes the byte loop run it without testing again.
  }
}

}  // namespace qv::engine
