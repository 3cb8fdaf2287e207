#include "host/raster/box_glyphs.h"

#include <algorithm>
#include <array>

namespace qv::host::raster {
namespace {

// Line kinds of the four arms of a box character.
enum Arm : uint8_t { kNone = 0, kSingle = 1, kDouble = 2 };
struct Arms {
  uint8_t up, down, left, right;
};

// Codes 179 .. 218 in order.
constexpr std::array<Arms, 40> kBoxArms = {{
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0},  // 179 .. 183
    {0, 1, 2, 0}, {2, 2, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0},  // 184 .. 188
    {2, 0, 1, 0}, {1, 0, 2, 0}, {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1},  // 189 .. 193
    {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 2},  // 194 .. 198
    {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2}, {0, 2, 2, 2},  // 199 .. 203
    {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2}, {1, 0, 2, 2}, {2, 0, 1, 1},  // 204 .. 208
    {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2},  // 209 .. 213
    {0, 2, 0, 1}, {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},  // 214 .. 218
}};

void FillCells(CellFont& font, uint8_t code, int x0, int x1, int y0, int y1) {
  for (int y = std::max(y0, 0); y < std::min(y1, font.height()); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, font.width()); ++x)
      font.SetPixel(code, x, y, true);
}

// A horizontal arm reaches from its edge to a column decided by the vertical line it meets:
// across a single line; into a double one only as far as the nearer of its strokes when it
// closes an inner corner or meets a continuing double line side-on, else across both.
void DrawHorizontalArms(CellFont& font, uint8_t code, const Arms& a, const BoxGeometry& g) {
  const int w = font.width();
  const int vt = g.vertical_px;
  const uint8_t vk = std::max(a.up, a.down);
  for (const bool left : {true, false}) {
    const uint8_t kind = left ? a.left : a.right;
    if (kind == kNone) continue;
    struct Stroke {
      int y;
      bool inner;
    };
    Stroke strokes[2];
    int count = 0;
    if (kind == kSingle) {
      const bool opposite = (left ? a.right : a.left) != kNone;
      strokes[count++] = {g.horizontal_y, a.up != kNone && a.down != kNone && !opposite};
    } else {
      strokes[count++] = {g.double_top_y, a.up != kNone};
      strokes[count++] = {g.double_bottom_y, a.down != kNone};
    }
    for (int i = 0; i < count; ++i) {
      int reach;  // left arm: end column (exclusive); right arm: start column
      if (vk == kNone) {
        reach = left ? w : 0;
      } else if (vk == kSingle) {
        reach = left ? g.vertical_x + vt : g.vertical_x;
      } else if (left) {
        reach = strokes[i].inner ? g.double_left_x + vt : g.double_right_x + vt;
      } else {
        reach = strokes[i].inner ? g.double_right_x : g.double_left_x;
      }
      const int y = strokes[i].y;
      if (left) {
        FillCells(font, code, 0, reach, y, y + g.horizontal_px);
      } else {
        FillCells(font, code, reach, w, y, y + g.horizontal_px);
      }
    }
  }
}

// The vertical arms, by the same rules with rows for columns.
void DrawVerticalArms(CellFont& font, uint8_t code, const Arms& a, const BoxGeometry& g) {
  const int h = font.height();
  const int ht = g.horizontal_px;
  const uint8_t hk = std::max(a.left, a.right);
  for (const bool up : {true, false}) {
    const uint8_t kind = up ? a.up : a.down;
    if (kind == kNone) continue;
    struct Stroke {
      int x;
      bool inner;
    };
    Stroke strokes[2];
    int count = 0;
    if (kind == kSingle) {
      const bool opposite = (up ? a.down : a.up) != kNone;
      strokes[count++] = {g.vertical_x, a.left != kNone && a.right != kNone && !opposite};
    } else {
      strokes[count++] = {g.double_left_x, a.left != kNone};
      strokes[count++] = {g.double_right_x, a.right != kNone};
    }
    for (int i = 0; i < count; ++i) {
      int reach;  // up arm: end row (exclusive); down arm: start row
      if (hk == kNone) {
        reach = up ? h : 0;
      } else if (hk == kSingle) {
        reach = up ? g.horizontal_y + ht : g.horizontal_y;
      } else if (up) {
        reach = strokes[i].inner ? g.double_top_y + ht : g.double_bottom_y + ht;
      } else {
        reach = strokes[i].inner ? g.double_bottom_y : g.double_top_y;
      }
      const int x = strokes[i].x;
      if (up) {
        FillCells(font, code, x, x + g.vertical_px, 0, reach);
      } else {
        FillCells(font, code, x, x + g.vertical_px, reach, h);
      }
    }
  }
}

// The shades repeat a 4 x 2 tile, as on the VGA.
bool ShadePixel(uint8_t code, int x, int y) {
  const bool even_row = (y % 2) == 0;
  switch (code) {
    case 176: return even_row ? (x % 4 == 3) : (x % 4 == 1);
    case 177: return ((x + y) % 2) == 1;
    default: return even_row ? (x % 4 != 2) : (x % 4 != 0);  // 178
  }
}

}  // namespace

BoxGeometry BoxGeometryFor(int width_px, int height_px) {
  BoxGeometry g;
  g.vertical_px = std::max(1, width_px / 4);
  g.vertical_x = std::max(0, (width_px - g.vertical_px) / 2);
  const int vgap = std::max(1, g.vertical_px / 2);
  g.double_left_x = std::max(0, g.vertical_x - (g.vertical_px + vgap) / 2);
  g.double_right_x = g.double_left_x + g.vertical_px + vgap;
  g.horizontal_px = std::max(1, height_px / 16);
  // Just above the middle, where the VGA fonts of every height put it; the half blocks split
  // there too so that they line up with the lines.
  g.horizontal_y = height_px / 2 - height_px / 16;
  g.double_bottom_y = g.horizontal_y;
  g.double_top_y = std::max(0, g.horizontal_y - 2 * g.horizontal_px);
  g.half_y = g.horizontal_y;
  return g;
}

void DrawGeometricGlyph(CellFont& font, uint8_t code) {
  if (!IsGeometricCode(code)) return;
  const int w = font.width();
  const int h = font.height();
  const BoxGeometry g = BoxGeometryFor(w, h);
  font.ClearGlyph(code);
  if (code <= 178) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) font.SetPixel(code, x, y, ShadePixel(code, x, y));
  } else if (code <= 218) {
    const Arms& arms = kBoxArms[static_cast<std::size_t>(code - 179)];
    DrawHorizontalArms(font, code, arms, g);
    DrawVerticalArms(font, code, arms, g);
  } else {
    switch (code) {
      case 219: FillCells(font, code, 0, w, 0, h); break;         // full block
      case 220: FillCells(font, code, 0, w, g.half_y, h); break;  // lower half
      case 221: FillCells(font, code, 0, w / 2, 0, h); break;     // left half
      case 222: FillCells(font, code, w / 2, w, 0, h); break;     // right half
      default: FillCells(font, code, 0, w, 0, g.half_y); break;   // 223 upper half
    }
  }
  font.SetHasGlyph(code, true);
}

void DrawGeometricGlyphs(CellFont& font) {
  for (int code = kFirstGeometricCode; code <= kLastGeometricCode; ++code) {
    DrawGeometricGlyph(font, static_cast<uint8_t>(code));
  }
}

}  // namespace qv::host::raster
