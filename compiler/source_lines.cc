/*
 * Turns each raw source line into the text the statement compilers read, with all progress kept in
 * the shared Compiler object. PrepareLine lexes and counts a line, hands a metacommand to its
 * handler, then stores the line for compiling. NextStatement then cuts one statement per call,
 * resuming at c.pending. PrepareLine does not reset c.pending, so the caller must set it for each
 * new line.
 */
#include "compiler/source_lines.h"

#include <array>
#include <cstdlib>
#include <string>

#include "compiler/lexer.h"
#include "compiler/messages.h"

namespace qv::compiler {
namespace {

// REM WINDOWS SIZE a, b, c, d  |  REM WINDOWS NAME "caption"
void WindowsMetacommand(Compiler& c, std::string_view raw, std::size_t at) {
  std::size_t i = SkipBlanksIn(raw, at + 7);
  std::size_t end = raw.find('\n');
  if (end == std::string_view::npos) end = raw.size();
  if (StartsWithNoCase(raw, i, "SIZE")) {
    std::string_view rest = raw.substr(i + 4, end - (i + 4));
    std::array<std::string, 4> items;
    int count = 0;
    // A blank list keeps count at 0; otherwise count is one more than the commas seen.
    bool any = rest.find_first_not_of(' ') != std::string_view::npos;
    if (any) {
      count = 1;
      for (char ch : rest) {
        if (ch == ',') {
          // A fourth comma makes count 5 and stops the scan before items[4] would be written, so
          // "1,2,3,4,5" still stores 1 to 4.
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
      // Values keep their low 16 bits, so 70000 is stored as 4464; an item without leading digits
      // gives 0.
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
    // The closing quote is optional, as the caption also stops at the line end.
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
  // Other "$" words, and a missing colon or opening quote below, are passed over without a
  // message.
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
    // Nothing here clears an earlier request, so the caller must do that between lines.
    include.wanted = true;
    include.name = std::move(name);
  } else {
    c.icon_file = std::move(name);
  }
}

}  // namespace

void PrepareLine(Compiler& c, std::string_view raw, IncludeRequest& include) {
  LexedLine lexed = LexLine(raw);
  // Messages about this line (the metacommands) carry its own number and show it whole.
  ++c.line_counter;
  c.display_line = lexed.whole;
  if (lexed.meta == LexedLine::Meta::kWindows) WindowsMetacommand(c, lexed.raw, lexed.meta_at);
  if (lexed.meta == LexedLine::Meta::kDollar)
    DollarMetacommand(c, lexed.raw, lexed.meta_at, include);
  c.line = std::move(lexed.line);
  c.display_line = std::move(lexed.shown);
}

bool NextStatement(Compiler& c) {
  // Only the start is tested: a statement starting at 500 is accepted however far it runs.
  if (c.pending > 500) {
    c.FatalError(kErrLineTooLong);
    return false;
  }
  // Saved before c.pending moves on to the following statement.
  c.statement_start = c.pending;
  SplitResult split = SplitStatement(c.line, c.pending);
  c.pending = split.next;
  c.stmt = std::move(split.stmt);
  return true;
}

}  // namespace qv::compiler
