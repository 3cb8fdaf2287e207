/*
 * Builds a set of complete cell fonts keyed by cell height. LoadInstalled settles on one file per
 * height by coverage and hands the winners to Add, which completes a font before storing it;
 * Nearest then answers requests from what is stored. The order of the Add calls matters, because a
 * font takes missing glyphs from the 8 x 16 reference only when that one is already in the set.
 */
#include "host/raster/font_set.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "host/raster/box_glyphs.h"

namespace qv::host::raster {
namespace {

// Looked for in this order; the first file of a height wins among those of equal coverage.
constexpr const char* kFontFiles[] = {
    "default8x16",        "default8x9",         "Uni2-VGA8",         "Uni2-VGA14",
    "Uni2-VGA16",         "Lat15-VGA8",         "Lat15-VGA14",       "Uni2-Fixed13",
    "Uni2-Fixed15",       "Uni2-Fixed18",       "Uni2-Terminus12x6", "Uni2-Terminus20x10",
    "Uni2-Terminus22x11", "Uni2-Terminus24x12", "Uni2-VGA28x16",     "Uni2-VGA32x16",
};

}  // namespace

std::span<const char* const> ConsoleFontFiles() { return kFontFiles; }

namespace {

// Glyph `code` of `from` into `to`, scaled by nearest pixel.
void CopyScaledGlyph(const CellFont& from, CellFont& to, uint8_t code) {
  const int w = to.width();
  const int h = to.height();
  for (int y = 0; y < h; ++y) {
    // Integer division rounds down to a source row: from 8 rows to 16, y 0 and 1 read row 0 and y
    // 15 reads row 7. As y stays below h, the result stays below the source height; the columns
    // work the same way.
    const int sy = y * from.height() / h;
    for (int x = 0; x < w; ++x) to.SetPixel(code, x, y, from.Pixel(code, x * from.width() / w, sy));
  }
}

}  // namespace

void FillMissingGlyphs(CellFont& font, const CellFont* reference) {
  if (reference == nullptr) return;
  for (int code = 0; code < CellFont::kGlyphCount; ++code) {
    const auto c = static_cast<uint8_t>(code);
    // A code the reference lacks as well keeps its flag unset, so the font does not claim a glyph
    // it has no pixels for.
    if (font.HasGlyph(c) || !reference->HasGlyph(c)) continue;
    CopyScaledGlyph(*reference, font, c);
    font.SetHasGlyph(c, true);
  }
}

CellFont ScaleFont(const CellFont& font, int width_px, int height_px) {
  CellFont scaled(width_px, height_px);
  for (int code = 0; code < CellFont::kGlyphCount; ++code) {
    const auto c = static_cast<uint8_t>(code);
    CopyScaledGlyph(font, scaled, c);
    // Pixels are copied even for absent glyphs, so the flag has to carry over; otherwise
    // FillMissingGlyphs would skip them in the scaled font.
    scaled.SetHasGlyph(c, font.HasGlyph(c));
  }
  scaled.set_name(font.name());
  return scaled;
}

void CompleteFont(CellFont& font, const CellFont* reference) {
  FillMissingGlyphs(font, reference);
  // Drawn after the filling, so that line characters scaled from the reference give way to the
  // drawn ones.
  DrawGeometricGlyphs(font);
}

bool ConsoleFontSet::Add(CellFont font) {
  if (fonts_.count(font.height())) return false;
  CompleteFont(font, reference_);
  // Worked out before the font is moved into the map. The pointer taken below stays good because
  // std::map does not relocate its elements on later inserts.
  const bool is_reference = reference_ == nullptr && font.width() == 8 && font.height() == 16;
  const CellFont& kept = fonts_.emplace(font.height(), std::move(font)).first->second;
  if (is_reference) reference_ = &kept;
  return true;
}

const CellFont* ConsoleFontSet::Nearest(int height_px) const {
  const CellFont* best = nullptr;
  int best_distance = 0;
  for (const auto& [height, f] : fonts_) {  // ascending: "<" keeps the smaller of a tie
    const int distance = std::abs(height - height_px);
    // The null test lets the first font in whatever its distance, as best_distance starts at 0.
    // With heights 14 and 16 and a request for 15, both are 1 away and 14 stays.
    if (best == nullptr || distance < best_distance) {
      best = &f;
      best_distance = distance;
    }
  }
  return best;
}

std::vector<int> ConsoleFontSet::Heights() const {
  std::vector<int> heights;
  for (const auto& [height, f] : fonts_) heights.push_back(height);
  return heights;
}

ConsoleFontSet ConsoleFontSet::LoadInstalled(const std::string& dir,
                                             std::vector<std::string>* errors) {
  std::map<int, CellFont> best;  // by height
  for (const char* name : ConsoleFontFiles()) {
    FontLoadResult loaded = LoadPsfFile(dir + "/" + name + ".psf.gz");
    if (!loaded.font) loaded = LoadPsfFile(dir + "/" + name + ".psf");
    if (!loaded.font) {
      // One error per name is recorded, that of the .psf attempt, which has replaced the .psf.gz
      // result by now.
      if (errors != nullptr) errors->push_back(loaded.error);
      continue;
    }
    CellFont& f = *loaded.font;
    // Coverage is compared here, on the glyphs the files bring themselves, because Add refuses a
    // second font of a height and fills in missing glyphs.
    auto it = best.find(f.height());
    if (it == best.end()) {
      best.emplace(f.height(), std::move(f));
    } else if (f.GlyphCountPresent() > it->second.GlyphCountPresent()) {
      it->second = std::move(f);
    }
  }
  ConsoleFontSet set;
  // The reference first, so that every other font is completed from it.
  auto ref = best.find(16);
  // A 16-high winner of another width stays in the map and is added below like the rest; the set
  // then has no reference and missing glyphs are not filled from one.
  if (ref != best.end() && ref->second.width() == 8) {
    set.Add(std::move(ref->second));
    best.erase(ref);
  }
  for (auto& [height, font] : best) set.Add(std::move(font));
  return set;
}

}  // namespace qv::host::raster
