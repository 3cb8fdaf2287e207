#include "compiler/compiler.h"

#include <algorithm>
#include <iterator>

#include "compiler/lexer.h"
#include "compiler/messages.h"
#include "image/byte_order.h"

namespace qv::compiler {

Compiler::Compiler() {
  // ERR is always single variable 0.
  AddVariable("ERR", 3);
}

int Compiler::SkipBlanks(int i) const {
  while (StmtAt(i) == ' ') ++i;
  return i;
}

void Compiler::Emit(uint8_t byte) {
  if (code.size() >= kMaxCodeSize) {
    // Code offsets are 16-bit: a longer program cannot be addressed. The error is reported
    // once; the rest of the source is still compiled for its messages.
    if (!code_overflow_reported_) {
      code_overflow_reported_ = true;
      ReportError(kErrExecutableNotMade);
    }
    return;
  }
  code.push_back(byte);
}

void Compiler::Emit16(uint16_t value) {
  uint8_t bytes[2];
  image::WriteBigEndian16(bytes, value);
  Emit(bytes[0]);
  Emit(bytes[1]);
}

void Compiler::EmitJumpField(uint16_t value) {
  Emit(0);
  Emit(0);
  Emit16(value);
}

void Compiler::Patch16(std::size_t at, uint16_t value) {
  if (at + 1 >= code.size()) return;
  image::WriteBigEndian16(&code[at], value);
}

void Compiler::PatchJumpField(std::size_t at, uint16_t value) {
  if (at + 3 >= code.size()) return;
  code[at] = 0;
  code[at + 1] = 0;
  Patch16(at + 2, value);
}

void Compiler::CompileLabelJump(image::Opcode opcode, int position) {
  int i = SkipBlanks(position);
  int start = i;
  while (StmtAt(i) != ' ' && StmtAt(i) != '\n' && StmtAt(i) != '\0') ++i;
  Emit(opcode);
  EmitJumpField(ReferenceLabel(std::string_view(stmt).substr(start, i - start)));
}

void Compiler::ReplaceRestOfLine(std::string_view text) {
  // The text takes the place of the current statement and everything after it: the statement
  // itself is already split off, and appending the text behind it instead would push its
  // position past the line limit (error 240) for a line that was well within it. A pending
  // position of 0 would mean "read the next line", so at the line's start one blank stands
  // before the text.
  std::size_t start = statement_start > 0 ? static_cast<std::size_t>(statement_start) : 0;
  if (start > line.size()) start = line.size();
  std::string kept = start > 0 ? line.substr(0, start) : std::string(" ");
  line = kept + std::string(text) + "\n";
  pending = static_cast<int>(kept.size());
}

void Compiler::ReportError(int number) {
  ++error_count;
  diagnostics.push_back({'E', number, location, std::string(ErrorText(number)), message_list.size(),
                         location});
  message_list.push_back(display_line);
  ++message_weight;
  std::string text = launch_mode == LaunchMode::kInteractive ? "    " : "Error: ";
  text += ErrorText(number);
  message_list.push_back(std::string(kErrorPrefix) + text);
  if (launch_mode != LaunchMode::kInteractive)
    error_records.push_back({'E', static_cast<uint16_t>(line_counter - 1), text});
  // The 21st message stops the compile; a stop, once set, stays.
  if (++message_weight > 40 && stop == 0) stop = 1;
}

void Compiler::ReportWarning(int number, std::string_view detail) {
  ++warning_count;
  diagnostics.push_back(
      {'W', number, location, WarningMeaning(number) + std::string(detail), message_list.size(), location});
  message_list.push_back(display_line);
  std::string text = WarningText(number) + std::string(detail);
  message_list.push_back(text);
  if (launch_mode != LaunchMode::kInteractive)
    error_records.push_back({'W', static_cast<uint16_t>(line_counter - 1), text});
  // Programs that always compiled must still compile: the warnings of this compiler alone
  // never stop a compile, however many there are.
  if (!CountsTowardsStop(number)) return;
  message_weight += 2;
  if (message_weight > 40 && stop == 0) stop = 1;
}

void Compiler::ReportLabelNotFound(std::string_view name) {
  ++error_count;
  std::string text = "***   " + std::string(name) + "  Label not found";
  // Its list entries show the last line read, not the line of the reference, so no number is
  // put in front of them; the diagnostic itself has the reference's line.
  diagnostics.push_back({'E', 0, location, "Label not found: " + std::string(name), static_cast<std::size_t>(-1), {}});
  message_list.push_back(std::string(kErrorPrefix) + display_line);
  message_list.push_back(std::string(kErrorPrefix) + text);
  if (launch_mode != LaunchMode::kInteractive)
    error_records.push_back({'E', static_cast<uint16_t>(line_counter - 1), text});
}

void Compiler::LocateOffset(std::size_t offset) {
  // The last line whose code starts at or before [offset]: lines without code share their
  // offset with the next line that has some, and that one is the line the code came from.
  auto it = std::upper_bound(line_starts.begin(), line_starts.end(), offset,
                             [](std::size_t o, const auto& entry) { return o < entry.first; });
  if (it != line_starts.begin()) location = std::prev(it)->second;
}

void Compiler::FatalError(int number) {
  ReportError(number);
  stop = number;
  exit_code = number;
}

}  // namespace qv::compiler
