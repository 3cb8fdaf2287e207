// The printer of stream mode: a file appended to, or a print command's input.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "host/present/headless_printer.h"

namespace qv::host::present {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(HeadlessPrinter, AFileDestinationIsAppendedTo) {
  std::string path = testing::TempDir() + "printer_test.out";
  std::remove(path.c_str());
  {
    HeadlessPrinter p(path);
    for (char c : std::string("ab\r\n")) EXPECT_TRUE(p.PutByte(static_cast<uint8_t>(c)));
    p.Flush();
    EXPECT_EQ(ReadFile(path), "ab\r\n") << "flushed bytes are in the file";
  }
  {
    HeadlessPrinter p(path);
    p.PutByte('c');
  }
  EXPECT_EQ(ReadFile(path), "ab\r\nc");
}

TEST(HeadlessPrinter, ACommandOnThePathGetsTheBytesOnItsInput) {
  EXPECT_TRUE(HeadlessPrinter::IsCommand("sh"));
  EXPECT_FALSE(HeadlessPrinter::IsCommand("PRINTER.OUT"));
  EXPECT_FALSE(HeadlessPrinter::IsCommand("/bin/sh")) << "a path is a file destination";
  std::string path = testing::TempDir() + "printer_pipe.out";
  std::remove(path.c_str());
  // A one-word command on PATH: a tiny script that copies its input into the file.
  std::string dir = testing::TempDir() + "printer_bin";
  std::string script = dir + "/qvtestlp";
  std::system(("mkdir -p " + dir).c_str());
  std::ofstream(script) << "#!/bin/sh\ncat > " << path << "\n";
  std::system(("chmod +x " + script).c_str());
  std::string old_path = std::getenv("PATH");
  setenv("PATH", (dir + ":" + old_path).c_str(), 1);
  {
    HeadlessPrinter p("qvtestlp");
    for (char c : std::string("piped")) EXPECT_TRUE(p.PutByte(static_cast<uint8_t>(c)));
  }  // pclose waits for the command
  setenv("PATH", old_path.c_str(), 1);
  EXPECT_EQ(ReadFile(path), "piped");
  // "|command line": the shell runs it as written.
  {
    HeadlessPrinter p("|cat >" + path + ".2");
    for (char c : std::string("bar form")) EXPECT_TRUE(p.PutByte(static_cast<uint8_t>(c)));
  }
  EXPECT_EQ(ReadFile(path + ".2"), "bar form");
}

TEST(HeadlessPrinter, AnUnwritableDestinationLosesTheBytes) {
  HeadlessPrinter p(testing::TempDir() + "no/such/dir/printer.out");
  EXPECT_FALSE(p.PutByte('x'));
  EXPECT_FALSE(p.PutByte('y'));
}

}  // namespace
}  // namespace qv::host::present
