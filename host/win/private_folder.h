// A folder of this user's own, for what the programs of one user share: the usage counts of
// running programs and the sockets of the compile-finished broadcast.
//
// It is made with mode 0700 when it does not exist. One that is already there is used only
// when it is a real directory (not a symbolic link), owned by this user and closed to everyone
// else: in /tmp another user may have made it first, to watch or to feed what passes through.
// A refused folder is reported on stderr once, with the reason, and the caller goes on
// without it (no usage count, no broadcast), which costs a feature and nothing else.
#pragma once

#include <string>

namespace qv::host::win {

// True when [path] is (now) such a folder.
bool MakePrivateFolder(const std::string& path);

}  // namespace qv::host::win
