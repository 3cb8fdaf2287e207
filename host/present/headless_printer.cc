/*
 * Sends printer bytes to a file or to a command's standard input, as the destination text decides.
 * Nothing is opened until the first PutByte, so a program that prints nothing creates no file and
 * starts no command.
 */
#include "host/present/headless_printer.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace qv::host::present {

namespace {
std::string DestinationFromEnvironment() {
  const char* v = std::getenv("QV_PRINTER");
  return v != nullptr && v[0] != '\0' ? std::string(v) : std::string("PRINTER.OUT");
}
}  // namespace

HeadlessPrinter::HeadlessPrinter() : destination_(DestinationFromEnvironment()) {}

HeadlessPrinter::~HeadlessPrinter() {
  if (file_ == nullptr) return;
  // A popen stream has to be closed with pclose, which also waits for the command to end.
  if (is_pipe_) {
    pclose(file_);
  } else {
    std::fclose(file_);
  }
}

bool HeadlessPrinter::IsCommand(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return false;
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view dirs(path);
  while (!dirs.empty()) {
    size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    // An empty PATH entry stands for the current directory.
    if (dir.empty()) dir = ".";
    if (access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return false;
}

bool HeadlessPrinter::PutByte(uint8_t byte) {
  if (failed_) return false;
  if (file_ == nullptr) {
    // "|command" pipes to the command line as written; so does a bare command name.
    const bool piped_form = !destination_.empty() && destination_[0] == '|';
    // "|lp -n 2" runs "lp -n 2"; "lp" runs only if PATH has such an executable, and otherwise
    // names a file, which is appended to.
    is_pipe_ = piped_form || IsCommand(destination_);
    const std::string target = piped_form ? destination_.substr(1) : destination_;
    file_ = is_pipe_ ? popen(target.c_str(), "w") : std::fopen(target.c_str(), "ab");
    if (file_ == nullptr) {
      // Remembered, so that later bytes neither retry the open nor repeat the message.
      failed_ = true;
      std::fprintf(stderr, "printer output %s cannot be written\n", destination_.c_str());
      return false;
    }
  }
  return std::fputc(byte, file_) != EOF;
}

void HeadlessPrinter::Flush() {
  if (file_ != nullptr) std::fflush(file_);
}

}  // namespace qv::host::present
