// The Windows runtime's command line: the program path, "+", and the program's command tail.
//
// The path is every character up to the first "+" (or the end), without the blanks that end
// it; the tail starts after the blanks and "+" characters that follow the path and runs to the
// end; it is what COMMAND$ returns.
//
// On Linux the stub starts the runtime with the path, "+" and the tail as separate arguments,
// and a path may itself hold a "+" (a directory named "c++"); so when the second argument
// starts with "+", the first argument is the whole path. Otherwise the arguments are joined
// with blanks into one command line and split as above.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::winrt {

struct CommandLine {
  std::string program_path;
  std::string tail;
  bool operator==(const CommandLine&) const = default;
};

CommandLine SplitCommandLine(std::string_view line);
// [args] are the runtime's arguments after its own name.
CommandLine CommandLineFromArguments(const std::vector<std::string>& args);

}  // namespace qv::winrt
