// The records of the file layer: the 10 file slots and the FIELD entries of RANDOM files.
//
//   FileSlot (one per open file, 10 in all; free when number == 0):
//     handle | mode | number | print column | end-of-file flag | look-ahead byte (26 = none) |
//     record length | FieldEntry count | FIELD offset | COM settings | record or COM buffer |
//     FieldEntry table (RANDOM only)
//
//   FieldEntry (128 per RANDOM file):
//     kind  | first byte | last byte | location                        | index
//     2/66  | 0-based    | inclusive | the string variable's index      | the variable's index
//     5/69  |            |           | the element's byte offset in     | the array number
//           |            |           | its array                        |
//     0 = unused
//
// The string store belongs to the engine core: a FieldEntry only names the variable, and the
// core moves text between the variable and the record buffer (GET, LSET, FIELD).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qv::engine {

inline constexpr int kFileSlotCount = 10;
inline constexpr int kFieldEntryCount = 128;
inline constexpr uint8_t kCtrlZ = 26;
inline constexpr int kInputFieldMax = 256;    // INPUT # field length
inline constexpr int kLineInputMax = 2048;    // LINE INPUT # line length
inline constexpr int kDefaultRandomLength = 128;

enum class FileMode : uint16_t {
  kFree = 0,
  kRandom = 1,
  kInput = 2,
  kOutput = 3,
  kBinary = 4,
  kAppend = 5,
  kCom = 6,
};

// Runtime error numbers of the file layer (all trappable).
enum FileError : int {
  kFileOk = 0,
  kErrFileOpen = 1000,         // OPEN failed (not found, path error, too many handles)
  kErrPastEnd = 1001,          // input past the end; PUT or FIELD on a file at its end
  kErrNotOpen = 1002,          // file number not open
  kErrReadFailed = 1003,
  kErrNumberInUse = 1007,
  kErrNoFreeSlot = 1008,
  kErrBadFileMode = 1010,
  kErrNotOutput = 1011,
  kErrFunctionNotOpen = 1012,  // EOF, LOC, COMSTATI, INPUT$ with a number not open
  kErrRmdir = 1014,
  kErrMkdir = 1015,
  kErrKill = 1016,
  kErrNoMemory = 1017,         // record buffer, field table or COM buffer
  kErrFieldNotString = 1018,
  kErrFieldTooLong = 1019,
  kErrRecordZero = 1020,
  kErrComOpen = 1021,          // a serial port cannot be opened (no port device on this build)
  kErrChdir = 1045,
  kErrChdrive = 1046,
  kErrAccessDenied = 1052,     // access denied or sharing violation
  kErrLock = 1053,
  // A write the system refused (most often a full disk). The file statements left a failed
  // write unchecked; it is reported under a number after the last of the list, so that a
  // program can trap it and no read error is claimed.
  kErrWriteFailed = 1059,
};

struct FieldEntry {
  uint16_t kind = 0;
  uint16_t first_byte = 0;
  uint16_t last_byte = 0;
  uint32_t location = 0;
  uint16_t index = 0;
  uint16_t width() const { return static_cast<uint16_t>(last_byte - first_byte + 1); }
};

// Settings of a COM port from its OPEN name "COMn:speed,parity,data,stop,opt1,opt2".
struct ComPortSettings {
  uint32_t speed = 2400;
  char parity = 'E';
  uint8_t data_bits = 7;
  uint8_t stop_bits_tenths = 10;  // 10, 15 or 20
  int port_index = 0;             // port number - 1
  bool option1 = true;
  bool option2 = true;
  uint16_t further[3] = {0, 0, 0};
};

struct FileSlot {
  int handle = -1;
  FileMode mode = FileMode::kFree;
  int16_t number = 0;
  uint16_t print_column = 1;
  bool at_end = false;
  uint8_t look_ahead = kCtrlZ;
  // INPUT # met a second line end in a row: the next field is the empty line's empty field.
  bool empty_field_pending = false;
  uint32_t record_length = 0;
  uint16_t field_count = 0;
  uint32_t field_offset = 0;
  ComPortSettings com;
  std::vector<uint8_t> buffer;      // RANDOM record buffer or COM buffer
  std::vector<FieldEntry> fields;   // kFieldEntryCount entries for RANDOM files
  // Byte ranges this handle holds locked (offset, length), so UNLOCK can insist on a range that
  // was locked, as the old system did.
  std::vector<std::pair<int64_t, int64_t>> locks;

  bool is_free() const { return number == 0; }
};

}  // namespace qv::engine
