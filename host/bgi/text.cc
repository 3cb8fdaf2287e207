// The library's text operations: the bitmap font and the stroked fonts, measured and drawn.
#include <algorithm>
#include <cmath>

#include "host/bgi/bitmap_font.h"
#include "host/bgi/graphics.h"
#include "host/bgi/stroked_font.h"

namespace qv::host::bgi {
namespace {

// Set for a number outside 0 to kHighestFont; kFontNotFound instead means a valid number whose
// font could not be loaded.
constexpr int kInvalidFontNumber = -11;

// How the current settings draw: a stroked font with its pixels per font unit on each axis,
// or (stroked == null) the bitmap font in cells of cell_w x cell_h.
struct Layout {
  const StrokedFont* stroked = nullptr;
  double sx = 1, sy = 1;
  int cell_w = 8, cell_h = 8;
};

// Replaces only 0, so a negative value passes through and callers take std::abs first.
int Positive(int v) { return v == 0 ? 1 : v; }

// A stroked font that cannot be loaded falls through to the bitmap cells, so callers only have to
// test l.stroked.
Layout LayoutFor(const TextSettings& t) {
  Layout l;
  const bool user = t.char_size == kUserCharSize;
  if (t.font != kDefaultFont) {
    l.stroked = LoadedStrokedFont(t.font, nullptr);
    if (l.stroked != nullptr) {
      const double unit = StrokedFontFor(t.font)->unit_px;
      // The cast keeps the fraction: user factors 3 / 2 give 1.5 times the font's own size, as
      // size 6 does with 6 / 4.0.
      l.sx = unit * (user ? static_cast<double>(t.mult_x) / t.div_x : t.char_size / 4.0);
      l.sy = unit * (user ? static_cast<double>(t.mult_y) / t.div_y : t.char_size / 4.0);
      return l;
    }
  }
  // Multiplying before dividing keeps the fraction in whole pixels: 3 / 2 gives 8 * 3 / 2 = 12,
  // where dividing first would give 8.
  l.cell_w = user ? 8 * t.mult_x / t.div_x : 8 * t.char_size;
  l.cell_h = user ? 8 * t.mult_y / t.div_y : 8 * t.char_size;
  return l;
}

// The sum stays in unscaled font units, so TextWidth rounds once for the whole text and not once
// per glyph.
double StrokedAdvance(const StrokedFont& f, std::string_view text) {
  double units = 0;
  for (char c : text) {
    const StrokeGlyph& g = f.Glyph(static_cast<uint8_t>(c));
    units += g.right - g.left;
  }
  return units;
}

}  // namespace

// A bad number or an unreadable font selects the bitmap font, yet the direction and size still
// take effect.
void Graphics::SetTextStyle(int font, int direction, int char_size) {
  text_result_ = kOk;
  text_error_.clear();
  if (font < kDefaultFont || font > kHighestFont) {
    text_result_ = kInvalidFontNumber;
    text_error_ = "there is no font " + std::to_string(font);
    font = kDefaultFont;
  } else if (font != kDefaultFont && LoadedStrokedFont(font, &text_error_) == nullptr) {
    text_result_ = kFontNotFound;
    font = kDefaultFont;
  }
  text_.font = font;
  text_.direction = direction == kVertDir ? kVertDir : kHorizDir;
  // 0 passes through as kUserCharSize and brings the stored mult / div factors into use; a
  // negative size becomes 1.
  text_.char_size = char_size < 0 ? 1 : std::min(char_size, kMaxCharSize);
}

// Also switches to the user size; the factors outlast a later SetTextStyle with another size.
void Graphics::SetUserCharSize(int mult_x, int div_x, int mult_y, int div_y) {
  text_.mult_x = Positive(std::abs(mult_x));
  text_.div_x = Positive(std::abs(div_x));
  text_.mult_y = Positive(std::abs(mult_y));
  text_.div_y = Positive(std::abs(div_y));
  text_.char_size = kUserCharSize;
}

// Each axis is checked by itself: a value out of range leaves that setting as it was.
void Graphics::SetTextJustify(int horizontal, int vertical) {
  if (horizontal >= kLeftText && horizontal <= kRightText) text_.horizontal = horizontal;
  if (vertical >= kBottomText && vertical <= kTopText) text_.vertical = vertical;
}

int Graphics::TextWidth(std::string_view text) const {
  const Layout l = LayoutFor(text_);
  if (l.stroked == nullptr) return static_cast<int>(text.size()) * l.cell_w;
  return static_cast<int>(std::lround(StrokedAdvance(*l.stroked, text) * l.sx));
}

int Graphics::TextHeight(std::string_view text) const {
  (void)text;  // one height for every text, as the library measures it
  const Layout l = LayoutFor(text_);
  if (l.stroked == nullptr) return l.cell_h;
  return static_cast<int>(std::lround((l.stroked->bottom() - l.stroked->top()) * l.sy));
}

void Graphics::OutTextXY(int x, int y, std::string_view text) {
  if (!active_ || text.empty()) return;
  const Layout l = LayoutFor(text_);
  const int w = TextWidth(text), h = TextHeight(text);
  // u0 and v0 are whole pixels that shift the box against the point; centred text 15 wide starts
  // at -7, as the division truncates towards zero.
  const int u0 = text_.horizontal == kCenterText ? -w / 2 : text_.horizontal == kRightText ? -w : 0;
  const int v0 = text_.vertical == kCenterText ? -h / 2 : text_.vertical == kBottomText ? -h : 0;
  const bool vertical = text_.direction == kVertDir;
  // A point of the horizontal layout (u along the text, v down across it) on the screen.
  auto sx = [&](double u, double v) {
    // Turned a quarter, v runs to the right and u runs up the screen, hence y minus u in sy.
    return vertical ? x + v0 + static_cast<int>(std::lround(v)) : x + u0 + static_cast<int>(std::lround(u));
  };
  auto sy = [&](double u, double v) {
    return vertical ? y - u0 - static_cast<int>(std::lround(u)) : y + v0 + static_cast<int>(std::lround(v));
  };

  if (l.stroked == nullptr) {
    const raster::CellFont& font = DefaultBitmapFont();
    int pen = 0;
    for (char c : text) {
      const auto code = static_cast<uint8_t>(c);
      for (int gy = 0; gy < 8; ++gy) {
        // Each block ends where the next begins, so scaling leaves no gaps or overlaps: in a cell
        // 12 wide, column 0 covers pixel 0 and column 1 covers pixels 1 and 2.
        for (int gx = 0; gx < 8; ++gx) {
          if (!font.Pixel(code, gx, gy)) continue;
          // The glyph pixel covers a block of the scaled cell, by nearest pixel.
          for (int py = gy * l.cell_h / 8; py < (gy + 1) * l.cell_h / 8; ++py)
            for (int px = gx * l.cell_w / 8; px < (gx + 1) * l.cell_w / 8; ++px) {
              const int u = pen + px;
              // Pixel u spans u to u + 1, which turned upwards ends one row higher; the extra -1
              // puts u = 0 just above the point.
              if (vertical)
                PutPixel(x + v0 + py, y - u0 - u - 1, colour_);
              else
                PutPixel(x + u0 + u, y + v0 + py, colour_);
            }
        }
      }
      pen += l.cell_w;
    }
    return;
  }

  const StrokedFont& f = *l.stroked;
  // Kept fractional so that rounding errors do not add up along the text.
  double pen = 0;
  for (char c : text) {
    const StrokeGlyph& g = f.Glyph(static_cast<uint8_t>(c));
    for (const auto& stroke : g.strokes) {
      auto at = [&](StrokePoint p) {
        // The glyph's left edge lands on the pen and the top of the capitals on v = 0.
        const double u = pen + (p.x - g.left) * l.sx, v = (p.y - f.top()) * l.sy;
        return std::pair{sx(u, v), sy(u, v)};
      };
      auto [px, py] = at(stroke.front());
      // A stroke of one point has no segment for the loop below, so it is drawn as a dot.
      if (stroke.size() == 1) PutPixel(px, py, colour_);
      for (std::size_t i = 1; i < stroke.size(); ++i) {
        auto [qx, qy] = at(stroke[i]);
        Line(px, py, qx, qy);
        px = qx, py = qy;
      }
    }
    pen += (g.right - g.left) * l.sx;
  }
}

void Graphics::OutText(std::string_view text) {
  OutTextXY(x_, y_, text);
  // Other directions and justifications leave the position alone; the sum is taken in 64 bits so
  // it cannot overflow an int.
  if (text_.direction == kHorizDir && text_.horizontal == kLeftText)
    x_ = Held(int64_t{x_} + TextWidth(text));
}

}  // namespace qv::host::bgi
