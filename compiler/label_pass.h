// The label pass: after the statements are compiled, every jump field that names a label by
// its number gets the label's code offset. The walk decodes every instruction with the layout
// table of the image format, so it also checks that the code is well formed.
#pragma once

#include "compiler/compiler.h"

namespace qv::compiler {

// Replaces label numbers by addresses and reports labels never defined. An instruction that
// cannot be decoded ends the run: [c.exit_code] 999 and [c.fatal_message] set.
void ResolveLabels(Compiler& c);

}  // namespace qv::compiler
