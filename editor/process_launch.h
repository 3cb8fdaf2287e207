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
// Whether [pid], started here, has ended (its exit is collected; a child already collected
// counts as ended).
bool ChildEnded(int pid);
// Collects the exits of every child that has ended, so that the programs the editor started
// and left to run do not stay behind as zombies.
void ReapChildren();

}  // namespace qv::editor
