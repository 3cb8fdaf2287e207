// Test support for the statement compilers: compiles source lines through the real lexer and
// keyword dispatcher, and reads the emitted code back as text that a test can compare.
//
// The reading is strict: a plain ExprBlock (255, 254, operand) reads as its operand, with
// constants shown by value ("#5" integer, "&77777" long, "!0.5" single, "\"x\"" literal),
// variables and array elements by name ("A$", "B%(#0,#0)"), temporaries as "~0" (numeric),
// "`0" (string), "|0" (integer); an ExprBlock with operations reads as "{l+r->0;...}" and its
// result; every other byte reads as its decimal value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compiler.h"

namespace qv::compiler::testing {

class StatementCompiler {
 public:
  StatementCompiler() { c.launch_mode = LaunchMode::kEditor; }

  // Compiles [lines] (physical lines, statements split at ":") and returns the code the last
  // line emitted, read back as text.
  std::string Compile(const std::vector<std::string>& lines);
  // The same for one line.
  std::string Compile(const std::string& line) { return Compile(std::vector{line}); }

  // Error texts ("Invalid LINE statement") and warning texts reported so far, in order.
  std::vector<std::string> Messages() const;

  // Reads [code] from [from] to its end as text (see above).
  std::string Render(std::size_t from) const;

  Compiler c;

 private:
  std::string Operand(std::size_t& i) const;
  std::string Block(std::size_t& i) const;
  std::string VariableName(uint8_t kind, uint16_t index) const;
};

}  // namespace qv::compiler::testing
