/*
 * Stores glyph bitmaps as one 32-bit word per pixel row, and turns PSF font files into such
 * bitmaps arranged in the order of an 8-bit character set. Loading inflates the file into memory,
 * checks its header and sizes, then reads the Unicode table, if there is one, into a map from code
 * point to glyph number. The last step looks up each of the 256 codes in that map and converts its
 * bitmap row by row. Size checks come before the slicing and copying that rely on them. Failures
 * come back as an error text in the result, with no font.
 */
#include "host/raster/cell_font.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "host/raster/cp437.h"

namespace qv::host::raster {

// The mask and the row storage are computed from the clamped sizes, so they rely on the width and
// height members being declared, and thus initialised, first. Width 32 is a case of its own
// because shifting a 32-bit value by 32 is undefined; width 8 gives 0xFF.
CellFont::CellFont(int width_px, int height_px)
    : width_px_(std::clamp(width_px, 1, kMaxWidthPx)),
      height_px_(std::clamp(height_px, 1, kMaxHeightPx)),
      row_mask_(width_px_ == 32 ? 0xFFFFFFFFu : ((1u << width_px_) - 1u)),
      rows_(static_cast<std::size_t>(kGlyphCount) * static_cast<std::size_t>(height_px_), 0u),
      present_(kGlyphCount, false) {}

bool CellFont::Pixel(uint8_t code, int x, int y) const {
  if (x < 0 || x >= width_px_ || y < 0 || y >= height_px_) return false;
  return (rows_[Index(code, y)] >> x) & 1u;
}

void CellFont::SetPixel(uint8_t code, int x, int y, bool on) {
  // Besides rejecting pixels outside the cell, this keeps the shift below 32 and stops a bad y
  // from landing in the rows of a neighbouring glyph, as all glyphs share one vector.
  if (x < 0 || x >= width_px_ || y < 0 || y >= height_px_) return;
  uint32_t& row = rows_[Index(code, y)];
  if (on) {
    row |= 1u << x;
  } else {
    row &= ~(1u << x);
  }
}

uint32_t CellFont::Row(uint8_t code, int y) const {
  if (y < 0 || y >= height_px_) return 0;
  return rows_[Index(code, y)];
}

void CellFont::SetRow(uint8_t code, int y, uint32_t bits) {
  if (y < 0 || y >= height_px_) return;
  // Masking keeps the bits beyond the cell width at zero, so callers of Row() see no pixels
  // outside the cell.
  rows_[Index(code, y)] = bits & row_mask_;
}

// Only the pixels are reset; whether the glyph counts as present is left as it was.
void CellFont::ClearGlyph(uint8_t code) {
  for (int y = 0; y < height_px_; ++y) rows_[Index(code, y)] = 0;
}

int CellFont::GlyphCountPresent() const {
  return static_cast<int>(std::count(present_.begin(), present_.end(), true));
}

namespace {

// Each byte with its bits in the opposite order.
constexpr std::array<uint8_t, 256> kReversed = [] {
  std::array<uint8_t, 256> t{};
  for (int v = 0; v < 256; ++v) {
    // Bit n moves to bit 7 - n: 0x06 (bits 1 and 2) becomes 0x60 (bits 6 and 5).
    int r = 0;
    for (int bit = 0; bit < 8; ++bit)
      if (v & (1 << bit)) r |= 0x80 >> bit;
    t[static_cast<std::size_t>(v)] = static_cast<uint8_t>(r);
  }
  return t;
}();

constexpr uint32_t kPsf2Magic = 0x864AB572;
constexpr uint32_t kPsf2HasUnicodeTable = 1;
constexpr std::size_t kMaxFileBytes = 8u << 20;

// Reads a little-endian value whatever the byte order of the host. There is no bounds check: the
// caller must have made sure that four bytes exist from `at`.
uint32_t Le32(std::span<const uint8_t> b, std::size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
         (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// The raw glyphs of a file before they are sorted into CP437 order.
struct PsfGlyphs {
  int width = 0;
  int height = 0;
  std::size_t count = 0;
  std::size_t bytes_per_glyph = 0;
  // A view into the bytes given to ParsePsf, not a copy, so this struct must not outlive them.
  std::span<const uint8_t> data;
  std::unordered_map<char32_t, std::size_t> by_unicode;  // empty: glyph n is code n
};

FontLoadResult Error(std::string text) {
  return FontLoadResult{std::nullopt, std::move(text)};
}

void AddMapping(PsfGlyphs& g, char32_t cp, std::size_t glyph) {
  g.by_unicode.emplace(cp, glyph);  // the first glyph listed for a code point wins
}

// PSF1 table: per glyph 16-bit code points up to 0xFFFF; 0xFFFE starts sequences, skipped.
void ReadPsf1Table(std::span<const uint8_t> table, PsfGlyphs& g) {
  std::size_t glyph = 0;
  bool in_sequences = false;
  // Needing two bytes per step drops an odd byte at the end, and stopping at the glyph count
  // ignores entries beyond the last glyph.
  for (std::size_t at = 0; at + 1 < table.size() && glyph < g.count; at += 2) {
    const char32_t v = static_cast<char32_t>(table[at] | (table[at + 1] << 8));
    if (v == 0xFFFF) {
      ++glyph;
      in_sequences = false;
    } else if (v == 0xFFFE) {
      in_sequences = true;
    } else if (!in_sequences) {
      AddMapping(g, v, glyph);
    }
  }
}

// PSF2 table: per glyph UTF-8 characters up to 0xFF; 0xFE starts sequences, skipped.
void ReadPsf2Table(std::span<const uint8_t> table, PsfGlyphs& g) {
  std::size_t glyph = 0;
  bool in_sequences = false;
  std::size_t at = 0;
  while (at < table.size() && glyph < g.count) {
    const uint8_t b = table[at];
    if (b == 0xFF) {
      ++glyph;
      in_sequences = false;
      ++at;
      continue;
    }
    if (b == 0xFE) {
      in_sequences = true;
      ++at;
      continue;
    }
    // The lead byte gives the top bits and the number of continuation bytes, each of which adds
    // six bits: CE B2 starts with 0x0E, and (0x0E << 6) | 0x32 gives U+03B2.
    int extra = 0;
    char32_t cp = 0;
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      extra = 3;
    } else {
      ++at;  // a stray continuation byte: skip it
      continue;
    }
    ++at;
    bool ok = true;
    for (int i = 0; i < extra; ++i, ++at) {
      // The offending byte is not consumed, so the outer loop reads it afresh. A 0xFF that cuts a
      // character short therefore still ends its glyph's list and the glyph numbers stay in step.
      if (at >= table.size() || (table[at] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (table[at] & 0x3F);
    }
    if (ok && !in_sequences) AddMapping(g, cp, glyph);
  }
}

CellFont ToCharset(const PsfGlyphs& g, const CharsetTable& charset) {
  CellFont font(g.width, g.height);
  const std::size_t bytes_per_row = static_cast<std::size_t>((g.width + 7) / 8);
  for (int code = 0; code < CellFont::kGlyphCount; ++code) {
    const auto c = static_cast<uint8_t>(code);
    const char32_t cp = charset[c];
    std::optional<std::size_t> glyph;
    // An empty map also results from a table that yielded no mappings; glyphs are then taken by
    // position as well.
    if (g.by_unicode.empty()) {
      if (static_cast<std::size_t>(code) < g.count) glyph = static_cast<std::size_t>(code);
    } else {
      // The charset's own code point is tried before its alternative. Zero is skipped because it
      // stands for "none" in both places.
      for (char32_t candidate : {cp, UnicodeAlternative(cp)}) {
        auto it = g.by_unicode.find(candidate);
        if (candidate != 0 && it != g.by_unicode.end()) {
          glyph = it->second;
          break;
        }
      }
    }
    if (!glyph) {
      // Blanks need no glyph of their own: they show nothing in any font.
      if (IsBlankCodePoint(cp)) font.SetHasGlyph(c, true);
      continue;
    }
    // Stays in range because the glyph number is below the count and the data was cut to exactly
    // count times bytes per glyph.
    const auto bitmap = g.data.subspan(*glyph * g.bytes_per_glyph, g.bytes_per_glyph);
    // A file's row has the leftmost pixel in the top bit of its first byte; ours in bit 0:
    // each byte reversed, the bytes side by side, the pixels beyond the width dropped.
    const uint32_t width_mask = g.width >= 32 ? ~0u : (1u << g.width) - 1;
    for (int y = 0; y < g.height; ++y) {
      uint32_t bits = 0;
      // For width 12, the bytes 0x80 0x10 become 0x01 and 0x08, and 0x01 | (0x08 << 8) = 0x801
      // sets pixels 0 and 11.
      for (int b = 0; b * 8 < g.width; ++b)
        bits |= static_cast<uint32_t>(kReversed[bitmap[static_cast<std::size_t>(y) * bytes_per_row +
                                                       static_cast<std::size_t>(b)]])
                << (8 * b);
      font.SetRow(c, y, bits & width_mask);
    }
    font.SetHasGlyph(c, true);
  }
  return font;
}

}  // namespace

FontLoadResult ParsePsf(std::span<const uint8_t> bytes, const CharsetTable& charset) {
  PsfGlyphs g;
  std::span<const uint8_t> table;
  bool has_table = false;
  bool psf1 = false;
  if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
    psf1 = true;
    const uint8_t mode = bytes[2];
    g.width = 8;
    g.height = bytes[3];
    g.count = (mode & 1) ? 512 : 256;
    g.bytes_per_glyph = g.height;
    has_table = (mode & 6) != 0;
    if (g.height == 0) return Error("PSF font with glyphs of height 0");
    // The glyphs follow the 4-byte header directly: 256 glyphs of height 16 end at 4 + 256 * 16 =
    // 4100, where the table starts.
    const std::size_t end = 4 + g.count * g.bytes_per_glyph;
    if (end > bytes.size()) return Error("PSF font file is shorter than its glyphs");
    g.data = bytes.subspan(4, g.count * g.bytes_per_glyph);
    table = bytes.subspan(end);
  } else if (bytes.size() >= 32 && Le32(bytes, 0) == kPsf2Magic) {
    const uint32_t header_size = Le32(bytes, 8);
    const uint32_t flags = Le32(bytes, 12);
    const uint32_t length = Le32(bytes, 16);
    const uint32_t char_size = Le32(bytes, 20);
    const uint32_t height = Le32(bytes, 24);
    const uint32_t width = Le32(bytes, 28);
    if (width == 0 || height == 0) return Error("PSF2 font with empty glyphs");
    if (width > CellFont::kMaxWidthPx || height > CellFont::kMaxHeightPx) {
      return Error("PSF2 font glyphs are larger than 32 x 64 pixels");
    }
    // Rows are padded to whole bytes, so a 12 x 24 glyph takes 24 * 2 = 48 bytes. The size limits
    // above keep this product from overflowing.
    if (char_size != height * ((width + 7) / 8)) return Error("PSF2 glyph size does not match");
    if (length == 0 || length > 65536) return Error("PSF2 font with a bad glyph count");
    if (header_size < 32 || header_size > bytes.size()) return Error("PSF2 header size is bad");
    const std::size_t data_bytes = static_cast<std::size_t>(length) * char_size;
    // The header size was checked against the file size just before, so the subtraction cannot
    // wrap around.
    if (data_bytes > bytes.size() - header_size) {
      return Error("PSF font file is shorter than its glyphs");
    }
    g.width = static_cast<int>(width);
    g.height = static_cast<int>(height);
    g.count = length;
    g.bytes_per_glyph = char_size;
    g.data = bytes.subspan(header_size, data_bytes);
    has_table = (flags & kPsf2HasUnicodeTable) != 0;
    table = bytes.subspan(header_size + data_bytes);
  } else {
    return Error("not a PSF font file");
  }
  // Matters for PSF1, whose height byte can go up to 255; CellFont would otherwise clamp the
  // height and the lower rows would be lost.
  if (g.height > CellFont::kMaxHeightPx) return Error("PSF font glyphs are higher than 64 pixels");
  if (has_table) {
    if (psf1) {
      ReadPsf1Table(table, g);
    } else {
      ReadPsf2Table(table, g);
    }
  }
  return FontLoadResult{ToCharset(g, charset), {}};
}

std::optional<std::pair<int, int>> PeekPsfCell(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  // Only the header is wanted: small buffers make zlib inflate a few hundred bytes of the
  // file instead of its first 16 KB (a start probes every installed font this way).
  gzbuffer(file, 256);
  uint8_t header[32];
  const int n = gzread(file, header, sizeof header);
  gzclose(file);
  // Also covers a failed read, which returns -1, before n is converted to an unsigned size.
  if (n < 4) return std::nullopt;
  const std::span<const uint8_t> b(header, static_cast<std::size_t>(n));
  if (b[0] == 0x36 && b[1] == 0x04) {
    if (b[3] == 0 || b[3] > CellFont::kMaxHeightPx) return std::nullopt;
    return std::pair{8, static_cast<int>(b[3])};
  }
  if (b.size() < 32 || Le32(b, 0) != kPsf2Magic) return std::nullopt;
  const uint32_t height = Le32(b, 24);
  const uint32_t width = Le32(b, 28);
  if (width == 0 || height == 0 || width > CellFont::kMaxWidthPx ||
      height > CellFont::kMaxHeightPx)
    return std::nullopt;
  return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

FontLoadResult LoadPsfFile(const std::string& path, const CharsetTable& charset) {
  gzFile file = gzopen(path.c_str(), "rb");  // reads plain files as they are
  if (file == nullptr) return Error("cannot open font file " + path);
  std::vector<uint8_t> bytes;
  uint8_t chunk[16384];
  for (;;) {
    const int n = gzread(file, chunk, sizeof chunk);
    if (n < 0) {
      gzclose(file);
      return Error("cannot read font file " + path);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
    // The limit applies to the inflated bytes, so a small compressed file cannot grow without
    // bound; the buffer passes it by at most one chunk.
    if (bytes.size() > kMaxFileBytes) {
      gzclose(file);
      return Error("font file " + path + " is too large");
    }
  }
  gzclose(file);
  FontLoadResult result = ParsePsf(bytes, charset);
  if (result.font) {
    const auto slash = path.find_last_of('/');
    result.font->set_name(slash == std::string::npos ? path : path.substr(slash + 1));
  } else {
    result.error = path + ": " + result.error;
  }
  return result;
}

}  // namespace qv::host::raster
