// MKDIR, RMDIR, KILL, CHDIR, CHDRIVE, DIR$ and CURDIR$ on top of the installed FileSystem.
#include <cctype>

#include "engine/file_table.h"

namespace qv::engine {
namespace {

// The drive named by the first letter of [text] (A = 1), or 0 when it starts with none.
int DriveNumber(std::string_view text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return 0;
  return std::toupper(static_cast<unsigned char>(text[0])) - 'A' + 1;
}

}  // namespace

uint8_t DirAttributeForSelector(int32_t n) {
  static constexpr uint8_t kAttributes[] = {0, 1, 2, 4, 8, 16, 32};
  return n >= 0 && n <= 6 ? kAttributes[n] : 0;
}

int FileTable::MakeDirectory(std::string_view path) {
  return fs().MakeDirectory(path) ? kFileOk : kErrMkdir;
}

int FileTable::RemoveDirectory(std::string_view path) {
  return fs().RemoveDirectory(path) ? kFileOk : kErrRmdir;
}

int FileTable::Kill(std::string_view path) { return fs().DeleteFile(path) ? kFileOk : kErrKill; }

int FileTable::ChangeDirectory(std::string_view path) {
  return fs().ChangeDirectory(path) ? kFileOk : kErrChdir;
}

int FileTable::ChangeDrive(std::string_view drive) {
  int number = DriveNumber(drive);
  return number != 0 && fs().ChangeDrive(number) ? kFileOk : kErrChdrive;
}

std::string FileTable::DirFirst(std::string_view pattern, int32_t selector) {
  return fs().FindFirst(pattern, DirAttributeForSelector(selector));
}

std::string FileTable::DirNext() { return fs().FindNext(); }

std::string FileTable::CurDir() { return fs().CurrentDirectory(0).value_or(std::string()); }

std::string FileTable::CurDir(std::string_view drive) {
  int number = DriveNumber(drive);
  if (number == 0) return {};
  return fs().CurrentDirectory(number).value_or(std::string());
}

}  // namespace qv::engine
