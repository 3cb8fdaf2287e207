/*
 * Makes an 8-pixel-wide font for each height requested and keeps it for later calls.
 */
#include "dosrt/cell_fonts.h"

#include <map>

#include "host/raster/font_set.h"

namespace qv::dosrt {

namespace raster = host::raster;

const raster::CellFont& BiosCellFont(int height_px) {
  static const raster::ConsoleFontSet installed = raster::ConsoleFontSet::LoadInstalled();
  // Map elements never move, so references returned earlier stay valid as heights are added.
  static std::map<int, raster::CellFont> by_height;
  auto it = by_height.find(height_px);
  if (it != by_height.end()) return it->second;
  const raster::CellFont* nearest = installed.Nearest(height_px);
  // A 9 x 16 font found for height 16 is still scaled, to 8 x 16.
  raster::CellFont font = nearest == nullptr ? raster::CellFont(8, height_px)
                          : nearest->height() == height_px && nearest->width() == 8
                              ? *nearest
                              : raster::ScaleFont(*nearest, 8, height_px);
  return by_height.emplace(height_px, std::move(font)).first->second;
}

}  // namespace qv::dosrt
