#include "host/present/headless_printer.h"

#include <cstdlib>

namespace qv::host::present {

namespace {
std::string PrinterPath() {
  const char* v = std::getenv("QV_PRINTER");
  return v != nullptr && v[0] != '\0' ? std::string(v) : std::string("PRINTER.OUT");
}
}  // namespace

HeadlessPrinter::HeadlessPrinter() : path_(PrinterPath()) {}

HeadlessPrinter::~HeadlessPrinter() {
  if (file_ != nullptr) std::fclose(file_);
}

bool HeadlessPrinter::PutByte(uint8_t byte) {
  if (failed_) return false;
  if (file_ == nullptr) {
    file_ = std::fopen(path_.c_str(), "ab");
    if (file_ == nullptr) {
      failed_ = true;
      std::fprintf(stderr, "printer output %s cannot be written\n", path_.c_str());
      return false;
    }
  }
  return std::fputc(byte, file_) != EOF;
}

void HeadlessPrinter::Flush() {
  if (file_ != nullptr) std::fflush(file_);
}

}  // namespace qv::host::present
