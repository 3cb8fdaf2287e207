// Device contexts: drawing into the client area of a window. A DeviceContext draws into the
// surface of the window's top-level window at the client area's place, clipped to the client
// area (and to the parent's, for a child) and, when made from BeginPaint, to the rectangle to
// be painted. It carries the selected font, the text and background colours and mode, the pen
// and brush colours, the drawing mode and the current position, as the window system's device
// contexts did. Coordinates are client pixels; colours are XRGB.
//
// A context holds no pointer into the window: when the window is destroyed its drawing
// silently does nothing. It does not own the fonts selected into it; they must outlive their
// selection.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/raster/blit.h"
#include "host/raster/cell_font.h"
#include "host/raster/draw.h"
#include "host/raster/palette.h"
#include "host/raster/proportional_font.h"
#include "host/raster/rect.h"
#include "host/raster/surface.h"
#include "host/win/desktop.h"

namespace qv::host::win {

enum class BkMode { kOpaque, kTransparent };

// Either kind of font a context can draw with; exactly one pointer is set.
struct DcFont {
  const raster::CellFont* cell = nullptr;
  const raster::ProportionalFont* proportional = nullptr;
};

struct TextMetrics {
  int height = 0;
  int average_width = 0;
  int max_width = 0;
};

class DeviceContext {
 public:
  // The whole client area (GetDC).
  DeviceContext(Desktop& desktop, Hwnd hwnd);
  // Only `paint` of the client area (BeginPaint's rectangle).
  DeviceContext(Desktop& desktop, Hwnd hwnd, const raster::Rect& paint);

  Hwnd hwnd() const { return hwnd_; }

  // --- state (each setter returns the previous value) -------------------------------------
  DcFont SelectFont(const raster::CellFont* font);
  DcFont SelectFont(const raster::ProportionalFont* font);
  DcFont SelectFont(DcFont font);
  DcFont font() const { return font_; }
  uint32_t SetTextColor(uint32_t xrgb);
  uint32_t SetBkColor(uint32_t xrgb);
  BkMode SetBkMode(BkMode mode);
  uint32_t text_color() const { return text_colour_; }
  uint32_t bk_color() const { return bk_colour_; }
  // Pen and brush: a colour, or none (null pen / hollow brush).
  void SetPen(uint32_t xrgb, bool none = false);
  void SetBrush(uint32_t xrgb, bool none = false);
  uint8_t SetRop2(uint8_t mode);
  Point MoveTo(int x, int y);
  Point current_position() const { return pos_; }
  // Further narrows drawing to `r` (client coordinates) within the context's own limit.
  void IntersectClipRect(const raster::Rect& r);
  raster::Rect ClipBox() const;  // client coordinates

  // --- text ------------------------------------------------------------------------------
  // Draws `text` with its top-left at (x, y); returns the x after it. In opaque mode the
  // background colour fills the text's cells.
  int TextOut(int x, int y, std::string_view text);
  int GetTextExtent(std::string_view text) const;
  TextMetrics GetTextMetrics() const;

  // --- figures ---------------------------------------------------------------------------
  void FillRect(const raster::Rect& r, uint32_t xrgb);
  // Inverts the pixels of `r` (a selection, a blinking mark).
  void InvertRect(const raster::Rect& r);
  void SetPixel(int x, int y, uint32_t xrgb);
  uint32_t GetPixel(int x, int y) const;
  // A line from the current position to (x, y) with the pen, leaving out its last pixel.
  void LineTo(int x, int y);
  // A rectangle outlined with the pen and filled with the brush.
  void Rectangle(const raster::Rect& r);
  void Ellipse(const raster::Rect& r);

  // Moves the pixels of `area` by dx, dy inside it; what is uncovered keeps its old pixels
  // (the caller draws there), as a device-context scroll did.
  void Scroll(const raster::Rect& area, int dx, int dy);
  // Copies `src_rect` of a picture to (x, y) with a raster operation (bitmaps).
  void BitBlt(int x, int y, const raster::RgbSurface& src, const raster::Rect& src_rect,
              uint8_t rop3 = raster::kRopSrcCopy);
  void BitBlt(int x, int y, const raster::IndexedSurface& src, const raster::Rect& src_rect,
              const raster::Palette& palette);

 private:
  // The surface with the clip of this context set, or null when the window has gone. The
  // clip is put back by the returned scope.
  class Target;
  raster::Rect LimitInSurface() const;

  Desktop* desktop_;
  Hwnd hwnd_;
  raster::Rect limit_;  // client coordinates
  DcFont font_;
  uint32_t text_colour_ = 0x000000;
  uint32_t bk_colour_ = 0xFFFFFF;
  BkMode bk_mode_ = BkMode::kOpaque;
  uint32_t pen_ = 0x000000;
  bool pen_none_ = false;
  uint32_t brush_ = 0xFFFFFF;
  bool brush_none_ = false;
  uint8_t rop2_ = raster::kR2CopyPen;
  Point pos_;
};

}  // namespace qv::host::win
