// The item strings DIALOG names: [count] consecutive elements of a string array from the one
// given, never beyond the array's end (a plain string stands for one element). Both runtimes
// read them so; their grammars differ (runtime/dialog_spec.h, dosrt/dialog_grammar.h).
#pragma once

#include <string>
#include <vector>

#include "engine/platform.h"

namespace qv::runtime {

std::vector<std::string> DialogItemStrings(engine::ProgramControl* control,
                                           const engine::Arg& first, int count);

}  // namespace qv::runtime
