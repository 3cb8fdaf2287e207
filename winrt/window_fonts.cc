// The program's fonts on the window: CREATEFONT, SELECTFONT, FONT, FONT$ and DLEN, and the
// console's text drawn in a program font. Program fonts exist in pixel mode only (SCREEN
// 1000); the console's cell font is font slot 0.
//
// Each output target has the font that was last selected into it, as each device context of
// the window system had: SELECTFONT selects into the current target, a target switch keeps
// the cell size but draws and measures in the font of the target it switches to.
#include <cmath>

#include "winrt/window_platform.h"

namespace qv::winrt {

namespace raster = host::raster;

namespace {

constexpr int kPixelMode = 1000;
constexpr int kPrinterDpi = 300;

}  // namespace

void WindowPlatform::CreateFont(engine::Args a) {
  EnsureWindow();
  if (graphics_.screen_mode < kPixelMode) {
    Raise(kErrTextMode);
    return;
  }
  Raise(program_fonts_.Create(a));
}

void WindowPlatform::SelectFont(engine::Args a) {
  EnsureWindow();
  if (graphics_.screen_mode < kPixelMode) return;
  const int slot = a[0].Int();
  if (slot < 0 || slot > kHighestFontSlot) {
    Raise(kErrFontSlot);
    return;
  }
  if (slot > 0 && program_fonts_.Get(slot) == nullptr) {
    Raise(kErrEmptyFontSlot);
    return;
  }
  UseFontSlot(slot);
  // The caret takes the new cell height (it shows only while INPUT waits in a graphics mode).
  if (!Redirected() && caret_shown_) MakeCaret();
}

void WindowPlatform::UseFontSlot(int slot) {
  FlushDrawing();  // what is pending is drawn in the font it was written in
  font_slot_ = slot;
  target_fonts_[static_cast<size_t>(graphics_.target())] = slot;
  if (const raster::ScalableFont* f = program_fonts_.Get(slot)) {
    cell_height_ = f->metrics().height;
    cell_width_ = f->metrics().ave_char_width;
  } else if (font_ != nullptr) {
    cell_height_ = font_->height();
    cell_width_ = font_->width();
  }
  ApplyTargetFont();
}

void WindowPlatform::ApplyTargetFont() {
  if (!console_.pixel_mode()) return;
  // Characters advance by their width in the target's font; lines stay a cell high.
  if (const raster::ScalableFont* f = TargetFont()) {
    console_.SetPixelAdvances(f->advances(), cell_width_, cell_height_);
  } else if (font_ != nullptr) {
    std::array<int, 256> widths;
    widths.fill(font_->width());
    console_.SetPixelAdvances(widths, font_->width(), cell_height_);
  }
}

void WindowPlatform::DrawTargetText(int x, int y, std::string_view text, uint16_t attribute) {
  const raster::ScalableFont* f = TargetFont();
  if (f == nullptr) return;
  const auto fg = static_cast<uint8_t>(attribute & 0xFF);
  const auto bg = static_cast<uint8_t>(attribute >> 8);
  const int extent = f->TextWidth(text), height = f->metrics().height;
  raster::Rect r = raster::Rect::FromSize(x, y, extent + 1, height);
  if (f->spec().escapement % 3600 != 0) {
    // Turned text reaches around its corner in every direction, at most this far.
    const int reach = extent + height + 2;
    r = raster::Rect{x - reach, y - reach, x + reach, y + reach};
  }
  graphics_.DrawOnAll(r, [&](raster::IndexedSurface& s) { f->Draw(s, x, y, text, fg, bg); });
}

bool WindowPlatform::Output::TextWritten(int row, int column, std::string_view text,
                                         uint16_t attribute) {
  if (!p_.console_.pixel_mode() || p_.TargetFont() == nullptr) return false;
  p_.DrawTargetText(column, row, text, attribute);
  return true;
}

double WindowPlatform::Font(engine::Args a) {
  EnsureWindow();
  const int n = a.empty() ? 0 : a[0].Int();
  const int dpi = graphics_.target() == 3 ? kPrinterDpi : kDisplayDpi;
  raster::TextMetrics m;
  if (const raster::ScalableFont* f = TargetFont()) {
    m = f->metrics();
  } else if (font_ != nullptr) {
    m = CellFontMetrics(*font_, dpi);
  }
  m.aspect_x = m.aspect_y = dpi;
  return FontMetric(m, n, graphics_.line_doubling);
}

std::string WindowPlatform::FontName(engine::Args a) {
  (void)a;  // evaluated, not used
  EnsureWindow();
  if (const raster::ScalableFont* f = TargetFont()) return f->face_name().substr(0, 127);
  // The console's cell fonts: the OEM font the console asks for, or the private fonts of the
  // graphics modes.
  if (private_font_ && font_ == &*private_font_) return font_->height() == 14 ? "qvr8x14" : "qvr8x8";
  return "Terminal";
}

double WindowPlatform::Dlen(engine::Args a) {
  EnsureWindow();
  const std::string_view text = a.empty() ? std::string_view{} : std::string_view{a[0].text};
  if (const raster::ScalableFont* f = TargetFont()) return f->TextWidth(text);
  return static_cast<double>(text.size()) * (font_ != nullptr ? font_->width() : cell_width_);
}

}  // namespace qv::winrt
