// SUB and FUNCTION procedures: entering a level, binding parameters, copying back, leaving.
//
//   header (opcode 50): T | ints | arrays | strings | longs | 0 | singles (2 bytes each,
//                       big-endian) | parameter count n | n x (kind, local index)
//
// A level's locals sit in each table directly above those of the level that made the call
// (for a FUNCTION called in an argument of a CALL: above the SUB being entered). Numeric
// parameters of a SUB are copied in and, at END SUB, back into variable and element arguments;
// a string variable argument gets the parameter's final text back; array parameters share the
// caller's block.
#include <algorithm>
#include <array>

#include "engine/array_space.h"
#include "engine/evaluator.h"
#include "engine/interpreter.h"
#include "engine/statements.h"
#include "engine/string_heap.h"
#include "image/byte_order.h"
#include "image/operands.h"

namespace qv::engine {
namespace {

using namespace qv::image;

constexpr uint32_t kHeaderBytes = 18;  // opcode, T, 12 count bytes, parameter count
constexpr uint32_t kNumericTemps = std::tuple_size_v<decltype(Machine::int_temps)>;
constexpr uint32_t kStringTemps = std::tuple_size_v<decltype(Machine::string_temps)>;
static_assert(kNumericTemps == std::tuple_size_v<decltype(Machine::real_temps)>);

LevelBases Above(const LevelBases& b, const LevelCounts& own) {
  return {b.ints + own.ints, b.longs + own.longs, b.singles + own.singles,
          b.strings + own.strings, b.arrays + own.arrays};
}

bool IsArrayParameter(uint8_t kind) { return IsArrayKind(kind); }

// The absolute slot of a callee local of [kind] (a local scalar kind) and [index].
VarRef LocalRef(const Machine& m, const LevelBases& b, uint8_t kind, uint16_t index) {
  VarRef ref;
  size_t size = 0;
  uint32_t base = 0;
  switch (GlobalKind(kind)) {
    case kIntVar: size = m.ints.size(); base = b.ints; break;
    case kLongVar: size = m.longs.size(); base = b.longs; break;
    case kSingleVar: size = m.singles.size(); base = b.singles; break;
    case kStringVar: size = m.strings.size(); base = b.strings; break;
    default: return ref;
  }
  if (base + index >= size) return ref;
  ref.kind = GlobalKind(kind);
  ref.slot = base + index;
  return ref;
}

// Reads an argument operand that names an array and returns its descriptor's absolute number.
bool ArgumentArray(Engine& e, const LevelBases& caller, uint32_t* number) {
  Machine& m = e.m;
  uint8_t kind = m.code[m.ip];
  uint16_t index = image::ReadBigEndian16(m.code.data() + m.ip + 1);
  SkipOperand(e);
  if (!IsArrayKind(kind)) return false;
  *number = (IsLocalKind(kind) ? caller.arrays : 0) + index;
  return *number < kArrayDescriptors;
}

// The arguments of a FUNCTION call, fetched before its level is entered: a FUNCTION called in
// an argument of another (Ack(M - 1, Ack(M, N - 1))) then runs and returns one level below the
// outer call instead of on top of it, so a recursion needs one level per call, not two.
class FetchedArguments {
 public:
  explicit FetchedArguments(Engine& e) : e_(e) {}
  ~FetchedArguments() {
    for (int k = 0; k < count_; ++k) e_.GiveBackValue();
  }
  FetchedArguments(const FetchedArguments&) = delete;
  FetchedArguments& operator=(const FetchedArguments&) = delete;

  // One argument per parameter of the header at [parameters] (the count byte), read at the
  // instruction pointer with the caller's bases: an array's descriptor number, else its value.
  void Fetch(uint32_t parameters, const LevelBases& caller) {
    Machine& m = e_.m;
    int n = m.code[parameters];
    for (int k = 0; k < n; ++k) {
      Value& v = e_.TakeValue();
      ++count_;
      values_[k] = &v;
      if (IsArrayKind(m.code[parameters + 1 + 3 * k])) {
        uint32_t number = 0;
        v.type = ValueType::kLong;
        v.i = ArgumentArray(e_, caller, &number) ? static_cast<int32_t>(number) : -1;
      } else {
        FetchOperand(e_, v);
      }
    }
  }
  Value& operator[](int k) { return *values_[k]; }

