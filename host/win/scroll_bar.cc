/*
 * Draws a scroll bar and translates between points and positions. Thumb computes the raised box's
 * place from range and position, and both Draw and Hit use it, so what is clicked matches what is
 * seen. PositionAt is the inverse, for dragging; none of these changes the bar, so the owner
 * stores the new position itself.
 */
#include "host/win/scroll_bar.h"

#include <algorithm>

#include "host/win/look.h"

namespace qv::host::win {

using raster::Rect;

namespace {

constexpr int kBox = kScrollBarSize;  // the arrow boxes are square

void RaisedBox(DeviceContext& dc, const Rect& r) {
  dc.FillRect(r, kColourButtonFace);
  dc.SetPen(kColourBlack);
  dc.SetBrush(0, true);
  dc.Rectangle(r);
  // The bevel lies one pixel inside the black outline. The shadow strips come last and so own the
  // two corners they share with the highlight.
  dc.FillRect(Rect{r.left + 1, r.top + 1, r.right - 1, r.top + 2}, kColourButtonHighlight);
  dc.FillRect(Rect{r.left + 1, r.top + 1, r.left + 2, r.bottom - 1}, kColourButtonHighlight);
  dc.FillRect(Rect{r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, kColourButtonShadow);
  dc.FillRect(Rect{r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, kColourButtonShadow);
}

// A small black triangle in the middle of [r], pointing [dir]: 0 up, 1 down, 2 left, 3 right.
void Arrow(DeviceContext& dc, const Rect& r, int dir) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  for (int i = 0; i < 4; ++i) {
    // Up and left grow from the tip, with strips 1, 3, 5 and 7 pixels long; down and right shrink
    // from 7 to 1.
    const int half = dir == 0 || dir == 2 ? i : 3 - i;
    if (dir < 2)
      dc.FillRect(Rect{cx - half, cy - 2 + i, cx + half + 1, cy - 1 + i}, kColourBlack);
    else
      dc.FillRect(Rect{cx - 2 + i, cy - half, cx - 1 + i, cy + half + 1}, kColourBlack);
  }
}

}  // namespace

Rect ScrollBar::Thumb() const {
  const int shaft = Length() - 2 * kBox - kBox;
  if (range <= 0 || shaft < 0) return {};
  // The shaft is the thumb's travel: the length less two arrow boxes and the thumb itself. A
  // length of 151 leaves 100, so position 25 of 50 puts the thumb at 17 + 50 = 67. The 64-bit
  // product cannot overflow.
  const int at = kBox + static_cast<int>(int64_t{shaft} * std::clamp(position, 0, range) / range);
  return vertical ? Rect{rect.left, rect.top + at, rect.right, rect.top + at + kBox}
                  : Rect{rect.left + at, rect.top, rect.left + at + kBox, rect.bottom};
}

BarPart ScrollBar::Hit(int x, int y) const {
  if (!rect.Contains(x, y)) return BarPart::kNone;
  const int along = Along(x, y);
  if (along < kBox) return BarPart::kLineUp;
  if (along >= Length() - kBox) return BarPart::kLineDown;
  const Rect thumb = Thumb();
  if (thumb.IsEmpty()) return BarPart::kNone;
  const int start = vertical ? thumb.top - rect.top : thumb.left - rect.left;
  if (along < start) return BarPart::kPageUp;
  if (along >= start + kBox) return BarPart::kPageDown;
  return BarPart::kThumb;
}

int ScrollBar::PositionAt(int x, int y) const {
  const int shaft = Length() - 3 * kBox;
  if (shaft <= 0 || range <= 0) return 0;
  // Half a box is taken off so that the thumb's middle follows the pointer. With length 151 and
  // range 50, a point 75 along gives 75 - 17 - 8 = 50, which rounds to position 25.
  const int along = std::clamp(Along(x, y) - kBox - kBox / 2, 0, shaft);
  return static_cast<int>((int64_t{along} * range + shaft / 2) / shaft);
}

void ScrollBar::Draw(DeviceContext& dc) const {
  if (rect.IsEmpty()) return;
  dc.FillRect(rect, kColourButtonFace);
  dc.SetPen(kColourBlack);
  dc.SetBrush(0, true);
  dc.Rectangle(rect);
  const Rect first = vertical ? Rect{rect.left, rect.top, rect.right, rect.top + kBox}
                              : Rect{rect.left, rect.top, rect.left + kBox, rect.bottom};
  const Rect last = vertical ? Rect{rect.left, rect.bottom - kBox, rect.right, rect.bottom}
                             : Rect{rect.right - kBox, rect.top, rect.right, rect.bottom};
  RaisedBox(dc, first);
  RaisedBox(dc, last);
  Arrow(dc, first, vertical ? 0 : 2);
  Arrow(dc, last, vertical ? 1 : 3);
  const Rect thumb = Thumb();
  if (!thumb.IsEmpty()) RaisedBox(dc, thumb);
}

}  // namespace qv::host::win
