/*
 * Evaluates the expressions in a program's code bytes. RunExprBlock runs a bracketed list of
 * operations whose results go into numbered temporaries, and the operand after the block, often
 * one of those temporaries, gives the final value, text or storage place. The state shared by all
 * of it is the engine's machine, above all m.ip, which each fetch moves past the operand it reads,
 * so blocks and operands must be consumed in code order. Blocks of plain numeric operations are
 * decoded once and cached; the others are read byte by byte. Malformed numeric code ends the
 * program through BadCode, while other errors are raised and evaluation goes on with zero or an
 * empty text.
 */
#include "engine/evaluator.h"

#include <cmath>
#include <cstring>

#include "engine/array_space.h"
#include "engine/functions.h"
#include "engine/math_errors.h"
#include "engine/string_heap.h"
#include "image/byte_order.h"
#include "image/functions.h"
#include "image/opcodes.h"
#include "image/operands.h"

namespace qv::engine {
namespace {

using namespace qv::image;

// Operands nest through subscripts and arguments; deeper nesting than this is not code any
// compiler writes, and the bound keeps malformed code from exhausting the machine stack.
constexpr int kMaxOperandDepth = 64;
// The subscript count is a single byte, so 255 entries hold whatever a count can ask for and
// ElementOffset needs no bound check on its array.
constexpr int kMaxSubscripts = 255;

// Values in array space are little-endian: bytes 34 12 (hex) load as 0x1234. Operand indexes in
// the code are big-endian and go through ReadBigEndian16, so the two readers cannot be swapped.
int16_t LoadInt16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }
// Each byte is widened to unsigned before the shift; a top byte of 0x80 or more would otherwise be
// shifted into the sign bit of an int.
int32_t LoadInt32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 |
                              static_cast<uint32_t>(p[3]) << 24);
}
// The bits are copied with memcpy, as array data has no float alignment and a pointer cast would
// break the aliasing rules.
float LoadSingle(const uint8_t* p) {
  uint32_t bits = static_cast<uint32_t>(LoadInt32(p));
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}
// The cast to uint16_t makes the shift work on the plain bit pattern: -2 is 0xFFFE and is stored
// as FE FF.
void PutInt16(uint8_t* p, int16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}
void PutInt32(uint8_t* p, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(u >> (8 * k));
}
void PutSingle(uint8_t* p, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  PutInt32(p, static_cast<int32_t>(bits));
}

// Being noreturn, it lets value-returning functions such as SourceReal end in a call to it, and
// callers need no fallback after a failed check.
[[noreturn]] void BadCode(Engine& e) {
  e.RaiseRuntimeError(kErrBadInstruction);
  throw ProgramEnd{kErrBadInstruction & 0xFF};  // not reached: 999 is never trapped
}

// Counts the operands being read inside one another, across every routine that creates a guard.
// The 64th level is accepted and the 65th ends the program.
class DepthGuard {
 public:
  explicit DepthGuard(Engine& e) : e_(e) {
    if (++e_.operand_depth > kMaxOperandDepth) {
      // When a constructor throws, the destructor does not run, so the count is taken back here
      // before BadCode throws.
      --e_.operand_depth;
      BadCode(e_);
    }
  }
  ~DepthGuard() { --e_.operand_depth; }

 private:
  Engine& e_;
};

// Absolute slot of a scalar variable operand, or false after raising the table's error.
bool ScalarSlot(Engine& e, uint8_t kind, uint16_t index, uint32_t& slot) {
  Machine& m = e.m;
  size_t size = 0;
  uint32_t base = 0;
  bool local = IsLocalKind(kind);
  switch (GlobalKind(kind)) {
    case kIntVar: size = m.ints.size(); base = m.bases.ints; break;
    case kLongVar: size = m.longs.size(); base = m.bases.longs; break;
    case kSingleVar: size = m.singles.size(); base = m.bases.singles; break;
    case kStringVar: size = m.strings.size(); base = m.bases.strings; break;
    // A kind that is not a scalar gives false with no error raised; the callers test the kind
    // first, so scalar kinds are what arrives here.
    default: return false;
  }
  // A global uses its index as it stands, a local adds the current base: index 3 with base 40 is
  // slot 43. The sum is checked against the whole table, not against the extent of one routine's
  // locals.
  slot = (local ? base : 0) + index;
  if (slot >= size) {
    e.RaiseRuntimeError(GlobalKind(kind) == kStringVar ? kErrStringIndex : kErrBadInstruction);
    return false;
  }
  return true;
}

// Declared early because the routines are mutually recursive: a subscript is itself an operand,
// which may be another array element with subscripts of its own.
[[gnu::always_inline]] inline int16_t FetchInt16(Engine& e);
void SkipOperandAt(Engine& e);

