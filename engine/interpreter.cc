#include "engine/interpreter.h"

#include <algorithm>

#include "engine/evaluator.h"
#include "engine/statements.h"
#include "engine/translated.h"
#include "engine/translated_calls.h"
#include "image/byte_order.h"
#include "image/layout.h"
#include "image/opcodes.h"
#include "image/operands.h"

namespace qv::engine {
namespace {

using image::Opcode;

// After a trapped statement error: continue at the end of the failing instruction.
void ResumeAfterTrap(Engine& e) {
  Machine& m = e.m;
  e.abort_instruction = false;
  std::vector<image::FunctionEntry> functions(m.functions.begin(),
                                              m.functions.begin() + m.function_count);
  image::CodeContext ctx{m.code.data(), m.code.size(), &functions};
  image::WalkResult walk = image::WalkInstruction(ctx, m.instruction_start);
  if (!walk.ok) {
    e.RaiseRuntimeError(kErrBadInstruction);
    return;
  }
  m.ip = static_cast<uint32_t>(m.instruction_start + walk.shape.length);
}

bool IsIntegerResultKind(uint8_t kind) {
  // The kinds FOR treats as integer limits and steps (a local integer variable is not one).
  return kind == image::kIntVar || kind == image::kIntElem || kind == image::kIntConst ||
         kind == image::kIntTemp || kind == image::kLocalIntElem;
}

float ToSingle(const Value& v) { return static_cast<float>(v.r); }

void ExecFor(Engine& e) {
  Machine& m = e.m;
  if (m.for_depth >= kForEntries) {
    e.RaiseRuntimeError(kErrForOverflow);
    return;
  }
  ForEntry f;
  Value v;
  float start = static_cast<float>(EvalReal(e));
  EvalValue(e, v);
  f.limit_is_int = IsIntegerResultKind(v.kind) && !v.is_string();
  if (f.limit_is_int)
    f.limit_int = static_cast<int16_t>(v.i);
  else
    f.limit_single = v.is_string() ? 0 : ToSingle(v);
  EvalValue(e, v);
  f.step_is_int = IsIntegerResultKind(v.kind) && !v.is_string();
  if (f.step_is_int) {
    f.step_int = static_cast<int16_t>(v.i);
  } else {
    f.step_single = v.is_string() ? 0 : ToSingle(v);
    f.step_int = f.step_single >= 0 ? 1 : -1;
  }
  f.var_kind = m.code[m.ip];
  f.var_index = image::ReadBigEndian16(m.code.data() + m.ip + 1);
  if (image::IsArrayKind(f.var_kind)) {
    // A V operand carries no subscripts; no compiler writes an element here.
    e.RaiseRuntimeError(kErrBadInstruction);
    return;
  }
  VarRef var = ResolveOperand(e);
  f.int_counter = f.var_kind == image::kIntVar && f.step_is_int && f.limit_is_int;
  f.var_position = m.ip;
  Value start_value;
  start_value.type = ValueType::kReal;
  start_value.r = start;
  StoreValue(e, var, start_value);
  f.exit_address = ReadJumpField(m);
  f.body_address = m.ip;
  int sign = f.step_is_int ? (f.step_int >= 0 ? 1 : -1) : f.step_int;
  double limit = f.limit_is_int ? f.limit_int : f.limit_single;
  bool runs = sign >= 0 ? start <= limit : start >= limit;
  if (runs) {
    m.fors[++m.for_depth] = f;
  } else {
    m.ip = f.exit_address;
  }
}

void EndNext(Machine& m, const ForEntry& f, bool more) {
  if (more) {
    m.ip = f.body_address;
  } else {
    m.ip = f.exit_address;
    --m.for_depth;
  }
}

void ExecNext(Engine& e) {
  Machine& m = e.m;
  if (StepForLoop(m)) return;
  if (m.for_depth <= 0) {
    // The compiler rejects NEXT without FOR; code from elsewhere gets a clear error.
    e.RaiseRuntimeError(kErrBadInstruction);
    return;
  }
  ForEntry& f = m.fors[m.for_depth];
  int sign = f.step_is_int ? (f.step_int >= 0 ? 1 : -1) : f.step_int;
  // Local integers and longs: through the general store, as a single.
  uint32_t saved = m.ip;
  m.ip = f.var_position - 3;
  VarRef var = ResolveOperand(e);
  m.ip = saved;
  if (!var.valid()) {
    e.RaiseRuntimeError(kErrBadInstruction);
    return;
  }
  float current = static_cast<float>(e.FetchNumber(var));
  double step = f.step_is_int ? f.step_int : f.step_single;
  Value sum;
  sum.type = ValueType::kReal;
  sum.r = static_cast<float>(static_cast<double>(current) + step);
  StoreValue(e, var, sum);
  double x = e.FetchNumber(var);
  bool more;
  if (var.kind == image::kIntVar && f.limit_is_int)
    more = sign >= 0 ? static_cast<int16_t>(x) <= f.limit_int
                     : static_cast<int16_t>(x) >= f.limit_int;
  else {
    double limit = f.limit_is_int ? f.limit_int : f.limit_single;
    more = sign >= 0 ? x <= limit : x >= limit;
  }
  EndNext(m, f, more);
}

void ExecDo(Engine& e) {
  Machine& m = e.m;
  uint8_t kind = m.code[m.ip++];
  if (kind != 1 && kind != 2) return;
  uint16_t exit = ReadJumpField(m);
  int16_t c = EvalInteger(e);
  bool enter = kind == 1 ? c == -1 : c == 0;
  if (!enter) JumpUnwinding(m, exit);
}

void ExecLoop(Engine& e) {
  Machine& m = e.m;
  uint8_t kind = m.code[m.ip++];
  if (kind == 0) {
    JumpUnwinding(m, ReadJumpField(m));
    return;
  }
  if (kind != 1 && kind != 2) return;
  uint16_t back = ReadJumpField(m);
  int16_t c = EvalInteger(e);
  bool leave = kind == 1 ? c == 0 : c == -1;
  if (!leave) JumpUnwinding(m, back);
}

void ExecGosub(Engine& e) {
  Machine& m = e.m;
  uint16_t target = ReadJumpField(m);
  if (m.gosub_depth >= kGosubEntries) {
    e.RaiseRuntimeError(kErrGosubOverflow);
    return;
  }
  m.gosub_for_depth[m.gosub_depth] = m.for_depth;
  m.gosub[m.gosub_depth++] = m.ip & 0xFFFF;
  m.ip = target;
}

bool CountInstruction(Machine& m) {
  if (m.budget == 0) return false;
  --m.budget;
  return true;
}

}  // namespace

namespace {

// The NEXT of a local integer or a global or local long, made as the general store makes it:
// the value read as a single, the step added and rounded to a single, stored converted to the
// variable's type (a long beyond 24 bits therefore rounds back and may stop advancing). False
// when the slot lies beyond its table: ExecNext's general path reports that.
bool StepStoredCounter(Machine& m, ForEntry& f, int sign) {
  double step = f.step_is_int ? f.step_int : f.step_single;
  double limit = f.limit_is_int ? f.limit_int : f.limit_single;
  bool more;
  if (f.var_kind == image::kLocalIntVar) {
    uint32_t slot = m.bases.ints + f.var_index;
    if (slot >= m.ints.size()) return false;
    int16_t& x = m.ints[slot];
    float current = static_cast<float>(x);
    x = RealToInt16(static_cast<float>(static_cast<double>(current) + step));
    // A local integer resolves to an integer variable: compared as one with an integer limit.
    if (f.limit_is_int)
      more = sign >= 0 ? x <= f.limit_int : x >= f.limit_int;
    else
      more = sign >= 0 ? x <= limit : x >= limit;
  } else {
    uint32_t slot = (f.var_kind == image::kLocalLongVar ? m.bases.longs : 0) + f.var_index;
    if (slot >= m.longs.size()) return false;
    int32_t& x = m.longs[slot];
    float current = static_cast<float>(x);
    x = RealToInt32(static_cast<float>(static_cast<double>(current) + step));
    more = sign >= 0 ? x <= limit : x >= limit;
  }
  EndNext(m, f, more);
  return true;
}

}  // namespace

// The NEXT of a global integer, a global or local single, a local integer or a long loop
// variable; the others (and a NEXT without a loop) are left to ExecNext's general path.
bool StepForLoopSlow(Machine& m) {
  if (m.for_depth <= 0) return false;
  ForEntry& f = m.fors[m.for_depth];
  int sign = f.step_is_int ? (f.step_int >= 0 ? 1 : -1) : f.step_int;
  bool more;
  if (f.var_kind == image::kIntVar && f.var_index < m.ints.size()) {
    int16_t& x = m.ints[f.var_index];
    if (f.step_is_int)
      x = static_cast<int16_t>(static_cast<uint16_t>(x + f.step_int));
    else
      x = RealToInt16(static_cast<double>(x) + f.step_single);
    if (f.limit_is_int)
      more = sign >= 0 ? x <= f.limit_int : x >= f.limit_int;
    else
      more = sign >= 0 ? x <= f.limit_single : x >= f.limit_single;
  } else if ((f.var_kind == image::kSingleVar && f.var_index < m.singles.size()) ||
             (f.var_kind == image::kLocalSingleVar &&
              m.bases.singles + f.var_index < m.singles.size())) {
    float& x = m.singles[(f.var_kind == image::kLocalSingleVar ? m.bases.singles : 0) +
                         f.var_index];
    double step = f.step_is_int ? f.step_int : f.step_single;
    x = static_cast<float>(static_cast<double>(x) + step);
    double limit = f.limit_is_int ? f.limit_int : f.limit_single;
    more = sign >= 0 ? x <= limit : x >= limit;
  } else if (f.var_kind == image::kLocalIntVar || f.var_kind == image::kLongVar ||
             f.var_kind == image::kLocalLongVar) {
    return StepStoredCounter(m, f, sign);
  } else {
    return false;
  }
  EndNext(m, f, more);
  return true;
}

// Every jump that leaves FOR loops pops them: a loop is left when the jumping instruction lies
// inside its body and the target outside.
void UnwindForLoops(Machine& m, uint32_t target) {
  uint32_t position = m.instruction_start;
  while (m.for_depth > 0) {
    const ForEntry& f = m.fors[m.for_depth];
    bool inside = f.body_address <= position && position < f.exit_address;
    bool target_outside = target < f.body_address || target >= f.exit_address;
    if (!(inside && target_outside)) break;
    --m.for_depth;
  }
  m.ip = target;
}

void ResetForProgramStart(Engine& e) {
  Machine& m = e.m;
  m.trap_mode = kTrapNormal;
  e.platform.SetPrinterMode(false);
  m.for_depth = 0;
  m.heap.search_start = 0;
  m.ip = 0;
  m.end_flag = false;
}

RunEnd RunInterpreter(Engine& e) {
  Machine& m = e.m;
  while (!m.end_flag) {
    if (!e.platform.PollIsQuiet() && e.platform.Poll()) {
      m.end_flag = true;
      break;
    }
    if (m.end_flag) break;  // an event handler the poll ran may have ended the program
    if (m.budget_on && !CountInstruction(m)) [[unlikely]] {
      m.end_flag = true;
      break;
    }
    if (m.ip + 1024 > m.code_limit) [[unlikely]] {
      m.end_flag = true;
      break;
    }
    m.instruction_start = m.ip;
    // The hot instructions run in their translated form; the others, and those that hand
    // themselves back, go on here with the instruction pointer just past the opcode.
    if (m.ip < m.translated.at.size() && m.translated.at[m.ip] != kNotTranslatable &&
        RunTranslated(e))
      continue;
    uint8_t op = m.code[m.ip++];
    if (op == static_cast<uint8_t>(Opcode::kNext)) {
      ExecNext(e);
      continue;
    }
    switch (static_cast<Opcode>(op)) {
      case Opcode::kEnd:
      case Opcode::kStop:
        m.end_flag = true;
        break;
      case Opcode::kGoto:
        JumpUnwinding(m, ReadJumpField(m));
        break;
      case Opcode::kIf: {
        int16_t c = EvalInteger(e);
        uint16_t next_branch = ReadJumpField(m);
        if (c != -1) JumpUnwinding(m, next_branch);
        break;
      }
      case Opcode::kDo: ExecDo(e); break;
      case Opcode::kLoop: ExecLoop(e); break;
      case Opcode::kExitDo: JumpUnwinding(m, ReadJumpField(m)); break;
      case Opcode::kProcHeader: m.ip = ReadJumpField(m); break;
      case Opcode::kGosub: ExecGosub(e); break;
      case Opcode::kReturn: {
        if (m.gosub_depth == 0) {
          e.RaiseRuntimeError(kErrReturnWithoutGosub);
          break;
        }
        uint32_t entry = m.gosub[--m.gosub_depth];
        m.for_depth = std::min(m.for_depth, m.gosub_for_depth[m.gosub_depth]);
        if (entry == kEventMarker) return RunEnd::kEventReturn;
        m.ip = entry & 0xFFFF;
        break;
      }
      case Opcode::kFor: ExecFor(e); break;
      case Opcode::kData: SkipData(e); break;
      case Opcode::kRestore: ExecRestore(e); break;
      case Opcode::kCall: ExecCall(e); break;
      case Opcode::kEndSub: ExecEndSub(e); break;
      case Opcode::kEndFunction:
        // A call made by a translated instruction returns into it; the others end their run.
        if (ReturnFromFlatCall(e)) break;
        return RunEnd::kEndFunction;
      case Opcode::kChain: ExecChain(e); break;
      case Opcode::kLet: ExecLet(e); break;
      case Opcode::kLset: ExecLset(e); break;
      case Opcode::kDim: ExecDim(e); break;
      case Opcode::kRead: ExecRead(e); break;
      case Opcode::kSetErrLevel:
        m.trap_mode = EvalInteger(e) == kTrapErrors ? kTrapErrors : kTrapNormal;
        break;
      case Opcode::kPrintLast: ExecPrint(e, PrintSeparator::kNewLine); break;
      case Opcode::kPrintSemicolon: ExecPrint(e, PrintSeparator::kNone); break;
      case Opcode::kPrintComma: ExecPrint(e, PrintSeparator::kZone); break;
      case Opcode::kPrintUsingFormat: ExecPrintUsingFormat(e, false); break;
      case Opcode::kPrintFileUsing: ExecPrintUsingFormat(e, true); break;
      case Opcode::kPrintUsingItem: ExecPrintUsingItem(e, false); break;
      case Opcode::kPrintUsingLast: ExecPrintUsingItem(e, true); break;
      case Opcode::kInputItem: ExecInput(e, false); break;
      case Opcode::kInputLast: ExecInput(e, true); break;
      case Opcode::kNewLine: e.platform.NewLine(); break;
      case Opcode::kLprintOn: e.platform.SetPrinterMode(true); break;
      case Opcode::kLprintOff: e.platform.SetPrinterMode(false); break;
      case Opcode::kFieldFirst:
      case Opcode::kFieldNext:
      case Opcode::kPutRecord:
      case Opcode::kPutRecordVar:
      case Opcode::kGetRecord:
      case Opcode::kGetRecordVar:
      case Opcode::kShell:
      case Opcode::kChDrive:
      case Opcode::kChDir:
      case Opcode::kLock:
      case Opcode::kOpen:
      case Opcode::kClose:
      case Opcode::kPrintFileLast:
      case Opcode::kPrintFileSemicolon:
      case Opcode::kPrintFileComma:
      case Opcode::kFileNumber:
      case Opcode::kInputFile:
      case Opcode::kLineInputFile:
      case Opcode::kGetFile:
      case Opcode::kPutFile:
      case Opcode::kMkDir:
      case Opcode::kRmDir:
      case Opcode::kKill:
      case Opcode::kWriteLast:
      case Opcode::kWriteItem:
        ExecFileStatement(e, op);
        break;
      default:
        if (image::GetOpcodeInfo(op).defined)
          ExecMachineStatement(e, op);
        else
          e.RaiseRuntimeError(kErrBadInstruction);
        break;
    }
    if (e.abort_instruction) ResumeAfterTrap(e);
  }
  return RunEnd::kEndFlag;
}

}  // namespace qv::engine
