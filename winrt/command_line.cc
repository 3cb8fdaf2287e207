/*
 * Separates a program path from its command tail, working on views and copying only into the
 * result. CommandLineFromArguments takes the path directly when the second argument starts with
 * "+"; otherwise it joins the arguments and leaves the search for the right "+" to
 * SplitCommandLine.
 */
#include "winrt/command_line.h"

#include <sys/stat.h>

namespace qv::winrt {

namespace {
std::string_view TrimEnd(std::string_view s) {
  while (!s.empty() && (s.back() == ' ')) s.remove_suffix(1);
  return s;
}

std::string_view TailAfter(std::string_view rest) {
  size_t start = rest.find_first_not_of(" +");
  return start == std::string_view::npos ? std::string_view() : rest.substr(start);
}
}  // namespace

CommandLine SplitCommandLine(std::string_view line, const FileExists& exists) {
  size_t plus = line.find('+');
  // Without a callback, or when the shortest path exists, the first "+" stands.
  if (exists && plus != std::string_view::npos &&
      !exists(std::string(TrimEnd(line.substr(0, plus))))) {
    // A "+" inside the path: the first longer path that names a file wins.
    for (size_t at = line.find('+', plus + 1);; at = line.find('+', at + 1)) {
      // The test precedes the end check so that the whole line is tried last; if nothing matches,
      // the first "+" stays. For "/c++/a.exe+x" the paths tried are "/c", "/c+" and "/c++/a.exe",
      // leaving the tail "x".
      if (exists(std::string(TrimEnd(line.substr(0, at))))) {
        plus = at;
        break;
      }
      if (at == std::string_view::npos) break;
    }
  }
  std::string_view path = line.substr(0, plus);
  std::string_view rest = plus == std::string_view::npos ? std::string_view() : line.substr(plus);
  return CommandLine{std::string(TrimEnd(path)), std::string(TailAfter(rest))};
}

CommandLine CommandLineFromArguments(const std::vector<std::string>& args,
                                     const FileExists& exists) {
  FileExists check = exists ? exists : [](const std::string& path) {
    struct stat st {};
    // A directory does not count as a program.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  };
  std::string joined;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) joined += ' ';
    joined += args[i];
  }
  if (args.size() >= 2 && !args[1].empty() && args[1][0] == '+') {
    std::string_view rest(joined);
    // What remains starts with the joining blank and the "+", which TailAfter drops: "a.exe", "+",
    // "x", "y" gives "x y".
    rest.remove_prefix(args[0].size());
    return CommandLine{args[0], std::string(TailAfter(rest))};
  }
  return SplitCommandLine(joined, check);
}

}  // namespace qv::winrt
