#include "compiler/label_pass.h"
#include "compiler/messages.h"

#include <string>
#include <vector>

#include "image/layout.h"
#include "image/program_image.h"

namespace qv::compiler {
namespace {

// The instructions whose jump fields hold label numbers until this pass makes them offsets.
// An IF's field may name a branch that never got a label (the last branch of a block without
// ELSE): it stays unresolved without an error.
bool NamesLabels(image::Opcode op) {
  using image::Opcode;
  switch (op) {
    case Opcode::kGoto:
    case Opcode::kRestore:
    case Opcode::kGosub:
    case Opcode::kOnCloseGosub:
    case Opcode::kOnPaintGosub:
    case Opcode::kCall:
    case Opcode::kFor:
    case Opcode::kIf:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::vector<image::FunctionEntry> FunctionEntries(const Compiler& c) {
  std::vector<image::FunctionEntry> entries;
  for (const auto& f : c.functions) entries.push_back({f.code_offset, f.result_kind});
  return entries;
}

void ResolveLabels(Compiler& c) {
  std::vector<image::FunctionEntry> functions = FunctionEntries(c);
  image::CodeContext ctx{c.code.data(), c.code.size(), &functions};
  std::size_t offset = 0;
  while (offset < c.code.size() && c.code[offset] != image::Op(image::Opcode::kEnd)) {
    image::WalkResult walk = image::WalkInstruction(ctx, offset);
    if (!walk.ok || walk.shape.length == 0) {
      c.fatal_message = " runtime error 999 at " + std::to_string(offset);
      c.exit_code = kErrCodeUnreadable;
      c.stop = kErrCodeUnreadable;
      return;
    }
    auto op = static_cast<image::Opcode>(walk.shape.opcode);
    if (NamesLabels(op)) {
      for (std::size_t field : walk.shape.jump_fields) {
        uint16_t number = image::JumpTarget(c.code.data(), field);
        uint16_t address = c.LabelAddress(number);
        if (address == 0xFFFF && op != image::Opcode::kIf) {
          c.LocateOffset(offset);
          std::string name = c.LabelName(number);
          if (!name.empty() && name[0] == '^') c.ReportError(kErrMissingNext);
          else if (name.empty() || name[0] != '|') c.ReportLabelNotFound(name);
        }
        c.Patch16(field + 2, address);
      }
    }
    offset += walk.shape.length;
  }
}

}  // namespace qv::compiler
