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
    case Opcode::kSetCom: p.SetCom(a); return;
    case Opcode::kCButton: p.CButton(a); return;
    case Opcode::kDButton: p.DButton(a); return;
    case Opcode::kRadioOn: p.RadioOn(a); return;
    case Opcode::kRadioOff: p.RadioOff(a); return;
    case Opcode::kMainMenu: p.MainMenu(a); return;
    case Opcode::kAddSubMenu: p.AddSubMenu(a); return;
    case Opcode::kMenuItemGray: p.MenuItemGray(a); return;
    case Opcode::kMenuItemOn: p.MenuItemOn(a); return;
    case Opcode::kScreen: p.Screen(a); return;
    case Opcode::kLine: p.Line(a); return;
    case Opcode::kColor1: p.Color1(a); return;
    case Opcode::kCircle: p.Circle(a); return;
    case Opcode::kPaint: p.Paint(a); return;
    case Opcode::kPset: p.Pset(a); return;
    case Opcode::kPreset: p.Preset(a); return;
    case Opcode::kGetGraphics: p.GetGraphics(a); return;
    case Opcode::kPutGraphics: p.PutGraphics(a); return;
    case Opcode::kPosition: p.Position(a); return;
    case Opcode::kCreateFont: p.CreateFont(a); return;
    case Opcode::kPalette: p.Palette(a); return;
    case Opcode::kSelectFont: p.SelectFont(a); return;
    case Opcode::kLoadBitmap: p.LoadBitmap(a); return;
    case Opcode::kStoreBitmap: p.StoreBitmap(a); return;
    case Opcode::kSound: p.Sound(a); return;
    case Opcode::kCreateBitmap: p.CreateBitmap(a); return;
    case Opcode::kSelectBitmap: p.SelectBitmap(a); return;
    case Opcode::kCopyBits: p.CopyBits(a); return;
    case Opcode::kDialog: p.Dialog(a); return;
    case Opcode::kOpenFileRead: p.OpenFileRead(a); return;
    case Opcode::kOpenFileSave: p.OpenFileSave(a); return;
    case Opcode::kMessageBox: p.MessageBox(a); return;
    case Opcode::kPrintControl: p.PrintControl(a); return;
    case Opcode::kCreateWindow: p.CreateWindow(a); return;
    case Opcode::kDestroyWindow: p.DestroyWindow(a); return;
    case Opcode::kSelectWindow: p.SelectWindow(a); return;
    case Opcode::kStretchBits: p.StretchBits(a); return;
    case Opcode::kPlaySound: p.PlaySound(a); return;
    case Opcode::kColor2: p.Color2(a); return;
    default: e.RaiseRuntimeError(kErrBadInstruction); return;
  }
}

}  // namespace qv::engine
