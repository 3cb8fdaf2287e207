/*
 * Reads a file through POSIX calls into a buffer bounded by the caller's limit, and records the
 * outcome as a status with an errno value. Each return after a successful open closes the
 * descriptor first. The second function turns such a result into words, giving an empty string
 * when the whole file fitted.
 */
#include "image/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qv::image {

FileRead ReadFileAtMost(const std::string& path, std::size_t limit) {
  FileRead result;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.error = errno;
    return result;
  }
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    result.status = FileReadStatus::kIsDirectory;
    return result;
  }
  // One byte past the limit tells a file of exactly [limit] bytes from a longer one.
  std::size_t want = limit + 1;
  // With limit 100, a 10-byte file gets 11 bytes of room: the first read can bring 10 and the next
  // returns 0, confirming the end without a full-size buffer. Devices and pipes keep limit + 1.
  if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) < limit)
    want = static_cast<std::size_t>(st.st_size) + 1;
  result.bytes.resize(want);
  std::size_t got = 0;
  while (got < want) {
    ssize_t n = ::read(fd, result.bytes.data() + got, want - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved before close, which may overwrite errno.
      result.error = errno;
      result.status = FileReadStatus::kReadFailed;
      result.bytes.clear();
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    // A regular file that grew since fstat still stops at the limit.
    if (got == want && want <= limit) {
      want = limit + 1;
      result.bytes.resize(want);
    }
  }
  ::close(fd);
  result.more = got > limit;
  result.bytes.resize(got > limit ? limit : got);
  result.status = FileReadStatus::kRead;
  return result;
}

std::string FileReadProblem(const FileRead& read) {
  switch (read.status) {
    case FileReadStatus::kRead: return read.more ? "is longer than its format allows" : "";
    case FileReadStatus::kIsDirectory: return "is a directory";
    case FileReadStatus::kCannotOpen:
    case FileReadStatus::kReadFailed: return std::strerror(read.error);
  }
  return "cannot be read";
}

}  // namespace qv::image