// Reads an element operand's tail (count byte and subscripts) and locates the element.
bool ElementOffset(Engine& e, uint8_t kind, uint16_t index, uint32_t& offset) {
  // On entry m.ip must stand on the count byte, three bytes past the start of the operand. On
  // return it is past the last subscript, also after an error, so the caller can go on with the
  // next operand.
  Machine& m = e.m;
  uint8_t count = m.code[m.ip++];
  uint32_t number = (IsLocalKind(kind) ? m.bases.arrays : 0) + index;
  // The array number and the count are checked as soon as the count is read, so an error
  // reports the offset just past the count byte, not past subscripts that were never needed.
  if (number >= kArrayDescriptors || m.arrays[number].kind == 0 ||
      m.arrays[number].dimensions != count) {
    e.RaiseRuntimeError(number >= kArrayDescriptors ? kErrBadInstruction : kErrSubscriptCount);
    // The subscripts are stepped over, not evaluated, so function calls inside them do not run
    // once the array is known to be wrong.
    for (int k = 0; k < count; ++k) SkipOperandAt(e);
    return false;
  }
  if (count == 1) {
    // One dimension, the common case: checked and located here.
    int16_t s = FetchInt16(e);
    // The descriptor is looked up and its kind and dimensions are tested again after the subscript
    // is fetched, since the subscript may have called a function in between.
    const ArrayDescriptor& d = m.arrays[number];
    uint32_t size = ElementSize(kind);
    if (d.kind != 0 && d.dimensions == 1 && s >= 0) {
      const uint8_t* h = m.array_space.block.data() + d.start;
      int16_t bound = static_cast<int16_t>(image::ReadBigEndian16(h + 1));
      // The array starts with three header bytes, the last two holding the highest subscript, and
      // subscripts count from 0. With start 100 and 2-byte elements, subscript 4 lies at 100 + 3 +
      // 8 = 111. The 64-bit arithmetic keeps a large product from wrapping before it is compared
      // with d.end.
      uint64_t at = d.start + 3ull + static_cast<uint64_t>(s) * size;
      if (s <= bound && size != 0 && at + size <= d.end) {
        offset = static_cast<uint32_t>(at);
        return true;
      }
    }
    // The quick path raises nothing itself; whatever fails its tests goes to LocateElement, which
    // gives the answer.
    return LocateElement(e, kind, number, std::span<const int16_t>(&s, 1), offset);
  }
  int16_t subscripts[kMaxSubscripts];
  for (int k = 0; k < count; ++k) subscripts[k] = FetchInt16(e);
  return LocateElement(e, kind, number, std::span<const int16_t>(subscripts, count), offset);
}

// A numeric element's value, read without the general operand routine.
[[gnu::noinline]] double ReadNumericElement(Engine& e, uint8_t kind, uint16_t index) {
  // Skips the kind byte and the two index bytes, because ElementOffset expects m.ip on the count
  // byte. If the element cannot be located the value is 0 and the error has already been raised.
  Machine& m = e.m;
  m.ip += 3;
  uint32_t offset = 0;
  if (!ElementOffset(e, kind, index, offset)) return 0;
  const uint8_t* p = m.array_space.block.data() + offset;
  switch (GlobalKind(kind)) {
    case kIntElem: return LoadInt16(p);
    case kLongElem: return LoadInt32(p);
    default: return LoadSingle(p);
  }
}

void SkipTail(Engine& e, uint8_t kind);

// Moves m.ip past one complete operand without evaluating it. An unknown kind has to end the
// program, as its length cannot be told and everything after it would be misread.
void SkipOperandAt(Engine& e) {
  DepthGuard guard(e);
  Machine& m = e.m;
  uint8_t kind = m.code[m.ip];
  if (!IsKnownOperandKind(kind)) BadCode(e);
  m.ip += 3;
  SkipTail(e, kind);
}

// Plain operands have no tail and take three bytes. An element adds a count byte and its
// subscripts, so one with two constant subscripts takes 3 + 1 + 3 + 3 = 10 bytes. A function call
// is followed by its arguments.
void SkipTail(Engine& e, uint8_t kind) {
  Machine& m = e.m;
  if (IsArrayKind(kind)) {
    uint8_t count = m.code[m.ip++];
    for (int k = 0; k < count; ++k) SkipOperandAt(e);
  } else if (kind == kFunctionCall) {
    // The caller has already moved m.ip past the three bytes, so the function code lies in the two
    // bytes just before it.
    uint16_t code = image::ReadBigEndian16(m.code.data() + m.ip - 2);
    int args = 0;
    if (auto user = UserFunctionIndex(code)) {
      if (*user >= m.function_count) BadCode(e);
      uint32_t header = m.functions[*user].address;
      // A call does not carry its argument count: for a user function it is the byte at offset 17
      // from the function's address, and the test keeps that read inside the code.
      if (header + 17 >= m.code.size()) BadCode(e);
      args = m.code[header + 17];
    } else if (auto f = FindBuiltinFunction(code)) {
      args = f->arguments;
    } else {
      BadCode(e);
    }
    for (int k = 0; k < args; ++k) SkipOperandAt(e);
  }
}

// Keeps the low 16 bits, so 40000 becomes -25536; integer overflow wraps silently and raises no
// error.
int16_t WrapInt16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

// The general paths of the two fetches, kept out of line so that the common kinds stay small
// enough to inline into the operation loop.
[[gnu::noinline]] int16_t FetchInt16Slow(Engine& e) {
  // The fast path leaves m.ip unmoved when it gives up, so FetchOperand starts again at the same
  // operand. A text gives 0 without an error, and a long keeps its low 16 bits: 70000 becomes
  // 4464.
  Value v;
  FetchOperand(e, v);
  if (v.is_string()) return 0;
  if (v.type == ValueType::kInt || v.type == ValueType::kLong) return WrapInt16(v.i);
  return RealToInt16(v.r);
}

// Reads r whatever the numeric type is; this works because SetInt and SetLong fill r as well as i.
[[gnu::noinline]] double FetchRealSlow(Engine& e) {
  Value v;
  FetchOperand(e, v);
  return v.is_string() ? 0.0 : v.r;
}

// Integer-mode fetch: integer kinds give their value; anything else is converted.
int16_t FetchInt16(Engine& e) {
  // Each case moves m.ip only after its index has passed the range check. An index out of range
  // leaves the switch with m.ip still on the operand, and the slow path reads it again and reports
  // it.
  Machine& m = e.m;
  const uint8_t* c = m.code.data();
  uint8_t kind = c[m.ip];
  uint16_t index = image::ReadBigEndian16(c + m.ip + 1);
  switch (kind) {
    case kIntConst:
      if (index < m.int_constants.size()) {
        m.ip += 3;
        return m.int_constants[index];
      }
      break;
    case kIntVar:
      if (index < m.ints.size()) {
        m.ip += 3;
        return m.ints[index];
      }
      break;
    case kLocalIntVar: {
      uint32_t slot = m.bases.ints + index;
      if (slot < m.ints.size()) {
        m.ip += 3;
        return m.ints[slot];
      }
      break;
    }
    case kIntTemp:
      if (index < m.int_temps.size()) {
        m.ip += 3;
        return m.int_temps[index];
      }
      break;
    case kIntElem:
    case kLocalIntElem:
      return static_cast<int16_t>(ReadNumericElement(e, kind, index));
    default:
      break;
  }
  return FetchInt16Slow(e);
}

