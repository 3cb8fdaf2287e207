/*
 * Turns a window style, a menu or a button state into rectangles, and paints those rectangles into
 * a surface with filled boxes, one-pixel lines and text. Layout and painting are separate steps:
 * DrawFrame calls LayOutFrame and MenuBarTitleRects itself, while DrawPopup takes the layout that
 * LayOutPopup made for the same menu. HitTestFrame reads the same FrameParts that the painting
 * uses, so a click and the picture agree. Rectangles are half-open: right and bottom are the first
 * column and row outside. No state is kept between calls, and the clip is the one surface setting
 * changed, put back by ClipScope.
 */
#include "host/win/look.h"

#include <algorithm>

#include "host/raster/blit.h"
#include "host/raster/draw.h"

namespace qv::host::win {
namespace {

using raster::DrawLine;
using raster::FillRect;
using raster::LineEnds;

// Narrows the surface's clip for the lifetime of the object and puts the old one back.
class ClipScope {
 public:
  // The new clip is the intersection with the old one, so a nested scope can only shrink the
  // drawable area. The surface is held by reference and must outlive the scope.
  ClipScope(RgbSurface& s, const Rect& r) : s_(s), old_(s.clip()) { s.SetClip(Intersect(r, old_)); }
  ~ClipScope() { s_.SetClip(old_); }
  // A copy would restore the clip a second time, possibly after someone else had changed it, so
  // copying is ruled out.
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  RgbSurface& s_;
  Rect old_;
};

// x1 is exclusive: HLine(s, 2, 5, y, c) paints columns 2, 3 and 4. VLine treats y1 the same way.
void HLine(RgbSurface& s, int x0, int x1, int y, uint32_t c) {
  FillRect(s, Rect{x0, y, x1, y + 1}, c);
}
void VLine(RgbSurface& s, int x, int y0, int y1, uint32_t c) {
  FillRect(s, Rect{x, y0, x + 1, y1}, c);
}

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be present. A plain non-zero
// test would give a caption to a window that has just a border.
bool HasCaption(uint32_t style) {
  return (style & WS_CAPTION) == WS_CAPTION;
}

// The order settles styles with several frame bits. WS_THICKFRAME wins, and a captioned window
// without it falls under WS_DLGFRAME, since that bit is part of WS_CAPTION. DrawFrame tests the
// bits in the same order; the two must stay in step or the painted frame will not match the
// layout.
int FrameWidthOf(uint32_t style) {
  if (style & WS_THICKFRAME) return kFrameWidth;
  if (style & WS_DLGFRAME) return kDialogFrameWidth;
  if (style & WS_BORDER) return kBorderWidth;
  return 0;
}

// The raised grey box with a black line on its inner side, as the caption's boxes are drawn.
void DrawCaptionButton(RgbSurface& s, const Rect& r) {
  FillRect(s, r, kColourButtonFace);
  DrawEdge(s, r, kColourButtonHighlight, kColourButtonShadow);
}

// A filled triangle of `rows` rows pointing down (or up), centred on the box.
void DrawArrow(RgbSurface& s, const Rect& box, bool down) {
  const int rows = 4;
  const int cx = box.left + box.Width() / 2;
  const int top = box.top + (box.Height() - rows) / 2;
  for (int i = 0; i < rows; ++i) {
    // Pointing down, half runs 3, 2, 1, 0 and the rows are 7, 5, 3 and 1 pixels wide; pointing up,
    // the same widths come in reverse. The odd widths keep the tip on cx.
    const int half = down ? rows - 1 - i : i;
    HLine(s, cx - half, cx + half + 1, top + i, kColourBlack);
  }
}

// The bar of the system-menu box: a white bar with a black outline and a dark shadow.
void DrawSystemBox(RgbSurface& s, const Rect& box) {
  FillRect(s, box, kColourButtonFace);
  const int w = 13, h = 3;
  const int x = box.left + (box.Width() - w) / 2;
  const int y = box.top + (box.Height() - h) / 2;
  // Painted back to front: the shadow one pixel right and down, the black bar over it, then the
  // white inside. What remains white is a strip of 11 by 1 pixels.
  FillRect(s, Rect{x + 1, y + 1, x + w + 1, y + h + 1}, kColourButtonShadow);
  FillRect(s, Rect{x, y, x + w, y + h}, kColourBlack);
  FillRect(s, Rect{x + 1, y + 1, x + w - 1, y + h - 1}, kColourWhite);
}

// The start is found by measuring the label up to the mnemonic, so label must be the text without
// its & marks, which is what index counts in. An index of -1 or past the end draws nothing.
void DrawUnderline(RgbSurface& s, int x, int y, std::string_view label, int index,
                   const raster::ProportionalFont& font, uint32_t colour) {
  if (index < 0 || index >= static_cast<int>(label.size())) return;
  const int x0 = x + font.TextWidth(label.substr(0, static_cast<size_t>(index)));
  // One pixel less than the advance leaves out the gap to the next letter; the minimum of 1 keeps
  // the line visible under a very narrow glyph.
  const int w =
      std::max(1, font.Advance(static_cast<uint8_t>(label[static_cast<size_t>(index)])) - 1);
  HLine(s, x0, x0 + w, y + font.height() - 2, colour);
}

}  // namespace

// Must add up to the same client area as LayOutFrame. With a sizing frame, a caption and a menu
// bar the top is 4 + 20 + 18 = 42 and the other sides are 4. A child window gets no menu-bar space
// even when has_menu_bar is true.
Insets NonClientInsets(uint32_t style, bool has_menu_bar) {
  Insets in;
  const int f = FrameWidthOf(style);
  in.left = in.right = in.bottom = in.top = f;
  if (HasCaption(style)) in.top += kCaptionHeight;
  if (has_menu_bar && !(style & WS_CHILD)) in.top += kMenuBarHeight;
  return in;
}

// Works from the outside in, with y as the top of the next free band. The boxes take their width
// from the two ends of the caption, and the title gets what is left. For a captioned sizing frame
// 200 wide with all boxes, the system box spans 4 to 23, minimize 157 to 176, maximize 177 to 196
// and the title 24 to 156.
FrameParts LayOutFrame(uint32_t style, bool has_menu_bar, int width_px, int height_px) {
  FrameParts p;
  const int f = FrameWidthOf(style);
  int y = f;
  if (HasCaption(style)) {
    // The height is one less than kCaptionHeight because the last row is the black line, which
    // DrawFrame paints at caption.bottom. The menu bar below is shortened for the same reason.
    p.caption = Rect{f, f, width_px - f, f + kCaptionHeight - 1};
    int left = p.caption.left;
    int right = p.caption.right;
    if (style & WS_SYSMENU) {
      p.system_box = Rect{left, p.caption.top, left + kCaptionBoxWidth, p.caption.bottom};
      left += kCaptionBoxWidth + 1;  // the black line after the box
    }
    // The maximize box is placed first because it stands at the far right. Without it, the
    // minimize box moves into that place, as right has not been reduced.
    if (style & WS_MAXIMIZEBOX) {
      p.maximize_box = Rect{right - kCaptionBoxWidth, p.caption.top, right, p.caption.bottom};
      right -= kCaptionBoxWidth + 1;
    }
    if (style & WS_MINIMIZEBOX) {
      p.minimize_box = Rect{right - kCaptionBoxWidth, p.caption.top, right, p.caption.bottom};
      right -= kCaptionBoxWidth + 1;
    }
    // On a narrow window the boxes can use up the whole caption; the maximum then makes the title
    // empty instead of giving it a negative width.
    p.title = Rect{left, p.caption.top, std::max(left, right), p.caption.bottom};
    y += kCaptionHeight;
  }
  if (has_menu_bar && !(style & WS_CHILD)) {
    p.menu_bar = Rect{f, y, width_px - f, y + kMenuBarHeight - 1};
    y += kMenuBarHeight;
  }
  // The same clamp keeps the client area from turning inside out when the window is smaller than
  // its own frame.
  p.client = Rect{f, y, std::max(f, width_px - f), std::max(y, height_px - f)};
  return p;
}

// The boxes lie inside the caption rectangle, so they must be tested before it or a click on them
// would count as a caption drag. The black lines beside the boxes count as caption. Points of the
// window that match no part, such as the sizing border, are kFrame.
HitArea HitTestFrame(const FrameParts& parts, int width_px, int height_px, int x, int y) {
  if (x < 0 || y < 0 || x >= width_px || y >= height_px) return HitArea::kNowhere;
  if (parts.client.Contains(x, y)) return HitArea::kClient;
  if (parts.system_box.Contains(x, y)) return HitArea::kSystemBox;
  if (parts.minimize_box.Contains(x, y)) return HitArea::kMinimizeBox;
  if (parts.maximize_box.Contains(x, y)) return HitArea::kMaximizeBox;
  if (parts.caption.Contains(x, y)) return HitArea::kCaption;
  if (parts.menu_bar.Contains(x, y)) return HitArea::kMenuBar;
  return HitArea::kFrame;
}

// The light lines stop one pixel short and the dark ones run the full length, so the top-right and
// bottom-left corner pixels are dark. Passing the two colours swapped gives a sunken edge.
void DrawEdge(RgbSurface& s, const Rect& r, uint32_t light, uint32_t dark) {
  if (r.IsEmpty()) return;
  HLine(s, r.left, r.right - 1, r.top, light);
  VLine(s, r.left, r.top, r.bottom - 1, light);
  HLine(s, r.left, r.right, r.bottom - 1, dark);
  VLine(s, r.right - 1, r.top, r.bottom, dark);
}

// Draws the label without its accelerator, which DrawPopup places on its own. The text is drawn
// transparently and bg is not painted, so the caller must fill the background first.
int DrawMenuLabel(RgbSurface& s, int x, int y, std::string_view text,
                  const raster::ProportionalFont& font, uint32_t fg, uint32_t bg) {
  const MenuText t = SplitMenuText(text);
  const int end =
      raster::DrawText(s, x, y, t.label, font, fg, bg, raster::TextBackground::kTransparent);
  (void)bg;
  DrawUnderline(s, x, y, t.label, t.mnemonic_index, font, fg);
  return end;
}

// The result has one entry for each menu item, in order, so an index into it is also a menu
// position; separators and titles that do not fit keep their place as empty rectangles.
std::vector<Rect> MenuBarTitleRects(const Menu& menu, const raster::ProportionalFont& font,
                                    const Rect& bar) {
  std::vector<Rect> rects;
  int x = bar.left;
  for (const MenuItem& item : menu.items()) {
    if (item.IsSeparator()) {
      rects.push_back(Rect{});
      continue;
    }
    // The 16 pixels are a margin of 8 on each side of the label; DrawFrame starts the text at
    // r.left + 8 to match.
    const int w = font.TextWidth(SplitMenuText(item.text).label) + 16;
    // x stays put for a title that does not fit, so a later, narrower one may still be shown. In a
    // bar 100 wide, titles needing 60, 50 and 30 give 0 to 60, empty, and 60 to 90.
    if (x + w > bar.right) {
      rects.push_back(Rect{});
      continue;
    }
    rects.push_back(Rect{x, bar.top, x + w, bar.bottom});
    x += w;
  }
  return rects;
}

void DrawFrame(RgbSurface& s, uint32_t style, std::string_view title, bool active,
               const raster::ProportionalFont& font, const Menu* menu_bar, int highlighted_title) {
  const int w = s.width(), h = s.height();
  if (w <= 0 || h <= 0) return;
  const FrameParts p = LayOutFrame(style, menu_bar != nullptr, w, h);
  const Rect all{0, 0, w, h};

  if (style & WS_THICKFRAME) {
    raster::DrawRectOutline(s, all, kColourWindowFrame);
    const uint32_t border = active ? kColourActiveBorder : kColourInactiveBorder;
    // With a kFrameWidth of 4 this draws rings 1 and 2, between the black rings 0 and 3.
    for (int i = 1; i < kFrameWidth - 1; ++i)
      raster::DrawRectOutline(s, Rect{i, i, w - i, h - i}, border);
    raster::DrawRectOutline(
        s, Rect{kFrameWidth - 1, kFrameWidth - 1, w - kFrameWidth + 1, h - kFrameWidth + 1},
        kColourWindowFrame);
    // The notches that mark the corners where a drag sizes both ways.
    const int n = kFrameWidth + kCaptionHeight - 1;
    // n is 23, the row of the line under the caption, so the left and right notches continue that
    // line. Windows of 46 pixels or less on a side get none, as the notches from opposite corners
    // would meet or cross.
    if (w > 2 * n && h > 2 * n) {
      HLine(s, 0, kFrameWidth, n, kColourWindowFrame);
      HLine(s, w - kFrameWidth, w, n, kColourWindowFrame);
      HLine(s, 0, kFrameWidth, h - n - 1, kColourWindowFrame);
      HLine(s, w - kFrameWidth, w, h - n - 1, kColourWindowFrame);
      VLine(s, n, 0, kFrameWidth, kColourWindowFrame);
      VLine(s, n, h - kFrameWidth, h, kColourWindowFrame);
      VLine(s, w - n - 1, 0, kFrameWidth, kColourWindowFrame);
      VLine(s, w - n - 1, h - kFrameWidth, h, kColourWindowFrame);
    }
  } else if (style & WS_DLGFRAME) {
    // The grey 3-D frame of dialogs and message boxes.
    raster::DrawRectOutline(s, all, kColourWindowFrame);
    // Rings 1 to 3 are a raised edge, a plain grey line and a sunken edge; with the black outline
    // they fill the 4 pixels of kDialogFrameWidth.
    DrawEdge(s, Rect{1, 1, w - 1, h - 1}, kColourButtonHighlight, kColourButtonShadow);
    raster::DrawRectOutline(s, Rect{2, 2, w - 2, h - 2}, kColourButtonFace);
    DrawEdge(s, Rect{3, 3, w - 3, h - 3}, kColourButtonShadow, kColourButtonHighlight);
  } else if (style & WS_BORDER) {
    raster::DrawRectOutline(s, all, kColourWindowFrame);
  }

  if (!p.caption.IsEmpty()) {
    const uint32_t bar = active ? kColourActiveCaption : kColourInactiveCaption;
    const uint32_t text_colour = active ? kColourCaptionText : kColourInactiveCaptionText;
    FillRect(s, p.caption, bar);
    HLine(s, p.caption.left, p.caption.right, p.caption.bottom, kColourWindowFrame);
    if (!p.system_box.IsEmpty()) {
      DrawSystemBox(s, p.system_box);
      VLine(s, p.system_box.right, p.caption.top, p.caption.bottom, kColourWindowFrame);
    }
    if (!p.minimize_box.IsEmpty()) {
      DrawCaptionButton(s, p.minimize_box);
      DrawArrow(s, p.minimize_box, true);
      VLine(s, p.minimize_box.left - 1, p.caption.top, p.caption.bottom, kColourWindowFrame);
    }
    if (!p.maximize_box.IsEmpty()) {
      DrawCaptionButton(s, p.maximize_box);
      DrawArrow(s, p.maximize_box, false);
      VLine(s, p.maximize_box.left - 1, p.caption.top, p.caption.bottom, kColourWindowFrame);
    }
    const int tw = font.TextWidth(title);
    // A title wider than its space starts at the left edge, so its beginning stays readable and
    // the clip cuts off the end.
    const int tx = p.title.left + std::max(0, (p.title.Width() - tw) / 2);
    const int ty = p.title.top + (p.title.Height() - font.height()) / 2;
    ClipScope clip(s, p.title);
    raster::DrawText(s, tx, ty, title, font, text_colour, bar,
                     raster::TextBackground::kTransparent);
  }

  // The layout leaves the menu bar empty for a child window, so a menu passed along with WS_CHILD
  // is not drawn.
  if (menu_bar != nullptr && !p.menu_bar.IsEmpty()) {
    FillRect(s, p.menu_bar, kColourMenu);
    HLine(s, p.menu_bar.left, p.menu_bar.right, p.menu_bar.bottom, kColourWindowFrame);
    const std::vector<Rect> titles = MenuBarTitleRects(*menu_bar, font, p.menu_bar);
    ClipScope clip(s, p.menu_bar);
    for (int i = 0; i < menu_bar->size(); ++i) {
      const Rect& r = titles[static_cast<size_t>(i)];
      if (r.IsEmpty()) continue;
      const MenuItem& item = *menu_bar->At(i);
      const bool hi = i == highlighted_title;
      const uint32_t bg = hi ? kColourHighlight : kColourMenu;
      // Here the highlight wins over grey, unlike in DrawPopup, where a grayed item keeps its grey
      // text while highlighted.
      const uint32_t fg = hi                ? kColourHighlightText
                          : item.IsGrayed() ? kColourGrayText
                                            : kColourMenuText;
      FillRect(s, r, bg);
      DrawMenuLabel(s, r.left + 8, r.top + (r.Height() - font.height()) / 2, item.text, font, fg,
                    bg);
    }
  }
}

PopupLayout LayOutPopup(const Menu& menu, const raster::ProportionalFont& font) {
  PopupLayout out;
  int label_w = 0, accel_w = 0;
  for (const MenuItem& item : menu.items()) {
    if (item.IsSeparator()) continue;
    const MenuText t = SplitMenuText(item.text);
    label_w = std::max(label_w, font.TextWidth(t.label));
    accel_w = std::max(accel_w, font.TextWidth(t.accelerator));
  }
  // Check margin, widest label, then a gap of 16 and the widest accelerator if there is one, and 8
  // pixels at the right. Labels up to 50 and accelerators up to 40 wide give 16 + 50 + 56 + 8 =
  // 130, and 132 with the border.
  const int inner_w = kMenuCheckWidth + label_w + (accel_w > 0 ? 16 + accel_w : 0) + 8;
  out.width_px = inner_w + 2;  // the black border
  int y = 1;
  for (const MenuItem& item : menu.items()) {
    const int h = item.IsSeparator() ? kMenuSeparatorHeight : kMenuItemHeight;
    // Separators get a rectangle too, so items[i] belongs to menu position i. Two lines and a
    // separator start at 1, 19 and 37, and the popup is 46 high.
    out.items.push_back(Rect{1, y, 1 + inner_w, y + h});
    y += h;
  }
  out.height_px = y + 1;
  return out;
}

void DrawPopup(RgbSurface& s, const Menu& menu, const PopupLayout& layout, int highlighted,
               const raster::ProportionalFont& font) {
  const Rect all{0, 0, layout.width_px, layout.height_px};
  FillRect(s, all, kColourMenu);
  raster::DrawRectOutline(s, all, kColourWindowFrame);
  // Bounded by both sizes, so a layout made before the menu grew or shrank does not lead to a read
  // past either end.
  for (int i = 0; i < menu.size() && i < static_cast<int>(layout.items.size()); ++i) {
    const MenuItem& item = *menu.At(i);
    const Rect& r = layout.items[static_cast<size_t>(i)];
    if (item.IsSeparator()) {
      HLine(s, r.left, r.right, r.top + r.Height() / 2, kColourWindowFrame);
      continue;
    }
    const bool hi = i == highlighted;
    const uint32_t bg = hi ? kColourHighlight : kColourMenu;
    const uint32_t fg = item.IsGrayed() ? kColourGrayText
                        : hi            ? kColourHighlightText
                                        : kColourMenuText;
    FillRect(s, r, bg);
    const int ty = r.top + (r.Height() - font.height()) / 2;
    if (item.IsChecked()) {
      // A small tick in the left margin.
      const int cx = r.left + 4, cy = r.top + r.Height() / 2;
      // The short stroke falls over three columns and the long one rises over five, each column
      // two pixels tall. The tick is 8 pixels wide and fits the 16-pixel margin; drawn in fg, it
      // also shows on the highlight.
      for (int i2 = 0; i2 < 3; ++i2)
        FillRect(s, Rect{cx + i2, cy + i2 - 1, cx + i2 + 1, cy + i2 + 1}, fg);
      for (int i2 = 0; i2 < 5; ++i2)
        FillRect(s, Rect{cx + 3 + i2, cy + 1 - i2 - 1, cx + 4 + i2, cy + 1 - i2 + 1}, fg);
    }
    const MenuText t = SplitMenuText(item.text);
    DrawMenuLabel(s, r.left + kMenuCheckWidth, ty, item.text, font, fg, bg);
    if (!t.accelerator.empty()) {
      // Aligned by its right end, 8 pixels from the edge, which is the space LayOutPopup adds
      // last.
      const int ax = r.right - 8 - font.TextWidth(t.accelerator);
      raster::DrawText(s, ax, ty, t.accelerator, font, fg, bg,
                       raster::TextBackground::kTransparent);
    }
  }
}

void DrawPushButton(RgbSurface& s, const Rect& r, std::string_view text,
                    const raster::ProportionalFont& font, const ButtonState& state) {
  // The outline and the default button's second line take two pixels from each side, so anything
  // under 4 pixels has no room for them.
  if (r.Width() < 4 || r.Height() < 4) return;
  // The outline without its corner pixels, as the rounded buttons of that era.
  HLine(s, r.left + 1, r.right - 1, r.top, kColourWindowFrame);
  HLine(s, r.left + 1, r.right - 1, r.bottom - 1, kColourWindowFrame);
  VLine(s, r.left, r.top + 1, r.bottom - 1, kColourWindowFrame);
  VLine(s, r.right - 1, r.top + 1, r.bottom - 1, kColourWindowFrame);
  Rect face{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  if (state.is_default) {
    raster::DrawRectOutline(s, face, kColourWindowFrame);
    face = Rect{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
  }
  FillRect(s, face, kColourButtonFace);
  int shift = 0;
  if (state.pressed) {
    HLine(s, face.left, face.right, face.top, kColourButtonShadow);
    VLine(s, face.left, face.top, face.bottom, kColourButtonShadow);
    // The text, and the focus rectangle computed from it, move one pixel right and down with the
    // pressed face.
    shift = 1;
  } else {
    DrawEdge(s, face, kColourButtonHighlight, kColourButtonShadow);
    DrawEdge(s, Rect{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1},
             kColourButtonHighlight, kColourButtonShadow);
  }
  const MenuText t = SplitMenuText(text);
  // Measured on the label without its & marks; the raw text would be too wide and sit off centre.
  const int tw = font.TextWidth(t.label);
  const int tx = face.left + (face.Width() - tw) / 2 + shift;
  const int ty = face.top + (face.Height() - font.height()) / 2 + shift;
  ClipScope clip(s, face);
  DrawMenuLabel(s, tx, ty, text, font, state.grayed ? kColourGrayText : kColourButtonText,
                kColourButtonFace);
  if (state.focused) {
    const Rect f{tx - 2, ty, tx + tw + 2, ty + font.height()};
    for (int x = f.left; x < f.right; x += 2) {
      s.Set(x, f.top, kColourBlack);
      s.Set(x, f.bottom - 1, kColourBlack);
    }
    for (int y = f.top; y < f.bottom; y += 2) {
      s.Set(f.left, y, kColourBlack);
      s.Set(f.right - 1, y, kColourBlack);
    }
  }
}

}  // namespace qv::host::win
