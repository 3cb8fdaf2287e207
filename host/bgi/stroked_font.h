// Stroked fonts: glyphs made of pen strokes, read from Hershey font files (".jhf", as Debian's
// hershey-fonts-data installs them in /usr/share/hershey-fonts).
//
// A .jhf file holds one glyph a record, in the order of the printable ASCII characters from
// space (32) to 127. A record is a 5-column glyph number, a 3-column count of coordinate
// pairs, then that many pairs of letters: each letter is a coordinate as its distance from
// 'R', the first pair the glyph's left and right edges, the others the points of its strokes,
// where the pair " R" lifts the pen. Long records may go on over following lines. Y grows
// downwards, as on the screen.
//
// The font's vertical metrics are taken from its own letters (the top of "H", its baseline,
// the bottom of "g", "j", "p", "q" and "y"), so every Hershey set measures the same way.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::host::bgi {

struct StrokePoint {
  int8_t x = 0, y = 0;
};

struct StrokeGlyph {
  int left = 0, right = 0;                        // the advance is right - left
  std::vector<std::vector<StrokePoint>> strokes;  // each a polyline
};

class StrokedFont {
 public:
  static constexpr int kFirstCode = 32;
  static constexpr int kCodeCount = 96;

  // The font in [text], or nothing with the reason in [error] (a record cut short, a count
  // that is not a number, no glyph at all).
  static std::optional<StrokedFont> Parse(std::string_view text, std::string* error);
  // Reads and parses the file; the error names the file and says why.
  static std::optional<StrokedFont> Load(const std::string& path, std::string* error);

  // The glyph of [code]; codes the file lacks (controls, bytes above 127) are the space.
  const StrokeGlyph& Glyph(uint8_t code) const;
  int top() const { return top_; }          // the top of the capitals
  int baseline() const { return baseline_; }
  int bottom() const { return bottom_; }    // the bottom of the descenders

 private:
  std::array<StrokeGlyph, kCodeCount> glyphs_{};
  int top_ = -12, baseline_ = 9, bottom_ = 16;
};

// Where the stroked fonts are read from; QV_HERSHEY_DIR overrides it (tests, other installs).
std::string StrokedFontDir();

// The library's font numbers and the Hershey sets that stand for them.
inline constexpr int kDefaultFont = 0;  // the 8 x 8 bitmap font
inline constexpr int kTriplexFont = 1;
inline constexpr int kSmallFont = 2;
inline constexpr int kHighestFont = 10;

struct StrokedFontSpec {
  const char* file;  // in StrokedFontDir()
  // Pixels per font unit at the font's own size (character size 4).
  double unit_px;
};

// The set standing for font [font] (1 to kHighestFont); nothing for the bitmap font and
// numbers beyond the library's.
std::optional<StrokedFontSpec> StrokedFontFor(int font);

// The font [font], read once per process; null when its file cannot be read, with the
// reason in [error].
const StrokedFont* LoadedStrokedFont(int font, std::string* error);

}  // namespace qv::host::bgi
