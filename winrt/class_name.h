// The program window's class name: every running program registers a class of its own, named
// after its executable and a varying number, so two programs (or two copies of one) never
// share a window procedure's class data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::winrt {

// The base name of [program_path] (after the last "\", ":" or, on Linux, "/", up to the first
// "."), followed by the low 12 bits of [clock_ticks] printed with "%4o" (four octal digits,
// blank-padded).
std::string WindowClassName(std::string_view program_path, uint32_t clock_ticks);

}  // namespace qv::winrt
