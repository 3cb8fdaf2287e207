// A minimal executable for in-process runs of the runtimes: a stub of zeros and an image whose
// code is only the end of the program, with a good or a spoiled format mark.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "image/program_image.h"

namespace qv::test_support {

inline std::string WriteExecutable(const std::string& name, bool good_mark) {
  image::ProgramImage img;
  img.single_constants = {0.0f};
  img.code = {0};
  std::vector<uint8_t> bytes(image::kStubSize, 0);
  std::vector<uint8_t> body = image::WriteProgramImage(img);
  EXPECT_FALSE(body.empty());
  bytes.insert(bytes.end(), body.begin(), body.end());
  if (!good_mark) {
    std::string text(bytes.begin(), bytes.end());
    size_t mark = text.find("   S", image::kStubSize);
    EXPECT_NE(mark, std::string::npos);
    bytes[mark + 3] = 'X';
  }
  std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace qv::test_support
