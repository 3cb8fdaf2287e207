#include "engine/translated.h"

#include "engine/engine.h"
#include "engine/translated_run.h"
#include "engine/translator.h"

namespace qv::engine {

using translation::Run;

void ResetTranslations(Engine& e, size_t code_size) {
  TranslatedCode& tc = e.m.translated;
  tc.at.assign(code_size, kUntranslated);
  tc.instructions.clear();
  tc.ops.clear();
}

bool RunTranslated(Engine& e) {
  Machine& m = e.m;
  TranslatedCode& tc = m.translated;
  uint32_t start = m.instruction_start;
  if (start >= tc.at.size()) return false;
  int32_t number = tc.at[start];
  if (number < 0) {
    if (number == kNotTranslatable || !tc.enabled) return false;
    number = tc.at[start] = translation::Translate(e, start);
    if (number < 0) return false;
  }
  Run run{m};
  // Nothing below translates or resets: the tables stay where they are.
  const int32_t* at = tc.at.data();
  const size_t at_size = tc.at.size();
  const TranslatedInstruction* instructions = tc.instructions.data();
  const TranslatedOp* ops = tc.ops.data();
  for (;;) {
    const TranslatedInstruction& t = instructions[number];
    for (const TranslatedOp *op = ops + t.first_op, *end = op + t.op_count; op != end; ++op)
      if (!op->handler(run, *op)) return false;
    if (!t.handler(run, t)) return false;
    // Straight on to the next instruction when it is translated already, with the tests the
    // byte loop makes before each instruction, in its order; whatever one of them stops is
    // left to that loop, which then meets the same test at the same instruction.
    start = m.ip;
    if (start >= at_size || (number = at[start]) < 0) return true;
    if (!e.platform.PollIsQuiet()) return true;
    if ((m.budget_on && m.budget-- == 0) || start + 1024 > m.code_limit) [[unlikely]] {
      m.budget = 0;
      m.end_flag = true;  // as the byte loop ends on them
      return true;
    }
    m.instruction_start = start;
    // A hand-back from here on leaves the loop on this instruction's opcode, its tests made:
    // false makes the byte loop run it without testing again.
  }
}

}  // namespace qv::engine
