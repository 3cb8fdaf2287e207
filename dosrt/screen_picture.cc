/*
 * Renders the DOS screen into a new RGB surface. ScreenPicture serves either kind of screen: with
 * no graphics mode active it hands over to TextScreenPicture, otherwise it turns palette indices
 * into colours. Both read their screens through const references, and the picture does not follow
 * later changes.
 */
#include "dosrt/screen_picture.h"

#include <array>

#include "dosrt/cell_fonts.h"

namespace qv::dosrt {

namespace raster = host::raster;
namespace bios = host::bios;

namespace {

// The colours of the text attributes on a colour adapter: brown in place of dark yellow.
constexpr std::array<uint32_t, 16> kTextColours = {
    raster::Xrgb(0, 0, 0),       raster::Xrgb(0, 0, 170),     raster::Xrgb(0, 170, 0),
    raster::Xrgb(0, 170, 170),   raster::Xrgb(170, 0, 0),     raster::Xrgb(170, 0, 170),
    raster::Xrgb(170, 85, 0),    raster::Xrgb(170, 170, 170), raster::Xrgb(85, 85, 85),
    raster::Xrgb(85, 85, 255),   raster::Xrgb(85, 255, 85),   raster::Xrgb(85, 255, 255),
    raster::Xrgb(255, 85, 85),   raster::Xrgb(255, 85, 255),  raster::Xrgb(255, 255, 85),
    raster::Xrgb(255, 255, 255),
};

// The height also selects the BIOS font, so cell and glyph sizes stay in step; 80 x 25 cells give
// 640 x 400 pixels.
constexpr int kTextCellWidth = 8, kTextCellHeight = 16;

}  // namespace

raster::RgbSurface TextScreenPicture(const bios::TextScreen& text) {
  const raster::CellFont& font = BiosCellFont(kTextCellHeight);
  raster::RgbSurface picture(bios::kScreenColumns * kTextCellWidth,
                             bios::kScreenRows * kTextCellHeight);
  for (int row = 0; row < bios::kScreenRows; ++row)
    for (int column = 0; column < bios::kScreenColumns; ++column) {
      const bios::Cell cell = text.At(row, column);
      // A blinking cell is shown in its steady colours; bit 7 is not a bright background.
      const uint32_t fg = kTextColours[cell.attribute & 0x0F];
      // Attribute 0x9E gives foreground 14, yellow, and background 9 & 7 = 1, blue.
      const uint32_t bg = kTextColours[(cell.attribute >> 4) & 0x07];
      const int x0 = column * kTextCellWidth, y0 = row * kTextCellHeight;
      for (int y = 0; y < kTextCellHeight; ++y) {
        std::span<uint32_t> line = picture.Row(y0 + y);
        for (int x = 0; x < kTextCellWidth; ++x)
          line[static_cast<size_t>(x0 + x)] = font.Pixel(cell.ch, x, y) ? fg : bg;
      }
    }
  return picture;
}

raster::RgbSurface ScreenPicture(const bios::TextScreen& text, const host::bgi::Graphics& g) {
  if (!g.active()) return TextScreenPicture(text);
  const raster::IndexedSurface& screen = g.screen();
  // Each index is looked up once instead of once per pixel. With 256 entries no 8-bit pixel value
  // can index past the table.
  std::array<uint32_t, 256> shown{};
  for (int c = 0; c < 256; ++c) shown[static_cast<size_t>(c)] = g.ShownColour(c);
  // The size follows the active graphics mode, so callers must not assume the text picture's
  // dimensions.
  raster::RgbSurface picture(screen.width(), screen.height());
  for (int y = 0; y < screen.height(); ++y) {
    std::span<const uint8_t> in = screen.Row(y);
    std::span<uint32_t> out = picture.Row(y);
    for (size_t x = 0; x < in.size(); ++x) out[x] = shown[in[x]];
  }
  return picture;
}

}  // namespace qv::dosrt
