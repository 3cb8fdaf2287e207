// RANDOM and BINARY files: FIELD, GET, PUT, the LSET link and LOCK / UNLOCK.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/file_table.h"

namespace qv::engine {
namespace {

bool IsStringTarget(uint8_t kind) { return kind == 2 || kind == 66 || kind == 5 || kind == 69; }

// Local and global kinds of one variable are the same variable once the caller has made the
// index absolute.
uint8_t BaseKind(uint16_t kind) { return static_cast<uint8_t>(kind >= 64 ? kind - 64 : kind); }

bool SameVariable(const FieldEntry& e, uint8_t kind, uint16_t index, uint32_t location) {
  return e.kind != 0 && BaseKind(e.kind) == BaseKind(kind) && e.index == index &&
         e.location == location;
}

bool IsRecordFile(const FileSlot& s) {
  return s.mode == FileMode::kRandom || s.mode == FileMode::kBinary;
}

bool Seek(int handle, int64_t offset) {
  return lseek(handle, static_cast<off_t>(offset), SEEK_SET) >= 0;
}

// Reads up to [length] bytes; the count read (short at the end of the file), or -1.
int64_t ReadUpTo(int handle, uint8_t* bytes, size_t length) {
  size_t done = 0;
  while (done < length) {
    ssize_t n = ::read(handle, bytes + done, length - done);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

bool WriteAll(int handle, const uint8_t* bytes, size_t length) {
  size_t done = 0;
  while (done < length) {
    ssize_t n = ::write(handle, bytes + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Where GET and PUT work: record [record] (1-based) or, without one, the current position.
bool PositionRecord(const FileSlot& s, std::optional<int32_t> record) {
  if (!record || *record <= 0) return true;
  int64_t unit = s.mode == FileMode::kRandom ? s.record_length : 1;
  return Seek(s.handle, unit * (static_cast<int64_t>(*record) - 1));
}

}  // namespace

int FileTable::Field(int32_t file, bool first, int32_t width, uint8_t kind, uint32_t location,
                     uint16_t index, int32_t* spaces) {
  *spaces = 0;
  FileSlot* slot = FindSlot(file);
  if (slot == nullptr) return kErrNotOpen;
  if (slot->mode != FileMode::kRandom) return kErrBadFileMode;
  if (slot->at_end) return kErrPastEnd;
  if (first) slot->field_offset = 0;
  if (!IsStringTarget(kind)) return kErrFieldNotString;
  // A negative width would name bytes before the field's start: beyond the record as well.
  if (width < 0 || static_cast<int64_t>(slot->field_offset) + width > slot->record_length) {
    return kErrFieldTooLong;
  }
  if (width == 0) return kFileOk;
  FieldEntry entry;
  entry.kind = kind;
  entry.first_byte = static_cast<uint16_t>(slot->field_offset);
  entry.last_byte = static_cast<uint16_t>(slot->field_offset + static_cast<uint32_t>(width) - 1);
  entry.location = location;
  entry.index = index;
  auto used = slot->fields.begin() + slot->field_count;
  // A FIELD statement run again (in a loop) names the same bytes for the same variable; one
  // entry does what any number of copies would, so the table only fills with new bindings.
  bool known = std::any_of(slot->fields.begin(), used, [&](const FieldEntry& e) {
    return SameVariable(e, kind, index, location) && e.first_byte == entry.first_byte &&
           e.last_byte == entry.last_byte;
  });
  if (!known) {
    if (slot->field_count >= kFieldEntryCount) return kErrNoMemory;
    slot->fields[slot->field_count++] = entry;
  }
  std::fill(slot->buffer.begin() + entry.first_byte, slot->buffer.begin() + entry.last_byte + 1,
            static_cast<uint8_t>(' '));
  slot->field_offset += static_cast<uint32_t>(width);
  *spaces = width;
  return kFileOk;
}

int FileTable::Get(int32_t file, std::optional<int32_t> record,
                   std::optional<size_t> target_length, GetResult* result) {
  *result = GetResult{};
  if (record && *record == 0) return kErrRecordZero;
  FileSlot* slot = FindSlot(file);
  if (slot == nullptr) return kErrNotOpen;
  if (!IsRecordFile(*slot)) return kErrBadFileMode;
  if (!PositionRecord(*slot, record)) return kErrReadFailed;
  if (slot->mode == FileMode::kBinary) {
    if (!target_length) return kFileOk;
    result->assign_target = true;
    size_t n = *target_length;
    if (n == 0) return kFileOk;
    result->bytes.resize(n);
    int64_t got = ReadUpTo(slot->handle, reinterpret_cast<uint8_t*>(result->bytes.data()), n);
    if (got < 0) {
      *result = GetResult{};
      return kErrReadFailed;
    }
    if (static_cast<size_t>(got) < n) slot->at_end = true;
    result->bytes.resize(static_cast<size_t>(got));
    return kFileOk;
  }
  int64_t got = ReadUpTo(slot->handle, slot->buffer.data(), slot->buffer.size());
  if (got < 0) return kErrReadFailed;
  if (static_cast<size_t>(got) < slot->buffer.size()) slot->at_end = true;
  result->fields_loaded = true;
  return kFileOk;
}

int FileTable::Put(int32_t file, std::optional<int32_t> record,
                   std::optional<std::string_view> value) {
  if (record && *record == 0) return kErrRecordZero;
  if (value && value->empty()) return kFileOk;
  FileSlot* slot = FindSlot(file);
  if (slot == nullptr) return kErrNotOpen;
  if (!IsRecordFile(*slot)) return kErrBadFileMode;
  if (slot->at_end) return kErrPastEnd;
  if (!PositionRecord(*slot, record)) return kErrReadFailed;
  bool written = true;
  if (slot->mode == FileMode::kBinary) {
    if (value) {
      written = WriteAll(slot->handle, reinterpret_cast<const uint8_t*>(value->data()),
                         value->size());
    }
  } else {
    written = WriteAll(slot->handle, slot->buffer.data(), slot->buffer.size());
  }
  return written ? kFileOk : kErrWriteFailed;
}

std::span<const FieldEntry> FileTable::Fields(int32_t file) const {
  const FileSlot* slot = Find(file);
  if (slot == nullptr || slot->mode != FileMode::kRandom) return {};
  return std::span<const FieldEntry>(slot->fields.data(), slot->field_count);
}

std::string FileTable::FieldText(int32_t file, const FieldEntry& entry) const {
  const FileSlot* slot = Find(file);
  if (slot == nullptr || entry.first_byte > entry.last_byte ||
      entry.last_byte >= slot->buffer.size()) {
    return {};
  }
  return std::string(slot->buffer.begin() + entry.first_byte,
                     slot->buffer.begin() + entry.last_byte + 1);
}

void FileTable::LsetStored(uint8_t kind, uint16_t index, uint32_t location,
                           std::string_view text) {
  for (FileSlot& slot : slots_) {
    if (slot.is_free() || slot.mode != FileMode::kRandom) continue;
    for (uint16_t i = 0; i < slot.field_count; ++i) {
      const FieldEntry& e = slot.fields[i];
      if (!SameVariable(e, kind, index, location) || e.last_byte >= slot.buffer.size()) continue;
      // A text shorter than the field (the variable was shortened by a plain assignment)
      // leaves spaces, never bytes from elsewhere.
      for (uint16_t b = 0; b < e.width(); ++b) {
        slot.buffer[e.first_byte + b] = b < text.size() ? static_cast<uint8_t>(text[b]) : ' ';
      }
    }
  }
}

int FileTable::Lock(bool unlock, int32_t file, int32_t from, int32_t to) {
  FileSlot* slot = FindSlot(file);
  if (slot == nullptr) return kErrNotOpen;
  if (slot->mode == FileMode::kCom) return kErrLock;
  int64_t start = from <= 0 ? 1 : from;
  int64_t offset = 0, length = 0;
  if (slot->mode == FileMode::kRandom) {
    offset = static_cast<int64_t>(slot->record_length) * (start - 1);
    length = to > 0 ? static_cast<int64_t>(slot->record_length) * to - offset
                    : static_cast<int64_t>(slot->record_length);
  } else if (slot->mode == FileMode::kBinary) {
    offset = start - 1;
    length = to != 0 ? to : 1;
  } else {
    struct stat st {};
    if (fstat(slot->handle, &st) != 0) return kErrLock;
    length = st.st_size;
  }
  // A range that ends before it begins cannot be locked.
  if (length < 0) return kErrLock;
  auto same = std::find(slot->locks.begin(), slot->locks.end(), std::make_pair(offset, length));
  if (unlock) {
    // Only a range that was locked, exactly as it was, can be unlocked.
    if (same == slot->locks.end()) return kErrLock;
  } else {
    bool overlaps = std::any_of(slot->locks.begin(), slot->locks.end(), [&](const auto& r) {
      return offset < r.first + r.second && r.first < offset + length;
    });
    if (overlaps) return kErrLock;
  }
  if (length > 0) {
    // Locks belong to the open file, not to the process, so two handles of one program
    // exclude each other as two programs do. A read-only handle can only hold a read lock.
    struct flock region {};
    region.l_type = unlock ? F_UNLCK : (slot->mode == FileMode::kInput ? F_RDLCK : F_WRLCK);
    region.l_whence = SEEK_SET;
    region.l_start = static_cast<off_t>(offset);
    region.l_len = static_cast<off_t>(length);
    if (fcntl(slot->handle, F_OFD_SETLK, &region) != 0) return kErrLock;
  }
  if (unlock) {
    slot->locks.erase(same);
  } else {
    slot->locks.emplace_back(offset, length);
  }
  return kFileOk;
}

}  // namespace qv::engine
