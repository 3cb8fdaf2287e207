// Compiles arbitrary bytes as a source file in memory. Whatever the input, the compiler must
// end with messages or a program, never crash or hang; and a program it accepts must be an
// image the runtimes can read, whose code decodes instruction by instruction to its end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "compiler/driver.h"
#include "image/layout.h"
#include "image/program_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  std::string source(reinterpret_cast<const char*>(data), size);
  qv::compiler::CompileOutcome outcome = qv::compiler::CompileInMemory(source);
  if (outcome.image.empty()) return 0;
  qv::image::ReadResult read = qv::image::ReadProgramImage(outcome.image.data(), outcome.image.size());
  if (!read.ok()) __builtin_trap();
  const std::vector<uint8_t>& code = read.image.code;
  qv::image::CodeContext ctx{code.data(), code.size(), &read.image.functions};
  std::size_t offset = 0;
  while (offset < code.size() && code[offset] != 0) {
    qv::image::WalkResult walk = qv::image::WalkInstruction(ctx, offset);
    if (!walk.ok || walk.shape.length == 0) __builtin_trap();
    offset += walk.shape.length;
  }
  return 0;
}
