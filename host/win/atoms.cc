#include "host/win/atoms.h"

namespace qv::host::win {

Atom GlobalFindAtom(std::string_view text) {
  if (text.empty() || text.size() > 255) return 0;
  // FNV-1a over the upper-case text, folded into the 14 bits of the string-atom range.
  uint32_t h = 2166136261u;
  for (char ch : text) {
    unsigned char u = static_cast<unsigned char>(ch);
    if (u >= 'a' && u <= 'z') u = static_cast<unsigned char>(u - 32);
    h = (h ^ u) * 16777619u;
  }
  return static_cast<Atom>(0xC000u | ((h ^ (h >> 14) ^ (h >> 28)) & 0x3FFFu));
}

Atom GlobalAddAtom(std::string_view text) { return GlobalFindAtom(text); }

}  // namespace qv::host::win
