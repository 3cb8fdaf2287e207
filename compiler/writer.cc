#include "compiler/writer.h"
#include "compiler/messages.h"
#include "image/byte_order.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "image/file_read.h"

namespace qv::compiler {
namespace {

// An icon file holds one image: its header, colour table and bits are all that is read.
constexpr std::size_t kIconFileBytes = 62 + 64 + 640;

constexpr std::size_t kIconColours = 0x4028;  // colour table, then XOR image and AND mask
constexpr std::size_t kIconBytes = 64 + 640;

}  // namespace

std::string BasePath(const std::string& source_path) {
  std::size_t dot = source_path.find('.');
  return dot == std::string::npos ? source_path : source_path.substr(0, dot);
}

std::string FileBasePath(const std::string& source_path) {
  std::size_t slash = source_path.find_last_of("/\\");
  std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = source_path.find('.', name);
  return dot == std::string::npos ? source_path : source_path.substr(0, dot);
}

image::ProgramImage BuildProgramImage(Compiler& c) {
  image::ProgramImage img;
  img.text_left = c.window_size[0];
  img.text_top = c.window_size[1];
  img.text_right = c.window_size[2];
  img.text_bottom = c.window_size[3];
  img.title = c.title;
  img.common_ints = c.common_ints;
  img.common_longs = c.common_longs;
  img.common_singles = c.common_singles;
  img.common_arrays = c.common_arrays;
  img.common_strings = c.common_strings;
  for (const auto& f : c.functions) img.functions.push_back({f.code_offset, f.result_kind});
  img.int_count = c.CountVariables(6);
  img.long_count = c.CountVariables(10);
  img.single_count = c.CountVariables(3);
  img.string_count = c.CountVariables(2);
  img.array_count = static_cast<uint16_t>(c.CountVariables(7) + c.CountVariables(4) +
                                          c.CountVariables(5) + c.CountVariables(11));
  img.int_constants = c.int_constants;
  img.long_constants = c.long_constants;
  img.single_constants = c.single_constants;
  bool reported = false;
  for (float v : c.single_constants) {
    char field[64];
    int n = std::snprintf(field, sizeof field, "%13.6e", static_cast<double>(v));
    if ((n != 13 || field[9] != 'e') && !reported) {
      c.ReportError(kErrExecutableNotMade);
      reported = true;
    }
  }
  img.literal_pool = c.literal_pool;
  for (std::size_t i = 0; i + 5 < c.literal_table.size(); i += 6) {
    const uint8_t* d = &c.literal_table[i];
    img.literals.push_back({image::ReadBigEndian16(d + 1), image::ReadBigEndian16(d + 4)});
  }
  img.first_data = c.first_data;
  img.code = c.code;
  return img;
}

int PatchIcon(std::vector<uint8_t>& stub, const std::vector<uint8_t>& icon) {
  // One image (directory count 1), 32 x 32, 16 colours.
  if (icon.size() < 62 || icon[4] != 1 || icon[5] != 0 || icon[6] != 32 || icon[7] != 32 ||
      icon[8] != 16)
    return kErrIconFormat;
  if (icon.size() < 62 + kIconBytes) return kErrIconFormat;
  if (stub.size() < 0x4800) return 0;
  std::copy(icon.begin() + 62, icon.begin() + 62 + kIconBytes, stub.begin() + kIconColours);
  return 0;
}

int WriteExecutable(Compiler& c, const WriteRequest& request) {
  std::optional<std::vector<uint8_t>> icon;
  if (!request.icon_path.empty()) {
    image::FileRead read = image::ReadFileAtMost(request.icon_path, kIconFileBytes);
    if (!read.ok()) {
      c.file_note = request.icon_path + ": " + image::FileReadProblem(read);
      c.ReportError(kErrIcon);
      return -1;
    }
    icon = std::move(read.bytes);
    std::vector<uint8_t> probe(0x4800, 0);
    if (int e = PatchIcon(probe, *icon); e != 0) {
      c.ReportError(e);
      return -1;
    }
  }
  // The first stub that opens is used; one that cannot be a stub (a directory, a file longer
  // than a stub, which no runtime could load the image behind) ends the run as a missing one.
  std::optional<std::vector<uint8_t>> stub;
  for (const auto& path : request.stub_paths) {
    image::FileRead read = image::ReadFileAtMost(path, image::kStubSize);
    if (read.status == image::FileReadStatus::kCannotOpen && read.error == ENOENT) continue;
    if (!read.ok() || read.more) {
      c.file_note = path + ": " +
                    (read.more ? "longer than the 19697 bytes of a stub"
                               : image::FileReadProblem(read));
      break;
    }
    stub = std::move(read.bytes);
    break;
  }
  if (!stub) {
    if (c.file_note.empty()) c.file_note = "the stub file qv152.stb was not found";
    c.FatalError(kErrStubMissing);
    return -1;
  }
  if (icon) PatchIcon(*stub, *icon);

  uint16_t errors_before = c.error_count;
  image::ProgramImage img = BuildProgramImage(c);
  // A constant that cannot be written in its field has been reported (213): an executable on
  // disk always comes from a clean compile, so none is written.
  if (c.error_count != errors_before) return 0;
  std::vector<uint8_t> bytes = std::move(*stub);
  std::vector<uint8_t> image_bytes = image::WriteProgramImage(img);
  bytes.insert(bytes.end(), image_bytes.begin(), image_bytes.end());

  std::string temp = request.executable_path + ".partXXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    c.file_note = request.executable_path + ": " + std::strerror(errno);
    return -1;
  }
  std::size_t written = 0;
  int write_error = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      write_error = n < 0 ? errno : ENOSPC;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  bool ok = written == bytes.size();
  // "Executable file not made" alone does not say that the disk is full.
  if (!ok) c.file_note = request.executable_path + ": " + std::strerror(write_error);
  // The executable runs as a program: read and run bits as the user's mask allows.
  mode_t mask = umask(0);
  umask(mask);
  ok = ok && fchmod(fd, 0777 & ~mask) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(temp.c_str(), request.executable_path.c_str()) != 0) {
    std::remove(temp.c_str());
    return -1;
  }
  return 0;
}

}  // namespace qv::compiler
