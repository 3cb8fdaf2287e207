// The line-numbered forms of a compile's messages, beside the compile window's list.
//
//   GnuMessages: one line per message, "FILE:LINE: error: TEXT" or "... warning: TEXT", the
//     form editors and build tools jump from; an include file's message names the include
//     file and its own line; a block left open at the end of the source is reported at the
//     line that opened it, other end-of-source messages at the main file's last line; with
//     --strict a warning is reported as an error, marked "[--strict]".
//   NumberedList: the list as it is, with "LINE: " (or "INCLUDE.BAS:LINE: ") in front of each
//     source line shown above a message, for reading on a terminal.
#pragma once

#include <string>
#include <vector>

#include "compiler/driver.h"

namespace qv::compiler {

std::vector<std::string> GnuMessages(const CompileOutcome& outcome, bool strict);
std::vector<std::string> NumberedList(const CompileOutcome& outcome, const std::string& main_file);

}  // namespace qv::compiler
