// The drawing interface in the graphics modes: the graphics library's bars, lines, circles
// and images, in absolute screen pixels, and the glyphs of the console's cell font. Every
// operation keeps the program's drawing state: its colour, fill, viewport and current point
// are put back afterwards.
#pragma once

#include "dosrt/screen_ui.h"
#include "host/bgi/graphics.h"
#include "host/raster/cell_font.h"

namespace qv::dosrt {

class GraphicsUi final : public ScreenUi {
 public:
  // [font]: the glyphs of one cell (the cell size is the font's); nullptr draws no text.
  // [pixel_mode]: captions are centred by their width in pixels instead of on the cell grid.
  GraphicsUi(host::bgi::Graphics& graphics, const host::raster::CellFont* font, int cell_width,
             int cell_height, bool pixel_mode)
      : g_(graphics), font_(font), cell_w_(cell_width), cell_h_(cell_height),
        pixel_mode_(pixel_mode) {}

  bool pixels() const override { return true; }
  bool pixel_mode() const override { return pixel_mode_; }
  int cell_width() const override { return cell_w_; }
  int cell_height() const override { return cell_h_; }
  int screen_width() const override { return g_.MaxX() + 1; }
  int screen_height() const override { return g_.MaxY() + 1; }

  size_t SaveSize(UiRect r) const override;
  bool Save(UiRect r, SavedArea& out, size_t limit = SIZE_MAX) const override;
  void Restore(const SavedArea& saved) override;

  void Fill(UiRect r, Ink ink) override;
  void Text(int x, int y, std::string_view text, Ink ink) override;
  void Glyph(int x, int y, uint8_t code, Ink ink) override;
  void Frame(UiRect r, Ink ink, bool top = true) override;
  void Rule(int x1, int x2, int y, int colour) override;

  void DrawControl(const runtime::ControlRecord& c, bool focus, int focus_colour) override;
  void DrawMark(const runtime::ControlRecord& c) override;

  // A bar of depth 0, outlined in the foreground and filled solid with the background.
  void Panel(UiRect r, Ink ink) override;

 private:
  class StateKeeper;
  void Outline(UiRect r, int colour);
  void Bar(UiRect r, int colour);
  void GlyphPixels(int x, int y, uint8_t code, int colour);
  // The cells (column, row, count across and down) that lie inside [r]; at least one.
  UiRect InnerCells(UiRect r) const;
  void ArrowBox(int x, int y, bool up, int colour, int fill);

  host::bgi::Graphics& g_;
  const host::raster::CellFont* font_;
  int cell_w_, cell_h_;
  bool pixel_mode_;
};

}  // namespace qv::dosrt
