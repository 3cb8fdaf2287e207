// The library's text settings: which font, which way the text runs, how large it is drawn
// and how it stands to the point it is drawn at.
//
// Sizes: for the bitmap font, size n draws each 8 x 8 glyph n times as large; for a stroked
// font, size 4 is the font's own size and size n is n / 4 of it. Size 0 is the user size of
// SetUserCharSize: the x and y factors mult / div on the bitmap font's size 1 or a stroked
// font's own size.
//
// Justification: text is measured as a box TextWidth wide and TextHeight high (for stroked
// fonts from the top of the capitals to the bottom of the descenders). Horizontally the point
// is the box's left edge, middle or right edge; vertically its top, middle or bottom. Text
// running vertically reads upwards: the whole horizontal layout turned a quarter turn
// counter-clockwise about the point.
#pragma once

namespace qv::host::bgi {

inline constexpr int kHorizDir = 0;
inline constexpr int kVertDir = 1;

inline constexpr int kLeftText = 0;
inline constexpr int kCenterText = 1;
inline constexpr int kRightText = 2;
inline constexpr int kBottomText = 0;
inline constexpr int kTopText = 2;

inline constexpr int kUserCharSize = 0;
inline constexpr int kMaxCharSize = 10;

// The result SetTextStyle leaves when a stroked font's file cannot be read.
inline constexpr int kFontNotFound = -8;

struct TextSettings {
  int font = 0;  // kDefaultFont
  int direction = kHorizDir;
  int char_size = 1;
  int horizontal = kLeftText;
  int vertical = kTopText;
  int mult_x = 1, div_x = 1, mult_y = 1, div_y = 1;  // the user size
};

}  // namespace qv::host::bgi
