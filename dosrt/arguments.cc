/*
 * Picks the arguments by position, leaving the field of an absent one empty.
 */
#include "dosrt/arguments.h"

#include <algorithm>

namespace qv::dosrt {

DosArguments ParseDosArguments(const std::vector<std::string>& args) {
  DosArguments result;
  if (!args.empty()) result.program_path = args[0];
  if (args.size() >= 2) {
    result.tail = args[1];
    std::replace(result.tail.begin(), result.tail.end(), '\n', ' ');
  }
  return result;
}

}  // namespace qv::dosrt
