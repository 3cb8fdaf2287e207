// Running another program in the foreground: it shares our terminal (or display) and we wait
// for it to end.
//
// While it runs, the terminal's interrupt and quit keys reach only the child: it decides what
// Ctrl-C means (a runtime tears the program down), and the caller still sees how it ended.
#pragma once

#include <string>
#include <vector>

namespace qv::host::os {

// Runs [argv] (argv[0] looked up on PATH when it has no "/") and waits for it. The child's
// exit status; 128 + the signal number when a signal ended it; -1 when it could not be
// started, with the reason in [error].
int RunForeground(const std::vector<std::string>& argv, std::string* error);

// The directory of the running program's own executable ("" when it cannot be told).
std::string OwnDirectory();

}  // namespace qv::host::os
