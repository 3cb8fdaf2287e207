// The program window's graphics: the picture a graphics SCREEN gives the window, the pen, the
// brush and the graphics position, and the drawing statements (LINE, CIRCLE, PSET, PRESET,
// PAINT, GET, PUT) and POINT on it.
//
// The picture is kept as palette indices (the emulated display is a palette device): the
// window's own pixels and, while the window repaints itself from it (repaint mode 1), the
// backing bitmap, which every figure is drawn into as well. Which colour an index shows is
// the selected palette's business (palette()), so a palette entry that changes changes every
// pixel drawn with it; the window's presentation resolves the indices when it is shown and
// is told what changed through TakeDirty.
//
// Coordinates: x as the program gives it, every y shifted left by the line doubling on the way
// in and right on the way out; with line doubling every figure is drawn twice, one pixel lower
// first. The figures themselves are those of host/raster/draw.h (a line leaves out its last
// pixel, rectangles are half-open, ellipses are midpoint ellipses of their bounding box).
//
// Every statement returns 0 or the runtime error number it raises; nothing is drawn then.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/platform.h"
#include "host/raster/blit.h"
#include "host/raster/palette.h"
#include "host/raster/rect.h"
#include "host/raster/surface.h"
#include "runtime/graphics_numbers.h"
#include "winrt/colours.h"

namespace qv::winrt {

using runtime::kErrColorMode;
using runtime::kErrColourNumber;
using runtime::kErrGetArray;
using runtime::kErrPutArray;
using runtime::kErrScreenMode;
using runtime::kErrTextMode;
using runtime::kNotGiven;
inline constexpr int kErrNoPalette = 1032;
inline constexpr int kErrBitmapDc = 1040;
inline constexpr int kErrNoTarget = 1041;
inline constexpr int kErrCopyBits = 1042;
inline constexpr int kErrBitmapNumber = 1047;

// The GET/PUT image: a 6-byte header (a reserved word, the width and the height in device
// pixels, all big-endian), then the pixels as the display's bitmaps hold them: one palette
// index per pixel, rows top to bottom, each row padded to an even number of bytes.
inline constexpr int kImageHeaderBytes = 6;
int ImageRowBytes(int width_px);
// 6 + the pixel bytes; 0 for a size that has no picture.
int64_t ImageBytes(int width_px, int height_px);

struct GraphicsPoint {
  int x = 0;
  int y = 0;
};

class Graphics {
 public:
  // --- mode state (set by SCREEN) -------------------------------------------------------
  int screen_mode = 0;
  int equivalent_mode = 12;     // SCREEN 1000's colours and aspect: 8, 9 or 12
  int line_doubling = 0;
  float default_aspect = 1.0f;
  int highest_colour = 15;
  uint32_t palette_value_mask = 31;
  int palette_request = 0;      // non-zero: the program has a palette of its own
  uint32_t entry_flags = 0;     // SCREEN's flags in the top byte

  // The foreground and background as palette indices (COLOR), and the pen and brush the
  // figures are drawn with (the foreground unless a statement names its colour).
  uint8_t foreground = 7;
  uint8_t background = 0;

  bool IsText() const { return screen_mode == 0; }
  ColourMapping Mapping() const {
    return ColourMapping{screen_mode, program_palette_.has_value(), highest_colour};
  }
  uint8_t Colour(int n) const { return ColourIndex(n, Mapping()); }
  // The mode whose colours PaletteColour gives (SCREEN 1000 takes its equivalent).
  int ColourMode() const { return screen_mode == 1000 ? equivalent_mode : screen_mode; }

  // --- palette ---------------------------------------------------------------------------
  bool has_program_palette() const { return program_palette_.has_value(); }
  // The palette the picture is shown through.
  const host::raster::Palette& palette() const {
    return program_palette_ ? *program_palette_ : default_palette_;
  }
  void SetProgramPalette(std::optional<host::raster::Palette> palette);
  // Palette animation of one entry (entries the palette does not let change stay as they are).
  void AnimateEntry(int index, host::raster::Rgb colour);

  // --- picture ---------------------------------------------------------------------------
  // A new picture of the window's size filled with `fill`, with a backing bitmap or not.
  void NewPicture(int width_px, int height_px, bool with_backing, uint8_t fill);
  // A picture of a new size that keeps the old pixels at its top-left (POSITION).
  void ResizePicture(int width_px, int height_px, uint8_t fill);
  void DropBacking() { backing_.reset(); }
  void DropPicture();
  bool has_picture() const { return !window_.IsEmpty(); }
  bool has_backing() const { return backing_.has_value(); }
  const host::raster::IndexedSurface& window_pixels() const { return window_; }
  const host::raster::IndexedSurface* backing() const {
    return backing_ ? &*backing_ : nullptr;
  }
  int width() const { return window_.width(); }
  int height() const { return window_.height(); }
  // The pixels of the window repainted from the backing bitmap.
  void RepaintFromBacking(const host::raster::Rect& r);

