// DOS name matching for directory searches: 8.3-style wildcard patterns.
//
// A name and a pattern are split at their last dot into a base and an extension (a name
// without a dot has an empty extension, so "*" finds only names without one and "*.*" finds
// every name). In each part "*" matches the rest of the part, "?" one character or the end of
// the part, and any other character itself regardless of case. Parts longer than 8.3 are
// matched the same way, so long host names can be found.
#pragma once

#include <string>
#include <string_view>

namespace qv::host::fs {

bool MatchDosPattern(std::string_view pattern, std::string_view name);
bool HasWildcards(std::string_view text);
// True when [a] and [b] are the same name ignoring the case of ASCII letters.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);
// The name as a DOS program sees it: ASCII letters in upper case.
std::string DosName(std::string_view host_name);

}  // namespace qv::host::fs
