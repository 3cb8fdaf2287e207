/*
 * Builds the command line and file names used to run the compiler, and decodes what it reports
 * back, keeping no state between calls. CompileFinishedParam packs two global atoms into one
 * message parameter and IsCompileFinished compares the same two, so the strings and their halves
 * must change together.
 */
#include "editor/compiler_link.h"

#include "host/win/atoms.h"

namespace qv::editor {

std::string CompilerCommandLine(char mode, std::string_view path) {
  std::string s = "/QVR";
  s += kCompilerVersion;
  s += mode;
  s += path;
  s += '@';
  return s;
}

std::optional<std::string> BaseName(std::string_view file_name) {
  const size_t dot = file_name.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  return std::string(file_name.substr(0, dot));
}

std::vector<ErrorRecord> ParseErrorFile(std::string_view bytes) {
  std::vector<ErrorRecord> out;
  size_t i = 0;
  while (i < bytes.size()) {
    ErrorRecord r;
    r.is_error = bytes[i++] == 'E';
    uint16_t lo = i < bytes.size() ? static_cast<uint8_t>(bytes[i++]) : 0;
    uint16_t hi = i < bytes.size() ? static_cast<uint8_t>(bytes[i++]) : 0;
    // Bytes 0x2C 0x01 give 0x2C | 0x01 << 8 = 300.
    r.line = static_cast<uint16_t>(lo | hi << 8);
    while (i < bytes.size() && bytes[i] != '\0') r.text += bytes[i++];
    if (i < bytes.size()) ++i;  // the NUL
    out.push_back(std::move(r));
  }
  return out;
}

bool IsCompileFinished(int32_t lparam) {
  const uint32_t l = static_cast<uint32_t>(lparam);
  return (l & 0xFFFF) == host::win::GlobalAddAtom("QVRE") &&
         (l >> 16) == host::win::GlobalAddAtom("quorvel editor");
}

int32_t CompileFinishedParam() {
  return static_cast<int32_t>(static_cast<uint32_t>(host::win::GlobalAddAtom("quorvel editor")) << 16 |
                              host::win::GlobalAddAtom("QVRE"));
}

}  // namespace qv::editor
