#include "winrt/pending_drawing.h"

#include <algorithm>
#include <cstring>

namespace qv::winrt {

namespace {

bool SameArea(const CellRect& a, const CellRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

void PendingDrawing::Mark(int row, int first, int last) {
  if (row < 1 || row > kLastStoreRow) return;
  first = std::max(first, 1);
  last = std::min(last, kLastStoreColumn);
  if (first > last) return;
  std::memset(&marked_[static_cast<size_t>(row)][static_cast<size_t>(first)], 1,
              static_cast<size_t>(last - first + 1));
  any_marked_ = true;
}

bool PendingDrawing::Accepts(const CellRect& area) const {
  if (area.top < 1 || area.left < 1 || area.bottom > kLastStoreRow ||
      area.right > kLastStoreColumn || area.top > area.bottom || area.left > area.right)
    return false;
  return scrolls_ == 0 || SameArea(area, scroll_area_);
}

bool PendingDrawing::AddScroll(const CellRect& area) {
  if (!Accepts(area)) return false;
  scroll_area_ = area;
  // Once every line of the area has been uncovered the whole area is marked and a longer
  // move changes nothing: the count stops there.
  scrolls_ = std::min(scrolls_ + 1, area.bottom - area.top + 1);
  const size_t left = static_cast<size_t>(area.left);
  const size_t width = static_cast<size_t>(area.right - area.left + 1);
  if (any_marked_) {
    for (int r = area.top; r < area.bottom; ++r)
      std::memcpy(&marked_[static_cast<size_t>(r)][left], &marked_[static_cast<size_t>(r + 1)][left],
                  width);
  }
  Mark(area.bottom, area.left, area.right);
  return true;
}

void PendingDrawing::Clear() {
  if (any_marked_)
    for (auto& row : marked_) row.fill(0);
  any_marked_ = false;
  scrolls_ = 0;
  scroll_area_ = CellRect{};
}

}  // namespace qv::winrt
