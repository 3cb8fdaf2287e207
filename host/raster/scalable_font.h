// Scalable program fonts: an installed outline font (font_match.h) at a size, weight, slant,
// decoration and rotation of a program's choosing, measured and drawn the way that era's
// window system drew its outline fonts: monochrome (a palette device has no shades between a
// text colour and its background), hinted to whole pixels, every character advancing by a
// whole number of pixels, so a string's extent is the sum of its characters' advances.
//
// Sizes are in device pixels. A positive height asks for the cell height (ascent + descent),
// a negative one for the character height (the em), 0 for the default size; a width asks for
// the average character width (0: the face's own proportions). The escapement turns the
// baseline counter-clockwise in tenths of a degree around the text's top-left corner; the
// extent stays what it is unturned. Text is addressed by its cell's top-left corner.
//
// Codes are 8-bit characters of the font's character set: OEM (255) is code page 437,
// anything else the ANSI code page 1252. A code the font lacks shows its default glyph.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/raster/font_match.h"
#include "host/raster/surface.h"

namespace qv::host::raster {

inline constexpr int kCharsetAnsi = 0;
inline constexpr int kCharsetOem = 255;

struct ScalableFontSpec {
  int height = 0;
  int width = 0;
  int escapement = 0;   // tenths of a degree, counter-clockwise
  int weight = 0;       // 0: normal (400)
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  int charset = kCharsetAnsi;
  int pitch_and_family = 0;
  std::string face;
  int dpi = 96;         // the device's pixels per inch (its digitised aspect)
};

// The device-pixel figures of the font, in the order the window system's text metrics gave.
struct TextMetrics {
  int height = 0, ascent = 0, descent = 0, internal_leading = 0, external_leading = 0;
  int ave_char_width = 0, max_char_width = 0, weight = 0;
  int italic = 0, underlined = 0, struck_out = 0;
  int first_char = 0, last_char = 0, default_char = 0, break_char = 0;
  int pitch_and_family = 0, char_set = 0, overhang = 0, aspect_x = 0, aspect_y = 0;
};

// The cell height of a font asked for with height 0.
inline constexpr int kDefaultFontCellHeight = 16;
// No font is taller than this many pixels, nor wider on average (a request beyond that is
// refused rather than drawn as an endless run of memory).
inline constexpr int kMaxFontSizePx = 2048;
// Glyphs of fonts up to this height are kept once drawn; larger ones (banners on a 300-dpi
// page) are drawn anew each time rather than held by the megabyte.
inline constexpr int kMaxCachedGlyphPx = 256;

class ScalableFont {
 public:
  ~ScalableFont();
  ScalableFont(const ScalableFont&) = delete;
  ScalableFont& operator=(const ScalableFont&) = delete;

  // Null with [error] set when the font cannot be made (an absurd size, no font file that
  // FreeType can read).
  static std::unique_ptr<ScalableFont> Create(const ScalableFontSpec& spec, std::string* error = nullptr);

  const TextMetrics& metrics() const { return metrics_; }
  // The installed family that draws it, e.g. "Liberation Sans".
  const std::string& face_name() const { return file_.family; }
  const std::string& file_path() const { return file_.path; }
  const ScalableFontSpec& spec() const { return spec_; }

  int Advance(uint8_t code) const { return advance_[code]; }
  int TextWidth(std::string_view text) const;
  const std::array<int, 256>& advances() const { return advance_; }

  // Draws [text] with its cell's top-left corner at (x, y): with [background] the cell of the
  // text (its extent by the cell height, turned with it) is filled first; then the glyphs,
  // the underline and the strike-out in [foreground]. Returns the extent.
  int Draw(IndexedSurface& surface, int x, int y, std::string_view text, uint8_t foreground,
           std::optional<uint8_t> background) const;

 private:
  struct Glyph {
    bool loaded = false;
    int left = 0, top = 0;  // of the bitmap, from the pen on the baseline (top upwards)
    int width = 0, rows = 0;
    std::vector<uint8_t> bits;  // one byte per pixel, 0 or 1
  };
  struct Face;

  ScalableFont() = default;
  const Glyph& GlyphOf(uint8_t code) const;
  // Fills the rectangle [u0, u1) x [v0, v1) of text space (u along the baseline, v down from
  // the cell's top) turned by the escapement around (x, y).
  void FillTextRect(IndexedSurface& s, int x, int y, double u0, double v0, double u1, double v1,
                    uint8_t colour) const;

  ScalableFontSpec spec_;
  FontFile file_;
  std::unique_ptr<Face> face_;
  TextMetrics metrics_;
  std::array<int, 256> advance_{};
  std::array<char32_t, 256> unicode_{};
  double cos_ = 1, sin_ = 0;
  int underline_top_ = 0, underline_size_ = 1;   // v from the cell's top
  int strike_top_ = 0, strike_size_ = 1;
  int bold_strength_ = 0;                        // 26.6 pixels of made-up boldness
  mutable std::array<Glyph, 256> glyphs_;  // kept for fonts up to kMaxCachedGlyphPx high
  mutable Glyph scratch_;                   // the glyph of a larger font, drawn at once
};

}  // namespace qv::host::raster
