// The printer of a runtime in stream mode: LPRINT bytes go to a file, never to a real
// printer, so that a test run on a machine with a printer prints nothing. The file is
// QV_PRINTER when that is set, else PRINTER.OUT in the current directory; it is opened on the
// first byte (appending, as a printer keeps its paper) and flushed at the end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace qv::host::present {

class HeadlessPrinter {
 public:
  HeadlessPrinter();
  explicit HeadlessPrinter(std::string path) : path_(std::move(path)) {}
  ~HeadlessPrinter();
  HeadlessPrinter(const HeadlessPrinter&) = delete;
  HeadlessPrinter& operator=(const HeadlessPrinter&) = delete;

  // False when the printer file cannot be written (the byte is lost, as on a printer that is
  // off line); the failure is reported once on stderr.
  bool PutByte(uint8_t byte);
  void Flush();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace qv::host::present
