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

// What a bitmap file's headers say, checked. Rows are then read bottom row first.
struct DibInfo {
  int width = 0, height = 0, bits = 0, compression = 0;
  std::vector<Rgb> table;  // the colour table (empty for 24 bits)
  size_t data_at = 0;      // right after the colour table, whatever the offset field says
};
// 0, or the error number: 1009 not "BM", 1036 an information header other than 40 bytes,
// a true-colour file, a size of no picture or a header cut short, 1033 a compression other
// than none, RLE8 or RLE4, 1034 wider than a picture can be.
int ReadDibInfo(std::span<const uint8_t> file, DibInfo& info);

// The rows of a bitmap file one by one, bottom row first, each as one palette index per
// pixel. Run-length rows end at an end-of-line or end-of-bitmap escape; a delta escape is
// error 1036, data cut short error 1035. Nothing is read outside [file].
class DibRowReader {
 public:
  DibRowReader(std::span<const uint8_t> file, const DibInfo& info) : file_(file), info_(info),
      at_(info.data_at) {}
  // 0 and the next row in [row] (width pixels), or the error number.
  int Next(std::vector<uint8_t>& row);
  bool ended() const { return ended_; }

 private:
  std::span<const uint8_t> file_;
  const DibInfo& info_;
  size_t at_;
  bool ended_ = false;  // the end-of-bitmap escape was read: the rows after it are blank
};

}  // namespace qv::host::raster
