/*
 * Reads an executable and rebuilds the machine's tables from it, at program start and again for
 * CHAIN. LoadProgramImage reads and parses the file, reports a failure, and only then passes the
 * image to InstallProgramImage, which replaces variables, constants, code and decode caches. A
 * reload leaves the heap and array space standing and carries over the leading COMMON slots of the
 * variable tables. ExecChain enters the same path from a running program.
 */
#include "engine/loader.h"

#include "engine/translated.h"

#include <algorithm>

#include "engine/array_space.h"
#include "engine/evaluator.h"
#include "engine/file_system.h"
#include "engine/print_using.h"
#include "engine/statements.h"
#include "engine/string_heap.h"

namespace qv::engine {
namespace {

constexpr size_t kIconOffset = 0x4000;
constexpr size_t kIconBytes = 744;

int MapFailure(image::ReadFailure failure) {
  switch (failure) {
    case image::ReadFailure::kNone: return 0;
    case image::ReadFailure::kBadMark: return 1;
    default: return kErrImageFile;  // short file or group, or more FUNCTIONs than the table holds
  }
}

// Keeps the first keep slots and resets the rest, including old values that resize leaves in
// place. With 300 slots resized to 260 and keep 10, slots 0..9 survive and 10..259 are cleared.
template <typename T>
void ResizeKeeping(std::vector<T>& table, size_t size, size_t keep) {
  keep = std::min(keep, table.size());
  table.resize(size);
  // The inner min keeps the start inside a table that shrank below keep.
  std::fill(table.begin() + static_cast<std::ptrdiff_t>(std::min(keep, size)), table.end(), T{});
}

}  // namespace

void InstallProgramImage(Engine& e, const image::ProgramImage& image, bool reload) {
  Machine& m = e.m;
  m.trap_mode = 0;
  ResetPrintUsing(m.print_using);

  if (!reload) {
    e.platform.ApplyImageSettings(image);
    MemoryPlan plan = e.platform.GetMemoryPlan();
    m.heap = StringHeap{};
    m.heap.grows = plan.grows;
    m.heap.usable = plan.string_heap_usable;
    // A growing heap gets twice its usable limit, so a plan of 1000 allocates 2000 bytes; a fixed
    // one gets exactly 1000.
    m.heap.block.assign(plan.grows ? 2u * plan.string_heap_usable : plan.string_heap_usable, 0);
    m.array_space = ArraySpace{};
    m.array_space.grows = plan.grows;
    m.array_space.usable = plan.array_space_usable;
    m.array_space.block.assign(
        plan.grows ? 2u * plan.array_space_usable : plan.array_space_usable, 0);
    m.arrays.fill(ArrayDescriptor{});
    m.string_temps.fill(StringDescriptor{});
  }

  m.level = 0;
  m.gosub_depth = 0;
  m.bases = LevelBases{};
  m.frames.fill(FrameRecord{});
  // Clamped because copy_n below writes into a fixed array of kMaxFunctions entries.
  m.function_count = static_cast<int>(std::min<size_t>(image.functions.size(), kMaxFunctions));
  m.functions.fill(image::FunctionEntry{});
  std::copy_n(image.functions.begin(), m.function_count, m.functions.begin());

  // Ten integers in the image give 10 + 1 + 250 = 261 slots.
  const size_t ints = image.int_count + 1u + kSpareSlots;
  const size_t longs = image.long_count + 1u + kSpareSlots;
  const size_t singles = image.single_count + 1u + kSpareSlots;
  const size_t strings = image.string_count + static_cast<size_t>(kSpareSlots);
  if (!reload) {
    m.ints.assign(ints, 0);
    m.longs.assign(longs, 0);
    m.singles.assign(singles, 0.0f);
    m.strings.assign(strings, StringDescriptor{});
  } else {
    ResizeKeeping(m.ints, ints, image.common_ints);
    // A count of 40000 becomes -25536 here and keeps no longs.
    int16_t common_longs = static_cast<int16_t>(image.common_longs);  // read as signed
    ResizeKeeping(m.longs, longs, common_longs < 0 ? 0 : static_cast<size_t>(common_longs));
    ResizeKeeping(m.singles, singles, image.common_singles + 1u);
    // Must run before the resize: the heap survives a reload, and an overwritten descriptor no
    // longer leads to its cells.
    for (size_t k = image.common_strings; k < m.strings.size(); ++k)
      ReleaseString(e, m.strings[k].b.data(), StringPlace::kVariable);
    ResizeKeeping(m.strings, strings, image.common_strings);
    CompactArrays(e, image.common_arrays);
  }
  m.main_counts.ints = static_cast<uint16_t>(image.int_count + 1u);
  m.main_counts.longs = static_cast<uint16_t>(image.long_count + 1u);
  m.main_counts.singles = static_cast<uint16_t>(image.single_count + 1u);
  m.main_counts.strings = static_cast<uint16_t>(image.string_count + 1u);
  m.main_counts.arrays = image.array_count;
  // Has to come after the frames are cleared above, or level 0 would lose its counts.
  m.frames[0].own = m.main_counts;

  m.int_constants = image.int_constants;
  m.long_constants = image.long_constants;
  m.single_constants = image.single_constants;
  m.literal_pool = image.literal_pool;
  m.literals = image.literals;

  m.data.first = m.data.current = image.first_data;

  // The code, then zeros far enough that every 16-bit target and every operand read that
  // runs off the end meets END or an undecodable zero.
  m.code_length = static_cast<uint32_t>(image.code.size());
  m.code.assign(image.code.size() + kCodePadding, 0);
  std::copy(image.code.begin(), image.code.end(), m.code.begin());
  m.code_limit = static_cast<uint32_t>(m.code.size());
  // Cache entries are numbers into decoded_blocks, so all three tables are reset together; a stale
  // number would pick a block of the previous program.
  m.block_cache.assign(image.code.size() + 2, kNotDecoded);
  m.decoded_blocks.clear();
  m.decoded_ops.clear();
  ResetTranslations(e, m.code.size());
  m.ip = 0;
}

int LoadProgramImage(Engine& e, const std::string& path, bool reload) {
  std::vector<uint8_t> bytes;
  std::string host_path = path;
  if (reload) {
    if (FileSystem* fs = e.platform.Files()) {
      // A name the file system refuses (no such drive, or out of the drive's root) is not
      // read as a host path either: it cannot be loaded.
      host_path = fs->HostPath(path);
    }
  }
  int status = 0;
  image::ReadResult read;
  if (!e.platform.ReadProgramFile(host_path, bytes)) {
    status = kErrImageFile;
  } else {
    read = image::ReadExecutable(bytes);
    status = MapFailure(read.failure);
  }
  if (status == 1) {
    e.platform.ReportVersionError();
  } else if (status != 0) {
    e.fatal = {status, true, 0, path};
    e.platform.ReportInitializationError(status);
  }
  if (status != 0) {
    if (reload) throw ProgramEnd{status};
    return status;
  }
  // A file shorter than 17128 bytes loads without an icon. The span points into the local buffer,
  // which is gone once this function returns.
  if (!reload && bytes.size() >= kIconOffset + kIconBytes)
    e.platform.ApplyIcon(std::span<const uint8_t>(bytes.data() + kIconOffset, kIconBytes));
  // Set only after the checks, so a failed CHAIN leaves the old name. It holds the name as given,
  // not the translated host path.
  e.m.program_path = path;
  InstallProgramImage(e, read.image, reload);
  return 0;
}

// The status can be ignored: a failed reload leaves by exception, and a successful one has set ip
// to 0, the start of the new code.
void ExecChain(Engine& e) {
  std::string name = EvalString(e);
  LoadProgramImage(e, name, true);
}

}  // namespace qv::engine