// Real-mode fetch of a numeric operand.
[[gnu::always_inline]] inline double FetchReal(Engine& e) {
  // Works like FetchInt16, with m.ip unmoved until a check succeeds. Kinds without a case here,
  // such as long constants, local longs and function calls, take the slow path with the same
  // meaning.
  Machine& m = e.m;
  const uint8_t* c = m.code.data();
  uint8_t kind = c[m.ip];
  uint16_t index = image::ReadBigEndian16(c + m.ip + 1);
  switch (kind) {
    case kSingleConst:
      if (index < m.single_constants.size()) {
        m.ip += 3;
        return m.single_constants[index];
      }
      break;
    case kIntConst:
      if (index < m.int_constants.size()) {
        m.ip += 3;
        return m.int_constants[index];
      }
      break;
    case kSingleVar:
      if (index < m.singles.size()) {
        m.ip += 3;
        return m.singles[index];
      }
      break;
    case kLocalSingleVar: {
      uint32_t slot = m.bases.singles + index;
      if (slot < m.singles.size()) {
        m.ip += 3;
        return m.singles[slot];
      }
      break;
    }
    case kIntVar:
      if (index < m.ints.size()) {
        m.ip += 3;
        return m.ints[index];
      }
      break;
    case kRealTemp:
      if (index < m.real_temps.size()) {
        m.ip += 3;
        return m.real_temps[index];
      }
      break;
    case kIntTemp:
      if (index < m.int_temps.size()) {
        m.ip += 3;
        return m.int_temps[index];
      }
      break;
    case kLongVar:
      if (index < m.longs.size()) {
        m.ip += 3;
        return m.longs[index];
      }
      break;
    case kIntElem:
    case kLocalIntElem:
    case kSingleElem:
    case kLocalSingleElem:
    case kLongElem:
    case kLocalLongElem:
      return ReadNumericElement(e, kind, index);
    default:
      break;
  }
  return FetchRealSlow(e);
}

// Looks at the next operand without moving m.ip. All function calls share one kind byte, so for
// them the function code decides whether the result is a text.
[[gnu::always_inline]] inline bool IsStringOperand(const Engine& e) {
  const Machine& m = e.m;
  uint8_t kind = m.code[m.ip];
  if (IsStringKindNoCall(kind)) return true;
  if (kind == kFunctionCall) return IsStringFunctionCode(image::ReadBigEndian16(m.code.data() + m.ip + 1));
  return false;
}

// The temporary's number comes straight from a code byte, so it is checked at each store; the same
// holds for StoreRealTemp.
void StoreIntTemp(Engine& e, uint8_t dest, int16_t v) {
  if (dest >= e.m.int_temps.size()) BadCode(e);
  e.m.int_temps[dest] = v;
}
void StoreRealTemp(Engine& e, uint8_t dest, double v) {
  if (dest >= e.m.real_temps.size()) BadCode(e);
  e.m.real_temps[dest] = v;
}

// Both operands hold 16-bit values in 32-bit variables, so no operation here overflows: the
// largest product is 2^30, and -32768 / -1 gives 32768. The result is then cut to 16 bits, so 300
// * 200 = 60000 is stored as -5536.
[[gnu::always_inline]] inline void ApplyInteger(Engine& e, uint8_t op, uint8_t dest, int32_t a, int32_t b) {
  int32_t r = 0;
  switch (op) {
    case kOpMul: r = a * b; break;
    case kOpAdd: r = a + b; break;
    case kOpSub: r = a - b; break;
    case kOpDiv:
    case kOpIntDiv:
      if (b == 0) {
        // Raising the error may return, so a result of 0 is still stored and the temporary does
        // not keep an older value.
        e.RaiseRuntimeError(kErrDivisionByZero);
        r = 0;
      } else {
        // In integer mode both division operators drop the fraction toward zero: 7 / 2 gives 3 and
        // -7 / 2 gives -3.
        r = a / b;
      }
      break;
    case kOpMod:
      // No check existed for MOD; a zero divisor is reported like the divisions.
      if (b == 0) {
        e.RaiseRuntimeError(kErrDivisionByZero);
        r = 0;
      } else {
        // The remainder takes the sign of the dividend: -7 MOD 3 is -1.
        r = a % b;
      }
      break;
    case kOpAnd: r = a & b; break;
    case kOpOr: r = a | b; break;
    // True is -1, all bits set, so the bitwise AND and OR also serve as logical operators on
    // comparison results.
    case kOpLess: r = a < b ? -1 : 0; break;
    case kOpEqual: r = a == b ? -1 : 0; break;
    case kOpGreater: r = a > b ? -1 : 0; break;
    case kOpGreaterEqual: r = a >= b ? -1 : 0; break;
    case kOpLessEqual: r = a <= b ? -1 : 0; break;
    case kOpNotEqual: r = a != b ? -1 : 0; break;
    case kOpPow: {
      // The power is computed as a real and kept in both temporaries of this number, so a later
      // operand may name either one. The return skips the common store at the end.
      double p = PowerChecked(e, a, b);
      StoreRealTemp(e, dest, p);
      StoreIntTemp(e, dest, RealToInt16(p));
      return;
    }
    default:
      BadCode(e);
  }
  StoreIntTemp(e, dest, WrapInt16(r));
}

