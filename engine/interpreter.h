// The interpreter loop: one instruction at a time from the instruction pointer, the platform's
// Poll before each, a flat switch over the opcodes of image/opcodes.h. Control flow (GOTO, IF,
// DO/LOOP, EXIT DO, FOR/NEXT, GOSUB/RETURN, STOP, END, DATA skipping, RESTORE) is here; the
// other statements are handlers in the engine's statement files.
#pragma once

#include <cstdint>

#include "image/byte_order.h"
#include "engine/engine.h"

namespace qv::engine {

enum class RunEnd : uint8_t {
  kEndFlag,       // END, STOP, the end of the code, a quit request, or the budget ran out
  kEndFunction,   // opcode 53: the end of a FUNCTION (or of the program outside one)
  kEventReturn,   // a RETURN popped the event marker
};

RunEnd RunInterpreter(Engine& e);

// The program-start resets of the loop: error mode 7, printer mode off, FOR depth 0, heap
// search start 0, instruction pointer 0.
void ResetForProgramStart(Engine& e);

// A jump that leaves the FOR loops it jumps out of: the loops whose body holds the running
// instruction and not the target are popped. Inline for the common jump, which leaves no
// loop (the innermost one's body holds both ends, or holds not the jumping instruction).
void UnwindForLoops(Machine& m, uint32_t target);
inline void JumpUnwinding(Machine& m, uint32_t target) {
  if (m.for_depth > 0) {
    const ForEntry& f = m.fors[m.for_depth];
    bool inside = f.body_address <= m.instruction_start && m.instruction_start < f.exit_address;
    bool target_outside = target < f.body_address || target >= f.exit_address;
    if (inside && target_outside) {
      UnwindForLoops(m, target);
      return;
    }
  }
  m.ip = target;
}

// NEXT on its common loop variables (a global integer, a global or local single): steps the
// variable and goes to the body or past the loop. False, with nothing changed, for a NEXT the
// general path must run (other variables, no open loop).
bool StepForLoopSlow(Machine& m);
inline bool StepForLoop(Machine& m) {
  if (m.for_depth > 0) {
    ForEntry& f = m.fors[m.for_depth];
    if (f.int_counter && f.var_index < m.ints.size()) {
      int16_t& x = m.ints[f.var_index];
      x = static_cast<int16_t>(static_cast<uint16_t>(x + f.step_int));
      if (f.step_int >= 0 ? x <= f.limit_int : x >= f.limit_int) {
        m.ip = f.body_address;
      } else {
        m.ip = f.exit_address;
        --m.for_depth;
      }
      return true;
    }
  }
  return StepForLoopSlow(m);
}

// Reads a 4-byte jump field at the instruction pointer and returns its target.
inline uint16_t ReadJumpField(Machine& m) {
  uint16_t target = image::ReadBigEndian16(m.code.data() + m.ip + 2);
  m.ip += 4;
  return target;
}

}  // namespace qv::engine
