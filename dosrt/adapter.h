// The display adapter of the emulated PC. It is a VGA; QV_DOS_ADAPTER=CGA, EGA, VGA or NONE
// makes it another (for programs that must be seen on an older machine, and for the tests of
// what SCREEN does there). Any other value is a VGA.
#pragma once

#include <string_view>

namespace qv::dosrt {

struct Adapter {
  int driver = 0;        // the graphics library's number; negative for no graphics adapter
  int highest_mode = 0;
};

Adapter AdapterNamed(std::string_view name);
// QV_DOS_ADAPTER, or a VGA when it is not set.
Adapter AdapterFromEnvironment();

}  // namespace qv::dosrt