[[gnu::always_inline]] inline void ApplyReal(Engine& e, uint8_t op, uint8_t dest, double a, double b);

void IntegerOperation(Engine& e, uint8_t op, uint8_t dest) {
  // The two fetches are separate statements because each moves m.ip and the left operand comes
  // first in the code; as arguments of one call their order would be unspecified.
  int32_t a = FetchInt16(e);
  int32_t b = FetchInt16(e);
  ApplyInteger(e, op, dest, a, b);
}

void RealOperation(Engine& e, uint8_t op, uint8_t dest) {
  double a, b;
  // The left operand alone decides between text and numbers. A number on the right of a text is
  // then caught by FetchStringInto.
  if (IsStringOperand(e)) {
    if (op == kOpAdd) {
      ScratchText text(e);
      // FetchStringInto appends, so two calls on the same buffer build left followed by right.
      FetchStringInto(e, *text);
      FetchStringInto(e, *text);
      StoreStringTemp(e, dest, *text);
      return;
    }
    ScratchText left(e), right(e);
    FetchStringInto(e, *left);
    FetchStringInto(e, *right);
    // The outcome is turned into a pair of numbers that compare the same way: less gives 0 and 1,
    // equal gives 0 and 0, greater gives 1 and 0. ApplyReal's comparison operators then need no
    // text version.
    int cmp = CompareStrings(*left, *right);
    a = cmp > 0 ? 1 : 0;
    b = cmp < 0 ? 1 : 0;
  } else {
    a = FetchReal(e);
    b = FetchReal(e);
  }
  ApplyReal(e, op, dest, a, b);
}

// Arithmetic results go to the real temporaries, while comparisons, MOD, AND and OR go to the
// integer ones. DecodeBlock repeats this split in its range checks, so the two must change
// together.
inline void ApplyReal(Engine& e, uint8_t op, uint8_t dest, double a, double b) {
  switch (op) {
    case kOpMul: StoreRealTemp(e, dest, a * b); return;
    case kOpAdd: StoreRealTemp(e, dest, a + b); return;
    case kOpSub: StoreRealTemp(e, dest, a - b); return;
    case kOpDiv:
      if (b == 0) {
        e.RaiseRuntimeError(kErrDivisionByZero);
        StoreRealTemp(e, dest, 0);
      } else {
        StoreRealTemp(e, dest, a / b);
      }
      return;
    case kOpPow: StoreRealTemp(e, dest, PowerChecked(e, a, b)); return;
    case kOpIntDiv:
    case kOpMod: {
      int32_t x = RealToInt16(a), y = RealToInt16(b);
      int16_t r = 0;
      if (y == 0)
        e.RaiseRuntimeError(kErrDivisionByZero);
      else
        r = WrapInt16(op == kOpMod ? x % y : x / y);
      StoreIntTemp(e, dest, r);
      // A real-mode \ is named as a real temporary by the compiler (only MOD, AND, OR and
      // the comparisons get an integer one), so the real temporary of the same number gets
      // the quotient too; reading it would otherwise give whatever an earlier expression
      // left there.
      if (op == kOpIntDiv) StoreRealTemp(e, dest, r);
      return;
    }
    case kOpAnd: StoreIntTemp(e, dest, RealToInt16(a) & RealToInt16(b)); return;
    case kOpOr: StoreIntTemp(e, dest, RealToInt16(a) | RealToInt16(b)); return;
    case kOpLess: StoreIntTemp(e, dest, a < b ? -1 : 0); return;
    case kOpEqual: StoreIntTemp(e, dest, a == b ? -1 : 0); return;
    case kOpGreater: StoreIntTemp(e, dest, a > b ? -1 : 0); return;
    case kOpGreaterEqual: StoreIntTemp(e, dest, a >= b ? -1 : 0); return;
    case kOpLessEqual: StoreIntTemp(e, dest, a <= b ? -1 : 0); return;
    case kOpNotEqual: StoreIntTemp(e, dest, a != b ? -1 : 0); return;
    default: BadCode(e);
  }
}

// --- decoded blocks ----------------------------------------------------------------------
// A block whose operations read only constants, plain numeric variables and numeric
// temporaries is decoded once into DecodedOps; running it then reads no code bytes. Anything
// else (texts, elements, function calls, unknown bytes) stays on the byte path, which also
// reports every malformed block.

bool SimpleSource(Engine& e, uint32_t& pos, DecodedSource& src) {
  // Moves pos past the operand on success and leaves it alone on failure, when the caller drops
  // the whole block. Constants are copied into the source and global indexes are checked here
  // once, so the variable tables must not shrink while decoded blocks are in use.
  Machine& m = e.m;
  const uint8_t* c = m.code.data();
  uint8_t kind = c[pos];
  uint16_t index = image::ReadBigEndian16(c + pos + 1);
  src.index = index;
  switch (kind) {
    case kIntConst:
      if (index >= m.int_constants.size()) return false;
      src.type = DecodedSource::kConstant;
      src.value = m.int_constants[index];
      break;
    case kLongConst:
      if (index >= m.long_constants.size()) return false;
      src.type = DecodedSource::kConstant;
      src.value = m.long_constants[index];
      break;
    case kSingleConst:
      if (index >= m.single_constants.size()) return false;
      src.type = DecodedSource::kConstant;
      src.value = m.single_constants[index];
      break;
    case kIntVar: if (index >= m.ints.size()) return false; src.type = DecodedSource::kIntVar; break;
    case kLongVar: if (index >= m.longs.size()) return false; src.type = DecodedSource::kLongVar; break;
    case kSingleVar: if (index >= m.singles.size()) return false; src.type = DecodedSource::kSingleVar; break;
    // Local kinds are accepted without a range check, because their base can differ from one run
    // to the next; SourceReal and SourceInt check the slot at each run.
    case kLocalIntVar: src.type = DecodedSource::kLocalIntVar; break;
    case kLocalLongVar: src.type = DecodedSource::kLocalLongVar; break;
    case kLocalSingleVar: src.type = DecodedSource::kLocalSingleVar; break;
    case kIntTemp: if (index >= m.int_temps.size()) return false; src.type = DecodedSource::kIntTemp; break;
    case kRealTemp: if (index >= m.real_temps.size()) return false; src.type = DecodedSource::kRealTemp; break;
    default: return false;
  }
  // The integer form is worked out once here, so integer-mode operations need no conversion of
  // constants at run time.
  if (src.type == DecodedSource::kConstant) src.ivalue = RealToInt16(src.value);
  pos += 3;
  return true;
}

