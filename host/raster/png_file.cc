/*
 * Carries surfaces to and from PNG files through libpng's simplified API, with a buffer of packed
 * RGB bytes in between. The indexed WritePng converts with ToRgb and hands over to the RGB one.
 * ReadPng works in two steps, header first and pixels after, so the size can be checked before a
 * buffer is allocated.
 */
#include "host/raster/png_file.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace qv::host::raster {

std::string WritePng(const std::string& path, const RgbSurface& surface) {
  if (surface.IsEmpty()) return "cannot write an empty picture to " + path;
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(surface.width()) * surface.height() * 3);
  for (uint32_t p : surface.pixels()) {
    rgb.push_back(RedOf(p));
    rgb.push_back(GreenOf(p));
    rgb.push_back(BlueOf(p));
  }
  png_image image;
  // libpng expects the structure zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.width());
  image.height = static_cast<png_uint_32>(surface.height());
  image.format = PNG_FORMAT_RGB;
  // The first 0 says the data is 8-bit already, the second lets libpng take the row stride from
  // the width, which fits rows without padding.
  if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
    // The message lies inside the image structure, so it is copied into the string first.
    std::string error = path + ": " + image.message;
    png_image_free(&image);
    return error;
  }
  return {};
}

std::string WritePng(const std::string& path, const IndexedSurface& surface,
                     const Palette& palette) {
  if (surface.IsEmpty()) return "cannot write an empty picture to " + path;
  return WritePng(path, ToRgb(surface, palette));
}

PngReadResult ReadPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    PngReadResult r{std::nullopt, path + ": " + image.message};
    png_image_free(&image);
    return r;
  }
  if (image.width == 0 || image.height == 0 || image.width > kMaxSurfaceSidePx ||
      image.height > kMaxSurfaceSidePx) {
    // The read has begun but will not be finished, so libpng's state has to be released here.
    png_image_free(&image);
    return PngReadResult{std::nullopt, path + ": picture size not supported"};
  }
  // Asks libpng to convert grey, palette, 16-bit or alpha pictures to three bytes a pixel. It has
  // to be set before PNG_IMAGE_SIZE, which computes the buffer size from it.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  png_color black{0, 0, 0};
  if (png_image_finish_read(&image, &black, rgb.data(), 0, nullptr) == 0) {
    PngReadResult r{std::nullopt, path + ": " + image.message};
    png_image_free(&image);
    return r;
  }
  RgbSurface out(static_cast<int>(image.width), static_cast<int>(image.height));
  // Runs on across row ends because the rows are packed: in a picture 2 pixels wide the second row
  // starts at byte 6.
  std::size_t at = 0;
  for (int y = 0; y < out.height(); ++y) {
    auto row = out.Row(y);
    for (auto& p : row) {
      p = Xrgb(rgb[at], rgb[at + 1], rgb[at + 2]);
      at += 3;
    }
  }
  return PngReadResult{std::move(out), {}};
}

}  // namespace qv::host::raster
