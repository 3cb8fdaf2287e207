/*
 * Joins a path's base name to a four-character octal number taken from the clock value.
 */
#include "winrt/class_name.h"

#include <cstdio>

namespace qv::winrt {

std::string WindowClassName(std::string_view program_path, uint32_t clock_ticks) {
  size_t cut = program_path.find_last_of("\\:/");
  std::string_view base =
      cut == std::string_view::npos ? program_path : program_path.substr(cut + 1);
  base = base.substr(0, base.find('.'));
  char number[8];
  // The mask caps the value at octal 7777, so four digits and the terminator fit; 8 gives two
  // blanks and "10".
  std::snprintf(number, sizeof number, "%4o", static_cast<unsigned>(clock_ticks & 0xFFF));
  return std::string(base) + number;
}

}  // namespace qv::winrt
