// The graphics library the DOS runtime draws with: one adapter's screen, the state its
// operations share, and the operations themselves.
//
// Conventions every operation keeps:
//   - Coordinates are relative to the viewport's top-left corner; when clipping is on, nothing
//     is written outside the viewport (reading is never clipped, and a pixel outside the screen
//     reads as 0).
//   - Rectangles, bars and images take inclusive corners in either order: (1,1)-(3,2) covers
//     columns 1 to 3 and rows 1 and 2.
//   - Lines draw both end points. Line, Rectangle, Bar, arcs and flood fill leave the current
//     point alone; MoveTo, MoveRel, LineTo and LineRel move it.
//   - Pixel values are colour numbers limited to the mode's colours (0-1 or 0-15); drawing
//     keeps only those bits, so colour 17 draws as 1 in a 16-colour mode.
//   - Arcs take degrees, counter-clockwise, 0 at three o'clock; an end angle not above the
//     start angle goes round through 360, so 0 to 360 and 90 to 90 draw the whole ellipse.
//
// Before Init, and after Close, the library is in text mode: drawing does nothing and
// Result() says kNoGraphics.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/bgi/fill_patterns.h"
#include "host/bgi/modes.h"
#include "host/bgi/text_style.h"
#include "host/raster/surface.h"

namespace qv::host::bgi {

// Results of Init and of the last operation, the library's error numbers.
inline constexpr int kOk = 0;
inline constexpr int kNoGraphics = -1;   // not initialised
inline constexpr int kNotDetected = -2;  // the adapter is not the driver's
inline constexpr int kInvalidMode = -10;
inline constexpr int kInvalidDriver = -4;

// PutImage operations, in the library's numbering.
enum class PutOp { kCopy = 0, kXor = 1, kOr = 2, kAnd = 3, kNot = 4 };

struct ArcCoords {
  int x = 0, y = 0;            // the centre
  int x_start = 0, y_start = 0;
  int x_end = 0, y_end = 0;
};

struct Viewport {
  int left = 0, top = 0, right = 0, bottom = 0;  // absolute, inclusive
  bool clip = true;
};

class Graphics {
 public:
  // The adapter the machine has: `driver` (kCga, kEga, kVga) up to `highest_mode`. A negative
  // driver means no graphics adapter at all. The DOS machine rebuilt here has a VGA.
  explicit Graphics(int driver = kVga, int highest_mode = kVgaHigh);

  // The adapter: its driver and highest mode, or a negative driver for none.
  void Detect(int& driver, int& mode) const;
  // Enters `mode` of `driver` (kDetect: the adapter's own driver and highest mode) and resets
  // every setting; kOk, or kNotDetected / kInvalidMode / kInvalidDriver with nothing changed.
  int Init(int driver, int mode);
  void Close();
  bool active() const { return active_; }
  // The error number of the last Init (kNoGraphics while in text mode).
  int Result() const { return result_; }
  const ModeInfo& mode() const { return mode_; }

  int MaxX() const { return mode_.width_px - 1; }
  int MaxY() const { return mode_.height_px - 1; }
  int MaxColour() const { return mode_.colours - 1; }

  // --- colours and styles ---
  void SetColour(int colour) { colour_ = Limit(colour); }
  int Colour() const { return colour_; }
  // The background colour is what pixels of value 0 show (palette register 0).
  void SetBkColour(int colour);
  int BkColour() const { return bk_colour_; }
  // One of the library's patterns (FillStyle); a style beyond them is kept as it was.
  void SetFillStyle(int style, int colour);
  // An 8 x 8 pattern of the caller's (its top row first, bit 7 the leftmost pixel).
  void SetFillPattern(const FillPattern& pattern, int colour);
  int FillStyleNumber() const { return fill_style_; }
  int FillColour() const { return fill_colour_; }
  const FillPattern& FillPatternBits() const { return fill_pattern_; }

  // --- palette: 16 registers that map colour numbers to the adapter's colours ---
  // EGA register `reg` (0-15) to the 6-bit colour value (bits: rgbRGB, capitals the strong).
  void SetPalette(int reg, int value);
  // VGA colour register `reg` (0-255) from 6-bit red, green and blue.
  void SetRgbPalette(int reg, int red, int green, int blue);
  int PaletteRegister(int reg) const;
  // The colour a pixel of colour number `colour` shows now, as 8-bit XRGB.
  uint32_t ShownColour(int colour) const;

  // --- viewport and current point ---
  void SetViewport(int left, int top, int right, int bottom, bool clip);
  const Viewport& viewport() const { return viewport_; }
  // Fills the viewport with colour 0 and moves to its corner.
  void ClearViewport();
  // The whole screen to colour 0, the viewport to the whole screen, the point to (0, 0).
  void ClearDevice();
  void MoveTo(int x, int y) { x_ = x, y_ = y; }
  void MoveRel(int dx, int dy) { x_ = Held(int64_t{x_} + dx), y_ = Held(int64_t{y_} + dy); }
  int X() const { return x_; }
  int Y() const { return y_; }

