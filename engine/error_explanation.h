// The extra line a runtime writes on stderr after a fatal error: what the number means and,
// when the compiler left a listing beside the executable (GAME.tmp, written by
// "qvr --listing" and by the editor link), where in the source the failing statement is:
//
//   GAME.BAS:12: runtime error 1000: OPEN failed: the file cannot be found or opened [OPEN ...]
//   qvdos: runtime error 1000: OPEN failed: the file cannot be found or opened
//
// The listing gives the code offset at which every physical source line's code starts, in
// reading order with the include files' lines in their places; the failing instruction is the
// one just before the instruction pointer. An include file's line is named by its own file and
// line when the include file can still be read; a listing older than the executable is not used.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv::engine {

// How a run ended when it ended with an error number.
struct FatalReport {
  int number = 0;               // 0: the run did not end with an error
  bool initialization = false;  // a loader error: there is no instruction pointer
  uint32_t ip = 0;              // the instruction pointer of the report
  std::string program;          // the executable's path on this machine
};

struct SourcePlace {
  std::string file;
  int line = 0;
  std::string text;  // the line as written, without its line end and outer blanks
};

using ReadText = std::function<std::optional<std::string>(const std::string& name)>;

// The source line whose code holds the instruction that ends just before [ip]. [main_file]
// names the lines of the main source; [read] gives an include file's text, so that its lines
// can be told from the main file's.
std::optional<SourcePlace> FindInListing(std::string_view listing, uint32_t ip,
                                         const std::string& main_file, const ReadText& read);

// The whole extra line (no line end), or "" when [report] holds no error.
std::string ExplainFatalError(const FatalReport& report, std::string_view runtime_name);

}  // namespace qv::engine
