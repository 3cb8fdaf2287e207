// Numeric arguments of a machine statement, as the engine hands them to the platform.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/platform.h"

namespace qv::winrt {

inline std::vector<engine::Arg> NumberArgs(std::initializer_list<double> values) {
  std::vector<engine::Arg> args;
  for (double v : values) {
    engine::Arg a;
    a.number = v;
    args.push_back(a);
  }
  return args;
}

}  // namespace qv::winrt
