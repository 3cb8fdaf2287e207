// The statements that belong to the machine: operands decoded by the instruction's layout
// (image/opcodes.h) into plain Args, then handed to the platform.
#include <ctime>

#include "engine/builtin_random.h"
#include "engine/evaluator.h"
#include "engine/interpreter.h"
#include "engine/statements.h"
#include "image/opcodes.h"
#include "image/operands.h"

namespace qv::engine {
namespace {

using image::Opcode;

bool NamesVariable(uint8_t kind) {
  switch (image::GlobalKind(kind)) {
    case image::kIntVar: case image::kLongVar: case image::kSingleVar: case image::kStringVar:
    case image::kIntElem: case image::kLongElem: case image::kSingleElem: case image::kStringElem:
      return true;
    default:
      return false;
  }
}

// One E operand as an Arg: its value, and the variable it names when it names one.
void DecodeExpression(Engine& e, Arg& arg) {
  Machine& m = e.m;
  RunExprBlock(e);
  uint8_t kind = m.code[m.ip];
  arg.ref = VarRef{};
  if (NamesVariable(kind)) {
    uint32_t at = m.ip;
    arg.ref = ResolveOperand(e);
    m.ip = at;
  }
  Value v;
  FetchOperand(e, v);
  arg.is_string = v.is_string();
  arg.number = v.is_string() ? 0 : v.r;
  arg.text = std::move(v.s);
  arg.kind = v.kind;
}

// Decodes every operand of the layout ("E" and "b"); false for layouts with other letters.
bool DecodeArgs(Engine& e, std::string_view layout, std::vector<Arg>& args) {
  Machine& m = e.m;
  args.resize(layout.size());
  for (size_t k = 0; k < layout.size(); ++k) {
    Arg& arg = args[k];
    if (layout[k] == 'E') {
      DecodeExpression(e, arg);
    } else if (layout[k] == 'b') {
      arg = Arg{};
      arg.number = m.code[m.ip++];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

void ExecMachineStatement(Engine& e, uint8_t opcode) {
  Machine& m = e.m;
  Platform& p = e.platform;
  auto op = static_cast<Opcode>(opcode);
  switch (op) {
    case Opcode::kOnCloseGosub: p.OnCloseGosub(ReadJumpField(m)); return;
    case Opcode::kOnPaintGosub: p.OnPaintGosub(ReadJumpField(m)); return;
    case Opcode::kLocate: {
      int16_t row = EvalInteger(e), column = EvalInteger(e), cursor = EvalInteger(e);
      p.Locate(row, column, cursor);
      return;
    }
    case Opcode::kScrollArea: {
      int16_t left = EvalInteger(e), top = EvalInteger(e);
      int16_t right = EvalInteger(e), bottom = EvalInteger(e);
      p.ScrollArea(left, top, right, bottom);
      return;
    }
    case Opcode::kCls: p.Clear(); return;
    case Opcode::kBeep: p.Beep(); return;
    case Opcode::kRandomize:
      EvalReal(e);  // the argument is evaluated and ignored: the seed is always the clock
      Randomize(e.random, static_cast<int64_t>(std::time(nullptr)));
      return;
    default:
      break;
  }

  std::vector<Arg>& args = e.machine_args;
  if (!DecodeArgs(e, image::GetOpcodeInfo(opcode).layout, args)) {
    e.RaiseRuntimeError(kErrBadInstruction);
    return;
  }
  Args a(args);
  switch (op) {
    case Opcode::kSetCom:
      if (int error = e.files.SetCom(a[0].Int(), a[1].text); error != 0) e.RaiseRuntimeError(error);
      return;
#define QV_MACHINE_STATEMENT_CASE(opcode, method, statement) \
  case Opcode::opcode: p.method(a); return;
    QV_MACHINE_STATEMENTS(QV_MACHINE_STATEMENT_CASE)
#undef QV_MACHINE_STATEMENT_CASE
    default: e.RaiseRuntimeError(kErrBadInstruction); return;
  }
}

}  // namespace qv::engine
