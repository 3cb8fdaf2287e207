// Lazy drawing: a console run drawn at once and the same run kept pending and replayed only
// when looked at must leave the same screen, cell for cell, at every look - through scrolls
// of changing areas (also areas beyond the store, drawn at once), blanking, and drawing that
// does not come from the store (a paint handler's fill), which finds the pixels up to date.
#include "winrt/pending_drawing.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "winrt/console.h"

namespace qv::winrt {
namespace {

// A screen of cells (each cell one "pixel"): what a cell shows is the store's character and
// attribute at the time it was drawn; kGarbage before anything was drawn there.
constexpr uint32_t kGarbage = 0xFFFFFFFF;
constexpr uint32_t kForeign = 0xEEEEEEEE;
using Screen = std::array<std::array<uint32_t, kStoreColumns>, kStoreRows>;

void Draw(Screen& s, const TextStore& store, int row, int first, int last) {
  for (int c = std::max(first, 1); c <= std::min(last, kLastStoreColumn); ++c)
    if (row >= 1 && row <= kLastStoreRow)
      s[row][c] = store.Char(row, c) << 16 | store.Attribute(row, c);
}

// A pixel move of the area up by [lines] within the part of it the screen has; what is
// uncovered keeps its old cells, as a device-context scroll does.
void Move(Screen& s, const CellRect& a, int lines) {
  const int top = std::max(a.top, 0), bottom = std::min(a.bottom, kStoreRows - 1);
  const int left = std::max(a.left, 0), right = std::min(a.right, kStoreColumns - 1);
  for (int r = top; r + lines <= bottom; ++r)
    for (int c = left; c <= right; ++c) s[r][c] = s[r + lines][c];
}

struct TwoScreens final : ConsoleOutput {
  Console* console = nullptr;
  Screen eager, lazy;
  PendingDrawing pending;
  int pending_scrolls_seen = 0;
  TwoScreens() {
    for (auto& row : eager) row.fill(kGarbage);
    lazy = eager;
  }
  const TextStore& store() const { return console->store(); }

  void Flush() {
    if (pending.scrolls() > 0) pending_scrolls_seen = std::max(pending_scrolls_seen, pending.scrolls());
    const CellRect a = pending.scroll_area();
    if (pending.scrolls() > 0 && pending.scrolls() < a.bottom - a.top + 1)
      Move(lazy, a, pending.scrolls());
    pending.ForEachRun([&](int r, int f, int l) { Draw(lazy, store(), r, f, l); });
    pending.Clear();
  }
  void DrawChar(uint8_t) override {}
  void LineBreak() override {}
  void Beep() override {}
  void PrinterByte(uint8_t) override {}
  void CellChanged(int row, int column) override {
    Draw(eager, store(), row, column, column);
    pending.Mark(row, column, column);
  }
  void CellsBlanked(int left, int top, int right, int bottom) override {
    for (int r = top; r <= bottom; ++r) {
      Draw(eager, store(), r, left, right);
      pending.Mark(r, left, right);
    }
  }
  void WillScroll() override {
    if (!pending.Accepts(console->scroll_area())) Flush();
  }
  void Scrolled() override {
    const CellRect a = console->scroll_area();
    Move(eager, a, 1);
    Draw(eager, store(), a.bottom, a.left, a.right);
    if (pending.AddScroll(a)) return;
    Move(lazy, a, 1);
    pending.Mark(a.bottom, a.left, a.right);
  }
};

TEST(PendingDrawing, ReplayedWhenLookedAtLeavesTheScreenDrawnAtOnce) {
  const CellRect areas[] = {{1, 1, 80, 25}, {1, 3, 40, 10}, {5, 20, 60, 25}, {1, 25, 80, 25},
                            {1, 0, 80, 12}, {70, 10, 90, 26}, {3, 4, 3, 9}};
  std::mt19937 rng(20261222);
  for (int run = 0; run < 40; ++run) {
    TwoScreens screens;
    Console console(screens);
    screens.console = &console;
    console.Clear();
    for (int step = 0; step < 3000; ++step) {
      const int what = static_cast<int>(rng() % 100);
      if (what < 45) {
        std::string text(rng() % 30, 'a');
        for (char& ch : text) ch = static_cast<char>('!' + rng() % 90);
        console.PutString(text);
      } else if (what < 75) {
        console.PrintNewLine();
      } else if (what < 79) {
        const CellRect& a = areas[rng() % std::size(areas)];
        console.SetScrollArea(a.left, a.top, a.right, a.bottom);
      } else if (what < 82) {
        console.SetAttribute(static_cast<uint16_t>(rng() % 0x1000));
      } else if (what < 85) {
        console.Locate(1 + static_cast<int>(rng() % 25), 1 + static_cast<int>(rng() % 80), 0);
      } else if (what < 86) {
        console.PutChar(12);
      } else if (what < 87) {
        console.Clear();
      } else if (what < 90) {
        // Drawing not from the store: what is pending is drawn first.
        screens.Flush();
        const int r = static_cast<int>(rng() % 26), c = static_cast<int>(rng() % 81);
        for (int cc = c; cc < std::min(c + 10, kStoreColumns); ++cc)
          screens.eager[r][cc] = screens.lazy[r][cc] = kForeign;
      } else if (what < 93) {
        screens.Flush();
        ASSERT_EQ(screens.eager, screens.lazy) << "run " << run << " step " << step;
      }
    }
    screens.Flush();
    ASSERT_EQ(screens.eager, screens.lazy) << "run " << run << " at the end";
    EXPECT_GT(screens.pending_scrolls_seen, 1) << "scrolls were kept pending";
  }
}

TEST(PendingDrawing, AcceptsOnlyAreasInsideTheStoreAndOneAreaAtATime) {
  PendingDrawing p;
  EXPECT_FALSE(p.Accepts(CellRect{1, 0, 80, 25}));
  EXPECT_FALSE(p.Accepts(CellRect{1, 1, 81, 25}));
  EXPECT_FALSE(p.Accepts(CellRect{1, 5, 80, 4}));
  EXPECT_TRUE(p.AddScroll(CellRect{1, 3, 40, 10}));
  EXPECT_FALSE(p.Accepts(CellRect{1, 1, 80, 25}));
  EXPECT_FALSE(p.AddScroll(CellRect{1, 1, 80, 25}));
  EXPECT_EQ(p.scrolls(), 1);
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(p.AddScroll(CellRect{1, 3, 40, 10}));
  EXPECT_EQ(p.scrolls(), 8) << "no more than the area's lines";
  p.Clear();
  EXPECT_TRUE(p.empty());
  EXPECT_TRUE(p.Accepts(CellRect{1, 1, 80, 25}));
}

}  // namespace
}  // namespace qv::winrt