// Lists the operators that both ApplyInteger and ApplyReal handle. One missing here would still
// work, but its blocks would stay on the byte path.
bool KnownOperator(uint8_t op) {
  switch (op) {
    case kOpMul: case kOpAdd: case kOpSub: case kOpDiv: case kOpIntDiv: case kOpPow: case kOpMod:
    case kOpOr: case kOpAnd: case kOpLess: case kOpEqual: case kOpGreater: case kOpGreaterEqual:
    case kOpLessEqual: case kOpNotEqual:
      return true;
    default:
      return false;
  }
}

// Decodes the block at [start]; its number in the decoded table, or kNotDecodable.
int32_t DecodeBlock(Engine& e, uint32_t start) {
  // Operations are appended to one table shared by all blocks, and a block is just its first index
  // and count. A failure therefore cuts the table back to block.first, or the leftovers would stay
  // there unused.
  Machine& m = e.m;
  DecodedBlock block;
  block.first = static_cast<uint32_t>(m.decoded_ops.size());
  uint32_t pos = start + 1;
  // The closing byte takes one of the 256 rounds, so up to 255 operations can be decoded; a longer
  // block runs from its bytes.
  for (int guard = 0; guard < 256; ++guard) {
    uint8_t op = m.code[pos];
    if (op == kLastExprByte) {
      block.end = pos + 1;
      block.count = static_cast<uint32_t>(m.decoded_ops.size()) - block.first;
      m.decoded_blocks.push_back(block);
      return static_cast<int32_t>(m.decoded_blocks.size() - 1);
    }
    DecodedOp d;
    d.op = op;
    d.mode = m.code[pos + 1];
    d.dest = m.code[pos + 2];
    pos += 3;
    bool integer = d.mode == kIntegerMode;
    // These two flags mirror where ApplyInteger and ApplyReal store their results, so that a
    // destination out of range is refused here and left for the byte path to report.
    bool int_dest = integer || op == kOpIntDiv || op == kOpMod || op == kOpAnd || op == kOpOr ||
                    op == kOpLess || op == kOpEqual || op == kOpGreater ||
                    op == kOpGreaterEqual || op == kOpLessEqual || op == kOpNotEqual;
    // Integer-mode ^ and real-mode \ write both temporaries of their number.
    bool both_dests = (integer && op == kOpPow) || (!integer && op == kOpIntDiv);
    if (!KnownOperator(op) || d.dest >= (int_dest ? m.int_temps.size() : m.real_temps.size()) ||
        (both_dests && d.dest >= m.real_temps.size()) ||
        !SimpleSource(e, pos, d.a) || !SimpleSource(e, pos, d.b)) {
      m.decoded_ops.resize(block.first);
      return kNotDecodable;
    }
    d.end = pos;
    // Decoded before its first run, so the mark covers every temporary the block writes.
    if (d.dest >= m.temps_in_use) m.temps_in_use = d.dest + 1u;
    m.decoded_ops.push_back(d);
  }
  m.decoded_ops.resize(block.first);
  return kNotDecodable;
}

[[gnu::always_inline]] inline double SourceReal(Engine& e, const DecodedSource& s) {
  Machine& m = e.m;
  uint32_t slot;
  switch (s.type) {
    case DecodedSource::kConstant: return s.value;
    case DecodedSource::kIntVar: return m.ints[s.index];
    case DecodedSource::kLongVar: return m.longs[s.index];
    case DecodedSource::kSingleVar: return m.singles[s.index];
    case DecodedSource::kIntTemp: return m.int_temps[s.index];
    case DecodedSource::kRealTemp: return m.real_temps[s.index];
    case DecodedSource::kLocalIntVar:
      slot = m.bases.ints + s.index;
      if (slot < m.ints.size()) return m.ints[slot];
      break;
    case DecodedSource::kLocalLongVar:
      slot = m.bases.longs + s.index;
      if (slot < m.longs.size()) return m.longs[slot];
      break;
    case DecodedSource::kLocalSingleVar:
      slot = m.bases.singles + s.index;
      if (slot < m.singles.size()) return m.singles[slot];
      break;
  }
  // Reached when a local's slot lies past the end of its table; the global kinds were checked
  // while decoding.
  BadCode(e);
}

[[gnu::always_inline]] inline int32_t SourceInt(Engine& e, const DecodedSource& s) {
  Machine& m = e.m;
  switch (s.type) {
    case DecodedSource::kConstant: return s.ivalue;
    case DecodedSource::kIntVar: return m.ints[s.index];
    case DecodedSource::kIntTemp: return m.int_temps[s.index];
    case DecodedSource::kLocalIntVar: {
      uint32_t slot = m.bases.ints + s.index;
      if (slot < m.ints.size()) return m.ints[slot];
      BadCode(e);
    }
    default:
      // Constants, longs, singles and reals convert as the integer fetch does: the low 16 bits
      // of the value truncated toward zero.
      return RealToInt16(SourceReal(e, s));
  }
}

