// Differential fuzzing of the translated form: the bytes choose a program of LET, IF, DO, LOOP,
// GOSUB, RETURN and PRINT instructions and FUNCTION calls around their plain cases; run with
// and without the translated form it must
// print the same, report the same errors at the same offsets and end with the same status.
#include <cstddef>
#include <cstdint>

#include "../engine/random_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace qv::engine::random_program;
  qv::image::ProgramImage img = RandomProgram(data, size);
  if (Run(img, true) != Run(img, false)) __builtin_trap();
  return 0;
}
