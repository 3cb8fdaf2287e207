/*
 * Picks where a finished print document goes and sends it there, either to a file or into the
 * input of a shell command. The choice is made from two setting strings, which may come from the
 * environment, and the first rule that fits wins. Deliver then acts on the chosen flag and target
 * and reports any failure as false with a message.
 */
#include "host/print/document_destination.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/present/headless_printer.h"

namespace qv::host::print {

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The number goes before the extension: "out/doc.pdf" with 2 becomes "out/doc-2.pdf". A dot in a
// folder name, or one that starts the file name after a slash, is not an extension, so "a.b/doc"
// becomes "a.b/doc-2".
std::string Numbered(const std::string& path, int n) {
  if (n <= 1) return path;
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  const bool has_ext = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  const std::string suffix = "-" + std::to_string(n);
  return has_ext ? path.substr(0, dot) + suffix + path.substr(dot) : path + suffix;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

}  // namespace

DocumentDestination ChooseDocumentDestination(const std::string& pdf_setting,
                                              const std::string& printer_setting,
                                              int document_number) {
  if (!pdf_setting.empty()) {
    if (pdf_setting[0] == '|') return {true, pdf_setting.substr(1)};
    return {false, Numbered(pdf_setting, document_number)};
  }
  if (!printer_setting.empty() && printer_setting[0] == '|') return {true, printer_setting.substr(1)};
  if (present::HeadlessPrinter::IsCommand(printer_setting)) return {true, printer_setting};
  std::string folder;
  // The slash is kept, so the folder can be put straight before the name; without one it stays
  // empty.
  if (const size_t slash = printer_setting.find_last_of('/'); slash != std::string::npos)
    folder = printer_setting.substr(0, slash + 1);
  for (int n = 1;; ++n) {
    std::string name = folder + "PRINT-" + std::to_string(n) + ".pdf";
    // The limit ends the search even if every name is taken.
    if (!Exists(name) || n >= 100000) return {false, name};
  }
}

DocumentDestination DocumentDestinationFromEnvironment(int document_number) {
  return ChooseDocumentDestination(Env("QV_PRINTER_PDF"), Env("QV_PRINTER"), document_number);
}

bool Deliver(const DocumentDestination& d, std::span<const uint8_t> bytes, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  if (!d.is_command) {
    std::FILE* f = std::fopen(d.target.c_str(), "wb");
    if (f == nullptr) return fail(d.target + ": " + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing writes out what is still buffered, so a full disk may show only here.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
      std::remove(d.target.c_str());  // half a document is no document
      return fail(d.target + ": the file could not be written");
    }
    return true;
  }
  // Empties the program's own output buffers before the command starts, so that earlier output
  // comes first.
  std::fflush(nullptr);
  // A command that stops reading early must not end the program with SIGPIPE.
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &old);
  std::FILE* p = popen(d.target.c_str(), "w");
  bool ok = p != nullptr;
  if (ok) {
    ok = std::fwrite(bytes.data(), 1, bytes.size(), p) == bytes.size();
    // Needed even after a short write, to close the pipe and collect the command's exit status.
    const int status = pclose(p);
    ok = ok && status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  sigaction(SIGPIPE, &old, nullptr);
  return ok ? true : fail("the print command \"" + d.target + "\" failed");
}

}  // namespace qv::host::print
