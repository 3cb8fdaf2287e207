/*
 * Scans statement text in place and passes each argument, as a piece of text, to the expression
 * compiler. The free scanners take and return positions in the statement, while ItemReader keeps a
 * cursor over the same text and advances it with ScanItem. CompileArguments and the two statement
 * helpers draw items from a reader and send them to CompileText. Items have to be taken from left
 * to right, because the order of those calls is the order of the operands.
 */
#include "compiler/statements_io_items.h"

namespace qv::compiler {

namespace {

// Characters that continue a name, so that ASSET is not the word AS. A "#" is not one of
// them here: AS#1 is the word AS and a file number.
bool IsNameChar(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
         ch == '.' || ch == '%' || ch == '&' || ch == '$' || ch == '!';
}

}  // namespace

bool AtStatementEnd(const Compiler& c, int position) {
  char ch = c.StmtAt(position);
  return ch == '\n' || ch == '\0';
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view TrimLeft(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.substr(0, word.size()) != word) return false;
  // The size test must come first: a text that is exactly the word has no character at that index.
  return text.size() == word.size() || !IsNameChar(text[word.size()]);
}

int FindSeparator(const Compiler& c, int from, std::string_view stops) {
  bool in_literal = false;
  int depth = 0;
  for (int i = from;; ++i) {
    char ch = c.StmtAt(i);
    // Tested before the literal state, so a quote that is never closed still ends with the
    // statement.
    if (ch == '\n' || ch == '\0') return i;
    if (ch == '"') {
      in_literal = !in_literal;
    } else if (in_literal) {
      continue;
    } else if (ch == '(') {
      ++depth;
    } else if (ch == ')') {
      if (depth > 0) --depth;
    } else if (depth == 0 && stops.find(ch) != std::string_view::npos) {
      return i;
    }
  }
}

int ScanItem(const Compiler& c, int from, StopMode mode, std::string_view extra_stops) {
  bool in_literal = false;
  int depth = 0;
  for (int i = from;; ++i) {
    char ch = c.StmtAt(i);
    if (ch == '\n' || ch == '\0') return i;
    if (ch == '"') {
      in_literal = !in_literal;
      continue;
    }
    if (in_literal) continue;
    if (ch == '(') {
      ++depth;
    } else if (ch == ')') {
      if (depth > 0) --depth;
    } else if (depth == 0) {
      if (ch == ',' || extra_stops.find(ch) != std::string_view::npos) return i;
      // A word scan that starts on a blank returns at once with an empty item, so callers skip
      // blanks first.
      if (mode == StopMode::kBlank && ch == ' ') return i;
      if (mode == StopMode::kMinus && ch == '-') return i;
    }
  }
}

int CompileText(Compiler& c, std::string_view text) {
  // Blank text compiles nothing at all; an operand that must be present needs CompileOr or a check
  // by the caller.
  if (IsBlank(text)) return kNoExpression;
  c.SetExpression(text);
  return c.CompileExpression();
}

int CompileOr(Compiler& c, std::string_view text, std::string_view default_text) {
  return CompileText(c, IsBlank(text) ? default_text : text);
}

ItemReader::ItemReader(Compiler& c, int from) : c_(c), position_(c.SkipBlanks(from)) {}

std::string ItemReader::Next(StopMode mode) {
  if (AtEnd()) {
    stop_ = '\n';
    return {};
  }
  int end = ScanItem(c_, position_, mode);
  std::string text = c_.stmt.substr(position_, end - position_);
  stop_ = c_.StmtAt(end);
  // The separator is consumed but the statement's end is not, so AtEnd stays true once reached.
  // With "5, 7" the first call returns "5" and moves to position 2, and the second returns " 7"
  // with its blank.
  position_ = AtStatementEnd(c_, end) ? end : end + 1;
  // Callers need to test only one end value.
  if (stop_ == '\0') stop_ = '\n';
  return text;
}

std::string ItemReader::NextWord() {
  position_ = c_.SkipBlanks(position_);
  return Next(StopMode::kBlank);
}

// Only the position moves; stop() still tells what ended the last item.
void ItemReader::Skip(char separator) {
  position_ = c_.SkipBlanks(position_);
  if (c_.StmtAt(position_) == separator) ++position_;
}

std::string ItemReader::Rest() {
  int end = position_;
  while (!AtStatementEnd(c_, end)) ++end;
  std::string text = c_.stmt.substr(position_, end - position_);
  position_ = end;
  stop_ = '\n';
  return text;
}

bool ItemReader::OnlyBlanksLeft() const {
  return AtStatementEnd(c_, c_.SkipBlanks(position_));
}

bool CompileArguments(Compiler& c, ItemReader& items,
                      std::initializer_list<std::string_view> defaults, int missing_error) {
  // The list sets both the number and the order of the operands. With defaults "1" and "0", the
  // text ",7" compiles 1 and then 7.
  for (std::string_view default_text : defaults) {
    std::string text = items.Next();
    if (IsBlank(text)) {
      if (default_text.empty()) {
        c.ReportError(missing_error);
        return false;
      }
      CompileText(c, default_text);
    } else {
      CompileText(c, text);
    }
  }
  return true;
}

bool CompileFixedStatement(Compiler& c, uint8_t opcode,
                           std::initializer_list<std::string_view> defaults, int missing_error) {
  // Emitted before any argument is read, so it is already in the code when a missing argument
  // returns false.
  c.Emit(opcode);
  ItemReader items(c, c.keyword_end);
  return CompileArguments(c, items, defaults, missing_error);
}

bool CompileWordStatement(Compiler& c, uint8_t opcode) {
  ItemReader items(c, c.keyword_end);
  std::string word = items.NextWord();
  // For KILL "A" + "B" the word is "A" and the rest is not blank, which is an error; "A"+"B"
  // passes as one word. Both checks precede the opcode, so a rejected statement emits nothing
  // here.
  if (IsBlank(word) || !items.OnlyBlanksLeft()) {
    c.ReportError(kErrSyntax);
    return false;
  }
  c.Emit(opcode);
  CompileText(c, word);
  return true;
}

}  // namespace qv::compiler
