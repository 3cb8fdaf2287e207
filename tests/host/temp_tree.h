// A folder tree of a test's own: made under the temporary directory, with the test's current
// directory put back and the tree removed when it ends.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qv::host::test_support {

class TempTree {
 public:
  // [prefix] names the tree's folder ("qvfs" gives /tmp/qvfsXXXXXX).
  explicit TempTree(const std::string& prefix) : saved_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make " << pattern;
    top_ = std::filesystem::canonical(pattern).string();
  }
  ~TempTree() {
    std::filesystem::current_path(saved_);
    std::error_code ignored;
    std::filesystem::remove_all(top_, ignored);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& top() const { return top_; }
  // The host path of [relative] inside the tree.
  std::string Host(const std::string& relative) const { return top_ + "/" + relative; }
  void Touch(const std::string& relative, const std::string& text = "x") const {
    std::ofstream(Host(relative)) << text;
  }
  void MakeDirectories(const std::string& relative) const {
    std::filesystem::create_directories(Host(relative));
  }

 private:
  std::filesystem::path saved_;
  std::string top_;
};

}  // namespace qv::host::test_support
