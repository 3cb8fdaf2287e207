// The string heap of 8-byte cells and the string store.
//
// A text of a variable or array element of 0..3 bytes stays inside its 6-byte descriptor; any
// longer text, and every text of a string temporary, lives in a chain of cells. Cells are taken
// from the search start upwards (first fit, one cell at a time); releasing a chain marks its
// cells free and moves the search start down to the chain's first cell. The heap grows by
// max(missing, 5000) bytes of usable room while its usable limit is at most 59999 (error 501
// beyond); a fixed heap (DOS) reports the numbers of its store kind instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace qv::engine {

// Where a descriptor lives decides whether a short text may stay inside it and which error a
// fixed heap reports when it is full.
enum class StringPlace : uint8_t { kVariable, kElement, kTemporary };

// The text of the descriptor at [d], at most [limit] bytes, where it lies (in the descriptor
// or its chain): valid until the next string store.
std::string_view StringTextView(const Engine& e, const uint8_t* d, StringPlace place,
                                uint32_t limit = kMaxStringRead);
// Appends the text of the descriptor at [d] to [out], at most [limit] bytes.
void ReadStringText(const Engine& e, const uint8_t* d, StringPlace place, std::string& out,
                    uint32_t limit = kMaxStringRead);
// Releases the text of the descriptor (its cells become free) and empties it.
void ReleaseString(Engine& e, uint8_t* d, StringPlace place);
// The string store: releases the old text and stores [text] ([text] must not point into the
// heap: callers read values into scratch buffers first). Slots are absolute table indices;
// an element is addressed by its byte offset in the array space.
void StoreStringVariable(Engine& e, uint32_t slot, std::string_view text);
void StoreStringTemp(Engine& e, uint32_t slot, std::string_view text);
void StoreStringElement(Engine& e, uint32_t offset, std::string_view text);

// Number of cells in use (for tests of the cell accounting).
uint32_t CellsInUse(const Engine& e);

}  // namespace qv::engine
