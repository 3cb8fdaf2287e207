// The instruction layout walker: from an offset in the code it tells how long the instruction
// is, where its jump fields are and where its expression blocks start. The compiler's label
// pass, the engine's resume after a trapped error and the disassembler all walk code with it,
// so the opcode table in opcodes.h is the only description of the layouts.
//
// The walker never reads past the end of the code it is given and never loops: a truncated or
// malformed instruction is reported as a failure with the offset where decoding stopped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "image/program_image.h"

namespace qv::image {

// What the walker needs beyond the code: user FUNCTION codes take as many arguments as the
// parameter count byte of their header, found through the image's function table.
struct CodeContext {
  const uint8_t* code = nullptr;
  std::size_t size = 0;
  const std::vector<FunctionEntry>* functions = nullptr;  // may be null: user calls then fail
};

struct OperandSpan {
  std::size_t offset = 0;  // of the kind byte
  std::size_t length = 0;  // kind, index and tail
};

struct InstructionShape {
  std::size_t offset = 0;
  uint8_t opcode = 0;
  std::size_t length = 0;                  // opcode byte included
  std::vector<std::size_t> jump_fields;    // offsets of each 4-byte T field
  std::vector<std::size_t> expressions;    // offsets of each E operand (its 255 byte)
  std::vector<std::size_t> variables;      // offsets of each V operand
  std::size_t data_link = 0;               // DATA (223) only: offset of its 4-byte link field
};

struct WalkResult {
  bool ok = false;
  std::size_t error_offset = 0;  // where decoding failed
  std::string error;             // why, in words
  InstructionShape shape;
};

// Decodes the instruction at [offset].
WalkResult WalkInstruction(const CodeContext& ctx, std::size_t offset);

// Length of the operand at [offset] (kind byte included), or 0 when it is malformed or runs
// past the end of the code. [depth] bounds the nesting of subscripts and arguments.
std::size_t OperandLength(const CodeContext& ctx, std::size_t offset, int depth = 0);

// Length of an E operand at [offset]: the ExprBlock and its result operand; 0 when malformed.
std::size_t ExpressionLength(const CodeContext& ctx, std::size_t offset);

// The number of argument operands that follow function [code]: the built-in table for built-in
// codes, the parameter count byte of the header for user FUNCTIONs; -1 when the code is neither
// or its header cannot be found.
int FunctionArgumentCount(const CodeContext& ctx, uint16_t code);

// Reads the big-endian 16-bit target of the jump field at [offset] (bytes 2 and 3).
inline uint16_t JumpTarget(const uint8_t* code, std::size_t offset) {
  return static_cast<uint16_t>(code[offset + 2] << 8 | code[offset + 3]);
}

}  // namespace qv::image
