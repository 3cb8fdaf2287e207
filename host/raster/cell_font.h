// Cell fonts: 256 glyph bitmaps of one cell size, indexed by the codes of an 8-bit character
// set (CP437 for the console, ANSI for the window system's own text), and the loader of the
// Linux console's PSF font files (PSF1 and PSF2, plain or gzip-compressed) into them.
//
// A PSF font lists its glyphs by Unicode code point (its Unicode table); the loader picks the
// glyph of each code through that table, or takes glyph n for code n when the file has none. Codes
// the file does not cover stay blank and are marked missing, so that a font set can fill them in
// from another font. Malformed files give an error text, never a crash.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host/raster/cp437.h"

namespace qv::host::raster {

class CellFont {
 public:
  static constexpr int kGlyphCount = 256;
  static constexpr int kMaxWidthPx = 32;
  static constexpr int kMaxHeightPx = 64;

  // A font of blank, missing glyphs; sides are clamped to 1 .. kMax.
  CellFont(int width_px, int height_px);

  int width() const { return width_px_; }
  int height() const { return height_px_; }

  // Pixel (x, y) of glyph `code`; false outside the cell.
  bool Pixel(uint8_t code, int x, int y) const;
  void SetPixel(uint8_t code, int x, int y, bool on);
  // Row y of glyph `code` as bits: bit x is pixel x (bit 0 the leftmost). 0 outside the cell.
  uint32_t Row(uint8_t code, int y) const;
  void SetRow(uint8_t code, int y, uint32_t bits);
  void ClearGlyph(uint8_t code);

  bool HasGlyph(uint8_t code) const { return present_[code]; }
  void SetHasGlyph(uint8_t code, bool present) { present_[code] = present; }
  int GlyphCountPresent() const;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

 private:
  std::size_t Index(uint8_t code, int y) const {
    return static_cast<std::size_t>(code) * static_cast<std::size_t>(height_px_) +
           static_cast<std::size_t>(y);
  }

  int width_px_;
  int height_px_;
  uint32_t row_mask_;
  std::vector<uint32_t> rows_;
  std::vector<bool> present_;
  std::string name_;
};

struct FontLoadResult {
  std::optional<CellFont> font;
  std::string error;  // set when font is empty
};

// Parses the bytes of an uncompressed PSF1 or PSF2 file into the order of `charset`.
FontLoadResult ParsePsf(std::span<const uint8_t> bytes,
                        const CharsetTable& charset = Cp437ToUnicode());
// Reads a PSF file, gzip-compressed or not, and parses it; the font is named after the file.
// The glyph cell of a PSF file (plain or gzip) from its header alone, without reading its
// glyphs: {width, height}, or nothing when the file is missing or its header is not one that
// ParsePsf accepts. A file that passes may still fail to load in full (a short file).
std::optional<std::pair<int, int>> PeekPsfCell(const std::string& path);
FontLoadResult LoadPsfFile(const std::string& path, const CharsetTable& charset = Cp437ToUnicode());

}  // namespace qv::host::raster
