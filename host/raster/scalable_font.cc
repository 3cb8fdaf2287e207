/*
 * Turns a font request into an open face with pixel metrics, then measures and paints 8-bit text
 * with it. Create works in a fixed order: match and open a file, derive sizes and metrics, measure
 * the 256 advances, place the decorations, set the turn. TextWidth and Draw read the same advance
 * table, so extent and pen agree. Draw takes its bitmaps from GlyphOf and paints background and
 * lines through FillTextRect.
 */
#include "host/raster/scalable_font.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/raster/cp437.h"
#include "host/raster/font_libraries.h"
#include "host/raster/blit.h"

namespace qv::host::raster {

namespace {

// The slant of a made-up italic: x moves by this much of y, about 12 degrees.
constexpr double kSyntheticSlant = 0.2126;
// What the window system reported for its outline fonts: characters 30 to 255, 31 the default
// glyph, the blank the break character; the pitch byte marks them as vector and outline fonts.
constexpr int kFirstChar = 30, kLastChar = 255, kDefaultChar = 31, kBreakChar = 32;
constexpr int kPitchVariable = 0x01, kPitchVector = 0x02, kPitchOutline = 0x04;
constexpr int kFlagSet = 255;  // a true italic, underline or strike-out byte

FT_Library Library() {
  // One for the process: fonts come and go, the library stays.
  static FT_Library library = [] {
    FT_Library l = nullptr;
    // A failed start is remembered as null and not tried again, since the static is initialised
    // once; Create turns it into an error.
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return library;
}

int Round(double v) {
  return static_cast<int>(std::lround(v));
}

}  // namespace

struct ScalableFont::Face {
  FT_Face face = nullptr;
  ~Face() {
    if (face != nullptr) FT_Done_Face(face);
  }
};

ScalableFont::~ScalableFont() = default;

std::unique_ptr<ScalableFont> ScalableFont::Create(const ScalableFontSpec& spec, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<ScalableFont> {
    if (error != nullptr) *error = why;
    return nullptr;
  };
  if (std::abs(spec.height) > kMaxFontSizePx || std::abs(spec.width) > kMaxFontSizePx)
    return fail("no font is that large");
  FT_Library library = Library();
  if (library == nullptr) return fail("the font renderer cannot start");

  std::unique_ptr<ScalableFont> f(new ScalableFont);
  f->spec_ = spec;
  f->face_ = std::make_unique<Face>();
  FontRequest request;
  request.face = spec.face;
  request.weight = spec.weight > 0 ? spec.weight : 400;
  request.italic = spec.italic;
  request.pitch_and_family = spec.pitch_and_family;
  f->file_ = MatchFont(request);
  if (FT_New_Face(library, f->file_.path.c_str(), f->file_.index, &f->face_->face) != 0 ||
      !FT_IS_SCALABLE(f->face_->face)) {
    // The match could not be read after all: the last resort, made up to what was asked.
    if (f->face_->face != nullptr) FT_Done_Face(f->face_->face);
    // Cleared so that ~Face cannot close the same handle twice if the fallback fails to open too.
    f->face_->face = nullptr;
    f->file_ = FontFile{kFallbackFontPath, 0, "DejaVu Sans", f->file_.family_class,
                        request.weight >= 600, request.italic};
    if (FT_New_Face(library, kFallbackFontPath, 0, &f->face_->face) != 0)
      return fail("no font file can be read");
  }
  FT_Face face = f->face_->face;

  // Figures of the face, in font units, as the window system read them.
  const double upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  double win_ascent = face->ascender, win_descent = -face->descender;
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    win_ascent = os2->usWinAscent;
    win_descent = os2->usWinDescent;
  }
  if (win_ascent + win_descent <= 0) {
    win_ascent = upem * 0.8;
    win_descent = upem * 0.2;
  }

