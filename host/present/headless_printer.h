// The printer of a runtime in stream mode: LPRINT bytes go to a file unless the user named a
// print command, so that a test run on a machine with a printer prints nothing by itself.
//
// QV_PRINTER names the destination: "|command" (e.g. "|lp -d office") or a command found on
// PATH (a bare name such as "lp") gets the bytes on its standard input; anything else is a file path, appended to as a printer
// keeps its paper. Unset: PRINTER.OUT in the current directory. The destination is opened on
// the first byte and flushed at the end of each LPRINT and at the end of the run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace qv::host::present {

class HeadlessPrinter {
 public:
  HeadlessPrinter();  // destination from QV_PRINTER
  explicit HeadlessPrinter(std::string destination) : destination_(std::move(destination)) {}
  ~HeadlessPrinter();
  HeadlessPrinter(const HeadlessPrinter&) = delete;
  HeadlessPrinter& operator=(const HeadlessPrinter&) = delete;

  // False when the printer cannot be written (the byte is lost, as on a printer that is off
  // line); the failure is reported once on stderr.
  bool PutByte(uint8_t byte);
  void Flush();
  const std::string& destination() const { return destination_; }

  // True when [name] is a bare command name found as an executable on PATH.
  static bool IsCommand(const std::string& name);

 private:
  std::string destination_;
  std::FILE* file_ = nullptr;
  bool is_pipe_ = false;
  bool failed_ = false;
};

}  // namespace qv::host::present
