#include "engine/file_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace qv::engine {
namespace {

std::string Here() {
  std::string buffer(4096, '\0');
  if (getcwd(buffer.data(), buffer.size()) == nullptr) return {};
  buffer.resize(buffer.find('\0'));
  return buffer;
}

}  // namespace

std::string PlainFileSystem::HostPath(std::string_view dos_name) {
  std::string s(dos_name);
  std::replace(s.begin(), s.end(), '\\', '/');
  if (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) {
    s.erase(0, 2);
    if (s.empty()) s = ".";
  }
  return s;
}

bool PlainFileSystem::MakeDirectory(std::string_view dos_path) {
  return mkdir(HostPath(dos_path).c_str(), 0777) == 0;
}

bool PlainFileSystem::RemoveDirectory(std::string_view dos_path) {
  return rmdir(HostPath(dos_path).c_str()) == 0;
}

bool PlainFileSystem::DeleteFile(std::string_view dos_path) {
  return unlink(HostPath(dos_path).c_str()) == 0;
}

bool PlainFileSystem::ChangeDirectory(std::string_view dos_path) {
  return chdir(HostPath(dos_path).c_str()) == 0;
}

// Without drive mapping there is one drive, C:.
bool PlainFileSystem::ChangeDrive(int drive) { return drive == 3; }

std::optional<std::string> PlainFileSystem::CurrentDirectory(int drive) {
  if (drive != 0 && drive != 3) return std::nullopt;
  std::string here = Here();
  if (here.empty()) return std::nullopt;
  std::string out = "C:";
  for (char c : here) {
    out += c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string PlainFileSystem::FindFirst(std::string_view pattern, uint8_t attribute) {
  (void)pattern;
  (void)attribute;
  return {};
}

std::string PlainFileSystem::FindNext() { return {}; }

}  // namespace qv::engine
