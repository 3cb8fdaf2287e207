// What each runtime error number means, in words for the person running the program.
//
// One table for both runtimes: the numbers of the loader (220 to 236), the fatal engine errors
// (237 to 999), the trappable statement errors (1000 and up, including those only one runtime
// raises) and the mathematics errors (2001 to 2006). The reports of the runtimes themselves
// ("Runtime Error 1000 at 345", " runtime error 1000 at 345 ") stay as they are; this text
// is the extra line that follows them.
#pragma once

#include <span>
#include <string_view>

namespace qv::engine {

struct ErrorMeaning {
  int number;
  std::string_view meaning;
};

// The meaning of [number], or an empty view for a number no runtime raises.
std::string_view RuntimeErrorMeaning(int number);

// The whole table in ascending order (the language reference lists it).
std::span<const ErrorMeaning> RuntimeErrorMeanings();

}  // namespace qv::engine
