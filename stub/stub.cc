// Laying out the stub's bytes.

#include "stub/stub.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "image/icon.h"
#include "image/program_image.h"

namespace qv::stub {
namespace {

// Kept to plain POSIX sh: it runs under dash, bash and busybox alike. "$*" joins the program's
// arguments with the first character of IFS, which is set to one blank just before.
constexpr std::string_view kScript =
    "#!/bin/sh\n"
    "# Quorvel program: this stub starts the runtime, which reads the program image that\n"
    "# follows the stub's 19697 bytes. Nothing after the final exit is shell text.\n"
    "qv_rt=qvrlib14\n"
    "case ${QV_PLATFORM-} in\n"
    "  [Dd][Oo][Ss]) qv_rt=qvdos ;;\n"
    "  [Ww][Ii][Nn]|[Ww][Ii][Nn][Dd][Oo][Ww][Ss]) ;;\n"
    "  *) [ -n \"${DISPLAY-}\" ] || [ -n \"${WAYLAND_DISPLAY-}\" ] || qv_rt=qvdos ;;\n"
    "esac\n"
    "qv_bin=$(command -v \"$qv_rt\" 2>/dev/null)\n"
    "if [ -z \"$qv_bin\" ] && [ -n \"${QV_HOME-}\" ] && [ -x \"$QV_HOME/bin/$qv_rt\" ]; then\n"
    "  qv_bin=$QV_HOME/bin/$qv_rt\n"
    "fi\n"
    "if [ -z \"$qv_bin\" ]; then\n"
    "  echo \"$0: cannot find the Quorvel runtime $qv_rt (not on PATH nor in \\$QV_HOME/bin)\" "
    ">&2\n"
    "  exit 127\n"
    "fi\n"
    "IFS=' '\n"
    "if [ \"$qv_rt\" = qvdos ]; then exec \"$qv_bin\" \"$0\" \"$*\"; fi\n"
    "exec \"$qv_bin\" \"$0+$*\"\n"
    "exit 127\n";

// BuildStub copies the icon area over the stub after the script. A script reaching into it would
// lose its tail, including the exit that keeps the shell from reading binary bytes, so this stops
// the build instead.
static_assert(kScript.size() < image::kIconArea, "the script must end before the icon area");

}  // namespace

// The view refers to a string literal, so it stays valid for the whole run.
std::string_view LauncherScript() {
  return kScript;
}

std::vector<uint8_t> BuildStub() {
  // The full size is zeroed first; the two copies below then overwrite only their own ranges and
  // leave zeros between and after them.
  std::vector<uint8_t> stub(image::kStubSize, 0);
  std::copy(kScript.begin(), kScript.end(), stub.begin());
  image::IconArea icon = image::DefaultIconArea();
  std::copy(icon.begin(), icon.end(), stub.begin() + image::kIconArea);
  return stub;
}

bool WriteStubFile(const std::string& path, std::string& error) {
  std::vector<uint8_t> stub = BuildStub();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    // errno is read at once, before another library call can change it.
    error = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(stub.data(), 1, stub.size(), f) == stub.size();
  if (!ok) error = std::strerror(errno);
  // fclose writes out what is still buffered, so a full disk may show up only here. It runs even
  // after a failed fwrite, to release the file, but the test of ok keeps the first error's
  // message.
  if (std::fclose(f) != 0 && ok) {
    error = std::strerror(errno);
    ok = false;
  }
  return ok;
}

}  // namespace qv::stub
