// The expression evaluator: runs an E operand (ExprBlock and result operand) at the
// instruction pointer and delivers its value with the conversion a statement needs.
//
//   E = 255 | ExprOp* | 254 | result OperandRef
//   ExprOp = op | mode (1 = integer arithmetic) | destination temporary | left | right
//
// Every Eval* call advances the instruction pointer past the whole operand. Conversions:
// to an integer truncates toward zero and keeps the low 16 bits (strings give 0); to a real is
// exact; to a string gives the text (at most 2048 bytes of a variable or temporary). Errors go
// through Engine::RaiseRuntimeError; when one is trapped the value delivered is 0 or "".
// Evaluation allocates nothing but string text.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine.h"

namespace qv::engine {

// Keeps a pooled Value for the lifetime of a scope (no allocation once its text has grown).
class PooledValue {
 public:
  explicit PooledValue(Engine& e) : e_(e), v_(e.TakeValue()) {}
  ~PooledValue() { e_.GiveBackValue(); }
  PooledValue(const PooledValue&) = delete;
  PooledValue& operator=(const PooledValue&) = delete;
  Value& operator*() { return v_; }
  Value* operator->() { return &v_; }

 private:
  Engine& e_;
  Value& v_;
};

// Runs the ExprBlock at the instruction pointer (or skips an empty one).
void RunExprBlock(Engine& e);

int16_t EvalInteger(Engine& e);
double EvalReal(Engine& e);
std::string EvalString(Engine& e);
// Appends the text to [out] (no copy of the whole value when reading into a scratch buffer).
void EvalStringInto(Engine& e, std::string& out);
void EvalValue(Engine& e, Value& out);

// Runs the block and resolves the result operand as an assignable place: a scalar variable or
// an array element (subscripts evaluated, bounds checked). Any other kind gives ref.kind == 0.
VarRef EvalTarget(Engine& e);

// Operand fetches at the instruction pointer, after a block has run (for instructions that
// read operands without a block, such as procedure arguments of FUNCTION calls).
void FetchOperand(Engine& e, Value& out);
// Appends the text of the string operand at the instruction pointer (a number there: 600).
void FetchStringInto(Engine& e, std::string& out);
VarRef ResolveOperand(Engine& e);
// A numeric operand at the instruction pointer as a real (exact for every numeric kind).
double FetchRealOperand(Engine& e);
// Whether the operand at the instruction pointer is a text (string kinds, string functions).
bool IsStringOperandHere(const Engine& e);
// Skips one operand (kind, index and tail) without evaluating it.
void SkipOperand(Engine& e);

// Stores with the assignment rules: numbers truncated toward zero for integer and long
// targets, rounded to a single for single targets; strings through the string store.
void StoreValue(Engine& e, const VarRef& target, const Value& v);

// The comparison of two texts: shorter is smaller; equal lengths compare as unsigned bytes.
int CompareStrings(std::string_view a, std::string_view b);

// Conversion of a real to a 16-bit or 32-bit integer: truncation toward zero keeping the low
// bits; values outside the range of a 64-bit integer give 0.
inline int16_t RealToInt16(double v) {
  if (!(v > -9.2e18 && v < 9.2e18)) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int64_t>(v)));
}
inline int32_t RealToInt32(double v) {
  if (!(v > -9.2e18 && v < 9.2e18)) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(v)));
}

}  // namespace qv::engine
