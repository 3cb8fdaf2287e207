// PRINT items, PRINT USING and console INPUT.
#include "engine/evaluator.h"
#include "engine/file_table.h"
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

namespace {

// The text of PRINT USING goes where its statement began: to the console (or the printer), or
// for PRINT # USING to the current file as PRINT # writes a string item, so that the file
// gets the same characters the console would show.
void PutUsingText(Engine& e, const std::string& text, bool last) {
  if (e.m.print_using.to_file) {
    FileItem item;
    item.is_string = true;
    item.text = text;
    PrintEnd end = last ? PrintEnd::kNewLine : PrintEnd::kNothing;
    int error = e.files.Print(e.m.current_file, item, end);
    if (error != 0) e.FailStatement(error);
    return;
  }
  e.platform.PutString(text);
  if (last) e.platform.NewLine();
}

}  // namespace

void ExecPrintUsingFormat(Engine& e, bool to_file) {
  Value v;
  EvalValue(e, v);
  std::string lead;
  if (v.is_string())
    lead = LoadUsingFormat(e.m.print_using, v.s);
  else
    ClearUsingFormat(e.m.print_using);
  e.m.print_using.to_file = to_file;
  // Even an empty text is sent to a file, so that one that cannot take it is reported at the
  // format, as PRINT # would report it.
  if (v.is_string() || to_file) PutUsingText(e, lead, false);
}

void ExecPrintUsingItem(Engine& e, bool last) {
  Value v;
  EvalValue(e, v);
  if (v.is_string())
    PutUsingText(e, UsingStringItem(e.m.print_using, v.s), last);
  else
    PutUsingText(e, UsingNumberItem(e.m.print_using, v.r), last);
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
