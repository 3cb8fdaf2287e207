// Standard streams for in-process runs of presenters and runtimes: keys fed through a pipe,
// output read back from a temporary file.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace qv::test_support {

// A pipe holding [bytes], closed for writing so that reading ends after them.
inline int InputOf(const std::string& bytes) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  EXPECT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(fds[1]);
  return fds[0];
}

// Everything written to [f] so far.
inline std::string Contents(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
  return text;
}

// Standard streams for a platform run in-process: they must outlive the platform (make them a
// base, which is destroyed after the members), so that its last flush still finds them open.
struct Streams {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  int in;
  explicit Streams(const std::string& keys) : in(InputOf(keys)) {}
  ~Streams() {
    close(in);
    std::fclose(out);
    std::fclose(err);
  }
};

}  // namespace qv::test_support
