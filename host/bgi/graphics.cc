/*
 * Draws lines, arcs and rectangles into an indexed surface in memory and keeps the viewport,
 * palette and current point they share. Init has to succeed first: it picks a mode, sizes the
 * surface and sets active_, which the drawing operations test. They turn viewport coordinates into
 * screen ones with AbsX and AbsY and write through Clipped, which sets the surface's clip afresh.
 * Pixels stay colour numbers; ShownColour maps them to XRGB through the registers and, on VGA, the
 * DAC, so a palette change also recolours what is already drawn.
 */
#include "host/bgi/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "host/raster/blit.h"
#include "host/raster/draw.h"

namespace qv::host::bgi {
namespace {

// The registers' values after Init on EGA and VGA: the 16 standard colours, brown (20) in
// place of dark yellow, and the strong colours from the upper half of the 64.
constexpr std::array<uint8_t, 16> kDefaultRegisters = {0,  1,  2,  3,  4,  5,  20, 7,
                                                       56, 57, 58, 59, 60, 61, 62, 63};

// An EGA colour value, bits rgbRGB: a capital bit adds two thirds, a small one a third.
uint32_t EgaColour(int value) {
  auto level = [&](int strong_bit, int weak_bit) {
    return static_cast<uint8_t>(((value >> strong_bit) & 1) * 0xAA + ((value >> weak_bit) & 1) * 0x55);
  };
  // Value 20 has bits 2 and 4 set: red 0xAA, green 0x55, blue 0, which is brown. Both bits of a
  // colour together give 0xFF.
  return raster::Xrgb(level(2, 5), level(1, 4), level(0, 3));
}

// Values outside 0 to 63 are clamped, not wrapped; 63 gives 255 and 32 gives 129.
uint8_t Scale6(int v) {
  const int c = std::clamp(v, 0, 63);
  return static_cast<uint8_t>(c * 255 / 63);
}

// The end point of an arc at `deg` degrees on the ellipse of radii rx, ry around (x, y).
std::pair<int64_t, int64_t> ArcPoint(int x, int y, int64_t deg, int rx, int ry) {
  const double a = static_cast<double>(deg) * std::numbers::pi / 180.0;
  // Screen rows grow downwards, so the sine is subtracted: 90 degrees at radius 50 around (100,
  // 100) gives (100, 50).
  return {x + static_cast<int64_t>(std::lround(rx * std::cos(a))),
          y - static_cast<int64_t>(std::lround(ry * std::sin(a)))};
}

// How much an adapter can show: each adapter also runs the drivers of the older ones.
int Rank(int driver) {
  return driver == kCga ? 1 : driver == kEga ? 2 : driver == kVga ? 3 : 0;
}

}  // namespace

// Callers must form the sum in 64 bits before the call; clamping an int that had already
// overflowed would come too late.
int Graphics::Held(int64_t v) {
  constexpr int64_t kFar = 2 * int64_t{raster::kMaxDrawCoordinate};
  return static_cast<int>(std::clamp(v, -kFar, kFar));
}

Graphics::Graphics(int driver, int highest_mode)
    : adapter_driver_(driver), adapter_mode_(highest_mode) {}

void Graphics::Detect(int& driver, int& mode) const {
  driver = adapter_driver_;
  mode = adapter_driver_ < 0 ? 0 : adapter_mode_;
}

// A refused call writes only result_, so a mode already running goes on.
int Graphics::Init(int driver, int mode) {
  if (driver == kDetect) {
    driver = adapter_driver_;
    mode = adapter_mode_;
  }
  // Tested before the driver number, so a machine with no adapter reports kNotDetected whatever
  // was asked, kDetect included.
  if (adapter_driver_ < 0) return result_ = kNotDetected;
  if (HighestMode(driver) < 0) return result_ = kInvalidDriver;
  const std::optional<ModeInfo> info = FindMode(driver, mode);
  if (!info) return result_ = kInvalidMode;
  // An older driver may use each of its modes; the adapter's own driver stops at adapter_mode_. A
  // VGA takes EGA mode 1, an EGA refuses VGA mode 0.
  const bool fits = Rank(driver) < Rank(adapter_driver_) ||
                    (driver == adapter_driver_ && mode <= adapter_mode_);
  if (!fits) return result_ = kNotDetected;

  // The mode must be stored first: MaxX, MaxY, MaxColour and the Limit inside SetFillStyle all
  // read it.
  mode_ = *info;
  screen_ = raster::IndexedSurface(mode_.width_px, mode_.height_px);
  viewport_ = Viewport{0, 0, MaxX(), MaxY(), true};
  x_ = y_ = 0;
  colour_ = static_cast<uint8_t>(MaxColour());
  bk_colour_ = 0;
  SetFillStyle(kSolidFill, MaxColour());
  registers_ = kDefaultRegisters;
  // The first 64 DAC entries repeat the EGA colours, so a register value shows alike on EGA and
  // VGA until SetRgbPalette changes its entry.
  for (std::size_t i = 0; i < dac_.size(); ++i)
    dac_[i] = i < 64 ? EgaColour(static_cast<int>(i)) : 0;
  arc_ = ArcCoords{};
  text_ = TextSettings{};
  text_result_ = kOk;
  active_ = true;
  return result_ = kOk;
}

void Graphics::Close() {
  active_ = false;
  result_ = kNoGraphics;
  // An empty mode has 0 colours, which makes Limit return 0 for every colour.
  mode_ = ModeInfo{};
  screen_ = raster::IndexedSurface();
}

uint8_t Graphics::Limit(int colour) const {
  // The mask works because the colour counts are powers of two: 17 & 15 is 1, and -1 gives 15.
  // Without the test, 0 colours would give a mask of all ones.
  const unsigned mask = mode_.colours > 0 ? static_cast<unsigned>(mode_.colours - 1) : 0;
  return static_cast<uint8_t>(static_cast<unsigned>(colour) & mask);
}

raster::IndexedSurface& Graphics::Clipped() {
  // The viewport's corners are inclusive and the clip's right and bottom are not, hence the + 1.
  if (viewport_.clip)
    screen_.SetClip(raster::Rect{viewport_.left, viewport_.top, viewport_.right + 1,
                                 viewport_.bottom + 1});
  else
    screen_.ResetClip();
  return screen_;
}

// --- colours ---

void Graphics::SetBkColour(int colour) {
  bk_colour_ = colour;
  // Takes the default register value, not the current one: colour 6 puts 20 in register 0, even
  // after SetPalette has changed register 6.
  if (mode_.colours == 16) registers_[0] = kDefaultRegisters[Limit(colour)];
}

void Graphics::SetFillStyle(int style, int colour) {
  const std::optional<FillPattern> pattern = StandardPattern(style);
  // Leaves before any write, so an unknown style keeps the old colour as well as the old pattern.
  if (!pattern) return;
  fill_style_ = style;
  fill_pattern_ = *pattern;
  fill_colour_ = Limit(colour);
}

void Graphics::SetFillPattern(const FillPattern& pattern, int colour) {
  fill_style_ = kUserFill;
  fill_pattern_ = pattern;
  fill_colour_ = Limit(colour);
}

void Graphics::SetPalette(int reg, int value) {
  if (reg < 0 || reg >= 16) return;
  // Keeping six bits means a register can only point at the first 64 DAC entries.
  registers_[static_cast<std::size_t>(reg)] = static_cast<uint8_t>(value & 63);
}

// Here `reg` is a DAC entry, not a palette register: with the default registers, colour 6 is
// changed through entry 20.
void Graphics::SetRgbPalette(int reg, int red, int green, int blue) {
  if (reg < 0 || reg >= static_cast<int>(dac_.size())) return;
  dac_[static_cast<std::size_t>(reg)] = raster::Xrgb(Scale6(red), Scale6(green), Scale6(blue));
}

int Graphics::PaletteRegister(int reg) const {
  return reg >= 0 && reg < 16 ? registers_[static_cast<std::size_t>(reg)] : 0;
}

uint32_t Graphics::ShownColour(int colour) const {
  const uint8_t c = Limit(colour);
  if (mode_.colours == 2) return c ? raster::Xrgb(255, 255, 255) : 0;
  const uint8_t reg = registers_[c];
  // On VGA colour 6 goes through register value 20 to dac_[20]; on EGA the 20 is decoded directly,
  // so SetRgbPalette has no effect there.
  return mode_.driver == kVga ? dac_[reg] : EgaColour(reg);
}

// --- viewport ---

void Graphics::SetViewport(int left, int top, int right, int bottom, bool clip) {
  // A viewport that does not lie on the screen, or is turned inside out, is refused as the
  // library refuses it: the old one stays.
  if (!active_ || left < 0 || top < 0 || right > MaxX() || bottom > MaxY() || left > right ||
      top > bottom)
    return;
  viewport_ = Viewport{left, top, right, bottom, clip};
  // The current point is relative to the viewport's corner, so the old one would now mean another
  // place.
  x_ = y_ = 0;
}

void Graphics::ClearViewport() {
  if (!active_) return;
  raster::IndexedSurface& s = Clipped();
  const raster::Rect area = raster::Intersect(
      raster::Rect{viewport_.left, viewport_.top, viewport_.right + 1, viewport_.bottom + 1},
      s.Bounds());
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) s.Set(x, y, 0);
  x_ = y_ = 0;
}