// Sources are read from tables and do not move m.ip, so unlike on the byte path the two reads may
// sit in one call in either order.
void RunDecodedBlock(Engine& e, const DecodedBlock& block) {
  Machine& m = e.m;
  for (uint32_t k = 0; k < block.count; ++k) {
    const DecodedOp& d = m.decoded_ops[block.first + k];
    // The instruction pointer stands where the byte path would have it: errors report it.
    m.ip = d.end;
    if (d.mode == kIntegerMode)
      ApplyInteger(e, d.op, d.dest, SourceInt(e, d.a), SourceInt(e, d.b));
    else
      ApplyReal(e, d.op, d.dest, SourceReal(e, d.a), SourceReal(e, d.b));
  }
  // Leaves m.ip just past the closing byte, on the operand that holds the result, exactly where
  // the byte path stops.
  m.ip = block.end;
}

// Fills both i and r so that a reader may take either. SetReal clears i instead, so code that
// wants the integer must look at the type first.
void SetInt(Value& v, uint8_t kind, int16_t x) {
  v.type = ValueType::kInt;
  v.kind = kind;
  v.i = x;
  v.r = x;
}
void SetLong(Value& v, uint8_t kind, int32_t x) {
  v.type = ValueType::kLong;
  v.kind = kind;
  v.i = x;
  v.r = x;
}
void SetReal(Value& v, uint8_t kind, double x) {
  v.type = ValueType::kReal;
  v.kind = kind;
  v.r = x;
  v.i = 0;
}

}  // namespace