  // The height: the cell's (ascent + descent) or the character's (the em).
  const int cell = spec.height > 0 ? spec.height : spec.height == 0 ? kDefaultFontCellHeight : 0;
  // A cell height is scaled by the em's share of the cell: with 2000 units per em, ascent 1800 and
  // descent 600, height 20 gives 20 * 2000 / 2400 = 16.67 pixels per em, while height -20 gives 20
  // directly.
  const double ppem_y = cell > 0 ? cell * upem / (win_ascent + win_descent) : -spec.height;
  const double scale_y = ppem_y / upem;
  TextMetrics& m = f->metrics_;
  m.ascent = Round(win_ascent * scale_y);
  // The descent takes what the rounded ascent leaves, so the two add up to exactly the cell height
  // asked for; in that example 15 and 5.
  m.descent = cell > 0 ? cell - m.ascent : Round(win_descent * scale_y);
  m.height = m.ascent + m.descent;
  m.internal_leading = std::max(0, m.height - Round(ppem_y));
  if (hhea != nullptr) {
    // Only the part of the line gap that the cell has not already used counts: gap 100, cell 2400
    // and hhea height 2350 leave 50 units.
    const double gap = hhea->Line_Gap - ((win_ascent + win_descent) - (hhea->Ascender - hhea->Descender));
    m.external_leading = std::max(0, Round(gap * scale_y));
  }

  // The width: the average character width asked for, else the face's own.
  double natural_avg = os2 != nullptr && os2->version != 0xFFFF && os2->xAvgCharWidth > 0
                           ? os2->xAvgCharWidth * scale_y
                           : ppem_y / 2;
  if (natural_avg <= 0) natural_avg = 1;
  const int width = std::abs(spec.width);
  // Only the horizontal size is stretched: at 16 pixels per em with a natural average of 8, a
  // width of 4 gives 8 across and leaves the height alone.
  const double ppem_x = width > 0 ? ppem_y * width / natural_avg : ppem_y;
  m.ave_char_width = width > 0 ? width : std::max(1, Round(natural_avg));
  // Sizes go to FreeType in 64ths of a pixel, and 72 dpi makes its points equal pixels; the
  // minimum of 1 matters because FreeType takes a zero size to mean the same as the other one.
  const auto to_26_6 = [](double px) { return static_cast<FT_F26Dot6>(std::max(1.0, std::round(px * 64))); };
  if (FT_Set_Char_Size(face, to_26_6(ppem_x), to_26_6(ppem_y), 72, 72) != 0)
    return fail("the font cannot be made at that size");

  // Whole pixels in 26.6 form, at least one: 48 pixels per em gives 128 (two pixels), 16 gives 42,
  // which the mask cuts to 0 and the minimum lifts to 64.
  if (f->file_.synthetic_bold) f->bold_strength_ = std::max<int>(64, static_cast<int>(ppem_y * 64 / 24) & ~63);

