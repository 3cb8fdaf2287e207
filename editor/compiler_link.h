// The editor's side of the link with the compiler: the command line it starts qvr with, the
// names derived from the source's name, the error file's records and the check of the
// compile-finished message. Pure functions; starting processes is process_launch.h.
//
// Error file record (records back to back, no header, no terminator):
//   | bytes | meaning                                              |
//   | 1     | kind: "E" an error, any other byte a warning         |
//   | 2     | source line number, 16-bit little-endian             |
//   | n     | message text, NUL-terminated (the file's end ends it) |
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::editor {

inline constexpr uint32_t kCompileFinishedMessage = 992;
inline constexpr const char* kCompilerVersion = "152";
inline constexpr int kErrorLineTableSize = 50;

// "/QVR152" + mode ("E" compile, "R" compile and run) + path + "@".
std::string CompilerCommandLine(char mode, std::string_view path);

// The name up to its first "."; nothing when the name has none (then neither the executable
// nor the error file is used).
std::optional<std::string> BaseName(std::string_view file_name);

struct ErrorRecord {
  bool is_error = false;
  uint16_t line = 0;
  std::string text;
};
std::vector<ErrorRecord> ParseErrorFile(std::string_view bytes);

// Whether a message's lParam carries the atoms of "QVRE" (low word) and "quorvel editor"
// (high word).
bool IsCompileFinished(int32_t lparam);
// The lParam the compiler sends.
int32_t CompileFinishedParam();

}  // namespace qv::editor
