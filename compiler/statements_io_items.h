// Reading the arguments of a statement, shared by the data, file, text and device statement
// compilers.
//
// Arguments are read straight from the statement text. A list item ends at a "," at
// parenthesis depth 0 outside string literals, or at the end of the statement; a word item
// also ends at the first blank (so it needs an argument without blanks, or in parentheses);
// the corner items of the graphics statements also end at a "-". A ")" without its "(" does
// not make the depth negative. The item's text is handed to the expression compiler whole, so
// a missing argument is simply an item of blanks, which the callers replace by their default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/compiler.h"
#include "compiler/messages.h"

namespace qv::compiler {

// Default argument texts.
inline constexpr std::string_view kEmptyText = "\"\"";
inline constexpr std::string_view kZero = "0";
inline constexpr std::string_view kNotGiven = "32001";

// True at the LF or NUL that ends the statement.
bool AtStatementEnd(const Compiler& c, int position);
// True when [text] holds no character other than blanks.
bool IsBlank(std::string_view text);
// [text] without its leading blanks.
std::string_view TrimLeft(std::string_view text);
// True when [text] starts with the letters [word] and no further name character follows.
bool StartsWithWord(std::string_view text, std::string_view word);

// Position of the first of [stops] at or after [from] at depth 0 outside string literals, or
// of the LF / NUL that ends the statement.
int FindSeparator(const Compiler& c, int from, std::string_view stops);

// Position of the character that ends the item starting at [from]: a "," (or one of
// [extra_stops]) at depth 0 outside string literals, the blank of a word item, the "-" of a
// corner item, or the LF / NUL at the end of the statement.
int ScanItem(const Compiler& c, int from, StopMode mode, std::string_view extra_stops = {});

// Compiles [text] as one ExprBlock and returns the result kind (kNoExpression when blank).
int CompileText(Compiler& c, std::string_view text);
// Compiles [text], or [default_text] when [text] is blank.
int CompileOr(Compiler& c, std::string_view text, std::string_view default_text);

// Walks the items of a statement from left to right.
class ItemReader {
 public:
  // Starts at [from] (normally just after the keyword); leading blanks are skipped.
  ItemReader(Compiler& c, int from);

  // The next list item (or, with kMinus, corner item); "" once the statement has ended.
  std::string Next(StopMode mode = StopMode::kComma);
  // The next word item: blanks are skipped first.
  std::string NextWord();
  // Skips blanks, and then one [separator] if it stands there.
  void Skip(char separator);
  // Everything from the current position to the end of the statement (the reader ends).
  std::string Rest();

  // The character that ended the last item ("\n" at the end of the statement).
  char stop() const { return stop_; }
  int position() const { return position_; }
  bool AtEnd() const { return AtStatementEnd(c_, position_); }
  // True when only blanks are left.
  bool OnlyBlanksLeft() const;

 private:
  Compiler& c_;
  int position_;
  char stop_ = '\n';
};

// Reads and compiles the arguments of a statement made of a fixed number of list items, one
// ExprBlock each. [defaults] gives each argument's default text; an empty default marks an
// argument that must be given, and a missing one is reported as [missing_error]. Items beyond
// those listed are ignored. Returns false after an error.
bool CompileArguments(Compiler& c, ItemReader& items,
                      std::initializer_list<std::string_view> defaults, int missing_error);

// Emits [opcode] and then the arguments as CompileArguments does, reading from just after the
// keyword.
bool CompileFixedStatement(Compiler& c, uint8_t opcode,
                           std::initializer_list<std::string_view> defaults,
                           int missing_error = kErrSyntax);

// Emits [opcode] and the ExprBlock of the statement's one word item (KILL, MKDIR, SHELL ...).
// A missing item, or text after it that would otherwise be dropped unseen, is error 252.
bool CompileWordStatement(Compiler& c, uint8_t opcode);

}  // namespace qv::compiler
