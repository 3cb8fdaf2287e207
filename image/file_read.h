// Reading a whole file of one of our formats into memory, never more than the format can hold.
//
// An executable, a stub or an icon file has a largest possible size, so a device, a directory
// or an endless file named by mistake ends in a clear failure instead of filling memory or
// aborting: the caller turns the status into its own error number and message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::image {

enum class FileReadStatus {
  kRead,         // [bytes] holds the file, or its first [limit] bytes when [more] is set
  kCannotOpen,   // [error] says why (errno)
  kIsDirectory,
  kReadFailed,   // [error] says why (errno)
};

struct FileRead {
  FileReadStatus status = FileReadStatus::kCannotOpen;
  std::vector<uint8_t> bytes;
  bool more = false;  // bytes follow beyond the limit
  int error = 0;
  bool ok() const { return status == FileReadStatus::kRead; }
};

// Reads at most [limit] bytes of [path] and tells whether more follow.
FileRead ReadFileAtMost(const std::string& path, std::size_t limit);

// Why a read failed, for a person: "is a directory", "No such file or directory".
std::string FileReadProblem(const FileRead& read);

}  // namespace qv::image
