// Starting the programs the editor hands work to: the compiler, the compiled program and the
// icon editor. As WinExec did, a start does not wait and its outcome is not examined beyond
// whether the process could be made.
#pragma once

#include <string>
#include <vector>

namespace qv::editor {

// The compiler next to this program (build/bin/qvr beside build/bin/qvre), else "qvr" from
// PATH.
std::string CompilerPath();

// Starts [argv] in a session of its own with stdin from /dev/null; with [quiet] its output
// goes to /dev/null too. The process id, or -1 when it could not be started. Finished
// children are reaped by ReapChildren.
int StartDetached(const std::vector<std::string>& argv, bool quiet);
// Runs [argv] in the foreground on the terminal and waits for it; its exit status, or -1.
int RunInForeground(const std::vector<std::string>& argv);
// Collects the exit of children started here; true when [pid] is among them or long gone.
bool ChildEnded(int pid);

}  // namespace qv::editor
