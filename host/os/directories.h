// The plain directory calls of the operating system, on host paths as they stand.
//
// Every call reports success as a bool; the callers (the DOS-style file system, the file
// adapters of the runtimes) turn failure into their own error numbers. No name mapping here:
// drive letters, backslashes and letter case are host/fs's business.
#pragma once

#include <string>

namespace qv::host::os {

bool MakeDirectory(const std::string& path);    // mode 0777 before the umask
bool RemoveDirectory(const std::string& path);  // only an empty directory
bool DeleteFile(const std::string& path);       // a file, never a directory
bool ChangeDirectory(const std::string& path);
// The process's current directory; empty when it cannot be read (removed under us).
std::string WorkingDirectory();
// Whether [path] names a directory (links followed).
bool IsDirectory(const std::string& path);
// Whether anything, even a dangling link, stands at [path].
bool Exists(const std::string& path);

}  // namespace qv::host::os
