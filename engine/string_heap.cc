#include "engine/string_heap.h"

#include <algorithm>
#include <cstring>

namespace qv::engine {
namespace {

constexpr uint32_t kCellBytes = 8;
constexpr uint32_t kCellText = 6;
constexpr uint32_t kHeadroom = 16;  // a cell must end at least this far below the usable limit
constexpr uint32_t kMinGrowth = 5000;

uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
void PutBe16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}

void MarkUsed(StringHeap& heap, uint32_t cell) {
  size_t word = cell / 64;
  if (word >= heap.used.size()) heap.used.resize(word + 1, 0);
  heap.used[word] |= uint64_t{1} << (cell % 64);
}

void MarkFree(StringHeap& heap, uint32_t cell) {
  size_t word = cell / 64;
  if (word < heap.used.size()) heap.used[word] &= ~(uint64_t{1} << (cell % 64));
}

// The first free cell at or after [cell]: the cell the one-by-one search would stop at (every
// cell beyond the usable limit is free, so the search never passes the limit unseen).
uint32_t NextFreeCell(const StringHeap& heap, uint32_t cell) {
  size_t word = cell / 64;
  if (word >= heap.used.size()) return cell;
  uint64_t free_bits = ~heap.used[word] & (~uint64_t{0} << (cell % 64));
  while (free_bits == 0) {
    if (++word >= heap.used.size()) return static_cast<uint32_t>(word * 64);
    free_bits = ~heap.used[word];
  }
  return static_cast<uint32_t>(word * 64 + static_cast<unsigned>(__builtin_ctzll(free_bits)));
}

bool KeepsTextInside(StringPlace place, uint32_t length) {
  return place != StringPlace::kTemporary && length <= 3;
}

// Makes room so that a cell [cell] fits below the usable limit, or raises the error of the
// store kind. [first] tells whether the store is still searching for its first cell.
void MakeRoom(Engine& e, uint32_t cell, StringPlace place, bool first) {
  StringHeap& heap = e.m.heap;
  uint32_t needed = (cell + 1) * kCellBytes + kHeadroom;
  if (!heap.grows) {
    int number = 0;
    switch (place) {
      case StringPlace::kElement: number = first ? kErrDosArrayElementSearch : kErrDosArrayElementNoRoom; break;
      case StringPlace::kVariable: number = first ? kErrDosVariableSearch : kErrDosVariableNoRoom; break;
      case StringPlace::kTemporary: number = first ? kErrDosTempSearch : kErrDosTempNoRoom; break;
    }
    e.RaiseRuntimeError(number);
    return;
  }
  if (heap.usable > kHeapGrowLimit || cell >= kLastCell) {
    e.RaiseRuntimeError(kErrHeapGrow);
    return;
  }
  uint32_t request = std::max(needed - heap.usable, kMinGrowth);
  heap.usable += request;
  heap.block.resize(std::max<size_t>(heap.block.size() + 2 * request, heap.usable), 0);
}

void StoreText(Engine& e, uint8_t* d, StringPlace place, std::string_view text) {
  ReleaseString(e, d, place);
  uint32_t length = static_cast<uint32_t>(std::min<size_t>(text.size(), 0xFFFF));
  d[0] = 0;
  PutBe16(d + 1, length);
  if (KeepsTextInside(place, length)) {
    std::memset(d + 3, 0, 3);
    std::memcpy(d + 3, text.data(), length);
    return;
  }
  d[3] = 0;
  PutBe16(d + 4, 0);
  if (length == 0) return;

  StringHeap& heap = e.m.heap;
  if (!heap.grows && place == StringPlace::kElement &&
      heap.search_start * kCellBytes >= heap.usable - kHeadroom)
    e.platform.ReportHeapNotice();
  uint32_t cell = heap.search_start;
  uint32_t previous = 0;
  bool first = true;
  uint32_t pos = 0;
  while (pos < length) {
    cell = NextFreeCell(heap, cell);
    if ((cell + 1) * kCellBytes + kHeadroom > heap.usable) MakeRoom(e, cell, place, first);
    uint8_t* c = heap.block.data() + cell * kCellBytes;
    if (first) {
      PutBe16(d + 4, cell);
      first = false;
    } else {
      PutBe16(heap.block.data() + previous * kCellBytes, cell);
    }
    uint32_t n = std::min(kCellText, length - pos);
    if (n == kCellText)
      std::memcpy(c + 2, text.data() + pos, kCellText);
    else
      std::memcpy(c + 2, text.data() + pos, n);
    PutBe16(c, kLastCell);
    MarkUsed(heap, cell);
    pos += n;
    previous = cell;
    ++cell;
  }
  heap.search_start = static_cast<uint16_t>(std::min<uint32_t>(cell, 0xFFFF));
}

}  // namespace

