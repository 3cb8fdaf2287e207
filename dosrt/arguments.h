// QVDOS's arguments: argument 1 is the executable that carries the program image, argument 2
// (optional) the program's command tail, in which every line feed becomes a blank; further
// arguments are ignored.
#pragma once

#include <string>
#include <vector>

namespace qv::dosrt {

struct DosArguments {
  std::string program_path;
  std::string tail;
  bool operator==(const DosArguments&) const = default;
};

// [args] are the arguments after the runtime's own name.
DosArguments ParseDosArguments(const std::vector<std::string>& args);

}  // namespace qv::dosrt
