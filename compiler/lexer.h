// The lexer: character classes, keyword comparison, the preparation of a physical line
// (upper case outside string literals, comments, metacommands), the splitting of a line into
// statements at ":" and the normalisation of a statement before its keyword is looked up.
//
// The compiler keeps no token list: after this module a statement is still text, with OR, AND,
// MOD and the two-character relational operators turned into single bytes and hexadecimal
// literals written in decimal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/compiler.h"

namespace qv::compiler {

// 1 name (letters, ".", double quote, "~", "`", "&", "|"), 2 digit (0-9, "[", "]"),
// 3 suffix ("%", "#", "!", "$"), 0 separator.
int CharClass(char c);
inline bool IsOperandChar(char c) { return CharClass(c) != 0; }

// True when [word] has exactly [length] characters, each the keyword's or its lower case, and
// the keyword has exactly [length] characters.
bool KeywordMatch(std::string_view word, std::string_view keyword, std::size_t length);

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

// Tabs to blanks, upper case, OR / AND / MOD and <= >= <> to single bytes, &H literals to
// decimal; outside string literals.
void NormaliseStatement(std::string& stmt);

}  // namespace qv::compiler
