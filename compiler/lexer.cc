/*
 * Turns a raw source line into statements ready for compiling. LexLine cuts off the comment and
 * notes where its text starts, SplitStatement takes one colon-separated statement at a time from a
 * line, and NormaliseStatement rewrites that statement so that word operators, two-character
 * relations and hex literals reach later code in one form. A LiteralTracker follows the quotes
 * character by character, so each pass starts a fresh one and feeds it in order.
 */
#include "compiler/lexer.h"
#include "compiler/text_scan.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "image/operands.h"

namespace qv::compiler {
namespace {

// Only a to z change, whatever the locale, so the byte codes above 127 that stand for operators
// pass through intact.
char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch; }

}  // namespace

int CharClass(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return 1;
  switch (c) {
    case '.': case '"': case '~': case '`': case '&': case '|': return 1;
    case '[': case ']': return 2;
    case '%': case '#': case '!': case '$': return 3;
    default: return c >= '0' && c <= '9' ? 2 : 0;
  }
}

// A capital in the keyword accepts either case in the word, any other character only itself. The
// word may run on past the keyword: "Printer" matches "PRINT" with length 5, so the caller must
// check where the word ends.
bool KeywordMatch(std::string_view word, std::string_view keyword, std::size_t length) {
  if (keyword.size() != length || word.size() < length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    char k = keyword[i];
    char w = word[i];
    if (w != k && !(k >= 'A' && k <= 'Z' && w == k + 32)) return false;
  }
  return true;
}

LexedLine LexLine(std::string_view raw_in) {
  LexedLine out;
  out.raw = std::string(raw_in);
  std::string& raw = out.raw;
  // With a newline guaranteed, the find below cannot fail and the end index is valid even for
  // empty input.
  if (raw.empty() || raw.back() != '\n') raw.push_back('\n');
  std::size_t end = raw.find('\n');
  std::string line = raw;
  LiteralTracker upper;
  for (std::size_t i = 0; i < end; ++i)
    if (upper.Outside(line[i])) line[i] = Upper(line[i]);
  std::size_t cut = end;
  LiteralTracker literals;
  for (std::size_t i = 0; i < end; ++i) {
    char ch = line[i];
    // REM is looked for whether or not a string literal is open; an upper-case REM inside a
    // literal therefore ends the line too, as it always has.
    bool rem = line.compare(i, 3, "REM") == 0 && i + 3 < line.size() && line[i + 3] == ' ' &&
               (i == 0 || line[i - 1] == ' ');
    if (rem) {
      std::size_t k = SkipBlanksIn(raw, i + 4);
      if (StartsWithNoCase(raw, k, "WINDOWS")) out.meta = LexedLine::Meta::kWindows;
      else if (k < raw.size() && raw[k] == '$') out.meta = LexedLine::Meta::kDollar;
      // Set for every comment, even one that leaves the meta kind untouched. It indexes the raw
      // text and may rest on the newline when the comment is empty.
      out.meta_at = k;
      cut = i;
      break;
    }
    // The tracker call stands first so that it sees each character; swapping the operands would
    // make it miss the quotes.
    if (literals.Outside(ch) && ch == '\'') {
      std::size_t k = SkipBlanksIn(raw, i + 1);
      if (k < raw.size() && raw[k] == '$') out.meta = LexedLine::Meta::kDollar;
      out.meta_at = k;
      cut = i;
      break;
    }
  }
  line.resize(cut);
  line.push_back('\n');
  out.line = std::move(line);
  out.whole = raw.substr(0, end);
  out.shown = raw.substr(0, cut);
  return out;
}

// Call with 0 first, then with the returned next until that is 0 again. For "A=1:B=2" the first
// call gives "A=1" and next 4, the second gives "B=2" and next 0.
SplitResult SplitStatement(std::string_view line, int pending) {
  SplitResult out;
  LiteralTracker literals;
  for (std::size_t i = static_cast<std::size_t>(pending);; ++i) {
    char ch = i < line.size() ? line[i] : '\0';
    // Tested before the tracker, so the end of the line also ends a statement whose literal is
    // still open.
    if (ch == '\n' || ch == '\0') {
      out.stmt += " \n\n";
      out.next = 0;
      break;
    }
    const bool outside = literals.Outside(ch);
    if (ch == ':' && outside) {
      out.stmt += '\n';
      out.next = static_cast<int>(i + 1);
      break;
    }
    out.stmt.push_back(ch);
  }
  NormaliseStatement(out.stmt);
  return out;
}

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
  if (at + word.size() > text.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (Upper(text[at + i]) != word[i]) return false;
  return true;
}

