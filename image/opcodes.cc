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
  return table;
}

constexpr std::array<OpcodeInfo, 256> kOpcodeTable = BuildTable();

}  // namespace

const OpcodeInfo& GetOpcodeInfo(uint8_t code) {
  return kOpcodeTable[code];
}

}  // namespace qv::image