void Graphics::ClearDevice() {
  if (!active_) return;
  // Widened before the clearing, which covers only the viewport; clipping is switched back on too.
  viewport_ = Viewport{0, 0, MaxX(), MaxY(), true};
  ClearViewport();
}

// --- pixels, lines, arcs ---

void Graphics::PutPixel(int x, int y, int colour) {
  if (!active_) return;
  Clipped().Set(AbsX(x), AbsY(y), Limit(colour));
}

int Graphics::GetPixel(int x, int y) const {
  return active_ ? screen_.Get(AbsX(x), AbsY(y)) : 0;
}

void Graphics::Line(int x1, int y1, int x2, int y2) {
  if (!active_) return;
  raster::DrawLine(Clipped(), AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2), colour_);
}

void Graphics::LineTo(int x, int y) {
  // Drawn before the move, since the line starts at the old point. In text mode the point still
  // moves.
  Line(x_, y_, x, y);
  MoveTo(x, y);
}

void Graphics::LineRel(int dx, int dy) {
  LineTo(Held(int64_t{x_} + dx), Held(int64_t{y_} + dy));
}

void Graphics::Rectangle(int left, int top, int right, int bottom) {
  if (!active_) return;
  // The corners must be in order before the + 1 turns them into an exclusive edge: (3,2)-(1,1)
  // becomes columns 1 up to 4, rows 1 up to 3.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  raster::DrawRectOutline(Clipped(),
                          raster::Rect{AbsX(left), AbsY(top), AbsX(right) + 1, AbsY(bottom) + 1},
                          colour_);
}

