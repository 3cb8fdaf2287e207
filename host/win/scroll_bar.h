// A scroll bar drawn in a window's client area in the look of that era (arrow boxes at both
// ends, a grey shaft, a raised thumb), and what a click on it means. The owner keeps the bar's
// strip out of its own drawing and turns clicks on it into its scrolling: the editor's window
// for its text, the list box for a list with WS_VSCROLL.
#pragma once

#include "host/raster/rect.h"
#include "host/win/dc.h"

namespace qv::host::win {

inline constexpr int kScrollBarSize = 17;  // the width of a vertical bar, the height of a horizontal one

enum class BarPart { kNone, kLineUp, kLineDown, kPageUp, kPageDown, kThumb };

struct ScrollBar {
  raster::Rect rect;  // client coordinates
  bool vertical = true;
  int range = 0;  // positions 0 .. range
  int position = 0;

  BarPart Hit(int x, int y) const;
  // The position the thumb stands for when it is dragged to (x, y).
  int PositionAt(int x, int y) const;
  void Draw(DeviceContext& dc) const;

 private:
  // The thumb's rectangle; empty when the range is 0.
  raster::Rect Thumb() const;
  int Along(int x, int y) const { return vertical ? y - rect.top : x - rect.left; }
  int Length() const { return vertical ? rect.Height() : rect.Width(); }
};

}  // namespace qv::host::win
