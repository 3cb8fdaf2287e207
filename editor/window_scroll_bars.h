// The editor window's scroll bars, drawn along the right and bottom edges of its client area
// in the look of that era (arrow boxes at both ends, a grey shaft, a raised thumb), and what a
// click on them means. The window layer has no scroll bars of its own yet, so the window front
// keeps these two strips out of the text's area and turns clicks on them into the scroll
// actions of the editor core.
#pragma once

#include "host/raster/rect.h"
#include "host/win/dc.h"

namespace qv::editor {

inline constexpr int kScrollBarSize = 17;  // the width of a vertical bar, the height of a horizontal one

enum class BarPart { kNone, kLineUp, kLineDown, kPageUp, kPageDown, kThumb };

struct ScrollBar {
  host::raster::Rect rect;  // client coordinates
  bool vertical = true;
  int range = 0;  // positions 0 .. range
  int position = 0;

  BarPart Hit(int x, int y) const;
  // The position the thumb stands for when it is dragged to (x, y).
  int PositionAt(int x, int y) const;
  void Draw(host::win::DeviceContext& dc) const;

 private:
  // The thumb's rectangle; empty when the range is 0.
  host::raster::Rect Thumb() const;
  int Along(int x, int y) const { return vertical ? y - rect.top : x - rect.left; }
  int Length() const { return vertical ? rect.Height() : rect.Width(); }
};

}  // namespace qv::editor