  // --- drawing ---
  void PutPixel(int x, int y, int colour);
  int GetPixel(int x, int y) const;
  void Line(int x1, int y1, int x2, int y2);
  void LineTo(int x, int y);
  void LineRel(int dx, int dy);
  void Rectangle(int left, int top, int right, int bottom);
  // Filled with the fill pattern and colour, no outline.
  void Bar(int left, int top, int right, int bottom);
  // A bar with its outline in the drawing colour and, when `top_face`, a depth of `depth`
  // pixels drawn towards the upper right.
  void Bar3d(int left, int top, int right, int bottom, int depth, bool top_face);
  void Circle(int x, int y, int radius);
  void Arc(int x, int y, int start_deg, int end_deg, int radius);
  void Ellipse(int x, int y, int start_deg, int end_deg, int x_radius, int y_radius);
  // The centre and end points of the last arc, circle or ellipse.
  const ArcCoords& LastArc() const { return arc_; }
  // Fills with the fill pattern and colour the 4-connected area around (x, y) that is bounded
  // by pixels of colour `border`; a seed on the border, or outside the viewport, fills nothing.
  void FloodFill(int x, int y, int border);

  // --- images ---
  // Bytes GetImage writes for the rectangle: two 16-bit words (width - 1, height - 1), then
  // each row as the mode's colour planes, each plane a bit per pixel, bit 7 leftmost.
  std::size_t ImageSize(int left, int top, int right, int bottom) const;
  // Saves the rectangle; false (and nothing written) when `out` is shorter than ImageSize.
  bool GetImage(int left, int top, int right, int bottom, std::span<uint8_t> out) const;
  // Puts a saved image with its top-left at (x, y); false when `image` is too short for the
  // size it gives.
  bool PutImage(int x, int y, std::span<const uint8_t> image, PutOp op);

  // --- text (text.cc; sizes, directions and justification in text_style.h) ---
  // A font the library cannot read keeps the bitmap font (font 0) at the size asked for and
  // sets TextResult to kFontNotFound, with the reason in TextError.
  void SetTextStyle(int font, int direction, int char_size);
  // Factors of 0 count as 1. Makes the size the user size.
  void SetUserCharSize(int mult_x, int div_x, int mult_y, int div_y);
  void SetTextJustify(int horizontal, int vertical);
  const TextSettings& text_settings() const { return text_; }
  int TextResult() const { return text_result_; }
  const std::string& TextError() const { return text_error_; }
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;
  // Draws in the drawing colour; the current point stays.
  void OutTextXY(int x, int y, std::string_view text);
  // At the current point, which moves on by the text's width when the text runs
  // horizontally and is justified left.
  void OutText(std::string_view text);

  // --- the video BIOS's scroll in the graphics modes (not an operation of the library's) ---
  // Moves the pixels of the rectangle (viewport coordinates, inclusive corners) up by `rows`,
  // filling those uncovered at its bottom with `fill`; clipped as drawing is.
  void ScrollUp(int left, int top, int right, int bottom, int rows, int fill);

  // The screen's pixels, colour numbers (what a presenter shows through ShownColour).
  const raster::IndexedSurface& screen() const { return screen_; }

 private:
  uint8_t Limit(int colour) const;
  // The screen with its clip set to what the viewport allows.
  raster::IndexedSurface& Clipped();
  // Screen coordinates of viewport ones; far-off values are held at a distance the raster
  // layer draws nothing at, so no sum can overflow.
  int AbsX(int x) const { return Held(int64_t{viewport_.left} + x); }
  int AbsY(int y) const { return Held(int64_t{viewport_.top} + y); }
  static int Held(int64_t v);
  // Fills the absolute pixel (x, y) from the fill pattern (0 bits show colour 0).
  void PatternPixel(int x, int y);

  int adapter_driver_;
  int adapter_mode_;
  bool active_ = false;
  int result_ = kNoGraphics;
  ModeInfo mode_{};
  raster::IndexedSurface screen_;
  Viewport viewport_;
  int x_ = 0, y_ = 0;
  uint8_t colour_ = 0;
  int bk_colour_ = 0;
  int fill_style_ = kSolidFill;
  uint8_t fill_colour_ = 0;
  FillPattern fill_pattern_{};
  std::array<uint8_t, 16> registers_{};
  std::array<uint32_t, 256> dac_{};  // XRGB
  ArcCoords arc_;
  TextSettings text_;
  int text_result_ = kOk;
  std::string text_error_;
};

}  // namespace qv::host::bgi
