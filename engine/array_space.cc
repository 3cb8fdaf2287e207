/*
 * Keeps arrays as blocks stacked in one byte vector, each described by an entry of the machine's
 * descriptor table. A DIM puts its block at the top mark and raises the mark; element access
 * starts from the descriptor and checks against the bounds stored in the block itself. Space is
 * given back by lowering the mark, for which compaction first slides the kept blocks down. Making,
 * moving or clearing blocks advances a shared counter, so that cached shapes are made again.
 */
#include "engine/array_space.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/string_heap.h"
#include "image/byte_order.h"
#include "image/operands.h"

namespace qv::engine {
namespace {

// Free bytes demanded beyond a new block; the top rises by the block's size alone, so they never
// belong to it.
constexpr uint32_t kArrayHeadroom = 10;
constexpr uint32_t kMinGrowth = 5000;


}  // namespace

void DimArray(Engine& e, uint8_t kind, uint32_t number, std::span<const float> bounds) {
  ++e.m.array_space.dims_made;
  Machine& m = e.m;
  if (number >= m.arrays.size() || ElementSize(kind) == 0) {
    e.RaiseRuntimeError(kErrBadInstruction);
    return;
  }
  ArrayDescriptor& d = m.arrays[number];
  d.kind = kind;
  // The count multiplies (bound + 1) truncated, in 32 bits as the format has it; a negative
  // count makes an array without elements.
  int64_t count = 1;
  // A bound of 2.7 gives 3 elements; -1 or NaN gives none. Capping after each step keeps the
  // product within 64 bits, as no factor exceeds 1e9. Integer bounds 10 and 5 give 11 * 6 = 66
  // elements: 132 bytes plus 6 of headers.
  for (float b : bounds) {
    double per = std::trunc(static_cast<double>(b) + 1.0);
    if (!(per > 0)) per = 0;
    count *= static_cast<int64_t>(std::min(per, 1e9));
    if (count > 0x7FFFFFFF) count = 0x7FFFFFFF;
  }
  uint64_t size = static_cast<uint64_t>(count) * ElementSize(kind) + 3 * bounds.size();
  ArraySpace& space = m.array_space;
  uint64_t needed = space.top + size + kArrayHeadroom;
  if (needed > space.usable) {
    bool grown = false;
    if (space.grows && space.usable <= kHeapGrowLimit && needed < 0x7FFFFFFF) {
      uint64_t request = std::max<uint64_t>(needed - space.usable, kMinGrowth);
      space.usable += static_cast<uint32_t>(request);
      space.block.resize(space.usable * 2ull, 0);
      grown = true;
    }
    if (!grown || needed > space.usable) {
      // Kind 0 marks the array as not dimensioned, so LocateElement refuses it.
      d.kind = 0;
      e.RaiseRuntimeError(kErrArraySpace);
      return;
    }
  }
  if (space.block.size() < space.top + size) space.block.resize(space.top + size, 0);
  d.start = space.top;
  d.end = static_cast<uint32_t>(space.top + size);
  d.dimensions = static_cast<uint16_t>(bounds.size());
  // Taken after the resizes above, which can move the storage.
  uint8_t* p = space.block.data() + d.start;
  std::memset(p, 0, size);
  for (size_t k = 0; k < bounds.size(); ++k) {
    double b = std::trunc(static_cast<double>(bounds[k]));
    // The header keeps the low 16 bits: 40000 is stored as -25536, and LocateElement then rejects
    // every subscript.
    int16_t h = std::isfinite(b) && std::fabs(b) < 9e18
                    ? static_cast<int16_t>(static_cast<uint16_t>(static_cast<int64_t>(b)))
                    : 0;
    p[3 * k + 1] = static_cast<uint8_t>(static_cast<uint16_t>(h) >> 8);
    p[3 * k + 2] = static_cast<uint8_t>(h);
  }
  space.top = d.end;
}

bool LocateElement(Engine& e, uint8_t kind, uint32_t number, std::span<const int16_t> subscripts,
                   uint32_t& offset) {
  Machine& m = e.m;
  if (number >= m.arrays.size()) {
    e.RaiseRuntimeError(kErrBadInstruction);
    return false;
  }
  const ArrayDescriptor& d = m.arrays[number];
  if (d.kind == 0 || subscripts.size() != d.dimensions) {
    e.RaiseRuntimeError(kErrSubscriptCount);
    return false;
  }
  const uint8_t* headers = m.array_space.block.data() + d.start;
  int64_t index = 0;
  for (size_t k = 0; k < subscripts.size(); ++k) {
    int16_t bound = static_cast<int16_t>(image::ReadBigEndian16(headers + 3 * k + 1));
    if (subscripts[k] < 0 || subscripts[k] > bound) {
      e.RaiseRuntimeError(kErrSubscriptRange);
      return false;
    }
    // With bounds 10 and 5, subscripts (2, 3) give 2 * 6 + 3 = 15; for integers that is byte 6 +
    // 30 = 36 of the block.
    index = index * (static_cast<int64_t>(bound) + 1) + subscripts[k];
  }
  uint32_t size = ElementSize(kind);
  uint64_t at = d.start + 3ull * d.dimensions + static_cast<uint64_t>(index) * size;
  // The element kind of the operand may differ from the DIM (code from another compiler);
  // the end of the block is the last word.
  if (size == 0 || at + size > d.end) {
    e.RaiseRuntimeError(kErrSubscriptRange);
    return false;
  }
  offset = static_cast<uint32_t>(at);
  return true;
}

void ReleaseArrayStrings(Engine& e, uint32_t number) {
  Machine& m = e.m;
  if (number >= m.arrays.size()) return;
  const ArrayDescriptor d = m.arrays[number];
  if (image::GlobalKind(static_cast<uint8_t>(d.kind)) != image::kStringElem) return;
  uint32_t first = d.start + 3u * d.dimensions;
  for (uint32_t at = first; at + 6 <= d.end && at + 6 <= m.array_space.block.size(); at += 6)
    ReleaseString(e, m.array_space.block.data() + at, StringPlace::kElement);
}

void CompactArrays(Engine& e, uint32_t keep) {
  ++e.m.array_space.dims_made;  // blocks move or are cleared: cached shapes are made again
  Machine& m = e.m;
  keep = std::min<uint32_t>(keep, kArrayDescriptors);
  // Must precede the moves, which may overwrite these elements, and the clearing of the
  // descriptors that locate them.
  for (uint32_t n = keep; n < kArrayDescriptors; ++n) ReleaseArrayStrings(e, n);
  std::vector<bool> done(keep, false);
  uint32_t point = 0;
  for (;;) {
    int best = -1;
    for (uint32_t n = 0; n < keep; ++n) {
      const ArrayDescriptor& d = m.arrays[n];
      if (done[n] || d.kind == 0) continue;
      // Lowest start first, so a block moves down only over space already vacated: with kept
      // blocks at 0..100 and 150..200, the second goes to 100..150.
      if (best < 0 || d.start < m.arrays[best].start) best = static_cast<int>(n);
    }
    if (best < 0) break;
    ArrayDescriptor& d = m.arrays[best];
    done[best] = true;
    uint32_t size = d.end - d.start;
    if (d.start != point) {
      std::memmove(m.array_space.block.data() + point, m.array_space.block.data() + d.start, size);
      d.start = point;
      d.end = point + size;
    }
    point = d.end;
  }
  for (uint32_t n = keep; n < kArrayDescriptors; ++n) m.arrays[n] = ArrayDescriptor{};
  ReleaseArraySpaceAbove(e, point);
}

void ReleaseArraySpaceAbove(Engine& e, uint32_t top) {
  ++e.m.array_space.dims_made;  // blocks move or are cleared: cached shapes are made again
  ArraySpace& space = e.m.array_space;
  // A top at or above the current one clears nothing, and the minimum below keeps the mark from
  // rising.
  if (top < space.top && space.top <= space.block.size())
    std::memset(space.block.data() + top, 0, space.top - top);
  space.top = std::min(top, space.top);
}

}  // namespace qv::engine
