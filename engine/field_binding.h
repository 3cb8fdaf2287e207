// FIELD entries name string variables and elements; the text moves between them and the
// record buffer of a RANDOM file here, because the string store is the engine's.
//   variable: kind 2, location = index = absolute string slot
//   element:  kind 5, location = byte offset from the array's start, index = array number
#pragma once

#include <string_view>

#include "engine/engine.h"

namespace qv::engine {

// After LSET stored [text] into [target]: copy it into every field bound to that target.
void NoteLsetStored(Engine& e, const VarRef& target, std::string_view text);
// The FieldEntry naming of [target]; false when it is not a string variable or element.
bool FieldLocation(const Engine& e, const VarRef& target, uint8_t* kind, uint32_t* location,
                   uint16_t* index);
// After a RANDOM GET: give every bound variable of [file] its field's bytes.
void LoadBoundFields(Engine& e, int32_t file);

}  // namespace qv::engine
