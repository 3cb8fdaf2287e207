#include "winrt/graphics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/raster/blit.h"
#include "host/raster/draw.h"

namespace qv::winrt {

namespace raster = host::raster;
using raster::IndexedSurface;
using raster::Rect;

namespace {

// CIRCLE's end angle when none is given: a whole turn as the old runtime wrote it.
constexpr double kFullTurn = 6.2832;

bool Given(const engine::Arg& a) {
  return !a.is_string && a.Int() != kNotGiven;
}

// A real argument as a coordinate: far-away values are pinned where nothing is drawn any more
// (the figures draw nothing beyond kMaxDrawCoordinate), never converted out of range.
int Coordinate(double v) {
  if (!std::isfinite(v)) return 0;
  constexpr double kLimit = raster::kMaxDrawCoordinate;
  return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

// The rectangle that holds both points, each pixel included.
Rect Around(int x0, int y0, int x1, int y1) {
  return Rect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
}

Rect Union(const Rect& a, const Rect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

uint8_t RopOfAction(int action) {
  switch (action) {
    case 0: return raster::kRopSrcCopy;
    case 1: return raster::kRopNotSrcCopy;
    case 2: return raster::kRopSrcAnd;
    case 3: return raster::kRopSrcPaint;
    default: return raster::kRopSrcInvert;
  }
}

int BigEndian16(std::span<const uint8_t> b, size_t at) {
  return static_cast<int16_t>(static_cast<uint16_t>((b[at] << 8) | b[at + 1]));
}

void PutBigEndian16(std::span<uint8_t> b, size_t at, int v) {
  b[at] = static_cast<uint8_t>((v >> 8) & 0xFF);
  b[at + 1] = static_cast<uint8_t>(v & 0xFF);
}

}  // namespace

int ImageRowBytes(int width_px) {
  return width_px <= 0 ? 0 : (width_px + 1) & ~1;
}

int64_t ImageBytes(int width_px, int height_px) {
  if (width_px <= 0 || height_px <= 0) return kImageHeaderBytes;
  return kImageHeaderBytes + int64_t{ImageRowBytes(width_px)} * height_px;
}

// --- palette and picture -------------------------------------------------------------------

void Graphics::SetProgramPalette(std::optional<raster::Palette> palette) {
  program_palette_ = std::move(palette);
  palette_changed_ = true;
}

void Graphics::AnimateEntry(int index, raster::Rgb colour) {
  if (!program_palette_ || index < 0 || index > 255) return;
  if (program_palette_->Animate(index, colour)) palette_changed_ = true;
}

void Graphics::NewPicture(int width_px, int height_px, bool with_backing, uint8_t fill) {
  window_ = IndexedSurface(width_px, height_px, fill);
  backing_.reset();
  if (with_backing) backing_.emplace(width_px, height_px, fill);
  MarkDirty(window_.Bounds());
}

void Graphics::ResizePicture(int width_px, int height_px, uint8_t fill) {
  auto grown = [&](const IndexedSurface& old) {
    IndexedSurface s(width_px, height_px, fill);
    raster::CopyRect(old, old.Bounds(), s, 0, 0);
    return s;
  };
  if (backing_) {
    backing_ = grown(*backing_);
    window_ = *backing_;
  } else {
    window_ = grown(window_);
  }
  MarkDirty(window_.Bounds());
}

void Graphics::DropPicture() {
  window_ = IndexedSurface();
  backing_.reset();
  dirty_ = Rect{};
}

void Graphics::RepaintFromBacking(const Rect& r) {
  if (!backing_) return;
  const Rect area = Intersect(r, window_.Bounds());
  raster::CopyRect(*backing_, area, window_, area.left, area.top);
  MarkDirty(area);
}

Graphics::Picture Graphics::ExchangePicture(Picture other) {
  Picture old{std::move(window_), std::move(backing_), pos_};
  window_ = std::move(other.window);
  backing_ = std::move(other.backing);
  pos_ = other.pos;
  dirty_ = Rect{};
  return old;
}

void Graphics::MarkDirty(const Rect& r) {
  dirty_ = Union(dirty_, Intersect(r, window_.Bounds()));
}

Rect Graphics::TakeDirty() {
  return std::exchange(dirty_, Rect{});
}

bool Graphics::TakePaletteChanged() {
  return std::exchange(palette_changed_, false);
}

void Graphics::Fill(const Rect& r, uint8_t index) {
  DrawOnAll(r, [&](IndexedSurface& s) { raster::FillRect(s, r, index); });
}

template <class Figure>
void Graphics::Draw(const Rect& bounds, Figure figure) {
  for (int dy = line_doubling; dy >= 0; --dy)
    DrawOnAll(bounds.Offset(0, dy), [&](IndexedSurface& s) { figure(s, dy); });
}

// --- output targets ------------------------------------------------------------------------

bool Graphics::CreateBitmap(int n, int width_px, int height_px) {
  targets_[n].reset();
  IndexedSurface bitmap(width_px, height_px, 0);
  if (bitmap.IsEmpty()) return false;
  targets_[n] = std::move(bitmap);
  return true;
}

std::optional<IndexedSurface> Graphics::TakePage() {
  if (target_ == 3) target_ = 0;
  return std::exchange(targets_[3], std::nullopt);
}

const IndexedSurface* Graphics::TargetPixels(int n) const {
  if (n == 0) return &window_;
  return HasTarget(n) ? &*targets_[n] : nullptr;
}

template <class Copy>
int Graphics::CopyBetween(int src, int dst, const Rect& dirty, bool snapshot_same, Copy copy) {
  if (!HasTarget(src) || !HasTarget(dst)) return kErrCopyBits;
  // A stretch within one surface reads it as it was before anything is written (CopyRect
  // takes care of that itself).
  std::optional<IndexedSurface> snapshot;
  if (snapshot_same && src == dst) snapshot = *TargetPixels(src);
  const IndexedSurface& source = snapshot ? *snapshot : *TargetPixels(src);
  if (dst != 0) {
    copy(source, *targets_[dst]);
    return 0;
  }
  if (backing_) copy(source, *backing_);
  copy(source, window_);
  MarkDirty(dirty);
  return 0;
}

int Graphics::CopyBits(int src, int sx, int sy, int w, int h, int dst, int dx, int dy,
                       uint8_t rop3) {
  return CopyBetween(src, dst, Rect::FromSize(dx, dy, w, h), false,
                     [&](const IndexedSurface& from, IndexedSurface& to) {
                       raster::CopyRect(from, Rect::FromSize(sx, sy, w, h), to, dx, dy, rop3,
                                        foreground);
                     });
}

int Graphics::StretchBits(int src, int sx, int sy, int sw, int sh, int dst, int dx, int dy,
                          int dw, int dh, uint8_t rop3) {
  const Rect dirty = Around(dx, dy, dx + dw, dy + dh);
  return CopyBetween(src, dst, dirty, true, [&](const IndexedSurface& from, IndexedSurface& to) {
    raster::StretchRect(from, sx, sy, sw, sh, to, dx, dy, dw, dh, rop3, foreground);
  });
}

// --- LINE, CIRCLE, PSET, PRESET, PAINT -----------------------------------------------------

int Graphics::Line(engine::Args a) {
  if (IsText()) return kErrTextMode;
  const uint8_t c = Given(a[6]) ? Colour(a[6].Int()) : foreground;
  GraphicsPoint p1 = pos_;
  if (a[1].Int() != kNotGiven) {
    p1 = GraphicsPoint{a[1].Int(), Y(a[2].Int())};
    if (a[0].number != 0) p1 = GraphicsPoint{pos_.x + p1.x, pos_.y + p1.y};
  }
  GraphicsPoint p2{a[4].Int(), Y(a[5].Int())};
  if (a[3].number != 0) p2 = GraphicsPoint{p1.x + p2.x, p1.y + p2.y};
  const int box = a[7].Int();
  if (box == 0) {
    Draw(Around(p1.x, p1.y, p2.x, p2.y), [&](IndexedSurface& s, int dy) {
      raster::DrawLine(s, p1.x, p1.y + dy, p2.x, p2.y + dy, c, raster::LineEnds::kOmitLast);
    });
    pos_ = p2;
    return 0;
  }
  // The box reaches one pixel beyond the second point on both axes.
  const int x2 = p2.x + 1, y2 = p2.y + 1;
  const Rect bounds = Around(p1.x, p1.y, x2, y2);
  if (box == 1) {
    const GraphicsPoint corners[5] = {p1, {x2, p1.y}, {x2, y2}, {p1.x, y2}, p1};
    Draw(bounds, [&](IndexedSurface& s, int dy) {
      for (int k = 0; k < 4; ++k)
        raster::DrawLine(s, corners[k].x, corners[k].y + dy, corners[k + 1].x,
                         corners[k + 1].y + dy, c, raster::LineEnds::kOmitLast);
    });
  } else {
    // A rectangle of the window system: its corners in either order, right and bottom out.
    const Rect r{std::min(p1.x, x2), std::min(p1.y, y2), std::max(p1.x, x2),
                 std::max(p1.y, y2)};
    Draw(bounds, [&](IndexedSurface& s, int dy) { raster::FillRect(s, r.Offset(0, dy), c); });
  }
  pos_ = GraphicsPoint{x2, y2};
  return 0;
}

int Graphics::Circle(engine::Args a) {
  if (IsText()) return kErrTextMode;
  const uint8_t c = Given(a[4]) ? Colour(a[4].Int()) : foreground;
  int x = a[1].Int(), y = a[2].Int();
  if (a[0].number != 0) {
    x += pos_.x;
    y += pos_.y >> line_doubling;
  }
  const double aspect = a[7].Int() == kNotGiven ? default_aspect : a[7].number;
  double start = a[5].Int() == kNotGiven ? 0.0 : a[5].number;
  double end = a[6].Int() == kNotGiven ? kFullTurn : a[6].number;
  const bool start_line = start < 0, end_line = end < 0;
  start = std::fabs(start);
  end = std::fabs(end);
  const double r = a[3].number;
  int rx, ry;
  if (aspect < 1) {
    rx = Coordinate(r);
    ry = Coordinate(r * aspect);
  } else {
    ry = Coordinate(r);
    rx = Coordinate(r / aspect);
  }
  rx = std::abs(rx);
  ry = std::abs(ry) * (1 << line_doubling);
  const int cy = Y(y);
  const Rect box{x - rx, cy - ry, x + rx, cy + ry};
  // The rays through which the arc starts and ends, as points a little outside the ellipse.
  // The offsets are truncated, not the sums: a whole turn of 6.2832 then ends on the ray it
  // started from, which draws the whole ellipse.
  auto ray = [&](double angle) {
    return GraphicsPoint{x + Coordinate(std::cos(angle) * (rx + 2)),
                         cy - Coordinate(std::sin(angle) * (ry + 2))};
  };
  const GraphicsPoint ps = ray(start), pe = ray(end);
  const Rect bounds = Union(Rect{box.left - 2, box.top - 2, box.right + 3, box.bottom + 3},
                            Union(Around(x, cy, ps.x, ps.y), Around(x, cy, pe.x, pe.y)));
  Draw(bounds, [&](IndexedSurface& s, int dy) {
    raster::DrawArcThrough(s, box.Offset(0, dy), ps.x, ps.y + dy, pe.x, pe.y + dy, c);
    if (start_line)
      raster::DrawLine(s, x, cy + dy, ps.x, ps.y + dy, c, raster::LineEnds::kOmitLast);
    if (end_line)
      raster::DrawLine(s, x, cy + dy, pe.x, pe.y + dy, c, raster::LineEnds::kOmitLast);
  });
  pos_ = GraphicsPoint{x, cy};
  return 0;
}

int Graphics::Pset(engine::Args a, bool preset) {
  if (IsText()) return kErrTextMode;
  const uint8_t c = Given(a[3]) ? Colour(a[3].Int()) : preset ? background : foreground;
  const int x = a[1].Int(), y = Y(a[2].Int());
  Draw(Around(x, y, x, y), [&](IndexedSurface& s, int dy) { s.Set(x, y + dy, c); });
  pos_ = GraphicsPoint{x, y};
  return 0;
}

int Graphics::Paint(engine::Args a) {
  if (IsText()) return kErrTextMode;
  const bool paint_given = Given(a[3]);
  const uint8_t fill = paint_given ? Colour(a[3].Int()) : foreground;
  const uint8_t border = Given(a[4]) ? Colour(a[4].Int()) : fill;
  const int x = a[1].Int(), y = Y(a[2].Int());
  // A seed on the border, or outside the window, fills nothing and is not reported.
  DrawOnAll(Current().Bounds(), [&](IndexedSurface& s) { raster::FloodFill(s, x, y, border, fill); });
  return 0;
}

// --- POINT ---------------------------------------------------------------------------------

double Graphics::Point(engine::Args a) const {
  if (a.size() < 2) {
    const int n = a.empty() ? 0 : a[0].Int();
    return n == 0 ? pos_.x : pos_.y >> line_doubling;
  }
  const int x = a[0].Int(), y = Y(a[1].Int());
  // Outside the picture there is no pixel to read: -1, as a colour that no number names.
  if (!Current().Contains(x, y)) return -1;
  const uint8_t index = Current().Get(x, y);
  if (!program_palette_) return ColourNumberOfIndex(index, Mapping());
  // The entry the pixel was drawn with is the nearest one there is; a pixel beyond the
  // palette shows some other entry's colour, and the first entry of that colour is its number.
  if (index < program_palette_->size()) return index;
  const raster::Rgb shown = program_palette_->Entry(index).colour;
  for (int i = 0; i < program_palette_->size(); ++i)
    if (program_palette_->Entry(i).colour == shown) return i;
  return 0;
}

// --- GET and PUT ---------------------------------------------------------------------------

int Graphics::Get(engine::Args a, std::span<uint8_t> element, bool numeric_element) {
  if (IsText()) return kErrTextMode;
  if (!numeric_element) return kErrGetArray;
  GraphicsPoint p1{a[1].Int(), Y(a[2].Int())};
  if (a[0].number != 0) pos_ = p1;
  GraphicsPoint p2{a[4].Int(), Y(a[5].Int())};
  if (a[3].number != 0) p2 = GraphicsPoint{p1.x + p2.x, p1.y + p2.y};
  if (p2.x < p1.x) std::swap(p1.x, p2.x);
  if (p2.y < p1.y) std::swap(p1.y, p2.y);
  const int64_t w64 = int64_t{p2.x} - p1.x + 1, h64 = int64_t{p2.y} - p1.y + 1;
  // No image is wider or taller than the header can say.
  if (w64 > 0x7FFF || h64 > 0x7FFF) return kErrGetArray;
  const int w = static_cast<int>(w64), h = static_cast<int>(h64);
  // The window's pixels are always whole here (a covered window keeps them), so they are read
  // whether or not the window has the focus. The array must hold the whole image: nothing is written past its end.
  if (static_cast<int64_t>(element.size()) < ImageBytes(w, h)) return kErrGetArray;
  PutBigEndian16(element, 0, 8);  // the reserved word: the bits per pixel of the image
  PutBigEndian16(element, 2, w);
  PutBigEndian16(element, 4, h);
  const size_t row_bytes = static_cast<size_t>(ImageRowBytes(w));
  for (int row = 0; row < h; ++row) {
    std::span<uint8_t> out = element.subspan(kImageHeaderBytes + row * row_bytes, row_bytes);
    for (int col = 0; col < w; ++col) out[static_cast<size_t>(col)] = Current().Get(p1.x + col, p1.y + row);
    if (static_cast<size_t>(w) < row_bytes) out[static_cast<size_t>(w)] = 0;
  }
  return 0;
}

int Graphics::Put(engine::Args a, std::span<const uint8_t> element, bool numeric_element) {
  if (IsText()) return kErrTextMode;
  if (!numeric_element || element.size() < static_cast<size_t>(kImageHeaderBytes))
    return kErrPutArray;
  const int w = BigEndian16(element, 2), h = BigEndian16(element, 4);
  const GraphicsPoint p{a[1].Int(), Y(a[2].Int())};
  if (a[0].number != 0) pos_ = p;
  if (w <= 0 || h <= 0) return 0;  // an empty image draws nothing
  // An image that claims more pixels than its array holds is refused, not read beyond it.
  if (static_cast<int64_t>(element.size()) < ImageBytes(w, h)) return kErrPutArray;
  // No picture is larger than a surface can be, so what lies beyond that is never seen.
  const int shown_w = std::min(w, raster::kMaxSurfaceSidePx);
  const int shown_h = std::min(h, raster::kMaxSurfaceSidePx);
  IndexedSurface image(shown_w, shown_h);
  const size_t row_bytes = static_cast<size_t>(ImageRowBytes(w));
  for (int row = 0; row < shown_h; ++row) {
    std::span<const uint8_t> in = element.subspan(kImageHeaderBytes + row * row_bytes, row_bytes);
    std::copy_n(in.begin(), shown_w, image.Row(row).begin());
  }
  const uint8_t rop = RopOfAction(a[4].Int());
  const Rect target = Rect::FromSize(p.x, p.y, w, h);
  DrawOnAll(target, [&](IndexedSurface& s) {
    raster::CopyRect(image, image.Bounds(), s, p.x, p.y, rop);
  });
  return 0;
}

}  // namespace qv::winrt
