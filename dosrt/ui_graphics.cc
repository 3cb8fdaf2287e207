/*
 * Paints windows, controls, captions and marks in the graphics modes through one shared graphics
 * object. The public drawing operations open a StateKeeper, which makes the whole screen the
 * viewport so that absolute pixels can be passed straight on, and undoes this at the end of the
 * scope. The private helpers Bar, Outline, GlyphPixels and ArrowBox change colour and fill without
 * putting them back, so they must be called while a keeper is alive. DrawControl layers
 * background, outline, caption and mark in that order, and pixel_mode_ decides whether captions
 * are centred by pixels or placed on the cells InnerCells finds.
 */
#include "dosrt/ui_graphics.h"

#include <algorithm>

#include "dosrt/saved_style.h"
#include "host/bgi/fill_patterns.h"
#include "host/bgi/stroked_font.h"

namespace qv::dosrt {

namespace bgi = host::bgi;
using runtime::ControlKind;
using runtime::ControlRecord;

// The program's drawing state, taken on entry and put back on exit; meanwhile the whole
// screen is the viewport, unclipped only where the screen ends.
class GraphicsUi::StateKeeper {
 public:
  // The initialisers read the program's state before the body replaces the viewport. Keepers may
  // nest, as when DrawControl calls DrawMark: the inner one puts back the full-screen viewport,
  // the outer one the program's.
  explicit StateKeeper(bgi::Graphics& g)
      : g_(g), colour_(g.Colour()), fill_style_(g.FillStyleNumber()),
        fill_colour_(g.FillColour()), pattern_(g.FillPatternBits()), viewport_(g.viewport()),
        x_(g.X()), y_(g.Y()) {
    g_.SetViewport(0, 0, g_.MaxX(), g_.MaxY(), true);
  }
  ~StateKeeper() {
    // The viewport goes back before the current point, because the point counts from the
    // viewport's corner and setting a viewport moves it.
    g_.SetViewport(viewport_.left, viewport_.top, viewport_.right, viewport_.bottom,
                   viewport_.clip);
    // A user-defined pattern has to be handed back with its bits; the style number alone would not
    // bring them back.
    if (fill_style_ == bgi::kUserFill)
      g_.SetFillPattern(pattern_, fill_colour_);
    else
      g_.SetFillStyle(fill_style_, fill_colour_);
    g_.SetColour(colour_);
    g_.MoveTo(x_, y_);
  }

