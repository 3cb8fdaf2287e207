// TIME$ and DATE$ from a broken-down local time (the caller reads the clock).
#pragma once

#include <string>

namespace qv::engine {

struct LocalClock {
  int year = 1980;   // full year, such as 1993
  int month = 1;     // 1..12
  int day = 1;       // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// "%02d:%02d:%02d" of hours, minutes, seconds: "09:05:03".
std::string TimeText(const LocalClock& t);
// "%02d/%02d/%4d" of month, day, year: "07/03/1993".
std::string DateText(const LocalClock& t);

}  // namespace qv::engine
