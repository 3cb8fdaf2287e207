// LOADBITMAP's pixels of a bitmap file, shared by both runtimes: the file read whole, the rows
// cropped to the part the program asked for, mapped to the runtime's colours and scaled, in
// the order they are drawn (top first). Where they go is the runtime's business.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "host/raster/dib_file.h"

namespace qv::runtime {

// The part of the file and its scales: LOADBITMAP's source x and y (from the top), source
// width, rows, horizontal and vertical scale (2 or more enlarges, -2 or less shrinks).
struct BitmapCrop {
  int sx = 0, sy = 0, sw = 0, rows = 0, hs = 0, vs = 0;
};

// The whole file; false when it cannot be opened or read.
bool ReadBitmapFile(const std::string& path, std::vector<uint8_t>& bytes);

// The rows used, top first, each mapped through [map] and scaled horizontally (at most
// [max_width] pixels are kept of a row). 0, or the error number of a row that cannot be read.
// The crop is first limited to the file's width and height.
int DecodeBitmapRows(std::span<const uint8_t> file, const host::raster::DibInfo& info,
                     BitmapCrop crop, const std::array<uint8_t, 256>& map, int max_width,
                     std::vector<std::vector<uint8_t>>& rows);

// The rows as they are drawn from the top: each repeated [vs] times, or the first of every
// group of -vs kept. [draw] gets the drawn row's number and the row; it returns false to stop.
void ForEachDrawnRow(const std::vector<std::vector<uint8_t>>& rows, int vs,
                     const std::function<bool(int, const std::vector<uint8_t>&)>& draw);

}  // namespace qv::runtime
