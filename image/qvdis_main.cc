// qvdis FILE.EXE | qvdis --image FILE: shows what a compiled program holds.

#include <iostream>
#include <string>
#include <vector>

#include "image/disassembler.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return qv::image::RunDisassembler(args, std::cout, std::cerr);
}
