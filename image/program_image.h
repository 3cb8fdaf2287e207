// The program image: everything a compiled executable carries after its stub.
//
// File layout (every header group is 4 bytes b0 b1 b2 b3; value = b2 * 256 + b3 unless noted):
//   0 .. 19696       stub (opaque; icon area at 0x4000, see icon.h)
//   H1               cell size: (b0 b1) width, (b2 b3) height in pixels; 0, 0 = runtime's choice
//   H2 H3 H4 H5      text area: left column, top row, right column, bottom row
//   title            30 bytes, zero-terminated when shorter
//   H6 .. H10        COMMON counts: integers, longs (read as signed 16-bit), singles (0..value
//                    kept), arrays, strings
//   H11              number n of user FUNCTIONs in b3 alone (b2 ignored)
//   function table   n x (group: code address of its header, group: b3 = result kind)
//   H12 H13 H14      integer, long, single variable counts (indices 0..value reserved)
//   H15              reserved, written 0, ignored
//   H16 H17          string variable count (same convention), array count (numbers 0..value-1)
//   H18 + n x 10     integer constants, "%10d"
//   H19 + n x 15     long constants, "%15ld"
//   H20              format mark: b3 == 'S'; the compiler writes "   S"
//   H21 + n x 13     single constants, "%13.6e" (entry 0 is 0.0)
//   H22 + n          literal pool
//   H23 + n          literal table: 6-byte records 0 | offset (2, big-endian) | 0 | length (2)
//   H24              first DATA item: code offset one past the first DATA opcode; 0 = no DATA
//   H25 + L          code
// Bytes after the code are not read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::image {

inline constexpr std::size_t kStubSize = 19697;
inline constexpr uint8_t kFormatMark = 'S';

// The largest image the fields can describe: every count at its 16-bit most and the FUNCTION
// count at the 255 its byte can hold. Bytes after the code are never read, so a reader needs no
// more than this much of any file, however long.
inline constexpr std::size_t kMaxImageSize =
    5 * 4 + 30           // H1..H5, title
    + 5 * 4 + 4          // H6..H10, H11
    + 255 * 8            // function table
    + 6 * 4              // H12..H17
    + 4 + 65535 * 10     // H18, integer constants
    + 4 + 65535 * 15     // H19, long constants
    + 4                  // H20
    + 4 + 65535 * 13     // H21, single constants
    + 4 + 65535          // H22, literal pool
    + 4 + 65535          // H23, literal table
    + 4                  // H24
    + 4 + 65535;         // H25, code
inline constexpr std::size_t kMaxExecutableSize = kStubSize + kMaxImageSize;

struct FunctionEntry {
  uint16_t address = 0;     // code offset of the FUNCTION's header instruction (opcode 50)
  uint8_t result_kind = 0;  // 66 string, 67 single, 70 integer, 74 long (2, 3, 6, 10 accepted)
  bool operator==(const FunctionEntry&) const = default;
};

struct LiteralEntry {
  uint16_t offset = 0;  // into the literal pool
  uint16_t length = 0;
  bool operator==(const LiteralEntry&) const = default;
};

struct ProgramImage {
  uint16_t cell_width = 0;  // H1 b0 b1
  uint16_t cell_height = 0;  // H1 b2 b3
  uint16_t text_left = 1, text_top = 1, text_right = 80, text_bottom = 25;  // H2..H5
  std::array<uint8_t, 30> title{};  // raw caption bytes; zero-terminated when shorter than 30

  uint16_t common_ints = 0, common_longs = 0, common_singles = 0, common_arrays = 0,
           common_strings = 0;  // H6..H10
  std::vector<FunctionEntry> functions;  // H11 and the function table

  uint16_t int_count = 0, long_count = 0, single_count = 0;  // H12..H14
  uint16_t string_count = 0;                                  // H16
  uint16_t array_count = 0;                                   // H17

  std::vector<int16_t> int_constants;     // H18
  std::vector<int32_t> long_constants;    // H19
  std::vector<float> single_constants;    // H21
  std::vector<uint8_t> literal_pool;      // H22
  std::vector<LiteralEntry> literals;     // H23

  uint16_t first_data = 0;    // H24
  std::vector<uint8_t> code;  // H25

  bool operator==(const ProgramImage&) const = default;
};

// Where reading stopped and why. The loaders map these to their own messages and numbers
// (a short file or group is initialization error 235; a wrong mark is the version message).
enum class ReadFailure {
  kNone,
  kShorterThanStub,  // the file ends inside the 19697-byte stub
  kShortGroup,       // a header group, table or the code runs past the end of the file
  kBadMark,          // H20's b3 is not 'S'
  kTooManyFunctions, // H11 claims more than the 20 FUNCTIONs a runtime can hold
};

struct ReadResult {
  ReadFailure failure = ReadFailure::kNone;
  std::size_t offset = 0;    // file offset (or image offset for ReadProgramImage) of the failure
  const char* what = "";     // which item: "H12", "integer constants", "code" ...
  std::size_t code_offset = 0;  // where the code starts (file offset for ReadExecutable)
  ProgramImage image;        // what was read before a failure, for diagnostics
  bool ok() const { return failure == ReadFailure::kNone; }
};

// Reads a whole executable: skips the stub, then reads the image.
ReadResult ReadExecutable(const std::vector<uint8_t>& file);
// Reads an image that starts at byte 0 of [bytes] (no stub in front).
ReadResult ReadProgramImage(const uint8_t* bytes, std::size_t size);

// One line for a user: the failure, the item and its offset ("the file ends inside H12 at
// offset 19745").
std::string ReadFailureMessage(const ReadResult& result);

// The image bytes exactly as the compiler writes them (every group 0, 0, high, low; constant
// fields "%10d", "%15ld", "%13.6e"; the mark "   S"). An image that does not fit the format
// (see CheckImageLimits) gives an empty vector rather than bytes with cut-off counts.
std::vector<uint8_t> WriteProgramImage(const ProgramImage& image);

// The first item of [image] that the format cannot hold (more than 20 FUNCTIONs, a table,
// pool or code larger than its 16-bit size field), or null when the whole image fits.
const char* CheckImageLimits(const ProgramImage& image);

// Parses constant fields as the standard library's conversions do (leading blanks, sign,
// digits; singles with fraction and exponent). Integer fields keep the low 16 bits.
int16_t ParseIntConstantField(const char* field, std::size_t width);
int32_t ParseLongConstantField(const char* field, std::size_t width);
float ParseSingleConstantField(const char* field, std::size_t width);

}  // namespace qv::image
