// Fuzzes the layout walker and the disassembler on raw code. Input: a count byte n (taken
// modulo 21), n big-endian FUNCTION header addresses, then the code. The walk must end, stay
// inside the code and move forward; the measuring functions must agree with it.

#include <cstddef>
#include <cstdint>

#include "image/disassembler.h"
#include "image/layout.h"
#include "image/program_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace qv::image;
  if (size < 1) return 0;
  std::size_t n = data[0] % 21, pos = 1;
  ProgramImage image;
  for (std::size_t i = 0; i < n && pos + 1 < size; ++i, pos += 2)
    image.functions.push_back({static_cast<uint16_t>(data[pos] << 8 | data[pos + 1]), 70});
  image.code.assign(data + pos, data + size);
  image.int_constants = {1, 2, 3};
  image.single_constants = {0.0f};
  image.literal_pool = {'A', 'B'};
  image.literals = {{0, 2}, {1, 5}};

  CodeContext ctx{image.code.data(), image.code.size(), &image.functions};
  for (std::size_t at = 0; at < image.code.size();) {
    WalkResult w = WalkInstruction(ctx, at);
    if (!w.ok) {
      if (w.error.empty() || w.error_offset > image.code.size()) __builtin_trap();
      break;
    }
    if (w.shape.length == 0 || at + w.shape.length > image.code.size()) __builtin_trap();
    for (std::size_t e : w.shape.expressions) {
      std::size_t length = ExpressionLength(ctx, e);
      if (length == 0 || e + length > at + w.shape.length) __builtin_trap();
    }
    for (std::size_t t : w.shape.jump_fields)
      if (t + 4 > at + w.shape.length) __builtin_trap();
    at += w.shape.length;
  }
  // Operands and expressions measured from every offset of a bounded prefix.
  for (std::size_t at = 0; at < image.code.size() && at < 512; ++at) {
    std::size_t op = OperandLength(ctx, at);
    std::size_t ex = ExpressionLength(ctx, at);
    if (at + op > image.code.size() || at + ex > image.code.size()) __builtin_trap();
  }
  DisassembleCode(image);
  return 0;
}
