/*
 * Turns a compile's outcome into text lines, either one line per diagnostic or a copy of the
 * message list with source line numbers put in front.
 */
#include "compiler/message_format.h"

namespace qv::compiler {

std::vector<std::string> GnuMessages(const CompileOutcome& outcome, bool strict) {
  std::vector<std::string> lines;
  for (const Diagnostic& d : outcome.diagnostics) {
    std::string line = d.where.file;
    if (d.where.line > 0) line += ":" + std::to_string(d.where.line);
    bool as_error = d.kind == 'E' || strict;
    line += as_error ? ": error: " : ": warning: ";
    // An error whose table text is empty still says which it is.
    line += d.text.empty() ? "error " + std::to_string(d.number) : d.text;
    // Marks promoted warnings only; a real error reads the same with or without --strict.
    if (d.kind == 'W' && strict) line += " [--strict]";
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> NumberedList(const CompileOutcome& outcome, const std::string& main_file) {
  std::vector<std::string> list = outcome.list;
  for (const Diagnostic& d : outcome.diagnostics) {
    // An entry of -1 means no source line in the list. Added to messages_start it would wrap to
    // the entry just before it and could pass the bounds check.
    if (d.source_entry == static_cast<std::size_t>(-1) || d.shown.line == 0) continue;
    std::size_t at = outcome.messages_start + d.source_entry;
    if (at >= list.size()) continue;
    std::string prefix = d.shown.file == main_file ? "" : d.shown.file + ":";
    list[at] = prefix + std::to_string(d.shown.line) + ": " + list[at];
  }
  return list;
}

}  // namespace qv::compiler
