/*
 * Compares file names with wildcard patterns and with each other, ignoring ASCII case. A pattern
 * and a name are each cut at the last dot, and both halves must match on their own.
 */
#include "host/fs/dos_match.h"

namespace qv::host::fs {
namespace {

// A plain range test, so the locale has no say and bytes above 127 stay unchanged.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void SplitAtLastDot(std::string_view s, std::string_view* base, std::string_view* ext) {
  // The dot itself is dropped, so "README." and "README" split alike.
  size_t dot = s.rfind('.');
  if (dot == std::string_view::npos) {
    *base = s;
    *ext = {};
  } else {
    *base = s.substr(0, dot);
    *ext = s.substr(dot + 1);
  }
}

bool MatchPart(std::string_view pattern, std::string_view part) {
  size_t at = 0;
  for (char c : pattern) {
    // Whatever follows the star in this part is ignored: "A*B" matches "AXC".
    if (c == '*') return true;
    if (c == '?') {
      // "?" also matches the end of the part, so "FILE????" finds "FILE1".
      if (at < part.size()) ++at;
      continue;
    }
    if (at >= part.size() || Upper(part[at]) != Upper(c)) return false;
    ++at;
  }
  // Leftover characters fail: "AB" does not match "ABC".
  return at == part.size();
}

}  // namespace

bool MatchDosPattern(std::string_view pattern, std::string_view name) {
  std::string_view pattern_base, pattern_ext, name_base, name_ext;
  SplitAtLastDot(pattern, &pattern_base, &pattern_ext);
  SplitAtLastDot(name, &name_base, &name_ext);
  return MatchPart(pattern_base, name_base) && MatchPart(pattern_ext, name_ext);
}

bool HasWildcards(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

std::string DosName(std::string_view host_name) {
  std::string out(host_name);
  for (char& c : out) c = Upper(c);
  return out;
}

}  // namespace qv::host::fs
