// PendingDrawing: what the console changed in its text store but has not yet drawn into the
// program window, so that a burst of output costs no pixels until someone looks at them.
//
// It holds exactly the drawing the console would have done at once, in a form that can be
// replayed later: a number of one-line scrolls of one area, and then the cells to draw from
// the store. Replaying (the scrolls as one move, then the marked cells as the store holds them
// then) leaves the same pixels as drawing at once, because a cell drawn and then moved up by a
// scroll is the moved cell drawn afterwards: the marks move with each scroll, as the store's
// cells did, and a mark scrolled off the area's top row is forgotten, as its pixels were.
// Every line a scroll uncovers is marked (the console draws it at once), so what a pending
// move of several lines leaves behind is always drawn over.
//
// Cells are those of the store's used part (rows 1..25, columns 1..80); marks outside it are
// dropped, as drawing there draws nothing. Only scrolls of an area within the used part can be
// kept; AddScroll refuses any other, and a scroll of an area other than the pending one.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "winrt/console.h"
#include "winrt/text_store.h"

namespace qv::winrt {

class PendingDrawing {
 public:
  bool empty() const { return !any_marked_ && scrolls_ == 0; }
  int scrolls() const { return scrolls_; }
  const CellRect& scroll_area() const { return scroll_area_; }

  // Cells [first]..[last] of [row] are to be drawn.
  void Mark(int row, int first, int last);
  // Whether a line scroll of [area] can be kept pending after what is pending now; when it
  // cannot, the caller replays what is pending before the store moves, and scrolls at once.
  bool Accepts(const CellRect& area) const;
  // One line scroll of [area] (the store has moved): false, changing nothing, when it is not
  // accepted.
  bool AddScroll(const CellRect& area);
  // Calls draw(row, first, last) for each run of marked cells, top to bottom.
  template <class Draw>
  void ForEachRun(Draw draw) const {
    if (!any_marked_) return;
    for (int r = 1; r <= kLastStoreRow; ++r) {
      const RowMarks& row = marked_[static_cast<size_t>(r)];
      if ((row[0] | row[1]) == 0) continue;
      for (int c = NextMarked(row, 1, true); c <= kLastStoreColumn;) {
        const int end = std::min(NextMarked(row, c, false), kLastStoreColumn + 1) - 1;
        draw(r, c, end);
        c = NextMarked(row, end + 1, true);
      }
    }
  }
  void Clear();

 private:
  // One bit a column (columns 0..127; 1..80 are used): a run is marked in a few word
  // operations, and a scroll moves a row's marks as two words.
  using RowMarks = std::array<uint64_t, 2>;
  // The first column from [from] on whose mark is [marked]; beyond the used part when none.
  static int NextMarked(const RowMarks& row, int from, bool marked);
  static RowMarks Columns(int first, int last);

  std::array<RowMarks, kStoreRows> marked_{};
  bool any_marked_ = false;
  int scrolls_ = 0;
  CellRect scroll_area_{};
};

}  // namespace qv::winrt
