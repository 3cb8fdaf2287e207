// The text store against a plain grid of cells: whatever mix of writes, runs, blanks and
// scrolls (whole rows, which rename row buffers, and part rows, which copy) a program makes,
// every cell reads as the grid says, the unused row 0, column 0 and cells beyond included.
#include "winrt/text_store.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace qv::winrt {
namespace {

struct Grid {
  uint8_t ch[kStoreRows][kStoreColumns];
  uint16_t attr[kStoreRows][kStoreColumns];
  void Set(int r, int c, uint8_t x, uint16_t a) {
    if (!TextStore::Used(r, c)) return;
    ch[r][c] = x;
    attr[r][c] = a;
  }
  void ScrollUp(int top, int left, int bottom, int right, uint16_t a) {
    top = std::max(top, 1), left = std::max(left, 1);
    bottom = std::min(bottom, kLastStoreRow), right = std::min(right, kLastStoreColumn);
    if (top > bottom || left > right) return;
    for (int r = top; r < bottom; ++r)
      for (int c = left; c <= right; ++c) Set(r, c, ch[r + 1][c], attr[r + 1][c]);
    for (int c = left; c <= right; ++c) Set(bottom, c, ' ', a);
  }
};

void ExpectSame(const TextStore& store, const Grid& grid, int step) {
  for (int r = -1; r <= kStoreRows; ++r)
    for (int c = -1; c <= kStoreColumns; ++c) {
      const bool used = TextStore::Used(r, c);
      ASSERT_EQ(store.Char(r, c), used ? grid.ch[r][c] : ' ') << "step " << step << " " << r << "," << c;
      ASSERT_EQ(store.Attribute(r, c), used ? grid.attr[r][c] : 0) << "step " << step;
    }
}

TEST(TextStore, ReadsAsAPlainGridThroughRunsBlanksAndScrolls) {
  std::mt19937 rng(20261226);
  auto pick = [&](int lo, int hi) { return lo + static_cast<int>(rng() % (hi - lo + 1)); };
  for (int run = 0; run < 20; ++run) {
    TextStore store;
    store.Fill(' ', 7);
    Grid grid;
    for (auto& row : grid.ch) std::fill(std::begin(row), std::end(row), ' ');
    for (auto& row : grid.attr) std::fill(std::begin(row), std::end(row), 7);
    for (int step = 0; step < 600; ++step) {
      const uint16_t a = static_cast<uint16_t>(rng() % 0x1000);
      const int what = pick(0, 9);
      if (what < 3) {
        std::string text(static_cast<size_t>(pick(0, 90)), 'x');
        for (char& x : text) x = static_cast<char>(pick(33, 250));
        const int r = pick(-1, 27), c = pick(-20, 85);
        store.SetRun(r, c, text, a);
        for (size_t i = 0; i < text.size(); ++i)
          grid.Set(r, c + static_cast<int>(i), static_cast<uint8_t>(text[i]), a);
      } else if (what < 4) {
        const int r = pick(-1, 27), c = pick(-1, 82);
        store.Set(r, c, 'Q', a);
        grid.Set(r, c, 'Q', a);
      } else if (what < 5) {
        const int t = pick(-2, 27), l = pick(-2, 82), b = pick(-2, 27), rt = pick(-2, 82);
        store.Blank(t, l, b, rt, a);
        for (int r = t; r <= b; ++r)
          for (int c = l; c <= rt; ++c) grid.Set(r, c, ' ', a);
      } else {
        // Mostly whole-row scrolls of the screen or a band of it, some of part rows.
        const bool whole = what < 8;
        const int t = pick(-1, 25), b = pick(t, 27);
        const int l = whole ? pick(-3, 1) : pick(1, 79), rt = whole ? pick(80, 83) : pick(l, 80);
        store.ScrollUp(t, l, b, rt, a);
        grid.ScrollUp(t, l, b, rt, a);
      }
      ExpectSame(store, grid, step);
      if (HasFatalFailure()) return;
    }
    // A copy (a window slot's saved console) reads the same as what it was taken from.
    const TextStore copy = store;
    ExpectSame(copy, grid, -1);
  }
}

}  // namespace
}  // namespace qv::winrt
