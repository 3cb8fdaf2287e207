#include "engine/file_system.h"

#include <algorithm>
#include <cctype>

namespace qv::engine {

std::string PlainFileSystem::HostPath(std::string_view dos_name) {
  std::string s(dos_name);
  std::replace(s.begin(), s.end(), '\\', '/');
  if (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) {
    s.erase(0, 2);
    if (s.empty()) s = ".";
  }
  return s;
}

// Directories belong to the machine; without a file system installed there are none to change.
bool PlainFileSystem::MakeDirectory(std::string_view) { return false; }
bool PlainFileSystem::RemoveDirectory(std::string_view) { return false; }
bool PlainFileSystem::DeleteFile(std::string_view) { return false; }
bool PlainFileSystem::ChangeDirectory(std::string_view) { return false; }

// Without drive mapping there is one drive, C:.
bool PlainFileSystem::ChangeDrive(int drive) { return drive == 3; }

std::optional<std::string> PlainFileSystem::CurrentDirectory(int) { return std::nullopt; }

std::string PlainFileSystem::FindFirst(std::string_view pattern, uint8_t attribute) {
  (void)pattern;
  (void)attribute;
  return {};
}

std::string PlainFileSystem::FindNext() { return {}; }

}  // namespace qv::engine
