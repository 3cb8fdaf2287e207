// qvstubgen OUT: writes the executable stub qv152.stb (the build runs it).

#include <cstdio>
#include <string>

#include "stub/stub.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qvstubgen OUT\n");
    return 2;
  }
  std::string error;
  if (!qv::stub::WriteStubFile(argv[1], error)) {
    std::fprintf(stderr, "qvstubgen: cannot write %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
