#include "image/byte_order.h"
#include "engine/string_heap.h"
#include "engine/cell_bits.h"

#include <algorithm>
#include <cstring>


namespace qv::engine {
namespace {

constexpr uint32_t kCellBytes = 8;
constexpr uint32_t kCellText = 6;
constexpr uint32_t kHeadroom = 16;  // a cell must end at least this far below the usable limit
constexpr uint32_t kMinGrowth = 5000;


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

// Text longer than this gives its room back when released, so that a chain's first cell
// does not keep a large buffer for the rest of the run.
constexpr size_t kKeptTextCapacity = 4096;

void StoreText(Engine& e, uint8_t* d, StringPlace place, std::string_view text) {
  ReleaseString(e, d, place);
  uint32_t length = static_cast<uint32_t>(std::min<size_t>(text.size(), 0xFFFF));
  d[0] = 0;
  image::WriteBigEndian16(d + 1, static_cast<uint16_t>(length));
  if (KeepsTextInside(place, length)) {
    std::memset(d + 3, 0, 3);
    // An empty text may come as a view of nothing at all (no bytes, no address).
    if (length > 0) std::memcpy(d + 3, text.data(), length);
    return;
  }
  d[3] = 0;
  image::WriteBigEndian16(d + 4, static_cast<uint16_t>(0));
  if (length == 0) return;

  StringHeap& heap = e.m.heap;
  if (!heap.grows && place == StringPlace::kElement &&
      heap.search_start * kCellBytes >= heap.usable - kHeadroom)
    e.platform.ReportHeapNotice();
  // The cells are those the one-by-one first-fit search takes (free cells upwards from the
  // search start, room made when a cell would end too near the usable limit), taken a word of
  // used bits at a time.
  uint32_t need = (length + kCellText - 1) / kCellText;
  uint32_t cell = heap.search_start;
  uint32_t last = cell;
  StringChain* chain = nullptr;
  while (need > 0) {
    cell = NextFreeCell(heap, cell);
    if ((cell + 1) * kCellBytes + kHeadroom > heap.usable) MakeRoom(e, cell, place, chain == nullptr);
    if (chain == nullptr) {
      if (heap.chains.size() <= cell) heap.chains.resize(cell + 1);
      chain = &heap.chains[cell];
      chain->words.clear();
      chain->text.clear();
      chain->live = true;
      image::WriteBigEndian16(d + 4, static_cast<uint16_t>(cell));
    }
    // Cells below [fitting] end at least kHeadroom below the usable limit.
    uint32_t fitting = (heap.usable - kHeadroom) / kCellBytes;
    uint32_t word = cell / 64;
    if (heap.used.size() <= word) heap.used.resize(word + 1, 0);
    uint64_t take = ~heap.used[word] & (~uint64_t{0} << (cell % 64));
    if (fitting < word * 64 + 64) take &= (uint64_t{1} << (fitting - word * 64)) - 1;
    // The common case: the cells from [cell] on are free for as many as are needed, and the
    // search takes exactly those.
    const uint32_t shift = cell % 64;
    const uint64_t run = need < 64 - shift ? (uint64_t{1} << need) - 1 : ~uint64_t{0} >> shift;
    if ((take >> shift & run) == run) {
      take = run << shift;
      heap.used[word] |= take;
      chain->words.push_back(ChainWord{word, take});
      const uint32_t count = std::min(need, 64 - shift);
      need -= count;
      last = cell + count - 1;
      cell = last + 1;
      continue;
    }
    uint32_t count = 0;
    take = KeepLowest(take, need, count);
    heap.used[word] |= take;
    chain->words.push_back(ChainWord{word, take});
    need -= count;
    last = word * 64 + 63 - static_cast<uint32_t>(__builtin_clzll(take));
    cell = last + 1;
  }
  chain->text.assign(text.data(), length);
  heap.search_start = static_cast<uint16_t>(std::min<uint32_t>(last + 1, 0xFFFF));
}

const StringChain* ChainAt(const StringHeap& heap, uint32_t cell) {
  if (cell >= heap.chains.size() || !heap.chains[cell].live) return nullptr;
  return &heap.chains[cell];
}

}  // namespace

std::string_view StringTextView(const Engine& e, const uint8_t* d, StringPlace place,
                                uint32_t limit) {
  uint32_t length = std::min<uint32_t>(image::ReadBigEndian16(d + 1), limit);
  if (length == 0) return {};
  if (KeepsTextInside(place, image::ReadBigEndian16(d + 1)))
    return {reinterpret_cast<const char*>(d + 3), length};
  // A descriptor whose first cell holds no text (a damaged one) delivers nothing.
  const StringChain* chain = ChainAt(e.m.heap, image::ReadBigEndian16(d + 4));
  if (chain == nullptr) return {};
  return {chain->text.data(), std::min<size_t>(length, chain->text.size())};
}

void ReadStringText(const Engine& e, const uint8_t* d, StringPlace place, std::string& out,
                    uint32_t limit) {
  out.append(StringTextView(e, d, place, limit));
}

void ReleaseString(Engine& e, uint8_t* d, StringPlace place) {
  uint32_t length = image::ReadBigEndian16(d + 1);
  if (length > 0 && !KeepsTextInside(place, length)) {
    StringHeap& heap = e.m.heap;
    uint32_t cell = image::ReadBigEndian16(d + 4);
    if (cell < heap.search_start) heap.search_start = static_cast<uint16_t>(cell);
    if (ChainAt(heap, cell) != nullptr) {
      StringChain& chain = heap.chains[cell];
      for (const ChainWord& w : chain.words)
        if (w.word < heap.used.size()) heap.used[w.word] &= ~w.bits;
      chain.words.clear();
      chain.live = false;
      if (chain.text.capacity() > kKeptTextCapacity) std::string().swap(chain.text);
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
  if (slot >= e.m.string_temps_in_use) e.m.string_temps_in_use = slot + 1;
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
  const StringHeap& heap = e.m.heap;
  uint32_t in_chains = 0, bits = 0;
  for (const StringChain& chain : heap.chains) {
    if (!chain.live) continue;
    for (const ChainWord& w : chain.words) {  // every cell of a chain must be marked used
      if (w.word >= heap.used.size() || (heap.used[w.word] & w.bits) != w.bits) return 0xFFFFFFFFu;
      in_chains += static_cast<uint32_t>(__builtin_popcountll(w.bits));
    }
  }
  for (uint64_t w : heap.used) bits += static_cast<uint32_t>(__builtin_popcountll(w));
  return in_chains == bits ? bits : 0xFFFFFFFFu;  // the bits must agree with the chains
}

}  // namespace qv::engine
