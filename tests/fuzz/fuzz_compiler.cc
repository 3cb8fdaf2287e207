// Compiles arbitrary bytes as a source file in memory. Whatever the input, the compiler must
// end with messages or a program, never crash or hang; and a program it accepts must be an
// image the runtimes can read, whose code decodes instruction by instruction to its very end,
// whose every jump lands on the start of an instruction (or just past the last one), and whose
// DATA chain runs from DATA statement to DATA statement.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "compiler/driver.h"
#include "image/layout.h"
#include "image/program_image.h"

namespace {

constexpr uint8_t kData = 223;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  std::string source(reinterpret_cast<const char*>(data), size);
  qv::compiler::CompileOutcome outcome = qv::compiler::CompileInMemory(source);
  // 999 is the label pass meeting code it cannot decode: code the compiler itself wrote.
  if (outcome.exit_code == 999) __builtin_trap();
  if (outcome.image.empty()) return 0;
  qv::image::ReadResult read = qv::image::ReadProgramImage(outcome.image.data(), outcome.image.size());
  if (!read.ok()) __builtin_trap();
  const std::vector<uint8_t>& code = read.image.code;
  qv::image::CodeContext ctx{code.data(), code.size(), &read.image.functions};

  std::set<std::size_t> starts;
  std::vector<std::size_t> targets;
  std::vector<std::size_t> data_links;
  std::size_t offset = 0;
  while (offset < code.size()) {
    // The compiler never writes opcode 0: the end of the code is the end of the program.
    if (code[offset] == 0) __builtin_trap();
    qv::image::WalkResult walk = qv::image::WalkInstruction(ctx, offset);
    if (!walk.ok || walk.shape.length == 0) __builtin_trap();
    starts.insert(offset);
    for (std::size_t field : walk.shape.jump_fields)
      targets.push_back(qv::image::JumpTarget(code.data(), field));
    if (walk.shape.opcode == kData) data_links.push_back(walk.shape.data_link);
    offset += walk.shape.length;
  }
  if (offset != code.size()) __builtin_trap();
  starts.insert(code.size());
  for (std::size_t target : targets)
    if (!starts.count(target)) __builtin_trap();
  for (const auto& f : read.image.functions)
    if (f.address >= code.size() || !starts.count(f.address) || code[f.address] != 50)
      __builtin_trap();

  // DATA: the first item is one past the first 223; each link names the next 223, the last
  // link is zero.
  if (data_links.empty() != (read.image.first_data == 0)) __builtin_trap();
  for (std::size_t i = 0; i < data_links.size(); ++i) {
    uint16_t link = qv::image::JumpTarget(code.data(), data_links[i]);
    if (i + 1 == data_links.size()) {
      if (link != 0) __builtin_trap();
    } else if (link >= code.size() || !starts.count(link) || code[link] != kData) {
      __builtin_trap();
    }
  }
  if (!data_links.empty() &&
      (read.image.first_data == 0 || code[read.image.first_data - 1u] != kData ||
       !starts.count(read.image.first_data - 1u)))
    __builtin_trap();
  return 0;
}
