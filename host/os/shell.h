// SHELL: starting a command line as a program of its own.
//
// The command runs through /bin/sh -c in the process's current directory. The Windows runtime
// does not wait for it; the DOS runtime waits until it has ended. The result is never used.
// A command that is not waited for reads no keys of ours (its standard input is /dev/null),
// since under Windows it would have had a window and a keyboard of its own.
#pragma once

#include <string_view>

namespace qv::host::os {

// Starts [command]; with [wait] returns when it has ended. Standard output must be flushed by
// the caller first. Returns false when no process could be started.
bool RunShellCommand(std::string_view command, bool wait);

}  // namespace qv::host::os
