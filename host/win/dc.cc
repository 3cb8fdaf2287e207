/*
 * Turns drawing calls in client coordinates into raster calls on the top-level window's surface.
 * Drawing methods put a Target on the stack, which finds the surface, narrows its clip and
 * supplies the origin, then undoes the clip and marks the window drawn as the method returns.
 * Font, colours, pen, brush and position live in the context and are applied with each call. The
 * window is looked up by handle every time, so a null surface means there is nothing to draw on.
 */
#include "host/win/dc.h"

#include <algorithm>
#include <utility>

#include "host/raster/blit.h"
#include "host/raster/text.h"

namespace qv::host::win {

using raster::Rect;

// The window's surface with this context's clip set for one drawing call.
class DeviceContext::Target {
 public:
  // SurfaceOf can run the pixel hook, which may draw through contexts of its own, so the old clip
  // is read only after it. The raw surface pointer is meant for one drawing call, with no messages
  // sent meanwhile.
  explicit Target(const DeviceContext& dc) : dc_(dc), surface_(dc.desktop_->SurfaceOf(dc.hwnd_)) {
    if (surface_ == nullptr) return;
    old_clip_ = surface_->clip();
    surface_->SetClip(dc.LimitInSurface());
    origin_ = dc.desktop_->ClientOriginInSurface(dc.hwnd_);
  }
  ~Target() {
    if (surface_ == nullptr) return;
    surface_->SetClip(old_clip_);
    dc_.desktop_->MarkDrawn(dc_.hwnd_);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  raster::RgbSurface* surface() const { return surface_; }
  int x(int client_x) const { return client_x + origin_.x; }
  int y(int client_y) const { return client_y + origin_.y; }
  Rect rect(const Rect& r) const { return r.Offset(origin_.x, origin_.y); }

 private:
  const DeviceContext& dc_;
  raster::RgbSurface* surface_;
  Rect old_clip_;
  Point origin_;
};

// The limit is taken once, here: if the window grows later, this context still draws only in the
// old area.
DeviceContext::DeviceContext(Desktop& desktop, Hwnd hwnd)
    : desktop_(&desktop), hwnd_(hwnd), limit_(desktop.GetClientRect(hwnd)) {
  font_.cell = &desktop.SystemFixedFont();
}

DeviceContext::DeviceContext(Desktop& desktop, Hwnd hwnd, const Rect& paint)
    : desktop_(&desktop), hwnd_(hwnd), limit_(Intersect(paint, desktop.GetClientRect(hwnd))) {
  font_.cell = &desktop.SystemFixedFont();
}

// Uses the window's present clip as well, so a limit 100 wide draws only 60 once the client area
// has shrunk to 60.
Rect DeviceContext::LimitInSurface() const {
  const Point o = desktop_->ClientOriginInSurface(hwnd_);
  return Intersect(limit_.Offset(o.x, o.y), desktop_->ClientClipInSurface(hwnd_));
}

DcFont DeviceContext::SelectFont(const raster::CellFont* font) {
  return SelectFont(DcFont{font, nullptr});
}
DcFont DeviceContext::SelectFont(const raster::ProportionalFont* font) {
  return SelectFont(DcFont{nullptr, font});
}
DcFont DeviceContext::SelectFont(DcFont font) {
  const DcFont old = font_;
  // A context always has a font: selecting none gives back the system fixed font.
  if (font.cell == nullptr && font.proportional == nullptr)
    font.cell = &desktop_->SystemFixedFont();
  // If both pointers are set the cell font wins. The text methods use the proportional font
  // untested whenever cell is null, so one of the two must be set.
  if (font.cell != nullptr) font.proportional = nullptr;
  font_ = font;
  return old;
}

uint32_t DeviceContext::SetTextColor(uint32_t xrgb) {
  return std::exchange(text_colour_, xrgb & 0xFFFFFF);
}
uint32_t DeviceContext::SetBkColor(uint32_t xrgb) {
  return std::exchange(bk_colour_, xrgb & 0xFFFFFF);
}
BkMode DeviceContext::SetBkMode(BkMode mode) {
  return std::exchange(bk_mode_, mode);
}
void DeviceContext::SetPen(uint32_t xrgb, bool none) {
  pen_ = xrgb & 0xFFFFFF;
  pen_none_ = none;
}
void DeviceContext::SetBrush(uint32_t xrgb, bool none) {
  brush_ = xrgb & 0xFFFFFF;
  brush_none_ = none;
}
uint8_t DeviceContext::SetRop2(uint8_t mode) {
  return std::exchange(rop2_, mode);
}
Point DeviceContext::MoveTo(int x, int y) {
  return std::exchange(pos_, Point{x, y});
}

// The limit can only shrink; drawing in a wider area again takes a new context.
void DeviceContext::IntersectClipRect(const Rect& r) {
  limit_ = Intersect(limit_, r);
}

Rect DeviceContext::ClipBox() const {
  const Point o = desktop_->ClientOriginInSurface(hwnd_);
  return LimitInSurface().Offset(-o.x, -o.y);
}

// The width is returned even when the window has gone, so callers can chain pieces of text. Three
// characters of a cell font 8 wide, drawn at x = 10, return 34. The current position is neither
// used nor moved.
int DeviceContext::TextOut(int x, int y, std::string_view text) {
  Target t(*this);
  const int width = GetTextExtent(text);
  if (t.surface() == nullptr) return x + width;
  const auto bg = bk_mode_ == BkMode::kOpaque ? raster::TextBackground::kOpaque
                                              : raster::TextBackground::kTransparent;
  if (font_.cell != nullptr)
    raster::DrawText(*t.surface(), t.x(x), t.y(y), text, *font_.cell, text_colour_, bk_colour_, bg);
  else
    raster::DrawText(*t.surface(), t.x(x), t.y(y), text, *font_.proportional, text_colour_,
                     bk_colour_, bg);
  return x + width;
}

// In a cell font each byte takes one cell.
int DeviceContext::GetTextExtent(std::string_view text) const {
  if (font_.cell != nullptr) return static_cast<int>(text.size()) * font_.cell->width();
  return font_.proportional->TextWidth(text);
}

TextMetrics DeviceContext::GetTextMetrics() const {
  TextMetrics m;
  if (font_.cell != nullptr) {
    m.height = font_.cell->height();
    m.average_width = m.max_width = font_.cell->width();
  } else {
    m.height = font_.proportional->height();
    m.average_width = font_.proportional->AverageWidth();
    m.max_width = font_.proportional->MaxWidth();
  }
  return m;
}

void DeviceContext::FillRect(const Rect& r, uint32_t xrgb) {
  Target t(*this);
  if (t.surface()) raster::FillRect(*t.surface(), t.rect(r), xrgb & 0xFFFFFF);
}

// Inverting ignores the pattern, so 0 serves; a second call with the same area restores the
// pixels.
void DeviceContext::InvertRect(const Rect& r) {
  Target t(*this);
  if (t.surface()) raster::PatternRect(*t.surface(), t.rect(r), raster::kRopDstInvert, 0u);
}

void DeviceContext::SetPixel(int x, int y, uint32_t xrgb) {
  Target t(*this);
  if (t.surface()) t.surface()->Set(t.x(x), t.y(y), xrgb & 0xFFFFFF);
}

// Does without a Target, since reading must not mark the window as drawn; the limit is therefore
// tested by hand.
uint32_t DeviceContext::GetPixel(int x, int y) const {
  raster::RgbSurface* s = desktop_->SurfaceOf(hwnd_);
  if (s == nullptr) return 0;
  const Point o = desktop_->ClientOriginInSurface(hwnd_);
  // Outside the context's area the window system answered "no colour"; 0 here.
  if (!LimitInSurface().Contains(x + o.x, y + o.y)) return 0;
  return s->Get(x + o.x, y + o.y);
}

// The position moves even with no pen. The last pixel is left to the next line: from (0, 0) to (5,
// 0) x = 0 to 4 is drawn, and a line on from there starts at 5, so an inverting mode does not hit
// the corner twice.
void DeviceContext::LineTo(int x, int y) {
  if (!pen_none_) {
    Target t(*this);
    if (t.surface())
      raster::DrawLine(*t.surface(), t.x(pos_.x), t.y(pos_.y), t.x(x), t.y(y), pen_,
                       raster::LineEnds::kOmitLast, rop2_);
  }
  pos_ = Point{x, y};
}

void DeviceContext::Rectangle(const Rect& r) {
  Target t(*this);
  if (t.surface() == nullptr || r.IsEmpty()) return;
  const Rect sr = t.rect(r);
  if (!brush_none_) {
    // With a pen the fill stays one pixel inside, so the outline's drawing mode combines with the
    // old pixels and not with the brush.
    const Rect inner = pen_none_ ? sr : Rect{sr.left + 1, sr.top + 1, sr.right - 1, sr.bottom - 1};
    raster::FillRect(*t.surface(), inner, brush_);
  }
  if (!pen_none_) raster::DrawRectOutline(*t.surface(), sr, pen_, rop2_);
}

void DeviceContext::Ellipse(const Rect& r) {
  Target t(*this);
  if (t.surface() == nullptr || r.IsEmpty()) return;
  const Rect sr = t.rect(r);
  if (!brush_none_)
    raster::FillEllipse(*t.surface(), sr.left, sr.top, sr.right - 1, sr.bottom - 1, brush_);
  if (!pen_none_)
    raster::DrawEllipse(*t.surface(), sr.left, sr.top, sr.right - 1, sr.bottom - 1, pen_, rop2_);
}

void DeviceContext::Scroll(const Rect& area, int dx, int dy) {
  Target t(*this);
  if (t.surface() == nullptr) return;
  const Rect sa = Intersect(t.rect(area), t.surface()->clip());
  if (sa.IsEmpty()) return;
  const Rect old_clip = t.surface()->clip();
  // Keeps moved pixels from landing outside the area. In an area 100 high with dy = -16, row 16
  // lands on row 0, the first 16 rows are cut off, and rows 84 to 99 keep their old pixels.
  t.surface()->SetClip(sa);
  // A copy within one surface reads its source whole before writing.
  raster::CopyRect(*t.surface(), sa, *t.surface(), sa.left + dx, sa.top + dy);
  t.surface()->SetClip(old_clip);
}

void DeviceContext::BitBlt(int x, int y, const raster::RgbSurface& src, const Rect& src_rect,
                           uint8_t rop3) {
  Target t(*this);
  // Only the destination is moved by the window's origin; src_rect stays in the picture's own
  // coordinates. The brush colour goes along for raster operations that use a pattern.
  if (t.surface()) raster::CopyRect(src, src_rect, *t.surface(), t.x(x), t.y(y), rop3, brush_);
}

void DeviceContext::BitBlt(int x, int y, const raster::IndexedSurface& src, const Rect& src_rect,
                           const raster::Palette& palette) {
  Target t(*this);
  if (t.surface()) raster::CopyRect(src, src_rect, *t.surface(), t.x(x), t.y(y), palette);
}

}  // namespace qv::host::win
