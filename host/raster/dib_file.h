// Device-independent bitmap files ("BM" files) as the old runtime wrote them: a 14-byte file
// header, a 40-byte information header, a colour table of 16 or 256 entries (blue, green,
// red, 0) and the pixel rows bottom row first, 4 or 8 bits per pixel, each row padded to a
// multiple of 4 bytes, or the rows run-length coded (RLE4 / RLE8). All numbers little-endian,
// written byte by byte.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/raster/palette.h"
#include "host/raster/surface.h"

namespace qv::host::raster {

inline constexpr int kDibFileHeaderBytes = 14;
inline constexpr int kDibInfoHeaderBytes = 40;

// The bytes of one row of [width] pixels of [bits] per pixel, padded to 4 bytes.
int DibRowBytes(int width, int bits);

// The RLE8 (bits 8) or RLE4 (bits 4) code of one row, its end-of-line escape included: runs
// of up to 255 equal pixels as (count, value); stretches of 3 to 255 pixels each unlike the
// one before in absolute mode (0, count, pixels, padded to 16 bits); shorter such stretches as
// runs of one.
void EncodeRleRow(std::span<const uint8_t> pixels, int bits, std::vector<uint8_t>& out);

// The whole file of [pixels] (palette indices into [table], rows top first), 4 or 8 bits per
// pixel, run-length coded when [compress].
std::vector<uint8_t> EncodeDibFile(const IndexedSurface& pixels, int bits, bool compress,
                                   std::span<const Rgb> table);

}  // namespace qv::host::raster