  // Advances, unturned and hinted to whole pixels.
  FT_Set_Transform(face, nullptr, nullptr);
  const CharsetTable& charset = spec.charset == kCharsetOem ? Cp437ToUnicode() : AnsiToUnicode();
  m.max_char_width = 0;
  // The transform would turn the advances too, so measuring has to come before the matrix is set
  // further down.
  for (int code = 0; code < 256; ++code) {
    char32_t cp = charset[static_cast<size_t>(code)];
    // A substitute is taken only when the face lacks the character; GlyphOf reads the same choice
    // from unicode_, so the glyph drawn is the one measured.
    if (cp != 0 && FT_Get_Char_Index(face, cp) == 0 && UnicodeAlternative(cp) != 0)
      cp = UnicodeAlternative(cp);
    f->unicode_[static_cast<size_t>(code)] = cp;
    int advance = 0;
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, cp), FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) == 0)
      advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    if (advance > 0) advance += f->bold_strength_ >> 6;
    f->advance_[static_cast<size_t>(code)] = std::max(0, advance);
    if (code >= kBreakChar) m.max_char_width = std::max(m.max_char_width, advance);
  }

  m.weight = request.weight;
  m.italic = spec.italic ? kFlagSet : 0;
  m.underlined = spec.underline ? kFlagSet : 0;
  m.struck_out = spec.strike_out ? kFlagSet : 0;
  m.first_char = kFirstChar;
  m.last_char = kLastChar;
  m.default_char = kDefaultChar;
  m.break_char = kBreakChar;
  m.pitch_and_family = static_cast<int>(f->file_.family_class) | kPitchOutline | kPitchVector |
                       (FT_IS_FIXED_WIDTH(face) ? 0 : kPitchVariable);
  m.char_set = spec.charset == 1 ? kCharsetAnsi : spec.charset & 0xFF;
  m.overhang = 0;
  m.aspect_x = m.aspect_y = spec.dpi;

  // The decorations, as bands of the cell (v counted down from its top).
  f->underline_size_ = std::max(1, Round(face->underline_thickness * scale_y));
  // underline_position is measured upwards from the baseline to the line's middle, so it is
  // normally negative: ascent 15 and -2 pixels put the centre at row 17.
  const int underline_centre = m.ascent - Round(face->underline_position * scale_y);
  // Held inside the cell; the inner max keeps the upper bound from falling below 0, which
  // std::clamp does not allow.
  f->underline_top_ = std::clamp(underline_centre - f->underline_size_ / 2, 0, std::max(0, m.height - f->underline_size_));
  int strike_pos = Round(ppem_y * 0.25), strike_size = f->underline_size_;
  if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
    strike_pos = Round(os2->yStrikeoutPosition * scale_y);
    strike_size = std::max(1, Round(os2->yStrikeoutSize * scale_y));
  }
  f->strike_size_ = strike_size;
  f->strike_top_ = std::clamp(m.ascent - strike_pos, 0, std::max(0, m.height - strike_size));

  // The turn (and a made-up slant) is given to the renderer once: every glyph is drawn so.
  const double angle = spec.escapement / 10.0 * std::numbers::pi / 180.0;
  f->cos_ = std::cos(angle);
  f->sin_ = std::sin(angle);
  // Whole turns get exact values: the computed sine of 2 pi is a tiny nonzero number, and
  // FillTextRect's plain path tests for exactly 0.
  if (spec.escapement % 3600 == 0) {
    f->cos_ = 1;
    f->sin_ = 0;
  }
  const double k = f->file_.synthetic_italic ? kSyntheticSlant : 0;
  if (f->sin_ != 0 || k != 0) {
    FT_Matrix matrix;
    matrix.xx = static_cast<FT_Fixed>(std::lround(f->cos_ * 65536));
    // Slant first, then turn, in 16.16: x + k*y goes through the rotation, which makes y's share
    // of the new x cos*k - sin.
    matrix.xy = static_cast<FT_Fixed>(std::lround((f->cos_ * k - f->sin_) * 65536));
    matrix.yx = static_cast<FT_Fixed>(std::lround(f->sin_ * 65536));
    matrix.yy = static_cast<FT_Fixed>(std::lround((f->sin_ * k + f->cos_) * 65536));
    FT_Set_Transform(face, &matrix, nullptr);
  }
  return f;
}

int ScalableFont::TextWidth(std::string_view text) const {
  int w = 0;
  for (char c : text) w += advance_[static_cast<uint8_t>(c)];
  return w;
}

