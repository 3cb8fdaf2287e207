// The lexer, on text alone: character classes, keyword comparison, the preparation of a
// physical line (upper case outside string literals, cut at its comment, which metacommand
// the comment holds), the splitting of a line into statements at ":" and the normalisation of
// a statement before its keyword is looked up. What the lines mean to a compile run (the
// metacommands carried out, the line counted) is compiler/source_lines.h.
//
// The compiler keeps no token list: after this module a statement is still text, with OR, AND,
// MOD and the two-character relational operators turned into single bytes and hexadecimal
// literals written in decimal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>


namespace qv::compiler {

// 1 name (letters, ".", double quote, "~", "`", "&", "|"), 2 digit (0-9, "[", "]"),
// 3 suffix ("%", "#", "!", "$"), 0 separator.
int CharClass(char c);
inline bool IsOperandChar(char c) { return CharClass(c) != 0; }

// True when [word] has exactly [length] characters, each the keyword's or its lower case, and
// the keyword has exactly [length] characters.
bool KeywordMatch(std::string_view word, std::string_view keyword, std::size_t length);

// One physical line as the statement splitter takes it.
struct LexedLine {
  std::string raw;    // as read, ending in LF
  std::string line;   // upper case outside string literals, cut at REM or "'", ending in LF
  std::string whole;  // the line as written, without its LF
  std::string shown;  // the line as written, up to the cut
  // The metacommand of the comment that cut the line: REM WINDOWS ... at [meta_at], or a
  // "$" command ($INCLUDE, $ICON) there.
  enum class Meta { kNone, kWindows, kDollar } meta = Meta::kNone;
  std::size_t meta_at = 0;
};
LexedLine LexLine(std::string_view raw);

// The statement that starts at [pending] in [line], normalised, and where the next one starts
// (0: the line has ended).
struct SplitResult {
  std::string stmt;
  int next = 0;
};
SplitResult SplitStatement(std::string_view line, int pending);

// [word] (upper case) stands at [at] of [text] in any letter case.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word);
std::size_t SkipBlanksIn(std::string_view text, std::size_t i);

// Tabs to blanks, upper case, OR / AND / MOD and <= >= <> to single bytes, &H literals to
// decimal; outside string literals.
void NormaliseStatement(std::string& stmt);

}  // namespace qv::compiler
