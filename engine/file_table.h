// The file layer of the engine: the 10 file slots and every file statement and function.
//
// The interpreter decodes the operands of the file instructions and calls one operation here
// with plain values; each operation returns 0 or the runtime error number, which the caller
// raises (after a trapped error the statement has no further effect: nothing here has changed
// state that the statement would not have changed by then). The current file number (opcode
// 236, and the file argument of GET and PUT) is kept by the caller and passed in.
//
// Bytes on disk: OUTPUT and APPEND files are text files (each line feed the program writes
// becomes CR LF, CLOSE ends them with one Ctrl-Z); INPUT, RANDOM and BINARY files are read and
// written as they are. Output goes to the system one byte per write, input is read one byte at
// a time behind a one-byte look-ahead, so two programs sharing a file see each other's bytes.
// Input takes CR LF, CR or LF as a line end, so files made on DOS and on this system both read
// as lines; every byte of a file that does not end in Ctrl-Z is read.
//
// What the caller does with the string store:
//   FIELD      on success assign [*spaces] spaces to the variable (nothing when 0);
//   GET        RANDOM: after success give every entry of Fields(file) the text
//              FieldText(file, entry); BINARY with a target: assign result.bytes;
//   LSET       after storing the padded text, call LsetStored(kind, index, location, text);
//   INPUT #    numeric targets get FieldToNumber(text), string targets the text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/file_slot.h"
#include "engine/file_system.h"

namespace qv::engine {

class Platform;

// One PRINT # or WRITE # item.
struct FileItem {
  bool is_string = false;
  std::string_view text;     // the string item
  double number = 0;         // the numeric item
  uint8_t kind = 0;          // the item's result operand kind (integer kinds print with "%d")
};

enum class PrintEnd : uint8_t {
  kNewLine,  // opcode 232: last item
  kNothing,  // opcode 234: followed by ";"
  kZone,     // opcode 235: followed by ","
};

struct GetResult {
  bool assign_target = false;  // BINARY with a target: give the target [bytes]
  std::string bytes;
  bool fields_loaded = false;  // RANDOM: the record buffer was read; bind Fields(file)
};

class FileTable {
 public:
  FileTable();
  ~FileTable();  // closes every open file like CLOSE
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;

  // Where DOS-style names go (not owned; nullptr = the built-in PlainFileSystem).
  void SetFileSystem(FileSystem* fs);
  // The platform that owns the serial ports (not owned; nullptr: COM ports cannot be opened).
  void SetPlatform(Platform* platform) { platform_ = platform; }

  // --- OPEN and CLOSE (opcodes 229, 231) ----------------------------------------------------
  // [mode] 1 RANDOM, 2 INPUT, 3 OUTPUT, 4 BINARY, 5 APPEND (other values: RANDOM); [access]
  // 0x00 READ, 0x80 otherwise; [sharing] 0x40 deny none, 0x30 deny read, 0x20 deny write,
  // 0x10 deny both. A name "COMn:..." opens a serial port instead (mode 6).
  int Open(std::string_view name, int32_t number, int32_t record_length, uint8_t mode,
           uint8_t access, uint8_t sharing);
  // [number] 0 closes every file; a number that is not open is ignored.
  void Close(int32_t number);
  void CloseAll() { Close(0); }

  // --- sequential output (232, 234, 235, 250, 251) -------------------------------------------
  int Print(int32_t file, const FileItem& item, PrintEnd end);
  // True when Print to [file] would write rather than fail at once (the file is open for
  // output, appending or a COM port).
  bool CanPrint(int32_t file);
  int Write(int32_t file, const FileItem& item, bool last);

  // --- sequential input (238, 243) -------------------------------------------------------------
  // One INPUT # field (the caller converts it for numeric targets).
  int InputField(int32_t file, bool numeric_target, std::string* text);
  static double FieldToNumber(std::string_view text);
  int LineInput(int32_t file, std::string* line);

  // --- RANDOM and BINARY (3, 4, 5..8, 244, 245, 62) ---------------------------------------------
  // FIELD pair [width] AS variable ([kind] 2/66 string variable, 5/69 string element; any
  // other kind: error 1018). [first] for opcode 3 (resets the FIELD offset).
  int Field(int32_t file, bool first, int32_t width, uint8_t kind, uint32_t location,
            uint16_t index, int32_t* spaces);
  // GET #file[, record[, target]]: [record] absent for opcode 244; [target_length] is the
  // target's current length (opcode 8), absent otherwise.
  int Get(int32_t file, std::optional<int32_t> record, std::optional<size_t> target_length,
          GetResult* result);
  // PUT #file[, record[, value]]: [value] for opcode 6 only.
  int Put(int32_t file, std::optional<int32_t> record, std::optional<std::string_view> value);
  // The bound entries of a RANDOM file (empty for any other file) and an entry's bytes.
  std::span<const FieldEntry> Fields(int32_t file) const;
  std::string FieldText(int32_t file, const FieldEntry& entry) const;
  // LSET stored [text] into the variable (kind, index, location as in FieldEntry): copies it
  // into every record buffer field bound to that same variable or element.
  void LsetStored(uint8_t kind, uint16_t index, uint32_t location, std::string_view text);
  // LOCK (unlock false) / UNLOCK #file, from TO to (the compiler's 0 = not given).
  int Lock(bool unlock, int32_t file, int32_t from, int32_t to);

  // --- functions (EOF, LOC, COMSTATI, INPUT$) ----------------------------------------------------
  int Eof(int32_t file, int16_t* value) const;
  int Loc(int32_t file, int32_t* value);
  int ComStatI(int32_t file, int32_t* value);
  // SETCOM: new settings for the COM port open as [file]; 1012 when [file] is not open; a
  // file that is not a COM port is left alone.
  int SetCom(int32_t file, std::string_view settings);
  int InputChars(int32_t count, int32_t file, std::string* text);

  // --- directories (246, 247, 248, 44, 43) and DIR$, CURDIR$ ------------------------------------
  int MakeDirectory(std::string_view path);
  int RemoveDirectory(std::string_view path);
  int Kill(std::string_view path);
  int ChangeDirectory(std::string_view path);
  int ChangeDrive(std::string_view drive);
  // DIR$(pattern[, n]) with the selector n (0..6) of function code 112; DIR$ alone.
  std::string DirFirst(std::string_view pattern, int32_t selector = 0);
  std::string DirNext();
  // CURDIR$ and CURDIR$(drive$).
  std::string CurDir();
  std::string CurDir(std::string_view drive);

  // The open slot with this number, or nullptr (tests and the runtimes' teardown).
  const FileSlot* Find(int32_t file) const;

 private:
  FileSlot* FindSlot(int32_t file);
  FileSystem& fs();

  std::array<FileSlot, kFileSlotCount> slots_{};
  FileSystem* fs_ = nullptr;
  PlainFileSystem plain_fs_;
  Platform* platform_ = nullptr;
};

// The DIR$ attribute for selector [n]: 1 read-only, 2 hidden, 3 system, 4 volume label,
// 5 directory, 6 archive; anything else 0.
uint8_t DirAttributeForSelector(int32_t n);

// Parses a COM port name; false when [name] does not name one.
bool ParseComName(std::string_view name, ComPortSettings* settings);
// Parses the settings after a COM port name's colon (or SETCOM's text) into [settings]:
// fields given replace its values, empty fields keep them.
void ParseComFields(std::string_view text, ComPortSettings* settings);

}  // namespace qv::engine
