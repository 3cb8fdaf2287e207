#include "compiler/lexer.h"
#include "compiler/messages.h"
#include "compiler/text_scan.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "image/operands.h"

namespace qv::compiler {
namespace {

char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch; }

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

// REM WINDOWS SIZE a, b, c, d  |  REM WINDOWS NAME "caption"
void WindowsMetacommand(Compiler& c, std::string_view raw, std::size_t at) {
  std::size_t i = SkipBlanksIn(raw, at + 7);
  std::size_t end = raw.find('\n');
  if (end == std::string_view::npos) end = raw.size();
  if (StartsWithNoCase(raw, i, "SIZE")) {
    std::string_view rest = raw.substr(i + 4, end - (i + 4));
    std::array<std::string, 4> items;
    int count = 0;
    bool any = rest.find_first_not_of(' ') != std::string_view::npos;
    if (any) {
      count = 1;
      for (char ch : rest) {
        if (ch == ',') {
          if (++count > 4) break;
        } else {
          items[count - 1].push_back(ch);
        }
      }
    }
    if (count < 3) {
      c.ReportError(kErrWindowSize);
    } else if (count == 3) {
      c.ReportWarning(kWarnWindowSize);
    } else {
      for (int k = 0; k < 4; ++k)
        c.window_size[k] = static_cast<uint16_t>(std::atol(items[k].c_str()));
    }
    return;
  }
  if (StartsWithNoCase(raw, i, "NAME")) {
    std::size_t quote = raw.find('"', i + 4);
    if (quote == std::string_view::npos || quote >= end) {
      c.ReportWarning(kWarnUnrecognized);
      return;
    }
    // The field keeps a terminating zero: at most 29 characters of caption.
    c.title.fill(0);
    std::size_t n = 0;
    for (std::size_t k = quote + 1; k < end && raw[k] != '"' && n < 29; ++k)
      c.title[n++] = static_cast<uint8_t>(raw[k]);
    return;
  }
  c.ReportWarning(kWarnUnrecognized);
}

// $INCLUDE: 'file'  |  $ICON: 'file'    ([at] is on the "$")
void DollarMetacommand(Compiler& c, std::string_view raw, std::size_t at,
                       IncludeRequest& include) {
  bool is_include = StartsWithNoCase(raw, at + 1, "INCLUDE");
  bool is_icon = !is_include && StartsWithNoCase(raw, at + 1, "ICON");
  if (!is_include && !is_icon) return;
  std::size_t end = raw.find('\n');
  if (end == std::string_view::npos) end = raw.size();
  std::size_t colon = raw.find(':', at);
  if (colon == std::string_view::npos || colon >= end) return;
  std::size_t quote = raw.find('\'', colon);
  if (quote == std::string_view::npos || quote >= end) return;
  std::size_t name_end = raw.find('\'', quote + 1);
  if (name_end == std::string_view::npos || name_end > end) name_end = end;
  std::string name(raw.substr(quote + 1, name_end - quote - 1));
  if (is_include) {
    include.wanted = true;
    include.name = std::move(name);
  } else {
    c.icon_file = std::move(name);
  }
}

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

bool KeywordMatch(std::string_view word, std::string_view keyword, std::size_t length) {
  if (keyword.size() != length || word.size() < length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    char k = keyword[i];
    char w = word[i];
    if (w != k && !(k >= 'A' && k <= 'Z' && w == k + 32)) return false;
  }
  return true;
}

void PrepareLine(Compiler& c, std::string_view raw_in, IncludeRequest& include) {
  std::string raw(raw_in);
  if (raw.empty() || raw.back() != '\n') raw.push_back('\n');
  // Messages about this line (the metacommands) carry its own number.
  ++c.line_counter;
  std::size_t end = raw.find('\n');
  std::string line = raw;
  bool in_string = false;
  for (std::size_t i = 0; i < end; ++i) {
    if (line[i] == '"') in_string = !in_string;
    else if (!in_string) line[i] = Upper(line[i]);
  }
  c.display_line = raw.substr(0, end);

  std::size_t cut = end;
  in_string = false;
  for (std::size_t i = 0; i < end; ++i) {
    char ch = line[i];
    // REM is looked for whether or not a string literal is open; an upper-case REM inside a
    // literal therefore ends the line too, as it always has.
    bool rem = line.compare(i, 3, "REM") == 0 && i + 3 < line.size() && line[i + 3] == ' ' &&
               (i == 0 || line[i - 1] == ' ');
    if (rem) {
      std::size_t k = SkipBlanksIn(raw, i + 4);
      if (StartsWithNoCase(raw, k, "WINDOWS")) WindowsMetacommand(c, raw, k);
      else if (k < raw.size() && raw[k] == '$') DollarMetacommand(c, raw, k, include);
      cut = i;
      break;
    }
    if (ch == '"') {
      in_string = !in_string;
    } else if (ch == '\'' && !in_string) {
      std::size_t k = SkipBlanksIn(raw, i + 1);
      if (k < raw.size() && raw[k] == '$') DollarMetacommand(c, raw, k, include);
      cut = i;
      break;
    }
  }
  line.resize(cut);
  line.push_back('\n');
  c.line = std::move(line);
  c.display_line = raw.substr(0, cut);
}

bool NextStatement(Compiler& c) {
  if (c.pending > 500) {
    c.FatalError(kErrLineTooLong);
    return false;
  }
  std::string stmt;
  LiteralTracker literals;
  std::size_t i = static_cast<std::size_t>(c.pending);
  c.statement_start = c.pending;
  for (;; ++i) {
    char ch = i < c.line.size() ? c.line[i] : '\0';
    if (ch == '\n' || ch == '\0') {
      stmt += " \n\n";
      c.pending = 0;
      break;
    }
    const bool outside = literals.Outside(ch);
    if (ch == ':' && outside) {
      stmt += '\n';
      c.pending = static_cast<int>(i + 1);
      break;
    }
    stmt.push_back(ch);
  }
  NormaliseStatement(stmt);
  c.stmt = std::move(stmt);
  return true;
}

void NormaliseStatement(std::string& s) {
  bool in_string = false;
  for (char& ch : s) {
    if (ch == '\n') break;
    if (ch == '"') in_string = !in_string;
    else if (!in_string) ch = ch == '\t' ? ' ' : Upper(ch);
  }
  in_string = false;
  auto at = [&](std::size_t i) -> char { return i < s.size() ? s[i] : '\0'; };
  for (std::size_t i = 0; i < s.size(); ++i) {
    char ch = s[i];
    if (ch == '\n') break;
    if (ch == '"') {
      in_string = !in_string;
      continue;
    }
    if (in_string) continue;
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
      uint32_t bits = std::isfinite(wide) ? static_cast<uint32_t>(wide) : 0u;
      char digits[16];
      int n = std::snprintf(digits, sizeof digits, "%lu", static_cast<unsigned long>(bits));
      s.insert(i + 2, digits, static_cast<std::size_t>(n));
      i = k + static_cast<std::size_t>(n) - 1;
    }
  }
}

}  // namespace qv::compiler
