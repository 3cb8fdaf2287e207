// Source lines into statements for a compile run: each physical line lexed (compiler/lexer.h),
// counted and its metacommands carried out; each statement split off in turn.
#pragma once

#include <string>
#include <string_view>

#include "compiler/compiler.h"

namespace qv::compiler {

// What a metacommand of the line asks of the source reader.
struct IncludeRequest {
  bool wanted = false;
  std::string name;  // as written
};

// Takes one physical line as read (ending in LF) into [c.line] and [c.display_line]: upper
// case outside string literals, the line cut at REM or an apostrophe, the metacommands
// carried out (window settings, icon, include request). Counts the line.
void PrepareLine(Compiler& c, std::string_view raw, IncludeRequest& include);

// Splits the next statement off [c.line] at [c.pending] into [c.stmt] and normalises it.
// False when the statement starts beyond position 500 (error 240: the run must end).
bool NextStatement(Compiler& c);

}  // namespace qv::compiler
