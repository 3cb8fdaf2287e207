// PNG files of surfaces: screenshots, golden pictures of the tests, and reading them back to
// compare. An IndexedSurface is written through a palette as the colours it shows; every PNG
// is written as 8-bit RGB, and any PNG libpng understands is read back as an RgbSurface.
// Failures (a file that cannot be created, a file that is not a PNG, a picture too large for a
// surface) give an error text, never a crash.
#pragma once

#include <optional>
#include <string>

#include "host/raster/palette.h"
#include "host/raster/surface.h"

namespace qv::host::raster {

// Returns "" on success, else what went wrong.
std::string WritePng(const std::string& path, const RgbSurface& surface);
std::string WritePng(const std::string& path, const IndexedSurface& surface,
                     const Palette& palette);

struct PngReadResult {
  std::optional<RgbSurface> surface;
  std::string error;  // set when surface is empty
};
// Reads a PNG; transparency is dropped (composited on black).
PngReadResult ReadPng(const std::string& path);

}  // namespace qv::host::raster