void ReadStringText(const Engine& e, const uint8_t* d, StringPlace place, std::string& out,
                    uint32_t limit) {
  uint32_t length = std::min<uint32_t>(Be16(d + 1), limit);
  if (length == 0) return;
  if (KeepsTextInside(place, Be16(d + 1))) {
    out.append(reinterpret_cast<const char*>(d + 3), length);
    return;
  }
  const StringHeap& heap = e.m.heap;
  const uint8_t* block = heap.block.data();
  const uint32_t cells = static_cast<uint32_t>(heap.block.size() / kCellBytes);
  size_t at = out.size();
  out.resize(at + length);
  char* dst = out.data() + at;
  uint32_t cell = Be16(d + 4);
  uint32_t copied = 0;
  // A chain never holds more cells than the heap has; the bound keeps a damaged chain from
  // looping.
  for (uint32_t guard = 0; copied < length && guard < cells && cell < cells; ++guard) {
    const uint8_t* c = block + cell * kCellBytes;
    uint32_t n = std::min(kCellText, length - copied);
    if (n == kCellText)
      std::memcpy(dst + copied, c + 2, kCellText);  // a whole cell: one fixed-size copy
    else
      std::memcpy(dst + copied, c + 2, n);
    copied += n;
    uint32_t link = Be16(c);
    // Chains are mostly runs of consecutive cells; stepping by one there lets the loads of
    // the next cells start before this link has been read.
    if (link == cell + 1) {
      ++cell;
      continue;
    }
    if (link == kLastCell || link == 0) break;
    cell = link;
  }
  out.resize(at + copied);  // a damaged chain delivers what it has
}

void ReleaseString(Engine& e, uint8_t* d, StringPlace place) {
  uint32_t length = Be16(d + 1);
  if (length > 0 && !KeepsTextInside(place, length)) {
    StringHeap& heap = e.m.heap;
    const size_t cells = heap.block.size() / kCellBytes;
    uint32_t cell = Be16(d + 4);
    if (cell < heap.search_start) heap.search_start = static_cast<uint16_t>(cell);
    for (size_t guard = 0; guard < cells && cell < cells; ++guard) {
      uint8_t* c = heap.block.data() + cell * kCellBytes;
      uint16_t link = Be16(c);
      c[0] = c[1] = 0;
      MarkFree(heap, cell);
      if (link == kLastCell || link == 0) break;
      cell = link;
    }
  }
  std::memset(d, 0, 6);
}

void StoreStringVariable(Engine& e, uint32_t slot, std::string_view text) {
  if (slot >= e.m.strings.size()) {
    e.RaiseRuntimeError(kErrStringVarIndex);
    return;
  }
  StoreText(e, e.m.strings[slot].b.data(), StringPlace::kVariable, text);
}

void StoreStringTemp(Engine& e, uint32_t slot, std::string_view text) {
  if (slot >= e.m.string_temps.size()) {
    e.RaiseRuntimeError(kErrStringTempIndex);
    return;
  }
  StoreText(e, e.m.string_temps[slot].b.data(), StringPlace::kTemporary, text);
}

void StoreStringElement(Engine& e, uint32_t offset, std::string_view text) {
  if (static_cast<size_t>(offset) + 6 > e.m.array_space.block.size()) {
    e.RaiseRuntimeError(kErrStringTarget);
    return;
  }
  StoreText(e, e.m.array_space.block.data() + offset, StringPlace::kElement, text);
}

uint32_t CellsInUse(const Engine& e) {
  uint32_t n = 0, bits = 0;
  const auto& b = e.m.heap.block;
  for (size_t i = 0; i + 1 < b.size(); i += kCellBytes)
    if (b[i] != 0 || b[i + 1] != 0) ++n;
  for (uint64_t w : e.m.heap.used) bits += static_cast<uint32_t>(__builtin_popcountll(w));
  return n == bits ? n : 0xFFFFFFFFu;  // the bits must agree with the links
}

}  // namespace qv::engine
