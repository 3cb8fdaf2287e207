// The array space: DIM, locating elements, releasing string arrays, and the compaction of the
// COMMON arrays on CHAIN.
//
//   array block = per dimension: 0 | upper bound (2, big-endian), then the elements in
//                 row-major order (last subscript fastest); integer 2, single 4, long 4, string 6
//
// Subscripts are checked against 0..bound (error 1058, trappable): nothing outside an array is
// ever read or written.
#pragma once

#include <cstdint>
#include <span>

#include "engine/engine.h"
#include "image/operands.h"

namespace qv::engine {

// Element size in bytes for an element operand kind (global or local); 0 for other kinds.
constexpr uint32_t ElementSize(uint8_t kind) {
  switch (image::GlobalKind(kind)) {
    case image::kIntElem: return 2;
    case image::kSingleElem: return 4;
    case image::kLongElem: return 4;
    case image::kStringElem: return 6;
    default: return 0;
  }
}

// DIM: makes a new block for array [number] (absolute descriptor index) with the given upper
// bounds. Errors: 524 when the space cannot grow or the block does not fit.
void DimArray(Engine& e, uint8_t kind, uint32_t number, std::span<const float> bounds);

// The byte offset of an element, or false after raising 523 (subscript count) or 1058 (range)
// or 999 (array number outside the table).
bool LocateElement(Engine& e, uint8_t kind, uint32_t number, std::span<const int16_t> subscripts,
                   uint32_t& offset);

// Releases the text of every element of string array [number] and clears nothing else.
void ReleaseArrayStrings(Engine& e, uint32_t number);

// CHAIN: releases string arrays from [keep] up, moves arrays below [keep] to the bottom of the
// space in start order, clears the descriptors from [keep] up; the top follows the last kept.
void CompactArrays(Engine& e, uint32_t keep);

// Gives back the space above [top] (zeroed); used when a procedure level ends.
void ReleaseArraySpaceAbove(Engine& e, uint32_t top);

}  // namespace qv::engine
