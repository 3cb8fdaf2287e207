/*
 * Passes one byte at a time between a slot and its handle or COM port, retrying calls that a
 * signal interrupted. The reader serves slot.look_ahead before touching the handle, so a caller
 * that has read one byte too far can leave it there; kCtrlZ in that field means nothing is held.
 */
#include "engine/file_bytes.h"

#include <cerrno>
#include <string_view>

#include <unistd.h>

#include "engine/platform.h"

namespace qv::engine {
namespace {

bool WriteRaw(int handle, uint8_t byte) {
  for (;;) {
    ssize_t n = ::write(handle, &byte, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

}  // namespace

bool WriteFileByte(FileSlot& slot, uint8_t byte, Platform* platform) {
  if (slot.mode == FileMode::kCom) {
    if (platform == nullptr) return false;
    char c = static_cast<char>(byte);
    return platform->ComWrite(slot.com.port_index, std::string_view(&c, 1)) == 0;
  }
  bool text_mode = slot.mode == FileMode::kOutput || slot.mode == FileMode::kAppend;
  // The CR goes first and its failure stops the LF; a caller passing CR LF itself would get CR CR
  // LF.
  if (text_mode && byte == '\n' && !WriteRaw(slot.handle, '\r')) return false;
  return WriteRaw(slot.handle, byte);
}

int ReadFileByte(FileSlot& slot, uint8_t* byte) {
  if (slot.look_ahead != kCtrlZ) {
    *byte = slot.look_ahead;
    slot.look_ahead = kCtrlZ;
    return kFileOk;
  }
  for (;;) {
    uint8_t b = 0;
    ssize_t n = ::read(slot.handle, &b, 1);
    if (n == 1) {
      *byte = b;
      return kFileOk;
    }
    if (n == 0) {
      *byte = kCtrlZ;
      return kFileOk;
    }
    if (errno == EINTR) continue;
    return kErrReadFailed;
  }
}

}  // namespace qv::engine
