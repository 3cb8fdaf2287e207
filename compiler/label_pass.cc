#include "compiler/label_pass.h"

#include <string>
#include <vector>

#include "image/layout.h"
#include "image/program_image.h"

namespace qv::compiler {

std::vector<image::FunctionEntry> FunctionEntries(const Compiler& c) {
  std::vector<image::FunctionEntry> entries;
  for (const auto& f : c.functions) entries.push_back({f.code_offset, f.result_kind});
  return entries;
}

void ResolveLabels(Compiler& c) {
  std::vector<image::FunctionEntry> functions = FunctionEntries(c);
  image::CodeContext ctx{c.code.data(), c.code.size(), &functions};
  std::size_t offset = 0;
  while (offset < c.code.size() && c.code[offset] != 0) {
    image::WalkResult walk = image::WalkInstruction(ctx, offset);
    if (!walk.ok || walk.shape.length == 0) {
      c.fatal_message = " runtime error 999 at " + std::to_string(offset);
      c.exit_code = 999;
      c.stop = 999;
      return;
    }
    uint8_t op = walk.shape.opcode;
    bool labelled = op == 201 || op == 224 || op == 212 || op == 1 || op == 31 || op == 51 ||
                    op == 239 || op == 202;
    if (labelled) {
      for (std::size_t field : walk.shape.jump_fields) {
        uint16_t number = image::JumpTarget(c.code.data(), field);
        uint16_t address = c.LabelAddress(number);
        if (address == 0xFFFF && op != 202) {
          c.LocateOffset(offset);
          std::string name = c.LabelName(number);
          if (!name.empty() && name[0] == '^') c.ReportError(247);
          else if (name.empty() || name[0] != '|') c.ReportLabelNotFound(name);
        }
        c.Patch16(field + 2, address);
      }
    }
    offset += walk.shape.length;
  }
}

}  // namespace qv::compiler
