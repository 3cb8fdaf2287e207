// The string heap against a plain model of its cells: one cell at a time, first fit from the
// search start, growth by max(missing, 5000) while the usable limit is at most 59999. Long
// runs of stores and releases into variables and temporaries fragment the heap, and the store
// must take the same cells, keep the same search start and fail at the same store as the
// model does.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/loader.h"
#include "engine/string_heap.h"
#include "engine_fixture.h"

namespace qv::engine::testing {
namespace {

struct CellModel {
  std::vector<int> owner;  // per cell: -1 free, else the owner's key
  std::vector<std::vector<uint32_t>> cells_of;
  uint32_t usable = 0;
  uint32_t search_start = 0;
  uint32_t in_use = 0;

  void Release(int key) {
    auto& cells = cells_of[static_cast<size_t>(key)];
    if (cells.empty()) return;
    search_start = std::min(search_start, cells[0]);
    for (uint32_t c : cells) owner[c] = -1;
    in_use -= static_cast<uint32_t>(cells.size());
    cells.clear();
  }

  // The error number the store raises, or 0.
  int Store(int key, size_t length, bool temporary) {
    Release(key);
    if (length == 0 || (!temporary && length <= 3)) return 0;
    size_t need = (length + 5) / 6;
    uint32_t cell = search_start;
    while (need > 0) {
      while (cell < owner.size() && owner[cell] != -1) ++cell;
      uint32_t needed = (cell + 1) * 8 + 16;
      if (needed > usable) {
        if (usable > 59999 || cell >= 0xFFFF) return 501;
        usable += std::max(needed - usable, 5000u);
      }
      if (cell >= owner.size()) owner.resize(cell + 1, -1);
      owner[cell] = key;
      cells_of[static_cast<size_t>(key)].push_back(cell);
      ++in_use;
      ++cell;
      --need;
    }
    search_start = std::min<uint32_t>(cell, 0xFFFF);
    return 0;
  }
};

std::string TextFor(uint32_t op, size_t length) {
  std::string text(length, ' ');
  for (size_t k = 0; k < length; ++k) text[k] = static_cast<char>('!' + (op * 7 + k) % 90);
  return text;
}

TEST(StringHeapModel, FragmentedStoresTakeTheModelsCellsAndFailAtTheSameStore) {
  FakePlatform platform;
  Engine e{platform};
  Asm a;
  a.End();
  InstallProgramImage(e, a.Build(), false);
  const int kVariables = 24, kTemps = 12;
  ASSERT_GE(e.m.strings.size(), static_cast<size_t>(kVariables));

  CellModel model;
  model.usable = e.m.heap.usable;
  model.cells_of.resize(kVariables + kTemps);
  std::vector<std::string> expected(kVariables + kTemps);
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % range;
  };

  bool failed = false;
  uint32_t op = 0;
  for (; op < 20000 && !failed; ++op) {
    int key = static_cast<int>(next(kVariables + kTemps));
    bool temporary = key >= kVariables;
    // Short and middling texts first; later ones grow until the heap cannot.
    uint32_t top = op < 6000 ? 80 : 80 + (op - 6000) / 4;
    size_t length = next(4) == 0 ? next(4) : next(top);
    std::string text = TextFor(op, length);
    int want = model.Store(key, length, temporary);
    int got = 0;
    try {
      if (temporary)
        StoreStringTemp(e, static_cast<uint32_t>(key - kVariables), text);
      else
        StoreStringVariable(e, static_cast<uint32_t>(key), text);
    } catch (const ProgramEnd& end) {
      got = 0x100 | end.status;
    }
    if (want != 0) {
      ASSERT_EQ(got, 0x100 | (want & 0xFF)) << "op " << op;
      failed = true;
      break;
    }
    ASSERT_EQ(got, 0) << "op " << op;
    expected[static_cast<size_t>(key)] = text;

    ASSERT_EQ(e.m.heap.search_start, model.search_start) << "op " << op;
    ASSERT_EQ(e.m.heap.usable, model.usable) << "op " << op;
    ASSERT_EQ(CellsInUse(e), model.in_use) << "op " << op;
    const StringDescriptor& d = temporary
                                    ? e.m.string_temps[static_cast<size_t>(key - kVariables)]
                                    : e.m.strings[static_cast<size_t>(key)];
    const auto& cells = model.cells_of[static_cast<size_t>(key)];
    if (!cells.empty()) {
      ASSERT_EQ(d.first_cell(), cells[0]) << "op " << op;
    }
    // Every text still reads back whole, however its cells lie among the others'.
    if (op % 97 == 0) {
      for (int k = 0; k < kVariables + kTemps; ++k) {
        bool temp = k >= kVariables;
        const StringDescriptor& dk = temp ? e.m.string_temps[static_cast<size_t>(k - kVariables)]
                                          : e.m.strings[static_cast<size_t>(k)];
        std::string back;
        ReadStringText(e, dk.b.data(), temp ? StringPlace::kTemporary : StringPlace::kVariable,
                       back);
        // (a read delivers at most kMaxStringRead bytes)
        ASSERT_EQ(back, expected[static_cast<size_t>(k)].substr(0, kMaxStringRead))
            << "op " << op << " key " << k;
      }
    }
  }
  // The run must have reached the growth limit, with a fragmented heap on the way.
  EXPECT_TRUE(failed);
  EXPECT_GT(op, 6000u);
  ASSERT_EQ(platform.errors.size(), 1u);
  EXPECT_EQ(platform.errors[0].first, 501);
}

}  // namespace
}  // namespace qv::engine::testing