// Length decides before content, so this is not alphabetical order: "b" comes before "aa". Texts
// of equal length compare by unsigned byte values, and empty ones skip memcmp because their data
// pointer may be null.
int CompareStrings(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  int c = a.empty() ? 0 : std::memcmp(a.data(), b.data(), a.size());
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// On entry m.ip must stand on the opening byte; on return it is on the operand after the block.
// The results are left in the temporaries for that operand to pick up.
void RunExprBlock(Engine& e) {
  Machine& m = e.m;
  if (m.code[m.ip] != kFirstExprByte) BadCode(e);
  if (m.code[m.ip + 1] == kLastExprByte) {  // the empty block: nothing to run
    m.ip += 2;
    return;
  }
  if (m.ip < m.block_cache.size()) {
    int32_t cached = m.block_cache[m.ip];
    // The cache is indexed by code offset and filled on the first run. A refusal is stored too, so
    // a block that cannot be decoded is tried once and from then on goes straight to the byte
    // path.
    if (cached == kNotDecoded) cached = m.block_cache[m.ip] = DecodeBlock(e, m.ip);
    if (cached >= 0) {
      RunDecodedBlock(e, m.decoded_blocks[static_cast<size_t>(cached)]);
      return;
    }
  }
  ++m.ip;
  for (;;) {
    uint8_t op = m.code[m.ip];
    if (op == kLastExprByte) {
      ++m.ip;
      return;
    }
    uint8_t mode = m.code[m.ip + 1];
    uint8_t dest = m.code[m.ip + 2];
    m.ip += 3;
    // Raised before the operands are read, so a function called by one of them already finds this
    // destination counted as in use.
    if (dest >= m.temps_in_use) m.temps_in_use = dest + 1u;
    if (mode == kIntegerMode)
      IntegerOperation(e, op, dest);
    else
      RealOperation(e, op, dest);
  }
}

// The complete operand reader that the fast fetches fall back on. It first moves m.ip past the
// three fixed bytes, which is where ElementOffset and CallFunction expect to find subscripts or
// arguments.
void FetchOperand(Engine& e, Value& out) {
  DepthGuard guard(e);
  Machine& m = e.m;
  const uint8_t* c = m.code.data();
  uint8_t kind = c[m.ip];
  uint16_t index = image::ReadBigEndian16(c + m.ip + 1);
  m.ip += 3;
  out.code = 0;
  switch (kind) {
    case kSingleConst:
      if (index >= m.single_constants.size()) BadCode(e);
      SetReal(out, kind, m.single_constants[index]);
      return;
    case kIntConst:
      if (index >= m.int_constants.size()) BadCode(e);
      SetInt(out, kind, m.int_constants[index]);
      return;
    case kLongConst:
      if (index >= m.long_constants.size()) BadCode(e);
      SetLong(out, kind, m.long_constants[index]);
      return;
    case kIntTemp:
      if (index >= m.int_temps.size()) BadCode(e);
      SetInt(out, kind, m.int_temps[index]);
      return;
    case kRealTemp:
      if (index >= m.real_temps.size()) BadCode(e);
      SetReal(out, kind, m.real_temps[index]);
      return;
    case kIntVar:
    case kLocalIntVar:
    case kLongVar:
    case kLocalLongVar:
    case kSingleVar:
    case kLocalSingleVar: {
      uint32_t slot;
      if (!ScalarSlot(e, kind, index, slot)) BadCode(e);
      switch (GlobalKind(kind)) {
        case kIntVar: SetInt(out, kind, m.ints[slot]); return;
        case kLongVar: SetLong(out, kind, m.longs[slot]); return;
        default: SetReal(out, kind, m.singles[slot]); return;
      }
    }
    case kStringVar:
    case kLocalStringVar: {
      uint32_t slot;
      out.type = ValueType::kString;
      out.kind = kind;
      // The type and the empty text are set before the slot check, so after an error the caller
      // gets an empty string and not the earlier content of a reused Value.
      out.s.clear();
      if (!ScalarSlot(e, kind, index, slot)) return;
      ReadStringText(e, m.strings[slot].b.data(), StringPlace::kVariable, out.s);
      return;
    }
    case kStringTemp:
      out.type = ValueType::kString;
      out.kind = kind;
      out.s.clear();
      if (index >= m.string_temps.size()) {
        e.RaiseRuntimeError(kErrStringTempIndex);
        return;
      }
      ReadStringText(e, m.string_temps[index].b.data(), StringPlace::kTemporary, out.s);
      return;
    case kStringLiteral: {
      out.type = ValueType::kString;
      out.kind = kind;
      out.s.clear();
      if (index >= m.literals.size()) {
        e.RaiseRuntimeError(kErrLiteralIndex);
        return;
      }
      const image::LiteralEntry& lit = m.literals[index];
      // The offset is widened before the addition so that the sum is not cut short; a literal may
      // end exactly at the end of the pool.
      if (static_cast<size_t>(lit.offset) + lit.length > m.literal_pool.size()) {
        e.RaiseRuntimeError(kErrLiteralIndex);
        return;
      }
      out.s.assign(reinterpret_cast<const char*>(m.literal_pool.data()) + lit.offset, lit.length);
      return;
    }
    case kIntElem:
    case kLocalIntElem:
    case kLongElem:
    case kLocalLongElem:
    case kSingleElem:
    case kLocalSingleElem:
    case kStringElem:
    case kLocalStringElem: {
      uint32_t offset = 0;
      bool found = ElementOffset(e, kind, index, offset);
      // After a failure the offset is still 0 and p points at no element of this array, so each
      // case below tests found before it reads.
      const uint8_t* p = m.array_space.block.data() + offset;
      switch (GlobalKind(kind)) {
        case kIntElem: SetInt(out, kind, found ? LoadInt16(p) : 0); return;
        case kLongElem: SetLong(out, kind, found ? LoadInt32(p) : 0); return;
        case kSingleElem: SetReal(out, kind, found ? LoadSingle(p) : 0.0f); return;
        default:
          out.type = ValueType::kString;
          out.kind = kind;
          out.s.clear();
          if (found) ReadStringText(e, p, StringPlace::kElement, out.s);
          return;
      }
    }
    case kFunctionCall:
      CallFunction(e, index, out);
      // Set after the call, so that they replace whatever CallFunction left in these fields.
      out.kind = kind;
      out.code = index;
      return;
    default:
      BadCode(e);
  }
}

// Appends to out and does not clear it; string addition depends on this. After an error out keeps
// what it held before.
void FetchStringInto(Engine& e, std::string& out) {
  Machine& m = e.m;
  uint8_t kind = m.code[m.ip];
  // Direct paths for the common sources: no copy through a Value.
  if (kind == kStringVar || kind == kLocalStringVar || kind == kStringTemp) {
    uint16_t index = image::ReadBigEndian16(m.code.data() + m.ip + 1);
    m.ip += 3;
    if (kind == kStringTemp) {
      if (index >= m.string_temps.size()) {
        e.RaiseRuntimeError(kErrStringTempIndex);
        return;
      }
      ReadStringText(e, m.string_temps[index].b.data(), StringPlace::kTemporary, out);
      return;
    }
    uint32_t slot;
    if (!ScalarSlot(e, kind, index, slot)) return;
    ReadStringText(e, m.strings[slot].b.data(), StringPlace::kVariable, out);
    return;
  }
  if (!IsStringOperand(e)) {
    // A number where a text is required: the compiler never writes this.
    SkipOperandAt(e);
    e.RaiseRuntimeError(kErrNumericAsString);
    return;
  }
  Value v;
  FetchOperand(e, v);
  out += v.s;
}

int16_t EvalInteger(Engine& e) {
  // The block must run first, since the operand after it usually names a temporary that the block
  // has just filled. The other Eval functions follow the same two steps.
  RunExprBlock(e);
  return FetchInt16(e);
}

double EvalReal(Engine& e) {
  RunExprBlock(e);
  return FetchReal(e);
}

std::string EvalString(Engine& e) {
  RunExprBlock(e);
  std::string s;
  FetchStringInto(e, s);
  return s;
}

void EvalStringInto(Engine& e, std::string& out) {
  // The text is added to what out already holds; a caller that wants just the new text must pass
  // an empty string.
  RunExprBlock(e);
  FetchStringInto(e, out);
}

void EvalValue(Engine& e, Value& out) {
  RunExprBlock(e);
  FetchOperand(e, out);
}

// Finds where an operand is stored, without reading its value. After an error, or for an operand
// with no storage of its own, the returned reference is still in its default state, which
// StoreValue ignores if it is not valid.
VarRef ResolveOperand(Engine& e) {
  DepthGuard guard(e);
  Machine& m = e.m;
  const uint8_t* c = m.code.data();
  uint8_t kind = c[m.ip];
  uint16_t index = image::ReadBigEndian16(c + m.ip + 1);
  VarRef ref;
  switch (kind) {
    case kIntVar: case kLocalIntVar: case kLongVar: case kLocalLongVar:
    case kSingleVar: case kLocalSingleVar: case kStringVar: case kLocalStringVar: {
      m.ip += 3;
      uint32_t slot;
      if (!ScalarSlot(e, kind, index, slot)) return ref;
      // The kind is reduced to its global form and the slot is absolute, so the reference can be
      // used later without the bases that were current here.
      ref.kind = GlobalKind(kind);
      ref.slot = slot;
      return ref;
    }
    case kIntElem: case kLocalIntElem: case kLongElem: case kLocalLongElem:
    case kSingleElem: case kLocalSingleElem: case kStringElem: case kLocalStringElem: {
      m.ip += 3;
      uint32_t offset;
      if (!ElementOffset(e, kind, index, offset)) return ref;
      ref.kind = GlobalKind(kind);
      ref.array = static_cast<uint8_t>((IsLocalKind(kind) ? m.bases.arrays : 0) + index);
      // For elements the slot is a byte offset into the array space, not an element number.
      ref.slot = offset;
      return ref;
    }
    case kStringTemp:
      m.ip += 3;
      if (index >= m.string_temps.size()) {
        e.RaiseRuntimeError(kErrStringTempIndex);
        return ref;
      }
      ref.kind = kStringTemp;
      ref.slot = index;
      return ref;
    default:
      // Constants, numeric temporaries and function calls are stepped over; the call is not made,
      // and a well-formed operand raises no error.
      SkipOperandAt(e);
      return ref;
  }
}

VarRef EvalTarget(Engine& e) {
  RunExprBlock(e);
  return ResolveOperand(e);
}

void SkipOperand(Engine& e) { SkipOperandAt(e); }

double FetchRealOperand(Engine& e) { return FetchReal(e); }
bool IsStringOperandHere(const Engine& e) { return IsStringOperand(e); }

void StoreValue(Engine& e, const VarRef& t, const Value& v) {
  Machine& m = e.m;
  // A target that could not be resolved is ignored here, so its error is not reported a second
  // time.
  if (!t.valid()) return;
  if (v.is_string()) {
    switch (t.kind) {
      case kStringVar: StoreStringVariable(e, t.slot, v.s); return;
      case kStringElem: StoreStringElement(e, t.slot, v.s); return;
      case kStringTemp: StoreStringTemp(e, t.slot, v.s); return;
      default: return;  // a text into a number: nothing is stored
    }
  }
  // Integers and longs are taken from i so that no rounding through a real is needed; reals are
  // converted from r.
  bool integral = v.type != ValueType::kReal;
  // Used by the three element cases, where the slot is a byte offset; for scalars the slot is an
  // index into their own table.
  uint8_t* p = m.array_space.block.data() + t.slot;
  switch (t.kind) {
    case kIntVar: m.ints[t.slot] = integral ? WrapInt16(v.i) : RealToInt16(v.r); return;
    case kLongVar: m.longs[t.slot] = integral ? v.i : RealToInt32(v.r); return;
    // A single holds 24 significant bits, so a long such as 16777217 is stored as 16777216.
    case kSingleVar: m.singles[t.slot] = static_cast<float>(integral ? v.i : v.r); return;
    case kIntElem: PutInt16(p, integral ? WrapInt16(v.i) : RealToInt16(v.r)); return;
    case kLongElem: PutInt32(p, integral ? v.i : RealToInt32(v.r)); return;
    case kSingleElem: PutSingle(p, static_cast<float>(integral ? v.i : v.r)); return;
    case kStringVar:
    case kStringElem:
    case kStringTemp:
      // Unlike a text stored into a number, which is dropped silently, a number stored into a text
      // is reported.
      e.RaiseRuntimeError(kErrNumericAsString);
      return;
    default: return;
  }
}

// --- ProgramControl access to variables -----------------------------------------------------

void Engine::StoreNumber(const VarRef& ref, double value) {
  // The value is handed over as a real, so integer and long targets convert it through RealToInt16
  // and RealToInt32, as a real result in program code would be.
  Value v;
  v.type = ValueType::kReal;
  v.r = value;
  StoreValue(*this, ref, v);
}

// The slot is used without a range check, so the reference must come from ResolveOperand and its
// table or array must still exist. Text kinds and unresolved references give 0.
double Engine::FetchNumber(const VarRef& ref) {
  const uint8_t* p = m.array_space.block.data() + ref.slot;
  switch (ref.kind) {
    case kIntVar: return m.ints[ref.slot];
    case kLongVar: return m.longs[ref.slot];
    case kSingleVar: return m.singles[ref.slot];
    case kIntElem: return LoadInt16(p);
    case kLongElem: return LoadInt32(p);
    case kSingleElem: return LoadSingle(p);
    default: return 0;
  }
}

void Engine::StoreString(const VarRef& ref, std::string_view text) {
  // The copy is made before the store, so a view into the very storage being replaced stays
  // readable.
  std::string copy(text);
  switch (ref.kind) {
    case kStringVar: StoreStringVariable(*this, ref.slot, copy); return;
    case kStringElem: StoreStringElement(*this, ref.slot, copy); return;
    case kStringTemp: StoreStringTemp(*this, ref.slot, copy); return;
    default: return;
  }
}

std::string Engine::FetchString(const VarRef& ref) {
  // A reference that is not a text gives an empty string and raises no error.
  std::string s;
  switch (ref.kind) {
    case kStringVar: ReadStringText(*this, m.strings[ref.slot].b.data(), StringPlace::kVariable, s); break;
    case kStringElem: ReadStringText(*this, m.array_space.block.data() + ref.slot, StringPlace::kElement, s); break;
    case kStringTemp: ReadStringText(*this, m.string_temps[ref.slot].b.data(), StringPlace::kTemporary, s); break;
    default: break;
  }
  return s;
}

std::span<uint8_t> Engine::ArrayBytesFrom(const VarRef& ref) {
  if (!IsArrayKind(ref.kind) || ref.array >= m.arrays.size()) return {};
  const ArrayDescriptor& d = m.arrays[ref.array];
  // The descriptor is checked again at each call, as the array may have changed since the
  // reference was made. The span runs from the element to the array's end: slot 111 with end 125
  // gives 14 bytes, and a slot equal to the end gives none.
  if (ref.slot < d.start || ref.slot > d.end || d.end > m.array_space.block.size()) return {};
  return std::span<uint8_t>(m.array_space.block.data() + ref.slot, d.end - ref.slot);
}

Value& Engine::TakeValue() {
  // Works as a stack whose entries are kept for reuse. The unique_ptr keeps each Value at a fixed
  // address, so references held by outer calls stay good when the vector grows. A reused entry
  // still holds its old content.
  if (value_top_ == values_.size()) values_.push_back(std::make_unique<Value>());
  return *values_[value_top_++];
}

std::string& Engine::TakeScratch() {
  // Follows the same scheme as TakeValue; a string taken again keeps its capacity, which saves
  // allocations, but also its old text, as nothing is cleared here.
  if (scratch_top_ == scratch_.size()) scratch_.push_back(std::make_unique<std::string>());
  return *scratch_[scratch_top_++];
}

}  // namespace qv::engine
