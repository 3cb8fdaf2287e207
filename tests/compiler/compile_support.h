// Helpers for the compiler's own tests: whole compiles in memory, and the bytes one
// expression or one statement emits.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/driver.h"
#include "compiler/lexer.h"
#include "compiler/source_lines.h"

namespace qv::compiler::core_testing {

using Bytes = std::vector<uint8_t>;

// A whole compile of MAIN.BAS and the files it includes, all in memory.
inline CompileOutcome BuildFiles(const std::map<std::string, std::string>& files,
                                 LaunchMode mode = LaunchMode::kInteractive, bool strict = false) {
  MemorySourceFiles memory;
  memory.files = files;
  CompileOptions options;
  options.source_path = "MAIN.BAS";
  options.write_files = false;
  options.launch_mode = mode;
  options.strict = strict;
  return RunCompile(options, memory);
}

// The whole program in memory; [code] holds the code with its labels resolved.
inline CompileOutcome Build(const std::string& source) { return CompileInMemory(source); }

// The message lines after the summary (source lines and message texts).
inline std::vector<std::string> Messages(const CompileOutcome& o) {
  return o.list.size() > 6 ? std::vector<std::string>(o.list.begin() + 6, o.list.end())
                           : std::vector<std::string>{};
}

// Only the message texts of errors and warnings ("    Incompatible types" -> "Incompatible
// types", warnings as written), in order.
inline std::vector<std::string> Reports(const CompileOutcome& o) {
  std::vector<std::string> out;
  const std::string prefix = " ** Compiler Error **      ";
  for (const auto& line : o.list) {
    if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    else if (line.rfind("++Warning", 0) == 0 || line.rfind("  Warning error #", 0) == 0)
      out.push_back(line);
    else if (line.rfind(" ** Compiler Error **  ***", 0) == 0)
      out.push_back(line.substr(23));
  }
  return out;
}

// The bytes CompileExpression emits for [text] in a fresh compiler.
// The text is normalised first, as every statement is.
inline Bytes ExpressionBytes(const std::string& text, int* kind = nullptr) {
  Compiler c;
  std::string normal = text + "\n";
  NormaliseStatement(normal);
  normal.pop_back();
  c.SetExpression(normal);
  int k = c.CompileExpression();
  if (kind) *kind = k;
  return c.code;
}

inline std::string Hex(const Bytes& b) {
  std::string s;
  char buf[8];
  for (uint8_t v : b) {
    std::snprintf(buf, sizeof buf, "%u ", v);
    s += buf;
  }
  return s;
}

}  // namespace qv::compiler::core_testing
