#include "engine/translated_calls.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "engine/array_space.h"
#include "engine/engine.h"
#include "engine/string_heap.h"
#include "engine/translated_run.h"
#include "engine/translator.h"
#include "image/byte_order.h"
#include "image/opcodes.h"
#include "image/operands.h"

namespace qv::engine {
namespace translation {
namespace {

constexpr uint32_t kHeaderBytes = 18;  // opcode, T, 12 count bytes, parameter count
constexpr uint32_t kMaxCallArguments = 16;  // more: the byte path's call
constexpr uint32_t kStringTemps = std::tuple_size_v<decltype(Machine::string_temps)>;
// The callee's counts are copied into its record as they stand in the call.
static_assert(sizeof(LevelCounts) == 5 * sizeof(uint16_t) && offsetof(LevelCounts, ints) == 0 &&
              offsetof(LevelCounts, longs) == 2 && offsetof(LevelCounts, singles) == 4 &&
              offsetof(LevelCounts, strings) == 6 && offsetof(LevelCounts, arrays) == 8);
static_assert(offsetof(TranslatedCall, longs) == offsetof(TranslatedCall, ints) + 2 &&
              offsetof(TranslatedCall, arrays) == offsetof(TranslatedCall, ints) + 8);

// How an argument is bound: the common pairs of operand and parameter directly, the rest
// through its real value.
enum ArgumentBind : uint8_t {
  kBindGeneral, kBindIntFromInt16, kBindIntConstant, kBindIntFromLocal,
  kBindSingleFromSingle, kBindSingleConstant, kBindSingleFromLocal,
};

// --- GOSUB and RETURN ---------------------------------------------------------------------

bool GosubForm(Run& r, const TranslatedInstruction& t) {
  Machine& m = r.m;
  if (m.gosub_depth >= kGosubEntries) return false;  // error 532 from the byte path
  m.gosub_for_depth[m.gosub_depth] = m.for_depth;
  m.gosub[m.gosub_depth++] = t.next & 0xFFFF;
  m.ip = t.jump;
  return true;
}

bool ReturnForm(Run& r, const TranslatedInstruction&) {
  Machine& m = r.m;
  // RETURN without GOSUB, and the end of an event handler, are the byte path's.
  if (m.gosub_depth == 0 || m.gosub[m.gosub_depth - 1] == kEventMarker) return false;
  uint32_t entry = m.gosub[--m.gosub_depth];
  m.for_depth = std::min(m.for_depth, m.gosub_for_depth[m.gosub_depth]);
  m.ip = entry & 0xFFFF;
  return true;
}

// --- FUNCTION calls ---------------------------------------------------------------------------

LevelBases Above(const LevelBases& b, const LevelCounts& own) {
  return {b.ints + own.ints, b.longs + own.longs, b.singles + own.singles,
          b.strings + own.strings, b.arrays + own.arrays};
}

// A hand-back the code cannot have meant, after a call has run: see translated_calls.h.
[[noreturn]] void FailAfterCall(Run& r) {
  r.e->RaiseRuntimeError(kErrBadInstruction);
  throw ProgramEnd{kErrBadInstruction & 0xFF};  // not reached: 999 is never trapped
}

template <typename T>
void Save(std::vector<T>& stack, const T* temps, uint64_t live) {
  for (; live != 0; live &= live - 1) stack.push_back(temps[std::countr_zero(live)]);
}
// In the reverse order of Save.
template <typename T>
void Restore(std::vector<T>& stack, T* temps, uint64_t live) {
  for (; live != 0; live &= ~(1ull << (63 - std::countl_zero(live)))) {
    temps[63 - std::countl_zero(live)] = stack.back();
    stack.pop_back();
  }
}

// A few slots: stores, not a call of memset (which the compiler would make of a plain loop;
// the empty statement after each store keeps it a loop).
template <typename T>
inline void Zero(T* p, uint32_t n) {
  for (uint32_t k = 0; k < n; ++k) {
    p[k] = 0;
    __asm__("" : : "r"(p + k));
  }
}

// Enters the FUNCTION as the byte path's call does (engine/procedures.cc), in its order.
bool CallForm(Run& r, const TranslatedInstruction& t) {
  Machine& m = r.m;
  Engine& e = *r.e;
  const TranslatedCall& c = m.translated.calls[t.call];
  const int level = m.level;
  if (level >= kMaxLevel) [[unlikely]] {
    m.ip = c.arguments_at;
    e.RaiseRuntimeError(kErrCallTooDeep);  // below 1000: never trapped, never returns
    return false;
  }
  FrameRecord& record = m.frames[level];
  const LevelBases caller = m.bases;
  const LevelBases inner = Above(record.bases, record.own);
  if (inner.ints > c.int_room || inner.singles > c.single_room || inner.longs > c.long_room ||
      inner.strings > c.string_room || inner.arrays > c.array_room) [[unlikely]] {
    m.ip = c.arguments_at;
    e.RaiseRuntimeError(kErrCallTooDeep);
    return false;
  }
  int16_t* ints = m.ints.data() + inner.ints;
  int32_t* longs = m.longs.data() + inner.longs;
  float* singles = m.singles.data() + inner.singles;
  Zero(ints, c.ints);
  Zero(singles, c.singles);
  Zero(longs, c.longs);
  for (uint32_t k = 0; k < c.strings; ++k)
    ReleaseString(e, m.strings[inner.strings + k].b.data(), StringPlace::kVariable);
  for (uint32_t k = 0; k < c.arrays; ++k) m.arrays[inner.arrays + k] = ArrayDescriptor{};

  // The arguments, each read with the caller's bases and bound as the byte path binds the
  // value it fetched: integers and longs as such, the others from their real value
  // (engine/evaluator.cc StoreValue). The callee's slots written so far lie above every level
  // and were empty: a hand-back here leaves nothing the byte path's own call would not redo.
  const TranslatedArgument* args = m.translated.arguments.data() + c.first_argument;
  for (uint32_t k = 0, n = c.argument_count; k < n; ++k) {
    const TranslatedArgument& a = args[k];
    const TranslatedSource& s = a.source;
    switch (a.bind) {
      case kBindIntFromInt16: ints[a.index] = *static_cast<const int16_t*>(s.at); break;
      case kBindIntConstant: ints[a.index] = a.int_value; break;
      case kBindIntFromLocal:
        if (caller.ints + s.index >= m.ints.size()) [[unlikely]] {
          r.handed_back = true;
          break;
        }
        ints[a.index] = m.ints[caller.ints + s.index];
        break;
      case kBindSingleFromSingle: singles[a.index] = *static_cast<const float*>(s.at); break;
      case kBindSingleConstant: singles[a.index] = a.single_value; break;
      case kBindSingleFromLocal:
        if (caller.singles + s.index >= m.singles.size()) [[unlikely]] {
          r.handed_back = true;
          break;
        }
        singles[a.index] = m.singles[caller.singles + s.index];
        break;
      default: {
        const double v = r.PlainReal(s.type, s.index, s.at, s.value);
        switch (GlobalKind(a.kind)) {
          case kIntVar:
            ints[a.index] = a.integral ? static_cast<int16_t>(static_cast<uint16_t>(
                                             static_cast<int32_t>(v)))
                                       : RealToInt16(v);
            break;
          case kLongVar:
            longs[a.index] = a.integral ? static_cast<int32_t>(v) : RealToInt32(v);
            break;
          default: singles[a.index] = static_cast<float>(v); break;
        }
      }
    }
  }
  if (r.handed_back) [[unlikely]] {
    if (!c.first) FailAfterCall(r);
    return false;
  }

  // The caller's record keeps what the return restores; the entering counts and the kind of
  // call, which nothing reads back, are not written.
  record.saved_array_top = m.array_space.top;
  record.argument_list = c.arguments_at;
  record.parameter_list = c.parameter_list;
  record.flat = true;
  record.saved_for_depth = m.for_depth;
  record.saved_gosub_depth = m.gosub_depth;
  record.caller_bases = caller;
  record.return_address = c.arguments_end;
  FlatCall& flat = m.flat_calls[level];
  flat.call = t.call;
  m.level = level + 1;
  // The new level's record: what its own calls read is set by each of them.
  FrameRecord& own = m.frames[level + 1];
  std::memcpy(static_cast<void*>(&own.own), &c.ints, sizeof own.own);
  own.bases = inner;

  m.bases = inner;

  // The caller's temporaries live across the call, and the pending result of the operation's
  // first operand when this call is its second.
  if (c.live_ints != 0) Save(m.saved_int_temps, m.int_temps.data(), c.live_ints);
  if (c.live_reals != 0) Save(m.saved_real_temps, m.real_temps.data(), c.live_reals);
  flat.pending = m.call_results[0];
  // The string temporaries are moved aside, not copied, as the byte path's call does: the
  // body's own texts then cannot release the caller's cells.
  const uint32_t texts = std::min<uint32_t>(m.string_temps_in_use, kStringTemps);
  if (texts != 0) {
    m.saved_string_temps.insert(m.saved_string_temps.end(), m.string_temps.begin(),
                                m.string_temps.begin() + texts);
    std::fill_n(m.string_temps.begin(), texts, StringDescriptor{});
  }
  flat.texts = texts;
  m.ip = c.body;
  return true;
}

// The return of a flat call at the callee's END FUNCTION, then the rest of the calling
// instruction.
[[gnu::always_inline]] inline bool ReturnFlat(Run& r) {
  Machine& m = r.m;
  Engine& e = *r.e;
  const int level = m.level - 1;  // the caller's
  const FlatCall f = m.flat_calls[level];
  const TranslatedCall& c = m.translated.calls[f.call];
  // The caller's temporaries back, before the result is fetched, as the byte path does.
  if (f.texts != 0) {
    const size_t texts_at = m.saved_string_temps.size() - f.texts;
    for (uint32_t k = 0; k < f.texts; ++k) {
      ReleaseString(e, m.string_temps[k].b.data(), StringPlace::kTemporary);
      m.string_temps[k] = m.saved_string_temps[texts_at + k];
    }
    m.saved_string_temps.resize(texts_at);
  }
  if (c.live_reals != 0) Restore(m.saved_real_temps, m.real_temps.data(), c.live_reals);
  if (c.live_ints != 0) Restore(m.saved_int_temps, m.int_temps.data(), c.live_ints);

  // The result: local 0 of the result kind, as a single.
  const LevelBases inner = m.bases;
  double result = 0;
  switch (c.result_kind) {
    case kIntVar: if (inner.ints < m.ints.size()) result = m.ints[inner.ints]; break;
    case kLongVar: if (inner.longs < m.longs.size()) result = m.longs[inner.longs]; break;
    default: if (inner.singles < m.singles.size()) result = m.singles[inner.singles]; break;
  }
  result = static_cast<float>(result);

  // Leaving the level: no copy back, no passed arrays (the translator takes none).
  const LevelCounts& callee = m.frames[level + 1].own;
  const FrameRecord& record = m.frames[level];
  m.level = level;
  for (uint32_t k = 0; k < callee.arrays; ++k) {
    ReleaseArrayStrings(e, inner.arrays + k);
    m.arrays[inner.arrays + k] = ArrayDescriptor{};
  }
  for (uint32_t k = 0; k < callee.strings; ++k)
    ReleaseString(e, m.strings[inner.strings + k].b.data(), StringPlace::kVariable);
  if (record.saved_array_top < m.array_space.top) ReleaseArraySpaceAbove(e, record.saved_array_top);
  if (m.for_depth > record.saved_for_depth) m.for_depth = record.saved_for_depth;
  if (m.gosub_depth > record.saved_gosub_depth) m.gosub_depth = record.saved_gosub_depth;
  m.bases = record.caller_bases;
  m.ip = record.return_address;

  if (c.slot == 1) m.call_results[0] = f.pending;
  m.call_results[c.slot] = result;
  m.instruction_start = c.caller_start;
  // The rest of the calling instruction: its next segment.
  const TranslatedInstruction& next = m.translated.instructions[c.resume];
  const TranslatedOp* op = m.translated.ops.data() + next.first_op;
  for (const TranslatedOp* end = op + next.op_count; op != end; ++op)
    if (!op->handler(r, *op)) [[unlikely]] FailAfterCall(r);
  if (!next.handler(r, next)) [[unlikely]] FailAfterCall(r);
  return true;
}

bool EndFunctionForm(Run& r, const TranslatedInstruction&) {
  Machine& m = r.m;
  // A call the byte path made ends its own run there.
  if (m.level == 0 || !m.frames[m.level - 1].flat) return false;
  return ReturnFlat(r);
}

// --- translating --------------------------------------------------------------------------

bool IsTemp(const void* at, const void* first, size_t count, size_t size, uint64_t& bit) {
  auto p = static_cast<const uint8_t*>(at), b = static_cast<const uint8_t*>(first);
  if (p < b || p >= b + count * size) return false;
  bit = 1ull << ((p - b) / size);
  return true;
}

struct Liveness {
  const Machine& m;
  uint64_t ints = 0, reals = 0;

