// Byte traffic of one open file: the single place where the file layer reads and writes.
//
// Output: one system write per byte; OUTPUT and APPEND files are text files, so a line feed
// reaches the disk as CR LF. COM ports send through the platform.
// Input: the look-ahead byte comes first; then one system read per byte. The end of the file
// is delivered as 26 (Ctrl-Z), and so is a 26 byte in the file. Every byte of a file that does
// not end in 26 is delivered before its end.
#pragma once

#include <cstdint>

#include "engine/file_slot.h"

namespace qv::engine {

class Platform;

// Writes [byte] to [slot]; false when the system refused it.
bool WriteFileByte(FileSlot& slot, uint8_t byte, Platform* platform);
// The next input byte of [slot] (26 at the end); kErrReadFailed when the read failed.
int ReadFileByte(FileSlot& slot, uint8_t* byte);

}  // namespace qv::engine
