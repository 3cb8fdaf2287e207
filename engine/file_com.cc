// COM port names of OPEN: "COMn:speed,parity,data,stop,option,option".
#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/file_slot.h"
#include "engine/file_table.h"

namespace qv::engine {
namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

// Leaves settings untouched on false: fields are parsed into a local that starts from the
// defaults. For example, "com2: 9600,n" gives port_index 1, speed 9600 and parity 'N', the rest
// keeping their defaults.
bool ParseComName(std::string_view name, ComPortSettings* settings) {
  size_t at = name.find_first_not_of(' ');
  // Four characters must remain after the leading spaces, which keeps the reads up to name[at + 3]
  // in bounds.
  if (at == std::string_view::npos || name.size() - at < 4) return false;
  if (Upper(name[at]) != 'C' || Upper(name[at + 1]) != 'O' || Upper(name[at + 2]) != 'M') {
    return false;
  }
  char digit = name[at + 3];
  if (!std::isdigit(static_cast<unsigned char>(digit))) return false;
  at += 4;
  while (at < name.size() && name[at] == ' ') ++at;
  if (at >= name.size() || name[at] != ':') return false;
  ComPortSettings s;
  s.port_index = digit - '1';
  ParseComFields(name.substr(at + 1), &s);
  *settings = s;
  return true;
}

void ParseComFields(std::string_view rest, ComPortSettings* settings) {
  ComPortSettings& s = *settings;
  for (int field = 0; field < 6 && !rest.empty(); ++field) {
    size_t comma = rest.find(',');
    std::string text;
    for (char c : rest.substr(0, comma)) {
      if (c != ' ') text += c;
    }
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    // An omitted field still uses up its position: "9600,,8" leaves parity as it was and sets
    // data_bits to 8.
    if (text.empty()) continue;
    switch (field) {
      case 0: s.speed = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10)); break;
      case 1: s.parity = Upper(text[0]); break;
      case 2: s.data_bits = static_cast<uint8_t>(std::atoi(text.c_str())); break;
      // Tenths keep the half stop bit in an integer: "1.5" becomes 15.5 and truncates to 15.
      case 3: s.stop_bits_tenths = static_cast<uint8_t>(std::atof(text.c_str()) * 10 + 0.5); break;
      // Only the second character decides, so a one-character field turns the option off.
      case 4: s.option1 = text.size() >= 2 && text[1] == '1'; break;
      case 5: s.option2 = text.size() >= 2 && text[1] == '1'; break;
      default: break;
    }
  }
}

}  // namespace qv::engine