 private:
  Engine& e_;
  int count_ = 0;
  std::array<Value*, 256> values_;  // the first count_ are set
};

void EnterProcedure(Engine& e, uint32_t header, int argument_count, bool blocks,
                    bool is_function) {
  Machine& m = e.m;
  if (m.level >= kMaxLevel) {
    e.RaiseRuntimeError(kErrCallTooDeep);
    return;
  }
  if (header + kHeaderBytes > m.code_length + 2 || m.code[header] != 50) {
    e.RaiseRuntimeError(kErrBadInstruction);
    return;
  }
  FetchedArguments fetched(e);
  const uint32_t arguments_at = m.ip;
  uint32_t arguments_end = m.ip;
  if (is_function) {
    fetched.Fetch(header + 17, m.bases);
    if (m.end_flag) return;
    arguments_end = m.ip;
    // The checks below report the offset they always did: that of the argument list.
    m.ip = arguments_at;
  }
  LevelCounts callee;
  callee.ints = image::ReadBigEndian16(m.code.data() + header + 5);
  callee.arrays = image::ReadBigEndian16(m.code.data() + header + 7);
  callee.strings = image::ReadBigEndian16(m.code.data() + header + 9);
  callee.longs = image::ReadBigEndian16(m.code.data() + header + 11);
  callee.singles = image::ReadBigEndian16(m.code.data() + header + 15);

  // The bases in force for the arguments: the current level's, or, for a FUNCTION called in
  // an argument of a CALL, those of the CALL's caller. The new level starts above the current
  // level's locals either way (above the SUB being entered, in the second case).
  const LevelBases caller = m.bases;
  const LevelBases inner = Above(m.frames[m.level].bases, m.frames[m.level].own);
  // All five tables are checked, not only the integer and single ones.
  if (inner.ints + callee.ints > m.ints.size() || inner.singles + callee.singles > m.singles.size() ||
      inner.longs + callee.longs > m.longs.size() ||
      inner.strings + callee.strings > m.strings.size() ||
      inner.arrays + callee.arrays > kArrayDescriptors) {
    e.RaiseRuntimeError(kErrCallTooDeep);
    return;
  }
  std::fill_n(m.ints.begin() + inner.ints, callee.ints, 0);
  std::fill_n(m.singles.begin() + inner.singles, callee.singles, 0.0f);
  std::fill_n(m.longs.begin() + inner.longs, callee.longs, 0);
  for (uint32_t k = 0; k < callee.strings; ++k)
    ReleaseString(e, m.strings[inner.strings + k].b.data(), StringPlace::kVariable);
  for (uint32_t k = 0; k < callee.arrays; ++k) m.arrays[inner.arrays + k] = ArrayDescriptor{};

  FrameRecord& record = m.frames[m.level];
  record.entering = callee;
  record.saved_array_top = m.array_space.top;
  record.argument_list = m.ip;
  record.parameter_list = header + 17;
  record.is_function = is_function;
  record.flat = false;
  record.saved_for_depth = m.for_depth;
  record.saved_gosub_depth = m.gosub_depth;
  record.caller_bases = caller;
  ++m.level;
  m.frames[m.level] = FrameRecord{};
  m.frames[m.level].own = callee;
  m.frames[m.level].bases = inner;

  uint32_t p = header + 17;
  int parameters = m.code[p];
  if (parameters != argument_count) {
    e.RaiseRuntimeError(kErrArgumentCount);
    return;
  }
  for (int k = 0; k < parameters; ++k) {
    uint8_t kind = m.code[p + 1 + 3 * k];
    uint16_t index = image::ReadBigEndian16(m.code.data() + p + 2 + 3 * k);
    m.bases = caller;
    if (blocks) RunExprBlock(e);
    if (IsArrayParameter(kind)) {
      uint32_t number = 0;
      bool ok;
      if (is_function) {
        ok = fetched[k].i >= 0;
        number = static_cast<uint32_t>(fetched[k].i);
      } else {
        ok = ArgumentArray(e, caller, &number);
      }
      m.bases = inner;
      if (ok && inner.arrays + index < kArrayDescriptors)
        m.arrays[inner.arrays + index] = m.arrays[number];
      continue;
    }
    Value local_value;
    Value& v = is_function ? fetched[k] : local_value;
    if (!is_function) FetchOperand(e, v);
    m.bases = inner;
    VarRef local = LocalRef(m, inner, kind, index);
    if (!local.valid()) continue;
    if (local.kind == kStringVar) {
      if (!v.is_string()) v.s.clear();
      v.type = ValueType::kString;
    } else if (v.is_string()) {
      v.type = ValueType::kReal;
      v.r = 0;
    }
    StoreValue(e, local, v);
  }
  m.bases = inner;
  if (is_function) m.ip = arguments_end;
  m.frames[m.level - 1].return_address = m.ip;
  m.ip = p + 1 + 3 * static_cast<uint32_t>(parameters);
}

void LeaveProcedure(Engine& e, bool copy_back) {
  Machine& m = e.m;
  if (m.level == 0) {
    e.RaiseRuntimeError(kErrEndSubAtLevel0);
    return;
  }
  const LevelCounts callee = m.frames[m.level].own;
  const LevelBases inner = m.bases;
  // The copy back runs the argument blocks again while the level is still the callee's: a
  // FUNCTION called in one of them then gets its locals above the callee's instead of on top
  // of them, and its own record instead of this one (a copy all the same).
  const FrameRecord record = m.frames[m.level - 1];
  const LevelBases caller = record.caller_bases;
  const uint32_t p = record.parameter_list;
  const int parameters = m.code[p];

  if (copy_back) {
    m.ip = record.argument_list;
    for (int k = 0; k < parameters; ++k) {
      uint8_t kind = m.code[p + 1 + 3 * k];
      uint16_t index = image::ReadBigEndian16(m.code.data() + p + 2 + 3 * k);
      m.bases = caller;
      RunExprBlock(e);
      if (IsArrayParameter(kind)) {
        SkipOperand(e);
        continue;
      }
      uint8_t argument_kind = m.code[m.ip];
      VarRef target = ResolveOperand(e);
      m.bases = inner;
      VarRef local = LocalRef(m, inner, kind, index);
      if (!target.valid() || !local.valid()) continue;
      if (local.kind == kStringVar) {
        if (target.kind == kStringVar && GlobalKind(argument_kind) == kStringVar) {
          // The parameter's final text goes back into the variable, cells and all.
          ReleaseString(e, m.strings[target.slot].b.data(), StringPlace::kVariable);
          m.strings[target.slot] = m.strings[local.slot];
          m.strings[local.slot] = StringDescriptor{};
        } else if (target.kind == kStringElem) {
          e.StoreString(target, e.FetchString(local));
        }
        continue;
      }
      if (image::IsStringSlotKind(target.kind)) continue;
      Value v;
      v.type = ValueType::kReal;
      v.r = e.FetchNumber(local);
      if (local.kind != kSingleVar) {
        v.type = ValueType::kLong;
        v.i = static_cast<int32_t>(v.r);
      }
      StoreValue(e, target, v);
    }
  }
  --m.level;
  // Passed arrays belong to the caller: forget the callee's copies before releasing locals.
  for (int k = 0; k < parameters; ++k) {
    uint8_t kind = m.code[p + 1 + 3 * k];
    uint16_t index = image::ReadBigEndian16(m.code.data() + p + 2 + 3 * k);
    if (IsArrayParameter(kind) && inner.arrays + index < kArrayDescriptors)
      m.arrays[inner.arrays + index] = ArrayDescriptor{};
  }
  for (uint32_t k = 0; k < callee.arrays; ++k) {
    ReleaseArrayStrings(e, inner.arrays + k);
    m.arrays[inner.arrays + k] = ArrayDescriptor{};
  }
  for (uint32_t k = 0; k < callee.strings; ++k)
    ReleaseString(e, m.strings[inner.strings + k].b.data(), StringPlace::kVariable);
  ReleaseArraySpaceAbove(e, record.saved_array_top);
  // The loops and GOSUBs the procedure started end with it: left on the shared stacks, the
  // caller's next NEXT or RETURN would jump back into the finished procedure's body. Entries
  // of the caller that the procedure itself popped stay popped.
  if (m.for_depth > record.saved_for_depth) m.for_depth = record.saved_for_depth;
  if (m.gosub_depth > record.saved_gosub_depth) m.gosub_depth = record.saved_gosub_depth;
  m.bases = caller;
  m.ip = record.return_address;
}

}  // namespace

void ExecCall(Engine& e) {
  Machine& m = e.m;
  uint16_t header = ReadJumpField(m);
  uint8_t count = m.code[m.ip++];
  EnterProcedure(e, header, count, true, false);
}

void ExecEndSub(Engine& e) { LeaveProcedure(e, true); }

void CallUserFunction(Engine& e, int index, Value& out) {
  Machine& m = e.m;
  out = Value{};
  if (index < 0 || index >= m.function_count) {
    e.RaiseRuntimeError(kErrBadInstruction);
    return;
  }
  const image::FunctionEntry entry = m.functions[index];
  uint32_t header = entry.address;
  if (header + kHeaderBytes > m.code_length + 2) {
    e.RaiseRuntimeError(kErrBadInstruction);
    return;
  }
  if (m.nesting >= kMaxNesting) {
    // The machine stack of nested interpreter runs is exhausted: the library's report.
    e.platform.ReportStackOverflow();
    throw ProgramEnd{kErrStackOverflowStatus};
  }
  const uint32_t instruction_start = m.instruction_start;
  // The FUNCTION's body numbers its temporaries from 0 again. The caller's temporaries are
  // kept across the call, so that an expression such as F(N - 1) + F(N - 2) gives the sum it
  // says (otherwise the second argument, computed before the first call, would be whatever
  // the body left in its temporary). Only the numbers some operation has written can hold a
  // value, so only those are saved. The caller's string temporaries are moved aside, not
  // copied: the body's own concatenations then cannot release the caller's cells. The
  // arguments, often temporaries themselves, are bound first.
  EnterProcedure(e, header, m.code[header + 17], false, true);
  // Saved on the machine's own stacks of temporaries, not on the machine stack: a call costs
  // a copy of the temporaries in use and nothing more.
  const uint32_t numeric = std::min<uint32_t>(m.temps_in_use, kNumericTemps);
  const uint32_t texts = std::min<uint32_t>(m.string_temps_in_use, kStringTemps);
  const size_t numeric_at = m.saved_int_temps.size(), texts_at = m.saved_string_temps.size();
  m.saved_int_temps.insert(m.saved_int_temps.end(), m.int_temps.begin(),
                           m.int_temps.begin() + numeric);
  m.saved_real_temps.insert(m.saved_real_temps.end(), m.real_temps.begin(),
                            m.real_temps.begin() + numeric);
  m.saved_string_temps.insert(m.saved_string_temps.end(), m.string_temps.begin(),
                              m.string_temps.begin() + texts);
  std::fill_n(m.string_temps.begin(), texts, StringDescriptor{});
  ++m.nesting;
  RunEnd end = RunInterpreter(e);
  --m.nesting;
  m.instruction_start = instruction_start;
  std::copy_n(m.saved_int_temps.begin() + numeric_at, numeric, m.int_temps.begin());
  std::copy_n(m.saved_real_temps.begin() + numeric_at, numeric, m.real_temps.begin());
  m.saved_int_temps.resize(numeric_at);
  m.saved_real_temps.resize(numeric_at);
  for (uint32_t k = 0; k < texts; ++k) {
    ReleaseString(e, m.string_temps[k].b.data(), StringPlace::kTemporary);
    m.string_temps[k] = m.saved_string_temps[texts_at + k];
  }
  m.saved_string_temps.resize(texts_at);
  // END, STOP or a quit request inside the FUNCTION: the caller's expression must not go on
  // reading operands at an instruction pointer that is no longer its own.
  if (end == RunEnd::kEndFlag) throw ProgramEnd{0};
  uint8_t kind = GlobalKind(entry.result_kind);
  VarRef result = LocalRef(m, m.bases, kind, 0);
  if (kind == kStringVar) {
    out.type = ValueType::kString;
    if (result.valid()) out.s = e.FetchString(result);
  } else {
    out.type = ValueType::kReal;
    out.r = result.valid() ? static_cast<float>(e.FetchNumber(result)) : 0.0f;
  }
  LeaveProcedure(e, false);
}

}  // namespace qv::engine
