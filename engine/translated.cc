#include "engine/translated.h"

#include <algorithm>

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
  tc.calls.clear();
  tc.arguments.clear();
  tc.print_items.clear();
  tc.texts = TranslatedTexts{};
  tc.subscripts.clear();
  tc.shapes.assign(kArrayDescriptors, ArrayShape{});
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
  run.e = &e;
  // Nothing below translates or resets: the tables stay where they are.
  const int32_t* at = tc.at.data();
  const TranslatedInstruction* instructions = tc.instructions.data();
  const TranslatedOp* ops = tc.ops.data();
  // The byte loop's tests before each instruction, made here on counts kept in locals: the code
  // end is one compare with the first offset the byte loop would stop at, and the polls known
  // to be quiet and the instruction budget are one countdown, the lesser of the two. The
  // platform is asked again only on a backward jump (every loop makes one, so a timer, a paint
  // or Ctrl-Break is seen within a few microseconds of running) and after an instruction that
  // calls it. Whatever one of them stops is left to the byte loop, which then makes the same
  // test at the same instruction, in its order.
  const uint32_t code_end = m.code_limit >= 1024 ? m.code_limit - 1023 : 0;
  const uint32_t ip_end = std::min<size_t>(tc.at.size(), code_end);
  Platform& platform = e.platform;
  uint32_t quiet = platform.QuietPollsLeft();
  uint64_t left = quiet;
  if (m.budget_on && m.budget < left) left = m.budget;
  const uint64_t granted = left;
  run.steps_left = &left;
  auto give_back = [&] {
    uint64_t used = granted - left;
    platform.SpendQuietPolls(quiet, static_cast<uint32_t>(used));
    if (m.budget_on) m.budget -= used;
  };
  for (;;) {
    const TranslatedInstruction& t = instructions[number];
    for (const TranslatedOp *op = ops + t.first_op, *end = op + t.op_count; op != end; ++op)
      if (!op->handler(run, *op)) [[unlikely]] {
          give_back();
          return false;
        }
    if (!t.handler(run, t)) [[unlikely]] {
      give_back();
      return false;
    }
    if (m.end_flag) [[unlikely]] break;  // an event the output ran may have ended the program
    start = m.ip;
    if (start >= ip_end || (number = at[start]) < 0 || left == 0) [[unlikely]] break;
    if ((start <= m.instruction_start || t.calls_platform) && !platform.QuietPollsHold(quiet))
      [[unlikely]] break;
    --left;
    m.instruction_start = start;
    // A hand-back from here on leaves the loop on this instruction's opcode, its tests made:
    // false makes the byte loop run it without testing again.
  }
  give_back();
  return true;
}

}  // namespace qv::engine
