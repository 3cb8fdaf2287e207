/*
 * Builds one 8 x 8 font on the first request, from an 8-pixel console font or else a taller one
 * scaled down, and hands every caller the same object.
 */
#include "host/bgi/bitmap_font.h"

#include "host/raster/font_set.h"

namespace qv::host::bgi {
namespace {

struct Loaded {
  raster::CellFont font{8, 8};
  std::string error;
};

Loaded Load() {
  Loaded out;
  const std::string dir = raster::kConsoleFontDir;
  raster::FontLoadResult eight = raster::LoadPsfFile(dir + "/Uni2-VGA8.psf.gz");
  if (!eight.font) eight = raster::LoadPsfFile(dir + "/Lat15-VGA8.psf.gz");
  // Glyphs the 8-pixel font lacks come from the full 8 x 16 one.
  raster::FontLoadResult reference = raster::LoadPsfFile(dir + "/default8x16.psf.gz");
  // A font of any other cell size is passed over as if it had not loaded.
  if (eight.font && eight.font->width() == 8 && eight.font->height() == 8) {
    out.font = std::move(*eight.font);
  } else if (reference.font) {
    out.font = raster::ScaleFont(*reference.font, 8, 8);
  } else {
    out.error = "the 8 x 8 font cannot be read from " + dir + " (" + eight.error +
                "; the fonts come with console-setup-linux and console-data)";
    return out;
  }
  // The reference is null when only the 8-pixel font could be read.
  raster::CompleteFont(out.font, reference.font ? &*reference.font : nullptr);
  return out;
}

}  // namespace

const raster::CellFont& DefaultBitmapFont(std::string* error) {
  // A failed load is kept too, so later calls report the same error without retrying.
  static const Loaded loaded = Load();
  // On success the caller's string is left untouched, so it must start out empty to serve as a
  // test.
  if (error && !loaded.error.empty()) *error = loaded.error;
  return loaded.font;
}

}  // namespace qv::host::bgi