void Graphics::Circle(int x, int y, int radius) {
  Ellipse(x, y, 0, 360, radius, radius);
}

void Graphics::Arc(int x, int y, int start_deg, int end_deg, int radius) {
  Ellipse(x, y, start_deg, end_deg, radius, radius);
}

// Circle and Arc end here too, so arc_ is updated for all three.
void Graphics::Ellipse(int x, int y, int start_deg, int end_deg, int x_radius, int y_radius) {
  if (!active_) return;
  // A negative radius counts as its magnitude; widening first keeps the lowest int from
  // overflowing in abs.
  const int rx = Held(std::abs(int64_t{x_radius}));
  const int ry = Held(std::abs(int64_t{y_radius}));
  // 300 to 30 becomes 300 to 390, and 90 to 90 becomes 90 to 450, a full turn.
  const int64_t end = end_deg <= start_deg ? int64_t{end_deg} + 360 : end_deg;
  // Computed from the caller's x and y, so LastArc answers in viewport coordinates, unlike the box
  // passed to DrawArc.
  const auto [xs, ys] = ArcPoint(x, y, start_deg, rx, ry);
  const auto [xe, ye] = ArcPoint(x, y, end, rx, ry);
  arc_ = ArcCoords{x, y, Held(xs), Held(ys), Held(xe), Held(ye)};
  const double to_radians = std::numbers::pi / 180.0;
  raster::DrawArc(Clipped(), AbsX(x) - rx, AbsY(y) - ry, AbsX(x) + rx, AbsY(y) + ry,
                  start_deg * to_radians, static_cast<double>(end) * to_radians, colour_);
}

void Graphics::ScrollUp(int left, int top, int right, int bottom, int rows, int fill) {
  if (!active_ || rows <= 0) return;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  raster::ScrollRect(Clipped(),
                     raster::Rect{AbsX(left), AbsY(top), AbsX(right) + 1, AbsY(bottom) + 1}, 0,
                     -rows, Limit(fill));
}

}  // namespace qv::host::bgi
