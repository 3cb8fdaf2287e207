// OPEN, CLOSE, the slot table and the file functions EOF, LOC, COMSTATI and INPUT$.
#include "engine/file_table.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/file_bytes.h"
#include "engine/platform.h"

namespace qv::engine {
namespace {

constexpr uint8_t kAccessNoInherit = 0x80;
constexpr uint8_t kShareDenyNone = 0x40;

// The system refused access (permissions, a directory, a read-only file system) or some
// other failure (no such file or directory, too many handles).
Platform::ComSettings PlatformComSettings(const FileSlot& slot) {
  const ComPortSettings& com = slot.com;
  Platform::ComSettings settings;
  settings.port = com.port_index;
  settings.speed = com.speed;
  settings.parity = com.parity;
  settings.data_bits = com.data_bits;
  settings.stop_bits = com.stop_bits_tenths / 10.0;
  settings.option1 = com.option1;
  settings.option2 = com.option2;
  settings.queue_size = slot.record_length;
  return settings;
}

int OpenErrorNumber(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EISDIR:
      return kErrAccessDenied;
    default:
      return kErrFileOpen;
  }
}

FileMode ModeFromByte(uint8_t mode) {
  switch (mode) {
    case 2: return FileMode::kInput;
    case 3: return FileMode::kOutput;
    case 4: return FileMode::kBinary;
    case 5: return FileMode::kAppend;
    default: return FileMode::kRandom;
  }
}

// Deny modes have no counterpart in the system, so they are kept between programs with whole-
// file locks: a handle opened with any deny mode holds the file exclusively, every other handle
// holds it shared. A deny-read-write open therefore fails while the file is open anywhere else,
// and every open fails while a denying handle has it.
bool TakeShareLock(int handle, uint8_t sharing) {
  bool deny_none = sharing == kShareDenyNone || sharing == 0;
  if (flock(handle, (deny_none ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) return true;
  // File systems without flock support give no sharing protection rather than no file.
  return errno != EWOULDBLOCK;
}

// Positions an existing APPEND file so that the Ctrl-Z CLOSE wrote is overwritten; a file that
// does not end in Ctrl-Z (or whose last byte cannot be read) keeps all its bytes. The handle
// is write-only, so the last byte is looked at through a handle of its own.
void PositionForAppend(int handle, const std::string& path) {
  off_t size = lseek(handle, 0, SEEK_END);
  if (size <= 0) return;
  int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (reader < 0) return;
  uint8_t last = 0;
  if (pread(reader, &last, 1, size - 1) == 1 && last == kCtrlZ) lseek(handle, size - 1, SEEK_SET);
  ::close(reader);
}

}  // namespace

FileTable::FileTable() = default;

FileTable::~FileTable() { CloseAll(); }

void FileTable::SetFileSystem(FileSystem* fs) { fs_ = fs; }

FileSystem& FileTable::fs() { return fs_ != nullptr ? *fs_ : plain_fs_; }

FileSlot* FileTable::FindSlot(int32_t file) {
  auto number = static_cast<int16_t>(file);
  if (number == 0) return nullptr;
  for (FileSlot& s : slots_) {
    if (s.number == number) return &s;
  }
  return nullptr;
}

const FileSlot* FileTable::Find(int32_t file) const {
  return const_cast<FileTable*>(this)->FindSlot(file);
}

int FileTable::Open(std::string_view name, int32_t number, int32_t record_length, uint8_t mode,
                    uint8_t access, uint8_t sharing) {
  ComPortSettings com;
  bool is_com = ParseComName(name, &com);
  auto file_number = static_cast<int16_t>(number);
  auto length = static_cast<int16_t>(record_length);
  // Number 0 marks a free slot, so a file opened under it could never be reached or closed.
  if (file_number == 0) return kErrFileOpen;
  if (FindSlot(file_number) != nullptr) return kErrNumberInUse;
  FileSlot* slot = nullptr;
  for (FileSlot& s : slots_) {
    if (s.is_free()) {
      slot = &s;
      break;
    }
  }
  if (slot == nullptr) return kErrNoFreeSlot;

  FileSlot fresh;
  fresh.mode = is_com ? FileMode::kCom : ModeFromByte(mode);
  fresh.record_length = static_cast<uint32_t>(length < 0 ? 0 : length);

  if (fresh.mode == FileMode::kCom) {
    if (length < 0) return kErrNoMemory;
    fresh.com = com;
    fresh.buffer.assign(fresh.record_length, 0);
    if (platform_ == nullptr) return kErrComOpen;
    if (int error = platform_->ComOpen(PlatformComSettings(fresh), false); error != 0) {
      return error;
    }
  } else {
    // An empty name would name the current directory itself: no file, as under DOS.
    std::string path = name.empty() ? std::string() : fs().HostPath(name);
    if (path.empty()) return kErrFileOpen;
    int flags = O_CLOEXEC;
    switch (fresh.mode) {
      case FileMode::kInput: flags |= O_RDONLY; break;
      case FileMode::kOutput:
        // Truncated only after the sharing check, so a denied open destroys nothing.
        flags = O_WRONLY | O_CREAT | ((access & kAccessNoInherit) != 0 ? O_CLOEXEC : 0);
        break;
      case FileMode::kAppend: flags |= O_WRONLY | O_CREAT; break;
      default: flags |= O_RDWR | O_CREAT; break;  // RANDOM, BINARY: ACCESS READ changes nothing
    }
    int handle = ::open(path.c_str(), flags, 0666);
    if (handle < 0) return OpenErrorNumber(errno);
    struct stat st {};
    if (fstat(handle, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(handle);
      return kErrAccessDenied;
    }
    if (!TakeShareLock(handle, sharing)) {
      ::close(handle);
      return kErrAccessDenied;
    }
    if (fresh.mode == FileMode::kOutput && ftruncate(handle, 0) != 0 && S_ISREG(st.st_mode)) {
      ::close(handle);
      return kErrAccessDenied;
    }
    fresh.handle = handle;
    if (fresh.mode == FileMode::kAppend) PositionForAppend(handle, path);
    if (fresh.mode == FileMode::kInput) {
      // An empty file, or one that starts with Ctrl-Z, is at its end from the start.
      uint8_t first = kCtrlZ;
      if (ReadFileByte(fresh, &first) != kFileOk) first = kCtrlZ;
      if (first == kCtrlZ) {
        fresh.at_end = true;
      } else {
        fresh.look_ahead = first;
      }
    }
    if (fresh.mode == FileMode::kRandom) {
      if (length < 0) {
        ::close(handle);
        return kErrNoMemory;
      }
      fresh.buffer.assign(fresh.record_length, 0);
      fresh.fields.assign(kFieldEntryCount, FieldEntry{});
    }
  }
  fresh.number = file_number;
  fresh.print_column = 1;
  *slot = std::move(fresh);
  return kFileOk;
}

void FileTable::Close(int32_t number) {
  auto file_number = static_cast<int16_t>(number);
  for (FileSlot& s : slots_) {
    if (s.is_free() || (file_number != 0 && s.number != file_number)) continue;
    if (s.mode == FileMode::kOutput || s.mode == FileMode::kAppend) {
      // The Ctrl-Z that ends a text file; it is written as it is, like the bytes before it.
      FileSlot raw = {};
      raw.handle = s.handle;
      raw.mode = FileMode::kBinary;
      WriteFileByte(raw, kCtrlZ, nullptr);
    }
    if (s.mode == FileMode::kCom) {
      if (platform_ != nullptr) platform_->ComClose(s.com.port_index);
    } else if (s.handle >= 0) {
      ::close(s.handle);
    }
    s = FileSlot{};
  }
}

int FileTable::SetCom(int32_t file, std::string_view settings) {
  FileSlot* s = FindSlot(file);
  if (s == nullptr) return kErrFunctionNotOpen;
  if (s->mode != FileMode::kCom) return kFileOk;
  ParseComFields(settings, &s->com);
  // A port that refuses the new settings keeps running with the old ones, unreported.
  if (platform_ != nullptr) platform_->ComOpen(PlatformComSettings(*s), true);
  return kFileOk;
}

int FileTable::Eof(int32_t file, int16_t* value) const {
  const FileSlot* s = Find(file);
  if (s == nullptr) return kErrFunctionNotOpen;
  *value = s->at_end ? -1 : 0;
  return kFileOk;
}

int FileTable::Loc(int32_t file, int32_t* value) {
  FileSlot* s = FindSlot(file);
  if (s == nullptr) return kErrFunctionNotOpen;
  if (s->mode == FileMode::kCom) {
    *value = platform_ != nullptr ? platform_->ComCount(s->com.port_index) : 0;
    return kFileOk;
  }
  off_t at = lseek(s->handle, 0, SEEK_CUR);
  *value = at < 0 ? 0 : static_cast<int32_t>(at);
  return kFileOk;
}

int FileTable::ComStatI(int32_t file, int32_t* value) {
  FileSlot* s = FindSlot(file);
  if (s == nullptr) return kErrFunctionNotOpen;
  *value = s->mode == FileMode::kCom && platform_ != nullptr
               ? platform_->ComStatus(s->com.port_index)
               : 0;
  return kFileOk;
}

int FileTable::InputChars(int32_t count, int32_t file, std::string* text) {
  text->clear();
  FileSlot* s = FindSlot(file);
  if (s == nullptr) return kErrFunctionNotOpen;
  if (s->mode == FileMode::kCom && count > 0 && platform_ != nullptr) {
    *text = platform_->ComRead(s->com.port_index, count);
  }
  return kFileOk;
}

}  // namespace qv::engine
