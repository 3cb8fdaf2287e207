// The Windows runtime's command line: the program path, "+", and the program's command tail.
//
// The path is every character up to the first "+" (or the end), without the blanks that end
// it; the tail starts after the blanks and "+" characters that follow the path and runs to the
// end; it is what COMMAND$ returns.
//
// On Linux a path may itself hold a "+" (a directory named "c++"). When the path before the
// first "+" names no file but a longer one (up to a later "+", or the whole line) does, that
// longer path is the program path. When the runtime is started with the path, "+" and the
// tail as separate arguments, the first argument is the whole path. Otherwise the arguments
// are joined with blanks into one command line and split as above.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::winrt {

struct CommandLine {
  std::string program_path;
  std::string tail;
  bool operator==(const CommandLine&) const = default;
};

using FileExists = std::function<bool(const std::string&)>;

// The split of one command line. With [exists], a path holding "+" is found as described.
CommandLine SplitCommandLine(std::string_view line, const FileExists& exists = {});
// [args] are the runtime's arguments after its own name; [exists] defaults to the file system.
CommandLine CommandLineFromArguments(const std::vector<std::string>& args,
                                     const FileExists& exists = {});

}  // namespace qv::winrt