 private:
  bgi::Graphics& g_;
  int colour_, fill_style_, fill_colour_;
  bgi::FillPattern pattern_;
  bgi::Viewport viewport_;
  int x_, y_;
};

// Leaves the colour set to its argument. An empty rectangle is skipped, since right() would then
// lie left of x.
void GraphicsUi::Outline(UiRect r, int colour) {
  if (r.width <= 0 || r.height <= 0) return;
  g_.SetColour(colour);
  g_.Rectangle(r.x, r.y, r.right(), r.bottom());
}

void GraphicsUi::Bar(UiRect r, int colour) {
  if (r.width <= 0 || r.height <= 0) return;
  g_.SetFillStyle(bgi::kSolidFill, colour);
  g_.Bar(r.x, r.y, r.right(), r.bottom());
}

// An empty rectangle gives 0, which Save takes as a refusal.
size_t GraphicsUi::SaveSize(UiRect r) const {
  if (r.width <= 0 || r.height <= 0) return 0;
  return g_.ImageSize(r.x, r.y, r.right(), r.bottom());
}

// The result is cleared first, so each way of failing leaves it empty and Restore then does
// nothing with it.
bool GraphicsUi::Save(UiRect r, SavedArea& out, size_t limit) const {
  out = SavedArea{};
  size_t size = SaveSize(r);
  if (size == 0 || size > limit) return false;
  out.rect = r;
  out.pixels = true;
  out.bytes.assign(size, 0);
  // Images are read in absolute pixels: the viewport only moves where they land.
  bgi::Viewport v = g_.viewport();
  // With the viewport's left edge at 100, a rectangle at x 120 is asked for as 20.
  bool ok = g_.GetImage(r.x - v.left, r.y - v.top, r.right() - v.left, r.bottom() - v.top,
                        out.bytes);
  if (!ok) out = SavedArea{};
  return ok;
}

// The keeper is needed for placement too: the saved position is absolute, and the image would land
// shifted under the program's own viewport.
void GraphicsUi::Restore(const SavedArea& saved) {
  if (saved.empty() || !saved.pixels) return;
  StateKeeper keep(g_);
  g_.PutImage(saved.rect.x, saved.rect.y, saved.bytes, bgi::PutOp::kCopy);
}

void GraphicsUi::Fill(UiRect r, Ink ink) {
  StateKeeper keep(g_);
  Bar(r, ink.background);
}

// Sets only the glyph's dots; the background is the caller's work. Without a font the cell modes
// draw nothing here, while pixel mode does not use font_ at all.
void GraphicsUi::GlyphPixels(int x, int y, uint8_t code, int colour) {
  if (pixel_mode_) {
    // Pixel mode writes with the library in the control text style: the default font, 8
    // pixels wide and a cell high, left-justified and centred on the cell's middle. The
    // program's own text settings are put back.
    const bgi::TextSettings kept = g_.text_settings();
    g_.SetTextStyle(bgi::kDefaultFont, bgi::kHorizDir, bgi::kUserCharSize);
    g_.SetUserCharSize(1, 1, cell_h_, 8);
    g_.SetTextJustify(bgi::kLeftText, bgi::kCenterText);
    g_.SetColour(colour);
    const char glyph = static_cast<char>(code);
    // Half a cell is added because the text is centred vertically on the given y.
    g_.OutTextXY(x, y + cell_h_ / 2, std::string_view(&glyph, 1));
    RestoreTextSettings(g_, kept);
    return;
  }
  if (font_ == nullptr) return;
  // The smaller of glyph and cell size keeps the dots inside the cell, so they cannot spill into a
  // neighbour.
  int w = std::min(font_->width(), cell_w_), h = std::min(font_->height(), cell_h_);
  for (int row = 0; row < h; ++row) {
    uint32_t bits = font_->Row(code, row);
    // Bit 0 of a row is its leftmost pixel.
    for (int col = 0; col < w; ++col)
      if (bits & (1u << col)) g_.PutPixel(x + col, y + row, colour);
  }
}

void GraphicsUi::Glyph(int x, int y, uint8_t code, Ink ink) {
  StateKeeper keep(g_);
  Bar(UiRect{x, y, cell_w_, cell_h_}, ink.background);
  GlyphPixels(x, y, code, ink.foreground);
}

void GraphicsUi::Text(int x, int y, std::string_view text, Ink ink) {
  StateKeeper keep(g_);
  // One bar covers the whole string before the glyphs go on; an empty string gives width 0, which
  // Bar skips.
  Bar(UiRect{x, y, cell_w_ * static_cast<int>(text.size()), cell_h_}, ink.background);
  for (size_t i = 0; i < text.size(); ++i)
    GlyphPixels(x + static_cast<int>(i) * cell_w_, y, static_cast<uint8_t>(text[i]),
                ink.foreground);
}

void GraphicsUi::Frame(UiRect r, Ink ink, bool top) {
  StateKeeper keep(g_);
  g_.SetColour(ink.foreground);
  if (top) {
    g_.Rectangle(r.x, r.y, r.right(), r.bottom());
    return;
  }
  g_.Line(r.x, r.y, r.x, r.bottom());
  g_.Line(r.right(), r.y, r.right(), r.bottom());
  g_.Line(r.x, r.bottom(), r.right(), r.bottom());
}

void GraphicsUi::Rule(int x1, int x2, int y, int colour) {
  StateKeeper keep(g_);
  g_.SetColour(colour);
  g_.Line(x1, y, x2, y);
}

void GraphicsUi::Panel(UiRect r, Ink ink) {
  StateKeeper keep(g_);
  g_.SetColour(ink.foreground);
  g_.SetFillStyle(bgi::kSolidFill, ink.background);
  g_.Bar3d(r.x, r.y, r.right(), r.bottom(), 0, false);
}

// A small raised box one cell in size with an arrow of two lines.
void GraphicsUi::ArrowBox(int x, int y, bool up, int colour, int fill) {
  UiRect box{x, y, cell_w_, cell_h_};
  Bar(box, fill);
  Outline(box, colour);
  g_.SetColour(colour);
  // The light edge on the top and left, the shadow a pixel inside the bottom and right.
  g_.Line(box.x + 1, box.bottom() - 1, box.right() - 1, box.bottom() - 1);
  g_.Line(box.right() - 1, box.y + 1, box.right() - 1, box.bottom() - 1);
  int cx = x + cell_w_ / 2, quarter = std::max(1, cell_h_ / 4);
  int tip = up ? y + quarter : box.bottom() - quarter;
  int base = up ? box.bottom() - quarter : y + quarter;
  g_.Line(cx - quarter, base, cx, tip);
  g_.Line(cx, tip, cx + quarter, base);
}

// Rounds the start up and the end down, so partly covered cells do not count. With 8-pixel cells,
// x 10 and width 30 give first column 2 and end column 5: three cells, pixels 16 to 39. A control
// too small to hold a whole cell still gets a count of 1.
UiRect GraphicsUi::InnerCells(UiRect r) const {
  int first_col = (r.x + cell_w_ - 1) / cell_w_, first_row = (r.y + cell_h_ - 1) / cell_h_;
  int end_col = (r.x + r.width) / cell_w_, end_row = (r.y + r.height) / cell_h_;
  return UiRect{first_col, first_row, std::max(1, end_col - first_col),
                std::max(1, end_row - first_row)};
}

void GraphicsUi::DrawControl(const ControlRecord& c, bool focus, int focus_colour) {
  if (c.kind == ControlKind::kHotArea || c.kind == ControlKind::kFree) return;
  StateKeeper keep(g_);
  const UiRect r{c.x, c.y, c.width, c.height};
  const bool list = c.kind == ControlKind::kList;
  // A group gets its outline only, so that the controls already drawn inside it stay visible.
  if (c.kind == ControlKind::kGroup) {
    Outline(r, c.foreground);
    return;
  }
  Bar(r, c.background);
  Outline(r, c.foreground);
  if (list) {
    // Lines the arrow box up with the control's right edge: right() 39 and 8-pixel cells give 32,
    // so the box spans 32 to 39.
    int ax = r.right() - cell_w_ + 1;
    ArrowBox(ax, r.y, true, c.foreground, c.background);
    ArrowBox(ax, r.bottom() - cell_h_ + 1, false, c.foreground, c.background);
  }
  // Framing counts cells as the caption does.
  int width_cells = std::max(1, r.width / cell_w_);
  bool framed = ControlIsFramed(c, width_cells);
  // A second outline one pixel inside the first, drawn only when the height leaves room for it
  // around a line of text.
  if (framed && r.height > cell_h_ + 2)
    Outline(UiRect{r.x + 1, r.y + 1, r.width - 2, r.height - 2}, c.foreground);

  if (c.kind == ControlKind::kIcon) {
    // An icon shows just the first character of its text, centred and ringed; with no text the
    // plain box remains.
    if (!c.text.empty()) {
      int gx = r.x + (r.width - cell_w_) / 2, gy = r.y + (r.height - cell_h_) / 2;
      GlyphPixels(gx, gy, static_cast<uint8_t>(c.text[0]), c.foreground);
      g_.SetColour(c.foreground);
      g_.Circle(gx + cell_w_ / 2, gy + cell_h_ / 2, cell_h_);
    }
    return;
  }
  if (c.kind == ControlKind::kEdit || list) return;

  std::string caption = ShownCaption(c.text, focus);
  int colour = focus ? focus_colour : c.foreground;
  int len = static_cast<int>(caption.size());
  int tx, ty;
  if (pixel_mode_) {
    // Option buttons and check boxes start their caption one cell in, leaving the first cell to
    // the mark.
    tx = c.checkable() ? r.x + cell_w_ : r.x + (r.width - len * cell_w_) / 2;
    ty = r.y + (r.height - cell_h_) / 2;
  } else {
    // The cell modes put captions on the cell grid, in the cells that lie inside the control
    // (at least one), so that a control off the grid keeps its caption inside it.
    UiRect cells = InnerCells(r);
    tx = (c.checkable() ? cells.x + 1 : cells.x + (cells.width - len) / 2) * cell_w_;
    ty = MiddleRow(cells.y, cells.height) * cell_h_;
  }
  // A caption wider than its control would start left of it. At x 10, width 20 and four 8-pixel
  // characters, centring gives 4; this moves it to 10, and room then allows two characters.
  tx = std::max(tx, r.x);
  int room = (r.right() + 1 - tx) / cell_w_;
  for (int i = 0; i < std::min(len, room); ++i)
    GlyphPixels(tx + i * cell_w_, ty, static_cast<uint8_t>(caption[i]), colour);
  if (c.checkable()) DrawMark(c);
}

// Clears the mark's background before drawing, so it can be called alone after a state change
// without redrawing the caption.
void GraphicsUi::DrawMark(const ControlRecord& c) {
  if (!c.checkable()) return;
  StateKeeper keep(g_);
  const bool option = c.kind == ControlKind::kOption;
  // Pixel mode centres the mark's cell on the control's height at its left edge, matching the
  // caption's ty in DrawControl.
  UiRect cell{c.x, c.y + (c.height - cell_h_) / 2, cell_w_, cell_h_};
  if (!pixel_mode_) {
    // The cell modes put the mark in the control's first cell of the grid.
    UiRect cells = InnerCells(UiRect{c.x, c.y, c.width, c.height});
    cell = UiRect{cells.x * cell_w_, MiddleRow(cells.y, cells.height) * cell_h_, cell_w_, cell_h_};
  }
  if (!pixel_mode_) {
    uint8_t mark = option ? (c.state ? 4 : 'o') : (c.state ? 'x' : 219);
    Bar(cell, c.background);
    GlyphPixels(cell.x, cell.y, mark, c.foreground);
    return;
  }
  int cx = cell.x + cell_w_ / 2, cy = cell.y + cell_h_ / 2;
  if (option) {
    Bar(UiRect{cx - 2, cy - 2, 5, 5}, c.background);
    g_.SetColour(c.foreground);
    if (c.state) {
      g_.Circle(cx, cy, 2);
      g_.Circle(cx, cy, 1);
      g_.PutPixel(cx, cy, c.foreground);
    } else {
      g_.Circle(cx, cy, 3);
    }
    return;
  }
  // Clearing the whole cell removes an earlier cross; the diagonals are added only for a set
  // state.
  Bar(cell, c.background);
  Outline(cell, c.foreground);
  if (c.state) {
    g_.SetColour(c.foreground);
    g_.Line(cell.x, cell.y, cell.right(), cell.bottom());
    g_.Line(cell.right(), cell.y, cell.x, cell.bottom());
  }
}

}  // namespace qv::dosrt
