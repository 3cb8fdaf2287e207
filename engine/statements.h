// Statement handlers called from the interpreter's dispatch. Each reads its operands at the
// instruction pointer (just past the opcode byte) and leaves it at the next instruction; a
// statement's own error goes through Engine::FailStatement.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "engine/evaluator.h"

namespace qv::engine {

// Variables, strings, arrays, DATA (engine/data_statements.cc)
void ExecLet(Engine& e);
void ExecLset(Engine& e);
void ExecDim(Engine& e);
void ExecRead(Engine& e);
// RESTORE label: the DATA pointer moves to the first DATA statement at or after the label.
void ExecRestore(Engine& e);
void SkipData(Engine& e);

// Console text: PRINT, PRINT USING, INPUT (engine/print_statements.cc)
enum class PrintSeparator : uint8_t { kNewLine, kNone, kZone };
void ExecPrint(Engine& e, PrintSeparator separator);
// [to_file]: PRINT # USING (opcode 233), whose text goes to the current file.
void ExecPrintUsingFormat(Engine& e, bool to_file);
void ExecPrintUsingItem(Engine& e, bool last);
void ExecInput(Engine& e, bool last);

// Files, directories, SHELL (engine/io_statements.cc)
void ExecFileStatement(Engine& e, uint8_t opcode);

// Machine statements handed to the platform (engine/machine_statements.cc)
void ExecMachineStatement(Engine& e, uint8_t opcode);

// Procedures (engine/procedures.cc)
void ExecCall(Engine& e);
void ExecEndSub(Engine& e);
// A FUNCTION call operand: user function [index] of the function table; the arguments follow
// at the instruction pointer.
void CallUserFunction(Engine& e, int index, Value& out);

// CHAIN (engine/loader.cc)
void ExecChain(Engine& e);

}  // namespace qv::engine