// Returns a cached slot, or for tall fonts scratch_, which the next call overwrites. Though const,
// it changes the cache and the face's glyph slot.
const ScalableFont::Glyph& ScalableFont::GlyphOf(uint8_t code) const {
  const bool kept = metrics_.height <= kMaxCachedGlyphPx;
  Glyph& g = kept ? glyphs_[code] : scratch_;
  if (kept && g.loaded) return g;
  g = Glyph{};
  // Marked before loading, so a glyph that fails stays blank and is not tried again while cached.
  g.loaded = true;
  FT_Face face = face_->face;
  const FT_UInt index = FT_Get_Char_Index(face, unicode_[code]);
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) != 0) return g;
  FT_GlyphSlot slot = face->glyph;
  // Works on the outline, so it must come before rendering; the vertical strength is half the
  // horizontal one.
  if (bold_strength_ > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE)
    FT_Outline_EmboldenXY(&slot->outline, bold_strength_, bold_strength_ / 2);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return g;
  const FT_Bitmap& b = slot->bitmap;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = static_cast<int>(b.width);
  g.rows = static_cast<int>(b.rows);
  g.bits.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.rows), 0);
  for (int r = 0; r < g.rows; ++r) {
    const unsigned char* row = b.buffer + static_cast<ptrdiff_t>(r) * b.pitch;
    // FreeType packs eight pixels into a byte, leftmost in the top bit: column 10 is byte 1, bit
    // 5.
    for (int c = 0; c < g.width; ++c)
      g.bits[static_cast<size_t>(r * g.width + c)] = (row[c >> 3] >> (7 - (c & 7))) & 1;
  }
  return g;
}

void ScalableFont::FillTextRect(IndexedSurface& s, int x, int y, double u0, double v0, double u1,
                                double v1, uint8_t colour) const {
  if (u1 <= u0 || v1 <= v0) return;
  if (sin_ == 0) {
    FillRect(s, Rect{x + Round(u0), y + Round(v0), x + Round(u1), y + Round(v1)}, colour);
    return;
  }
  // A turned rectangle: every pixel whose centre lies inside it, found by turning it back.
  double xs[4], ys[4];
  // The corners are turned with y pointing down: at 90 degrees (cos 0, sin 1) the point u = 10, v
  // = 0 lands at (x, y - 10), so the text climbs.
  const double us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    xs[i] = x + us[i] * cos_ + vs[i] * sin_;
    ys[i] = y - us[i] * sin_ + vs[i] * cos_;
  }
  const Rect box = Intersect(Rect{static_cast<int>(std::floor(*std::min_element(xs, xs + 4))),
                                  static_cast<int>(std::floor(*std::min_element(ys, ys + 4))),
                                  static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))) + 1,
                                  static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))) + 1},
                             s.clip());
  for (int py = box.top; py < box.bottom; ++py) {
    for (int px = box.left; px < box.right; ++px) {
      const double dx = px + 0.5 - x, dy = py + 0.5 - y;
      const double u = dx * cos_ - dy * sin_, v = dx * sin_ + dy * cos_;
      if (u >= u0 && u < u1 && v >= v0 && v < v1) s.Set(px, py, colour);
    }
  }
}

int ScalableFont::Draw(IndexedSurface& s, int x, int y, std::string_view text, uint8_t foreground,
                       std::optional<uint8_t> background) const {
  const int width = TextWidth(text);
  const int height = metrics_.height;
  if (background) FillTextRect(s, x, y, 0, 0, width, height, *background);
  // Counts unturned pixels; each position is turned from the whole sum, so rounding errors do not
  // pile up along the line.
  int pen = 0;
  for (char ch : text) {
    const auto code = static_cast<uint8_t>(ch);
    const Glyph& g = GlyphOf(code);
    // The pen on the baseline, turned with it.
    const int px = x + Round(pen * cos_ + metrics_.ascent * sin_);
    const int py = y + Round(-pen * sin_ + metrics_.ascent * cos_);
    for (int r = 0; r < g.rows; ++r)
      for (int c = 0; c < g.width; ++c)
        if (g.bits[static_cast<size_t>(r * g.width + c)] != 0) s.Set(px + g.left + c, py - g.top + r, foreground);
    pen += advance_[code];
  }
  if (spec_.underline)
    FillTextRect(s, x, y, 0, underline_top_, width, underline_top_ + underline_size_, foreground);
  if (spec_.strike_out)
    FillTextRect(s, x, y, 0, strike_top_, width, strike_top_ + strike_size_, foreground);
  return width;
}

}  // namespace qv::host::raster
