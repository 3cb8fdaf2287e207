/*
 * Keeps postponed drawing as one bit per cell plus a count of one-line scrolls of a single area.
 * Mark sets bits, AddScroll moves them up with the text, and NextMarked finds where runs begin and
 * end. Clear drops both marks and scrolls, after which a scroll of another area can be accepted.
 */
#include "winrt/pending_drawing.h"

#include <algorithm>
#include <bit>

namespace qv::winrt {

namespace {

bool SameArea(const CellRect& a, const CellRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

PendingDrawing::RowMarks PendingDrawing::Columns(int first, int last) {
  // The bits lo..hi of one word; none when lo > hi.
  auto span = [](int lo, int hi) -> uint64_t {
    // For 3..5 the ones are shifted right by 61, leaving 7, then left by 3, giving bits 3 to 5.
    // The lo > hi test also keeps the shift counts in range.
    return lo > hi ? 0 : (~uint64_t{0} >> (63 - (hi - lo))) << lo;
  };
  // Columns 70..80 give an empty first word and bits 6..16 of the second.
  return RowMarks{span(first, std::min(last, 63)), span(std::max(first, 64) - 64, last - 64)};
}

int PendingDrawing::NextMarked(const RowMarks& row, int from, bool marked) {
  for (int w = from / 64; w < 2; ++w) {
    uint64_t bits = marked ? row[static_cast<size_t>(w)] : ~row[static_cast<size_t>(w)];
    // Only the first word searched is masked, to hide the columns before from.
    if (w == from / 64) bits &= ~uint64_t{0} << (from % 64);
    if (bits != 0) return w * 64 + std::countr_zero(bits);
  }
  return 128;
}

void PendingDrawing::Mark(int row, int first, int last) {
  if (row < 1 || row > kLastStoreRow) return;
  first = std::max(first, 1);
  last = std::min(last, kLastStoreColumn);
  if (first > last) return;
  const RowMarks m = Columns(first, last);
  RowMarks& r = marked_[static_cast<size_t>(row)];
  r[0] |= m[0];
  r[1] |= m[1];
  any_marked_ = true;
}

bool PendingDrawing::Accepts(const CellRect& area) const {
  if (area.top < 1 || area.left < 1 || area.bottom > kLastStoreRow ||
      area.right > kLastStoreColumn || area.top > area.bottom || area.left > area.right)
    return false;
  // One count serves one area, so a different area is refused while scrolls are pending.
  return scrolls_ == 0 || SameArea(area, scroll_area_);
}

bool PendingDrawing::AddScroll(const CellRect& area) {
  if (!Accepts(area)) return false;
  const int lines = area.bottom - area.top + 1;
  // Once every line of the area has been uncovered the whole area is marked, and a longer
  // move changes nothing: neither the count nor the marks.
  if (scrolls_ == lines) return true;
  scroll_area_ = area;
  ++scrolls_;
  const RowMarks m = Columns(area.left, area.right);
  if (any_marked_) {
    // Going from top to bottom, each row reads the row below before that row is overwritten.
    for (int r = area.top; r < area.bottom; ++r) {
      RowMarks& to = marked_[static_cast<size_t>(r)];
      const RowMarks& from = marked_[static_cast<size_t>(r + 1)];
      // Only columns inside the area take the marks from below; those outside it keep their own.
      for (size_t w = 0; w < m.size(); ++w) to[w] = (to[w] & ~m[w]) | (from[w] & m[w]);
    }
  }
  Mark(area.bottom, area.left, area.right);
  return true;
}

void PendingDrawing::Clear() {
  if (any_marked_) marked_ = {};
  any_marked_ = false;
  scrolls_ = 0;
  scroll_area_ = CellRect{};
}

}  // namespace qv::winrt
