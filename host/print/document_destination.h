// Where a printed document (a PDF file) goes, beside LPRINT's plain bytes, which keep going to
// QV_PRINTER as they always did:
//   - QV_PRINTER_PDF names the place for documents: "|command" pipes each document to the
//     command (e.g. "|lp"); anything else is a file, written anew by the first document of a
//     run, and by the second and later ones with "-2", "-3", ... before its extension;
//   - else, when QV_PRINTER is a command ("|lp", or a bare name found on PATH such as "lp"),
//     each document is piped to that command too: the print system takes PDF files;
//   - else each document becomes the next free numbered file PRINT-1.pdf, PRINT-2.pdf, ...
//     in the folder of QV_PRINTER's file (the current folder when it is not set).
// A command is run by the shell, as the user wrote it in the environment.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace qv::host::print {

struct DocumentDestination {
  bool is_command = false;
  std::string target;  // the command line, or the file's path
};

// The destination of the run's [document_number]th document (1, 2, ...) for the given values
// of QV_PRINTER_PDF and QV_PRINTER (empty: not set).
DocumentDestination ChooseDocumentDestination(const std::string& pdf_setting,
                                              const std::string& printer_setting,
                                              int document_number);
// The same from the environment.
DocumentDestination DocumentDestinationFromEnvironment(int document_number);

// Writes [bytes] there; false with [error] set when they could not all be written (a command
// that fails counts as a failure).
bool Deliver(const DocumentDestination& destination, std::span<const uint8_t> bytes,
             std::string* error);

}  // namespace qv::host::print
