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
      const auto& row = marked_[static_cast<size_t>(r)];
      for (int c = 1; c <= kLastStoreColumn;) {
        if (row[static_cast<size_t>(c)] == 0) {
          ++c;
          continue;
        }
        int end = c;
        while (end + 1 <= kLastStoreColumn && row[static_cast<size_t>(end + 1)] != 0) ++end;
        draw(r, c, end);
        c = end + 1;
      }
    }
  }
  void Clear();

 private:
  std::array<std::array<uint8_t, kStoreColumns>, kStoreRows> marked_{};
  bool any_marked_ = false;
  int scrolls_ = 0;
  CellRect scroll_area_{};
};

}  // namespace qv::winrt
