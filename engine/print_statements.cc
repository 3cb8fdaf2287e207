// PRINT items, PRINT USING and console INPUT.
#include "engine/evaluator.h"
#include "engine/format_number.h"
#include "engine/input_parse.h"
#include "engine/print_using.h"
#include "engine/statements.h"

namespace qv::engine {

void ExecPrint(Engine& e, PrintSeparator separator) {
  Value v;
  EvalValue(e, v);
  if (v.is_string())
    e.platform.PutString(v.s);
  else
    e.platform.PutString(PrintNumberText(v.kind, v.r));
  switch (separator) {
    case PrintSeparator::kNewLine: e.platform.NewLine(); break;
    case PrintSeparator::kZone: e.platform.AdvanceToZone(); break;
    case PrintSeparator::kNone: break;
  }
}

void ExecPrintUsingFormat(Engine& e) {
  Value v;
  EvalValue(e, v);
  if (v.is_string())
    e.platform.PutString(LoadUsingFormat(e.m.print_using, v.s));
  else
    ClearUsingFormat(e.m.print_using);
}

void ExecPrintUsingItem(Engine& e, bool last) {
  Value v;
  EvalValue(e, v);
  if (v.is_string())
    e.platform.PutString(UsingStringItem(e.m.print_using, v.s));
  else
    e.platform.PutString(UsingNumberItem(e.m.print_using, v.r));
  if (last) e.platform.NewLine();
}

void ExecInput(Engine& e, bool last) {
  VarRef target = EvalTarget(e);
  bool text_target = target.kind == 2 || target.kind == 5;
  std::string line = e.platform.ReadLine(text_target);
  if (target.valid()) {
    if (text_target) {
      e.StoreString(target, line);
    } else {
      Value v;
      v.type = ValueType::kReal;
      v.r = InputNumber(line);
      StoreValue(e, target, v);
    }
  }
  if (last) e.platform.NewLine();
}

}  // namespace qv::engine