  void Read(TranslatedSource::Type type, const void* at) {
    uint64_t bit = 0;
    if (type == TranslatedSource::kInt16 &&
        IsTemp(at, m.int_temps.data(), m.int_temps.size(), sizeof(int16_t), bit))
      ints |= bit;
    if (type == TranslatedSource::kReal &&
        IsTemp(at, m.real_temps.data(), m.real_temps.size(), sizeof(double), bit))
      reals |= bit;
  }
  void Read(const TranslatedSource& s) {
    if (s.type == TranslatedSource::kElement || s.type == TranslatedSource::kCall)
      Read(s.sub_type, s.sub_at);
    else
      Read(s.type, s.at);
  }
  void Write(const TranslatedOp& op) {
    uint64_t bit = 0;
    if (IsTemp(op.dest, m.int_temps.data(), m.int_temps.size(), sizeof(int16_t), bit))
      ints &= ~bit;
    if (IsTemp(op.dest, m.real_temps.data(), m.real_temps.size(), sizeof(double), bit))
      reals &= ~bit;
    if (op.real_dest != nullptr &&
        IsTemp(op.real_dest, m.real_temps.data(), m.real_temps.size(), sizeof(double), bit))
      reals &= ~bit;
  }
};

bool IsGlobalVariable(const Machine& m, const TranslatedSource& s) {
  uint64_t bit;
  switch (s.type) {
    case TranslatedSource::kInt16:
      return !IsTemp(s.at, m.int_temps.data(), m.int_temps.size(), sizeof(int16_t), bit);
    case TranslatedSource::kInt32:
    case TranslatedSource::kSingle:
    case TranslatedSource::kElement:
      return true;
    case TranslatedSource::kCall:
      return s.sub_type == TranslatedSource::kInt16 || s.sub_type == TranslatedSource::kInt32 ||
             s.sub_type == TranslatedSource::kSingle;
    default:
      return false;
  }
}

// The bind of an argument to a parameter of global kind [g], its value as the byte path's
// binding would make it where that is fixed at translation.
uint8_t BindOf(TranslatedArgument& a, uint8_t g) {
  const TranslatedSource& s = a.source;
  const bool constant = s.type == TranslatedSource::kConstant;
  if (g == kIntVar) {
    if (s.type == TranslatedSource::kInt16) return kBindIntFromInt16;
    if (s.type == TranslatedSource::kLocalInt16) return kBindIntFromLocal;
    if (constant) {
      a.int_value = a.integral ? static_cast<int16_t>(static_cast<uint16_t>(
                                     static_cast<int32_t>(s.value)))
                               : RealToInt16(s.value);
      return kBindIntConstant;
    }
  } else if (g == kSingleVar) {
    if (s.type == TranslatedSource::kSingle) return kBindSingleFromSingle;
    if (s.type == TranslatedSource::kLocalSingle) return kBindSingleFromLocal;
    if (constant) {
      a.single_value = static_cast<float>(s.value);
      return kBindSingleConstant;
    }
  }
  return kBindGeneral;
}

bool IsCallResult(const Machine& m, const TranslatedSource& s) {
  return s.type == TranslatedSource::kReal &&
         (s.at == &m.call_results[0] || s.at == &m.call_results[1]);
}

}  // namespace

bool Translator::UserCall(uint32_t& pos, TranslatedSource& s) {
  Machine& m = m_;
  TranslatedCode& tc = m.translated;
  uint16_t code = image::ReadBigEndian16(m.code.data() + pos + 1);
  int index = *image::UserFunctionIndex(code);
  if (index >= m.function_count || calls_in_op_ >= 2) return false;
  const image::FunctionEntry entry = m.functions[index];
  uint8_t result = GlobalKind(entry.result_kind);
  uint32_t header = entry.address;
  // Texts as results or parameters, array parameters and long argument lists: the byte path.
  if (result != kIntVar && result != kLongVar && result != kSingleVar) return false;
  if (IsStringFunctionCode(code)) return false;
  if (header + kHeaderBytes > m.code_length + 2 || m.code[header] != 50) return false;
  const uint8_t* h = m.code.data() + header;
  uint32_t n = h[17];
  if (n > kMaxCallArguments || header + kHeaderBytes + 3 * n > m.code_length + 2) return false;
  TranslatedCall c;
  c.function = static_cast<uint16_t>(index);
  c.result_kind = result;
  c.slot = static_cast<uint8_t>(calls_in_op_);
  c.arguments_at = pos + 3;
  c.ints = image::ReadBigEndian16(h + 5);
  c.arrays = image::ReadBigEndian16(h + 7);
  c.strings = image::ReadBigEndian16(h + 9);
  c.longs = image::ReadBigEndian16(h + 11);
  c.singles = image::ReadBigEndian16(h + 15);
  c.parameter_list = header + 17;
  c.body = header + kHeaderBytes + 3 * n;
  auto room = [](size_t size, uint16_t count) {
    return size >= count ? static_cast<uint32_t>(size - count) : 0u;
  };
  if (m.ints.size() < c.ints || m.longs.size() < c.longs || m.singles.size() < c.singles ||
      m.strings.size() < c.strings || kArrayDescriptors < c.arrays)
    return false;  // can never fit: the byte path reports it
  c.int_room = room(m.ints.size(), c.ints);
  c.long_room = room(m.longs.size(), c.longs);
  c.single_room = room(m.singles.size(), c.singles);
  c.string_room = room(m.strings.size(), c.strings);
  c.array_room = room(kArrayDescriptors, c.arrays);
  c.first = !called_;
  c.first_argument = static_cast<uint32_t>(tc.arguments.size());
  c.argument_count = n;
  pos += 3;
  for (uint32_t k = 0; k < n; ++k) {
    TranslatedArgument a;
    a.kind = h[18 + 3 * k];
    a.index = image::ReadBigEndian16(h + 19 + 3 * k);
    uint8_t g = GlobalKind(a.kind);
    if (IsArrayKind(a.kind) || (g != kIntVar && g != kLongVar && g != kSingleVar)) return false;
    uint8_t kind = m.code[pos];
    a.integral = kind == kIntConst || kind == kLongConst || kind == kIntVar ||
                 kind == kLocalIntVar || kind == kLongVar || kind == kLocalLongVar ||
                 kind == kIntTemp;
    TranslatedSource& as = a.source;
    if (!Plain(pos, as.type, as.index, as.at, as.value, as.ivalue)) return false;
    a.bind = BindOf(a, g);
    tc.arguments.push_back(a);
  }
  c.arguments_end = pos;
  // The call operation: no handler of its own, the segments below run it.
  TranslatedOp op;
  op.a.ivalue = static_cast<int32_t>(tc.calls.size());
  tc.ops.push_back(op);
  tc.calls.push_back(c);
  called_ = true;
  s.type = TranslatedSource::kReal;
  s.at = &m.call_results[calls_in_op_++];
  return true;
}

bool Translator::AfterCall(const TranslatedOp& d) const {
  // The operations after a call must not hand back: no divisor, no element.
  switch (d.code) {
    case kIDiv: case kIMod: case kRDiv: case kRIntDiv: case kRMod: return false;
    default: break;
  }
  if (d.a.type == TranslatedSource::kElement || d.b.type == TranslatedSource::kElement)
    return false;
  // The byte path reads the first operand before it runs the second one's call: a variable
  // there could be changed by the callee.
  if (IsCallResult(m_, d.b) && !IsCallResult(m_, d.a) && IsGlobalVariable(m_, d.a)) return false;
  return true;
}

bool ReadCallInstruction(const Machine& m, uint32_t start, uint32_t& pos,
                         TranslatedInstruction& t) {
  switch (static_cast<Opcode>(m.code[start])) {
    case Opcode::kGosub:
      t.jump = image::ReadBigEndian16(m.code.data() + pos + 2);
      pos += 4;
      t.handler = &GosubForm;
      return true;
    case Opcode::kReturn:
      t.handler = &ReturnForm;
      return true;
    case Opcode::kEndFunction:
      t.handler = &EndFunctionForm;
      return true;
    default:
      return false;
  }
}

int32_t SegmentCalls(Engine& e, uint32_t start, const TranslatedInstruction& t) {
  Machine& m = e.m;
  TranslatedCode& tc = m.translated;
  const uint32_t end = t.first_op + t.op_count;
  uint32_t first_call = static_cast<uint32_t>(tc.calls.size());
  for (uint32_t k = t.first_op; k < end; ++k)
    if (tc.ops[k].handler == nullptr) {
      first_call = static_cast<uint32_t>(tc.ops[k].a.ivalue);
      break;
    }
  // The form after the last call must not hand back either.
  bool element = t.result.type == TranslatedSource::kElement || t.form == kLetElement;
  if (element || first_call >= tc.calls.size()) {
    if (first_call < tc.calls.size()) {
      tc.arguments.resize(tc.calls[first_call].first_argument);
      tc.calls.resize(first_call);
    }
    return kNotTranslatable;
  }
  // Which temporaries each call must keep: read later, written before.
  Liveness live{m};
  live.Read(t.result);
  if (t.target.type == TranslatedSource::kElement) live.Read(t.target);
  for (uint32_t k = end; k-- > t.first_op;) {
    const TranslatedOp& op = tc.ops[k];
    if (op.handler == nullptr) {
      TranslatedCall& c = tc.calls[static_cast<uint32_t>(op.a.ivalue)];
      c.live_ints = live.ints;
      c.live_reals = live.reals;
      for (uint32_t a = 0; a < c.argument_count; ++a) live.Read(tc.arguments[c.first_argument + a].source);
    } else {
      live.Write(op);
      live.Read(op.a);
      live.Read(op.b);
    }
  }
  // One segment per call, then the instruction's own form with the operations after the last.
  const int32_t first = static_cast<int32_t>(tc.instructions.size());
  uint32_t from = t.first_op;
  for (uint32_t k = t.first_op; k < end; ++k) {
    if (tc.ops[k].handler != nullptr) continue;
    TranslatedInstruction s;
    s.call = static_cast<uint32_t>(tc.ops[k].a.ivalue);
    s.first_op = from;
    s.op_count = k - from;
    s.next = t.next;
    s.handler = &CallForm;
    TranslatedCall& c = tc.calls[s.call];
    c.caller_start = start;
    c.resume = static_cast<int32_t>(tc.instructions.size()) + 1;
    tc.instructions.push_back(s);
    from = k + 1;
  }
  TranslatedInstruction last = t;
  last.first_op = from;
  last.op_count = end - from;
  tc.instructions.push_back(last);
  return first;
}

}  // namespace translation

bool ReturnFromFlatCall(Engine& e) {
  Machine& m = e.m;
  if (m.level == 0 || !m.frames[m.level - 1].flat) return false;
  translation::Run run{m};
  run.e = &e;
  return translation::ReturnFlat(run);
}

}  // namespace qv::engine
