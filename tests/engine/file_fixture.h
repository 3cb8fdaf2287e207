// A temporary directory per test and whole-file byte helpers for the file layer's tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/file_table.h"

namespace qv::engine::testing {

// Gives each test a fresh directory and its own FileTable, and removes the directory afterwards.
// The byte helpers use plain streams rather than the table, so a test can prepare input and check
// output independently of the code it exercises. Files are closed before their directory is
// deleted.
class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "qvfileXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    files_.CloseAll();
    std::error_code ignored;
    // Deletion needs owner rights on the directory. The error_code overloads keep a failed cleanup
    // from throwing.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  void WriteBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  // A missing file also reads as "", so an empty result does not prove that the file exists.
  std::string ReadBytes(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  static FileItem Text(std::string_view s) {
    FileItem item;
    item.is_string = true;
    item.text = s;
    return item;
  }
  static FileItem Number(double value, uint8_t kind) {
    FileItem item;
    item.number = value;
    item.kind = kind;
    return item;
  }

  // OPEN name FOR mode AS number with the compiler's default bytes.
  int Open(const std::string& name, int number, uint8_t mode, int record_length = 0,
           uint8_t sharing = 0x40) {
    // A length of 0 stands for the default: 128 for RANDOM, 1 for the other modes.
    if (record_length == 0) record_length = mode == 1 ? 128 : 1;
    return files_.Open(Path(name), number, record_length, mode, 0x80, sharing);
  }

  std::string dir_;
  FileTable files_;
};

inline constexpr uint8_t kRandom = 1, kInput = 2, kOutput = 3, kBinary = 4, kAppend = 5;
inline constexpr uint8_t kIntVarKind = 6, kSingleVarKind = 3;
inline constexpr uint8_t kStringVarKind = 2, kStringElemKind = 5;

}  // namespace qv::engine::testing
