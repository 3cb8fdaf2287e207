// The common Print dialog: which printer, the pages to print (all of them, or from one page
// to another within the document's first and last page) and the number of copies; OK and
// Cancel. A headless run asks the desktop's answerer first, as a message box does: the
// answer of a script (or the default, OK) ends the dialog with the values it was given.
#pragma once

#include <optional>
#include <string>

#include "host/win/desktop.h"

namespace qv::host::win {

struct PrintSetup {
  std::string printer;  // shown, not chosen here
  int from_page = 0, to_page = 0, min_page = 0, max_page = 0, copies = 1;
};

// What the user chose (pages within min_page .. max_page when the range is given, copies at
// least 1), or nothing for Cancel.
std::optional<PrintSetup> PrintDialog(Desktop& desktop, Hwnd owner, const PrintSetup& initial);

// The page range and copies of the fields' texts, kept within the document's pages; false
// when a text is no number (the dialog then stays open).
bool ReadPrintFields(const std::string& from, const std::string& to, const std::string& copies,
                     PrintSetup& setup);

}  // namespace qv::host::win
