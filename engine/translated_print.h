// PRINT items in the translated form: string literals and numbers (the plain operands and the
// numeric expressions the translated LET reads), each followed by ";", "," or the line's end.
// A run of such items, one instruction after another, translates into one instruction whose
// text goes to the console in one piece up to each "," and the line's end; between the items
// it makes the tests the runner makes between instructions, so polls, the instruction budget
// and the offsets errors report are those of the items one by one.
#pragma once

#include <cstdint>

#include "engine/translated.h"

namespace qv::engine {
struct Machine;
class Engine;

namespace translation {

// Reads the PRINT items from the one at [start] into [t]; [pos] ends after the last one read.
// False when the first item has no translated form.
bool ReadPrintItems(Engine& e, uint32_t start, uint32_t& pos, TranslatedInstruction& t);
// One PRINT # item at [start] into [t].
bool ReadFilePrintItem(Engine& e, uint32_t start, uint32_t& pos, TranslatedInstruction& t);

}  // namespace translation
}  // namespace qv::engine
