/*
 * Gives each typed operation and each closing step of a translated instruction its own function,
 * instantiated from templates so that the choice by operand type is made once, at lookup, and not
 * on every run. Operation handlers leave their results in the temporaries the operation points to;
 * a form handler then reads the instruction's result, stores it or decides a jump, and moves m.ip.
 * A read that fails gives 0 and sets the run's handed_back flag, so a handler must consult that
 * flag before it reports success. False tells the caller that the step was not completed here.
 */
#include <array>
#include <cmath>
#include <utility>

#include "engine/builtin_math.h"
#include "engine/interpreter.h"
#include "engine/translated_run.h"

namespace qv::engine::translation {
namespace {

using namespace qv::image;

// --- the specialised handlers -------------------------------------------------------------
// Every operation and every instruction form has one handler per class of its operands: the
// common classes read with one load, the others (locals, elements) through Run's general reads.

template <int C>
inline int32_t IntOf(Run& r, const TranslatedSource& s) {
  // Integer reads keep the low 16 bits of a 32-bit variable instead of converting its value: 70000
  // is read as 4464.
  if constexpr (C == kCConstant) return s.ivalue;
  else if constexpr (C == kCInt16) return *static_cast<const int16_t*>(s.at);
  else if constexpr (C == kCInt32)
    return static_cast<int16_t>(static_cast<uint16_t>(*static_cast<const int32_t*>(s.at)));
  else if constexpr (C == kCSingle) return RealToInt16(*static_cast<const float*>(s.at));
  else if constexpr (C == kCReal) return RealToInt16(*static_cast<const double*>(s.at));
  else if constexpr (C == kCLocalInt16) {
    // A null slot has already set handed_back; the 0 is only a filler that the calling handler
    // must not let pass as a value.
    const int16_t* p = r.Local(r.m.ints, r.m.bases.ints, s.index);
    return p ? *p : 0;
  } else if constexpr (C == kCLocalSingle) {
    const float* p = r.Local(r.m.singles, r.m.bases.singles, s.index);
    return p ? RealToInt16(*p) : 0;
  } else return r.Int(s);
}

// Unlike IntOf, this keeps the full value of a 32-bit variable: 70000 stays 70000, since a double
// holds every int32_t exactly.
template <int C>
inline double RealOf(Run& r, const TranslatedSource& s) {
  if constexpr (C == kCConstant) return s.value;
  else if constexpr (C == kCInt16) return *static_cast<const int16_t*>(s.at);
  else if constexpr (C == kCInt32) return *static_cast<const int32_t*>(s.at);
  else if constexpr (C == kCSingle) return *static_cast<const float*>(s.at);
  else if constexpr (C == kCReal) return *static_cast<const double*>(s.at);
  else if constexpr (C == kCLocalInt16) {
    const int16_t* p = r.Local(r.m.ints, r.m.bases.ints, s.index);
    return p ? *p : 0;
  } else if constexpr (C == kCLocalSingle) {
    const float* p = r.Local(r.m.singles, r.m.bases.singles, s.index);
    return p ? *p : 0;
  } else return r.Real(s);
}

// False: hand back (a zero divisor, which the byte path reports, or a general read that could
// not be made).
template <int OP, int A, int B>
bool OpHandler(Run& r, const TranslatedOp& op) {
  // The destination is untyped: integer operations, comparisons and the real-mode AND, OR, MOD and
  // integer division write 16 bits through id, the other real operations a double through rd.
  int16_t* id = static_cast<int16_t*>(op.dest);
  if constexpr (OP <= kINotEqual) {
    // Both operands are widened to 32 bits and the result is cut back by Wrap, so 32767 + 1 gives
    // -32768 with no signed overflow in the addition.
    int32_t a = IntOf<A>(r, op.a), b = IntOf<B>(r, op.b);
    if constexpr (OP == kIAdd) *id = Run::Wrap(a + b);
    else if constexpr (OP == kISub) *id = Run::Wrap(a - b);
    else if constexpr (OP == kIMul) *id = Run::Wrap(a * b);
    else if constexpr (OP == kIDiv || OP == kIMod) {
      // This also catches a divisor whose local slot was not found, as that read gives 0.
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
      // The operands become 16-bit integers before the division, so the zero test must be on y: a
      // divisor of 0.25 is not zero as a real but is zero here.
      int32_t x = RealToInt16(a), y = RealToInt16(b);
      if (y == 0) return false;
      int16_t q = Run::Wrap(OP == kRMod ? x % y : x / y);
      *id = q;
      // The quotient goes to both the integer and the real temporary, already wrapped, so the two
      // agree; the remainder goes to the integer one alone.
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
  // The temporary may already hold a result computed from a filler 0, so false must be honoured
  // before anything uses it. Classes that cannot fail skip the test at compile time.
  if constexpr (MayHandBack(A) || MayHandBack(B)) return !r.handed_back;
  return true;
}

using OpFn = TranslatedOpFn;
constexpr int kOpCodes = kRNotEqual + 1;

template <size_t... I>
constexpr std::array<OpFn, sizeof...(I)> OpTable(std::index_sequence<I...>) {
  // Undoes the numbering of OpHandlerIndex, and the two must change together. With 8 classes,
  // kISub on a kCInt16 and a kCConstant is (1 * 8 + 1) * 8 + 0 = 72, and 72 splits back into 1, 1
  // and 0.
  return {&OpHandler<I / (kClasses * kClasses), I / kClasses % kClasses, I % kClasses>...};
}
constexpr auto kOpHandlers = OpTable(std::make_index_sequence<kOpCodes * kClasses * kClasses>{});


// The instruction after its operations: the LET's store, the IF's, DO's or LOOP's jump.
template <int F, int C>
bool FormHandler(Run& r, const TranslatedInstruction& t) {
  Machine& m = r.m;
  if constexpr (F <= kLetElement) {
    // The value is read before the target is located, and a failed read leaves before the store,
    // so the variable keeps its old value and m.ip stays put.
    double v = RealOf<C>(r, t.result);
    if constexpr (MayHandBack(C))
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
      // A constant's bytes were prepared in advance for the element's kind, so storing it needs no
      // conversion: two bytes for an integer element, four for the others.
      if constexpr (C == kCConstant) {
        if (t.target.element_kind == kIntElem)
          std::memcpy(p, t.constant_bytes, 2);
        else
          std::memcpy(p, t.constant_bytes, 4);
      } else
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
    if constexpr (MayHandBack(C))
      if (r.handed_back) return false;
    // Set only once the condition is known to be good; it stands when execution simply goes on,
    // and the jump below covers the other case.
    m.ip = t.next;
    bool go_on;
    // Conditions are compared with exactly -1 or 0, not tested for being nonzero. A value of 5
    // skips the THEN block, enters neither kind of DO and leaves neither kind of LOOP.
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
  // The form is the high part of the index and the result's class the low part: kIf with a kCInt16
  // result is 7 * 8 + 1 = 57. FormHandlerFor must number them the same way.
  return {&FormHandler<I / kClasses, I % kClasses>...};
}
constexpr auto kFormHandlers = FormTable(std::make_index_sequence<kForms * kClasses>{});

}  // namespace

// The code and both operand types must be final before this lookup, because the chosen handler
// reads the operands by those types without looking at them again.
TranslatedOpFn OpHandlerFor(const TranslatedOp& op) { return kOpHandlers[OpHandlerIndex(op)]; }
// Forms without operands ignore the class, so whatever type their result field holds leads to the
// same behaviour.
TranslatedFormFn FormHandlerFor(const TranslatedInstruction& t) {
  return kFormHandlers[t.form * kClasses + ClassOf(t.result)];
}

}  // namespace qv::engine::translation
