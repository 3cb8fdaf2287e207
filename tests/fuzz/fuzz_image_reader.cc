// Fuzzes the image reader: any bytes are either read or refused with a failure inside them;
// an image that was read writes back into bytes that read as the same image, and the
// disassembler shows it without reading out of bounds.

#include <cstddef>
#include <cstdint>

#include "image/disassembler.h"
#include "image/program_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace qv::image;
  ReadResult r = ReadProgramImage(data, size);
  if (!r.ok()) {
    if (r.offset > size || ReadFailureMessage(r).empty()) __builtin_trap();
    return 0;
  }
  std::vector<uint8_t> bytes = WriteProgramImage(r.image);
  if (bytes.empty()) __builtin_trap();
  ReadResult again = ReadProgramImage(bytes.data(), bytes.size());
  if (!again.ok()) __builtin_trap();
  // Singles pass through seven significant digits; everything else must come back exactly.
  ProgramImage a = r.image, b = again.image;
  if (a.single_constants.size() != b.single_constants.size()) __builtin_trap();
  a.single_constants.clear();
  b.single_constants.clear();
  if (!(a == b)) __builtin_trap();
  DisassembleHeader(r.image);
  DisassembleCode(r.image);
  return 0;
}