std::size_t SkipBlanksIn(std::string_view text, std::size_t i) {
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

void NormaliseStatement(std::string& s) {
  // The whole statement is folded first because the second pass compares operator words ahead of
  // its own position.
  LiteralTracker first;
  for (char& ch : s) {
    if (ch == '\n') break;
    if (first.Outside(ch)) ch = ch == '\t' ? ' ' : Upper(ch);
  }
  LiteralTracker literals;
  auto at = [&](std::size_t i) -> char { return i < s.size() ? s[i] : '\0'; };
  for (std::size_t i = 0; i < s.size(); ++i) {
    char ch = s[i];
    if (ch == '\n') break;
    if (!literals.Outside(ch) || ch == '"') continue;
    if (ch == '\t') s[i] = ch = ' ';
    s[i] = ch = Upper(ch);

    // Operator words need a blank or ")" before them and a blank or "(" after them.
    char before = i > 0 ? s[i - 1] : '\0';
    if (before == ' ' || before == ')') {
      auto word_at = [&](std::string_view w) {
        if (s.compare(i, w.size(), w) != 0) return false;
        char after = at(i + w.size());
        return after == ' ' || after == '(';
      };
      if (word_at("OR")) {
        s[i] = static_cast<char>(image::kOpOr);
        s[i + 1] = ' ';
        ++i;
        continue;
      }
      // The operator goes in the middle of its three cells, so the length stays the same and i can
      // step over the word.
      if (word_at("AND") || word_at("MOD")) {
        uint8_t op = s[i] == 'A' ? image::kOpAnd : image::kOpMod;
        s[i] = ' ';
        s[i + 1] = static_cast<char>(op);
        s[i + 2] = ' ';
        i += 2;
        continue;
      }
    }

    char next = at(i + 1);
    uint8_t relational = 0;
    if ((ch == '<' && next == '=') || (ch == '=' && next == '<')) relational = image::kOpLessEqual;
    else if ((ch == '>' && next == '=') || (ch == '=' && next == '>'))
      relational = image::kOpGreaterEqual;
    else if (ch == '<' && next == '>') relational = image::kOpNotEqual;
    if (relational) {
      s[i] = static_cast<char>(relational);
      // The pair shrinks to one byte, so the loop's own increment lands on the character after it.
      s.erase(i + 1, 1);
      continue;
    }

    if (ch == '&' && (next == 'H' || next == 'h')) {
      std::size_t k = i + 2;
      float value = 0.0f;
      auto hex = [](char d) -> int {
        if (d >= '0' && d <= '9') return d - '0';
        if (d >= 'A' && d <= 'F') return d - 'A' + 10;
        if (d >= 'a' && d <= 'f') return d - 'a' + 10;
        return -1;
      };
      while (hex(at(k)) >= 0) {
        value = value * 16.0f + static_cast<float>(hex(at(k)));
        ++k;
      }
      if (k == i + 2) continue;  // "&H" without digits is left to the name rules
      for (std::size_t b = i; b < k; ++b) s[b] = ' ';
      // The value becomes a 32-bit number as the conversion of a single; beyond 32 bits only
      // the low bits survive.
      double wide = std::fmod(static_cast<double>(value), 4294967296.0);
      // A very long literal overflows the float to infinity and fmod then gives NaN, which must
      // not be cast to an integer; it becomes 0.
      uint32_t bits = std::isfinite(wide) ? static_cast<uint32_t>(wide) : 0u;
      char digits[16];
      int n = std::snprintf(digits, sizeof digits, "%lu", static_cast<unsigned long>(bits));
      // The decimal text goes in after two of the blanks: "&H1F" turns into "31" with two blanks
      // on each side. There k is 4 and n is 2, so i becomes 5, the last blank, and scanning
      // resumes behind it.
      s.insert(i + 2, digits, static_cast<std::size_t>(n));
      i = k + static_cast<std::size_t>(n) - 1;
    }
  }
}

}  // namespace qv::compiler
