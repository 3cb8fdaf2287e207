// "Make Current Font Default": the console's cell size is written into the program file, as
// the first header group of its image, so that the next start uses that font size.
//
// The group is 4 bytes right after the 19697-byte stub: cell width and cell height as two
// big-endian 16-bit numbers. Nothing else in the file changes. A file too short to hold an
// image is left alone (writing there would make a broken executable out of it).
#pragma once

#include <cstdint>
#include <string>

namespace qv::winrt {

// False when the file cannot be opened, is too short, or the write fails.
bool StoreDefaultCellSize(const std::string& program_path, uint16_t cell_width,
                          uint16_t cell_height);

}  // namespace qv::winrt
