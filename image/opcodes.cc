// The opcode table, expanded from QV_OPCODES into one entry per byte value.

#include "image/opcodes.h"

#include <array>

namespace qv::image {
namespace {

constexpr std::array<OpcodeInfo, 256> BuildTable() {
  std::array<OpcodeInfo, 256> table{};
  for (auto& info : table) info = OpcodeInfo{"", "", "no instruction", false};
#define QV_OPCODE_ROW(name, code, layout, meaning) \
  table[code] = OpcodeInfo{std::string_view(#name).substr(1), layout, meaning, true};
  QV_OPCODES(QV_OPCODE_ROW)
#undef QV_OPCODE_ROW
  // PRINT # USING is emitted by the compiler and has a layout, but no runtime executes it.
  table[static_cast<uint8_t>(Opcode::kPrintFileUsing)].defined = false;
  return table;
}

constexpr std::array<OpcodeInfo, 256> kOpcodeTable = BuildTable();

}  // namespace

const OpcodeInfo& GetOpcodeInfo(uint8_t code) {
  return kOpcodeTable[code];
}

}  // namespace qv::image
