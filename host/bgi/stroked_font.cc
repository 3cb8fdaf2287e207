#include "host/bgi/stroked_font.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>

namespace qv::host::bgi {
namespace {

// Files larger than this are not font files; reading stops there.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// The library's fonts and the Hershey sets closest to them. Triplex is a serif face drawn
// with three strokes a line: Hershey's triplex roman (rowmant) is that very design. Small is
// a plain single-stroke face meant for little text: simplex roman (rowmans), drawn at a third
// of the others' size so that its own size is as small as the library's. The fonts the
// library loads from files of their own map to the nearest Hershey look, so a program that
// asks for them gets a stroked face of the same kind instead of the bitmap font.
constexpr StrokedFontSpec kFonts[kHighestFont + 1] = {
    {nullptr, 0},            // 0: the bitmap font
    {"rowmant.jhf", 1.0},    // 1 triplex
    {"rowmans.jhf", 0.35},   // 2 small
    {"futural.jhf", 1.0},    // 3 sans serif
    {"gothiceng.jhf", 1.0},  // 4 gothic
    {"scripts.jhf", 1.0},    // 5 script
    {"rowmans.jhf", 1.0},    // 6 simplex
    {"scriptc.jhf", 1.0},    // 7 triplex script
    {"rowmand.jhf", 1.0},    // 8 complex
    {"timesr.jhf", 1.0},     // 9 european
    {"timesrb.jhf", 1.0},    // 10 bold
};

// A reader of the record stream that steps over line ends inside a record.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool AtEnd() {
    while (pos_ < text_.size() && (text_[pos_] == '\n' || text_[pos_] == '\r')) ++pos_;
    return pos_ >= text_.size();
  }
  // The next [n] characters of the current line (a header field).
  std::optional<std::string_view> Field(std::size_t n) {
    if (pos_ + n > text_.size()) return std::nullopt;
    std::string_view f = text_.substr(pos_, n);
    if (f.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
    pos_ += n;
    return f;
  }
  // The next character that is not a line end.
  std::optional<char> Next() {
    if (AtEnd()) return std::nullopt;
    return text_[pos_++];
  }
  // Skips what is left of the line.
  void EndLine() {
    while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
  }
  int line() const {
    return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<long>(pos_), '\n'));
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

std::optional<int> Number(std::string_view field) {
  std::size_t a = field.find_first_not_of(' ');
  if (a == std::string_view::npos) return std::nullopt;
  int value = 0;
  for (char c : field.substr(a)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Letters outside ' '..'~' are no coordinates of any Hershey file.
bool IsCoordinate(char c) { return c >= ' ' && c <= '~'; }

}  // namespace

std::optional<StrokedFont> StrokedFont::Parse(std::string_view text, std::string* error) {
  auto fail = [&](const Reader& r, const char* why) -> std::optional<StrokedFont> {
    if (error) *error = "line " + std::to_string(r.line()) + ": " + why;
    return std::nullopt;
  };
  StrokedFont font;
  Reader r(text);
  int count = 0;
  while (!r.AtEnd() && count < kCodeCount) {
    std::optional<std::string_view> number = r.Field(5);
    std::optional<std::string_view> pairs_field = r.Field(3);
    if (!number || !pairs_field) return fail(r, "the glyph record is cut short");
    std::optional<int> pairs = Number(*pairs_field);
    if (!Number(*number) || !pairs || *pairs < 1) return fail(r, "the glyph record has no count");
    StrokeGlyph glyph;
    std::vector<StrokePoint> stroke;
    for (int i = 0; i < *pairs; ++i) {
      std::optional<char> a = r.Next(), b = r.Next();
      if (!a || !b || !IsCoordinate(*a) || !IsCoordinate(*b))
        return fail(r, "the glyph's strokes are cut short");
      const int x = *a - 'R', y = *b - 'R';
      if (i == 0) {
        glyph.left = x;
        glyph.right = y;
      } else if (*a == ' ' && *b == 'R') {
        if (!stroke.empty()) glyph.strokes.push_back(std::move(stroke));
        stroke.clear();
      } else {
        stroke.push_back(StrokePoint{static_cast<int8_t>(x), static_cast<int8_t>(y)});
      }
    }
    if (!stroke.empty()) glyph.strokes.push_back(std::move(stroke));
    r.EndLine();
    font.glyphs_[static_cast<std::size_t>(count++)] = std::move(glyph);
  }
  if (count == 0) return fail(r, "the file holds no glyph");

  // The metrics from the letters, where the file has them.
  auto extent = [&](char c, bool want_max) -> std::optional<int> {
    std::optional<int> v;
    for (const auto& s : font.Glyph(static_cast<uint8_t>(c)).strokes)
      for (StrokePoint p : s) v = !v ? p.y : want_max ? std::max<int>(*v, p.y) : std::min<int>(*v, p.y);
    return v;
  };
  if (std::optional<int> t = extent('H', false)) font.top_ = *t;
  if (std::optional<int> b = extent('H', true)) font.baseline_ = *b;
  font.bottom_ = font.baseline_;
  for (char c : std::string_view("gjpqy"))
    if (std::optional<int> d = extent(c, true)) font.bottom_ = std::max(font.bottom_, *d);
  if (font.bottom_ <= font.top_) font.bottom_ = font.top_ + 1;
  return font;
}

std::optional<StrokedFont> StrokedFont::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string text(kMaxFileBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  std::string why;
  std::optional<StrokedFont> font = Parse(text, &why);
  if (!font && error) *error = path + ": " + why;
  return font;
}

const StrokeGlyph& StrokedFont::Glyph(uint8_t code) const {
  const int i = code - kFirstCode;
  return glyphs_[i >= 0 && i < kCodeCount ? static_cast<std::size_t>(i) : 0];
}

std::string StrokedFontDir() {
  const char* dir = std::getenv("QV_HERSHEY_DIR");
  return dir != nullptr && dir[0] != '\0' ? dir : "/usr/share/hershey-fonts";
}

std::optional<StrokedFontSpec> StrokedFontFor(int font) {
  if (font < 1 || font > kHighestFont) return std::nullopt;
  return kFonts[font];
}

const StrokedFont* LoadedStrokedFont(int font, std::string* error) {
  std::optional<StrokedFontSpec> spec = StrokedFontFor(font);
  if (!spec) return nullptr;
  // Each file is read once; a file that failed is not tried again.
  struct Entry {
    std::optional<StrokedFont> font;
    std::string error;
  };
  static std::map<std::string, Entry> loaded;
  const std::string path = StrokedFontDir() + "/" + spec->file;
  auto it = loaded.find(path);
  if (it == loaded.end()) {
    Entry e;
    e.font = StrokedFont::Load(path, &e.error);
    if (!e.font)
      e.error = "the stroked font " + e.error + " (the fonts come with hershey-fonts-data)";
    it = loaded.emplace(path, std::move(e)).first;
  }
  if (!it->second.font && error) *error = it->second.error;
  return it->second.font ? &*it->second.font : nullptr;
}

}  // namespace qv::host::bgi
