// GOSUB, RETURN, FUNCTION calls and END FUNCTION in the translated form.
//
// A FUNCTION call made by a translated instruction does not nest a run of the interpreter: it
// enters the callee's level as the byte path does, keeps on a flat stack (Machine::flat_calls,
// by level, and the machine's stacks of saved temporaries) only what the return must restore -
// the caller's temporaries live across the call and the string temporaries moved aside - and
// the runner goes on at the callee's first instruction. The callee's END FUNCTION restores
// them, leaves the level and runs the rest of the calling instruction. Recursion therefore
// stays inside the runner and uses no machine stack.
//
// What a program can see stays the byte path's: the same level limit and errors at the same
// offsets (530 for a call at level 49 or without room, reported at the argument list), the
// same binding of arguments, the same release of the callee's texts and arrays, the string
// temporaries moved aside in the same order, the result delivered as a single.
//
// A call segment never hands back once an earlier call of the same instruction has run (that
// call's effects cannot be undone): the translator keeps the operations after a call to those
// that cannot hand back (no divisor, no element), and a hand-back that only malformed code can
// cause there (a local slot beyond its table) is error 999 instead.
#pragma once

#include <cstdint>

#include "engine/translated.h"

namespace qv::engine {

class Engine;
struct Machine;

namespace translation {

// GOSUB, RETURN or END FUNCTION at [start]: its form and handler; [pos] ends after it.
bool ReadCallInstruction(const Machine& m, uint32_t start, uint32_t& pos,
                         TranslatedInstruction& t);

// Cuts the instruction [t] at [start], whose operations hold call operations, into its
// segments and stores them: the first segment's number, or kNotTranslatable when the form
// after a call could hand back (the calls and arguments read are then dropped again).
int32_t SegmentCalls(Engine& e, uint32_t start, const TranslatedInstruction& t);

}  // namespace translation

// END FUNCTION met by the byte loop: when the call in progress was made by a translated
// instruction, returns into it (running the rest of that instruction) and gives true.
bool ReturnFromFlatCall(Engine& e);

}  // namespace qv::engine
