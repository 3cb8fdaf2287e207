/*
 * Carries a console's bytes to a stdio stream through a fixed buffer and reads keys back from a
 * file descriptor. ReadKey and PollKey both end in ReadByte, which flushes first, so a prompt is
 * visible before the program waits. The text dump helpers stand apart from the stream.
 */
#include "host/present/headless.h"

#include "host/present/terminal_signals.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qv::host::present {

bool HeadlessRequested() {
  const char* v = std::getenv("QV_HEADLESS");
  return v != nullptr && v[0] != '\0' && std::strcmp(v, "0") != 0;
}

HeadlessStream::HeadlessStream(std::FILE* out, int in_fd)
    : out_(out), in_fd_(in_fd), buffer_(new char[kFlushSize]),
      terminal_input_(isatty(in_fd) == 1) {}

HeadlessStream::~HeadlessStream() {
  Flush();
}

// Fills the buffer, flushes and goes on: with 65000 bytes used, a text of 1000 puts in 536,
// flushes, then stores 464. The buffer is never left full, which PutByte relies on, as it stores
// before it checks.
void HeadlessStream::PutLongText(std::string_view text) {
  while (!text.empty()) {
    size_t n = std::min(text.size(), kFlushSize - used_);
    std::memcpy(buffer_.get() + used_, text.data(), n);
    used_ += n;
    text.remove_prefix(n);
    if (used_ == kFlushSize) Flush();
  }
}

void HeadlessStream::Flush() {
  if (used_ > 0) {
    std::fwrite(buffer_.get(), 1, used_, out_);
    used_ = 0;
  }
  std::fflush(out_);
}

std::optional<uint8_t> HeadlessStream::ReadByte() {
  Flush();
  if (input_ended_) return std::nullopt;
  for (;;) {
    unsigned char byte = 0;
    ssize_t n = read(in_fd_, &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && errno == EINTR) {
      // A signal that asks the program to end: no key now, though input has not ended.
      if (BreakRequested()) return std::nullopt;
      continue;
    }
    // End of file and read errors other than EINTR both land here, and later calls then return
    // without reading.
    input_ended_ = true;
    return std::nullopt;
  }
}

std::optional<StreamKey> HeadlessStream::ReadKey() {
  std::optional<uint8_t> byte = ReadByte();
  if (!byte) return std::nullopt;
  if (*byte == '\n' || *byte == '\r') return StreamKey{13, 0};
  if (*byte != 0) return StreamKey{*byte, 0};
  // A 0 byte alone is no key; if the input ends before the key number, the answer is nothing.
  std::optional<uint8_t> number = ReadByte();
  if (!number) return std::nullopt;
  return StreamKey{0, *number};
}

std::optional<StreamKey> HeadlessStream::PollKey(int wait_ms) {
  if (terminal_input_ && !input_ended_) {
    Flush();
    pollfd p{in_fd_, POLLIN, 0};
    if (poll(&p, 1, wait_ms) <= 0) return std::nullopt;  // nothing typed yet
  }
  return ReadKey();
}

std::string TextDump(const std::string* rows, size_t count) {
  std::string dump;
  for (size_t i = 0; i < count; ++i) {
    std::string_view row = rows[i];
    // The set is given with its length because it contains a NUL. A row "A", NUL, "B", space, NUL
    // is cut after the B and written as "A B".
    size_t end = row.find_last_not_of(std::string_view(" \0", 2));
    row = end == std::string_view::npos ? std::string_view() : row.substr(0, end + 1);
    for (char c : row) dump.push_back(c == '\0' ? ' ' : c);
    dump.push_back('\n');
  }
  return dump;
}

bool WriteTextFile(const std::string& path, std::string_view dump) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(dump.data(), 1, dump.size(), f) == dump.size();
  // fclose comes first in the test so that it runs even after a short write; it also writes out
  // what stdio still holds, so it can fail by itself.
  return std::fclose(f) == 0 && ok;
}

}  // namespace qv::host::present
