/*
 * Turns clock fields into text unchecked; 40 bytes hold even three 11-character ints, two
 * separators and the terminating null.
 */
#include "engine/builtin_clock.h"

#include <cstdio>

namespace qv::engine {

std::string TimeText(const LocalClock& t) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

std::string DateText(const LocalClock& t) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%4d", t.month, t.day, t.year);
  return buf;
}

}  // namespace qv::engine