  // A window's own picture: its pixels, its backing bitmap and the graphics position in it.
  // Each window slot keeps one; the selected slot's is the one drawn on (Exchange swaps it for
  // another after the caller has presented what was drawn).
  struct Picture {
    host::raster::IndexedSurface window;
    std::optional<host::raster::IndexedSurface> backing;
    GraphicsPoint pos;
    bool empty() const { return window.IsEmpty(); }
  };
  Picture ExchangePicture(Picture other);

  // The part of the window's pixels changed since the last call, and whether the palette
  // changed (then all of it shows other colours).
  host::raster::Rect TakeDirty();
  bool TakePaletteChanged();

  // --- drawing the console and the window's own fills ------------------------------------
  // Calls draw(surface) for the window's pixels and the backing bitmap and marks `r` dirty.
  // While a memory bitmap or the printer's page is the output target, only it is drawn on.
  template <class Draw>
  void DrawOnAll(const host::raster::Rect& r, Draw draw) {
    if (target_ != 0) {
      if (targets_[target_]) draw(*targets_[target_]);
      return;
    }
    if (backing_) draw(*backing_);
    draw(window_);
    MarkDirty(r);
  }
  void Fill(const host::raster::Rect& r, uint8_t index);

  // --- statements (arguments as the engine decodes them) --------------------------------
  int Line(engine::Args a);
  int Circle(engine::Args a);
  int Pset(engine::Args a, bool preset);
  int Paint(engine::Args a);
  // POINT(x, y) and POINT(n).
  double Point(engine::Args a) const;
  // GET: `element` holds the array's bytes from the element on (empty when the argument is
  // not a numeric array element).
  int Get(engine::Args a, std::span<uint8_t> element, bool numeric_element);
  int Put(engine::Args a, std::span<const uint8_t> element, bool numeric_element);

  // --- output targets: 0 the window, 1 and 2 the memory bitmaps, 3 the printer's page ------
  int target() const { return target_; }
  // The caller has checked HasTarget(n).
  void SetTarget(int n) { target_ = n; }
  bool HasTarget(int n) const { return n == 0 || (n >= 1 && n <= 3 && targets_[n].has_value()); }
  // A new memory bitmap n (1 or 2) of w x h pixels in palette index 0, in place of the old
  // one; false when no surface of that size can be made.
  bool CreateBitmap(int n, int width_px, int height_px);
  // The printer's page (target 3): made when a document starts, taken when it ends.
  void SetPage(std::optional<host::raster::IndexedSurface> page) { targets_[3] = std::move(page); }
  std::optional<host::raster::IndexedSurface> TakePage();
  // The pixels of target n (nullptr when it has none).
  const host::raster::IndexedSurface* TargetPixels(int n) const;
  // A picture drawn on the output target with its top-left at (x, y) (LOADBITMAP).
  void PutPicture(const host::raster::IndexedSurface& picture, int x, int y) {
    const host::raster::Rect r = host::raster::Rect::FromSize(x, y, picture.width(), picture.height());
    DrawOnAll(r, [&](host::raster::IndexedSurface& s) {
      host::raster::CopyRect(picture, picture.Bounds(), s, x, y);
    });
  }
  // COPYBITS and STRETCHBITS between targets with a ternary raster operation; a copy onto the
  // window is made on its backing bitmap too. 0 or the runtime error number.
  int CopyBits(int src, int sx, int sy, int w, int h, int dst, int dx, int dy, uint8_t rop3);
  int StretchBits(int src, int sx, int sy, int sw, int sh, int dst, int dx, int dy, int dw,
                  int dh, uint8_t rop3);

  GraphicsPoint position() const { return pos_; }
  void MoveTo(GraphicsPoint p) { pos_ = p; }

 private:
  void MarkDirty(const host::raster::Rect& r);
  // Draws a figure on every surface, one pixel lower first when lines are doubled.
  template <class Figure>
  void Draw(const host::raster::Rect& bounds, Figure figure);
  // The surface the statements draw on and read from.
  const host::raster::IndexedSurface& Current() const {
    return target_ != 0 && targets_[target_] ? *targets_[target_] : window_;
  }
  template <class Copy>
  int CopyBetween(int src, int dst, const host::raster::Rect& dirty, bool snapshot_same,
                  Copy copy);
  int Y(int program_y) const { return program_y * (1 << line_doubling); }

  std::optional<host::raster::Palette> program_palette_;
  host::raster::Palette default_palette_ = DisplayDefaultPalette();
  host::raster::IndexedSurface window_;
  std::optional<host::raster::IndexedSurface> backing_;
  std::array<std::optional<host::raster::IndexedSurface>, 4> targets_;  // [0] unused
  int target_ = 0;
  GraphicsPoint pos_;
  host::raster::Rect dirty_;
  bool palette_changed_ = false;
};

}  // namespace qv::winrt
