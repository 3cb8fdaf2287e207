/*
 * Patches four bytes of an existing file in place.
 */
#include "winrt/font_default.h"

#include <cstdio>

#include "image/program_image.h"

namespace qv::winrt {

bool StoreDefaultCellSize(const std::string& program_path, uint16_t cell_width,
                          uint16_t cell_height) {
  // This mode neither creates nor truncates the file.
  std::FILE* f = std::fopen(program_path.c_str(), "r+b");
  if (f == nullptr) return false;
  const long group_at = static_cast<long>(image::kStubSize);
  bool ok = std::fseek(f, 0, SEEK_END) == 0 && std::ftell(f) >= group_at + 4 &&
            std::fseek(f, group_at, SEEK_SET) == 0;
  if (ok) {
    // A cell of 8 x 12 is stored as 00 08 00 0C.
    const unsigned char group[4] = {static_cast<unsigned char>(cell_width >> 8),
                                    static_cast<unsigned char>(cell_width & 0xFF),
                                    static_cast<unsigned char>(cell_height >> 8),
                                    static_cast<unsigned char>(cell_height & 0xFF)};
    ok = std::fwrite(group, 1, 4, f) == 4;
  }
  // Closing comes first so that it runs even after a failure, and its flush can itself fail.
  return std::fclose(f) == 0 && ok;
}

}  // namespace qv::winrt
