// The runtime state of one running program: everything the loader builds and the interpreter,
// the evaluator and the statement handlers work on.
//
// Memory model: every object is reached by a kind and an index, never by a stored address.
// The code area, the string heap and the array space are growable byte blocks; references into
// them (instruction pointer, cell numbers, array start offsets, DATA pointer) are offsets.
//
// Layouts kept byte for byte, because programs and files see them:
//   StringDescriptor (6 bytes): 0 | length (2, big-endian) | text (3) when a variable or
//                    element holds 0..3 bytes, else 0 | first cell (2, big-endian)
//   StringCell (8 bytes at 8 x k in the heap): link (2, big-endian; 0xFFFF last, 0 free) |
//                    6 text bytes
//   array in the array space: per dimension 0 | upper bound (2, big-endian); then elements in
//                    row-major order: integer 2, single 4, long 4 (little-endian), string 6
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/translated.h"
#include "image/byte_order.h"
#include "image/program_image.h"

namespace qv::engine {

inline constexpr int kSpareSlots = 250;          // per variable table, for procedure levels
inline constexpr int kArrayDescriptors = 100;
inline constexpr int kFrameRecords = 50;
inline constexpr int kMaxLevel = 49;             // a call at this level or deeper: error 530
inline constexpr int kGosubEntries = 50;
inline constexpr int kForEntries = 49;           // usable entries 1..49
inline constexpr int kMaxFunctions = 20;
inline constexpr int kMaxStringRead = 2048;      // a read of a string delivers at most this
inline constexpr uint32_t kEventMarker = 0xFFFFFFFFu;
inline constexpr uint16_t kLastCell = 0xFFFF;
inline constexpr uint32_t kHeapGrowLimit = 59999;  // usable limit above this: no more growth
inline constexpr uint32_t kCodePadding = 65536 + 512;  // every 16-bit target lands in zeros
// Nested interpreter runs (FUNCTION calls, event handlers) allowed before the machine stack
// counts as exhausted ("Runtime Error: Stack Overflow", exit status 3). The procedure levels
// (error 530 at level 49) and the GOSUB stack (error 532 beyond 50 entries) bound the nesting
// below this first, so it is a guard that a program cannot reach, not a limit of its own.
inline constexpr int kMaxNesting = kMaxLevel + kGosubEntries + 8;

// Error numbers the engine raises (one table; causes in the comments).
enum ErrorNumber : int {
  kErrStackOverflowStatus = 3,  // exit status of the stack overflow report
  kErrCodeArea = 220,
  kErrLiteralTable = 223,
  kErrArrayTables = 224,
  kErrStringTable = 226,
  kErrStringTemps = 227,
  kErrStringHeap = 229,
  kErrImageFile = 235,          // file cannot be opened or a checked header group is short
  kErrTables = 236,
  kErrDosArrayElementSearch = 241,  // DOS fixed heap: the free-cell search passed the end
  kErrDosVariableNoRoom = 242,
  kErrDosVariableSearch = 243,
  kErrDosTempSearch = 244,
  kErrDosTempNoRoom = 245,
  kErrHeapGrow = 501,
  kErrStringVarIndex = 511,
  kErrStringTempIndex = 513,
  kErrStringIndex = 514,
  kErrStringSource = 515,
  kErrStringTarget = 516,
  kErrLiteralIndex = 522,
  kErrSubscriptCount = 523,
  kErrArraySpace = 524,
  kErrDosArrayElementNoRoom = 525,
  kErrReturnWithoutGosub = 526,
  kErrGosubOverflow = 532,      // more than 50 nested GOSUBs (our choice, fatal like 526)
  kErrForOverflow = 533,        // more than 49 nested FOR loops (our choice, fatal)
  kErrEndSubAtLevel0 = 529,
  kErrCallTooDeep = 530,
  kErrArgumentCount = 531,
  kErrNumericAsString = 600,
  kErrBadInstruction = 999,     // opcode without a handler, or code the runtime cannot decode
  kErrOpenFailed = 1000,
  kErrAscEmpty = 1004,
  kErrDivisionByZero = 1005,
  kErrOutOfData = 1006,
  kErrFileNotOpen = 1012,
  kErrBitmapFile = 1038,
  kErrNotBitmap = 1039,
  kErrSubscriptRange = 1058,    // subscript outside 0..bound (our choice: trappable, unused)
  kErrMathBase = 2000,          // + the mathematics error type 1..6
};

// --- strings --------------------------------------------------------------------------------
struct StringDescriptor {
  std::array<uint8_t, 6> b{};
  uint16_t length() const { return image::ReadBigEndian16(b.data() + 1); }
  uint16_t first_cell() const { return image::ReadBigEndian16(b.data() + 4); }
  void set_length(uint16_t n) { b[1] = static_cast<uint8_t>(n >> 8); b[2] = static_cast<uint8_t>(n); }
  void set_first_cell(uint16_t c) { b[4] = static_cast<uint8_t>(c >> 8); b[5] = static_cast<uint8_t>(c); }
};

// The cells a text holds, a 64-cell word of the used bits at a time, and the text itself in
// one piece: a chain of cells is kept by its first cell, its text contiguous, so reading,
// storing and releasing cost a copy and one step per word instead of one step per cell.
struct ChainWord {
  uint32_t word = 0;
  uint64_t bits = 0;
};
struct StringChain {
  std::string text;
  std::vector<ChainWord> words;
  bool live = false;
};

struct StringHeap {
  std::vector<uint8_t> block;   // sized as the cells; size = twice the usable limit when growing
  uint32_t usable = 1000;       // usable limit in bytes
  uint16_t search_start = 0;    // lowest cell number the next allocation looks at
  bool grows = true;            // false under DOS: fixed block, its own error numbers
  // One bit per cell, set while the cell belongs to a text: finds the next free cell a word at
  // a time. Kept by the string store alone, in step with the chains.
  std::vector<uint64_t> used;
  std::vector<StringChain> chains;  // indexed by a chain's first cell
};

// --- arrays -----------------------------------------------------------------------------------
struct ArrayDescriptor {
  uint16_t kind = 0;            // element operand kind; 0 = not dimensioned
  uint32_t start = 0;           // offset in the array space
  uint32_t end = 0;             // one past the last byte
  uint16_t dimensions = 0;
};

struct ArraySpace {
  std::vector<uint8_t> block;
  uint32_t usable = 1000;
  uint32_t top = 0;
  bool grows = true;
  uint32_t dims_made = 0;       // DIMs, compactions and releases so far (cached shapes compare it)
};

// --- procedures -------------------------------------------------------------------------------
struct LevelCounts {
  uint16_t ints = 0, longs = 0, singles = 0, strings = 0, arrays = 0;
};

// The five table bases of a level (absolute slot numbers).
struct LevelBases {
  uint32_t ints = 0, longs = 0, singles = 0, strings = 0, arrays = 0;
};

struct FrameRecord {
  uint32_t argument_list = 0;   // caller's code offset where the argument references begin
  uint32_t return_address = 0;  // caller's code offset after the argument references
  uint32_t parameter_list = 0;  // callee's code offset of the parameter-count byte
  LevelCounts own;              // this level's counts
  LevelCounts entering;         // counts of the level being entered (set while calling)
  uint32_t saved_array_top = 0;
  bool is_function = false;     // the call in progress is a FUNCTION call (no copy back)
  // Loop and GOSUB depths when the call was made: leaving the callee drops whatever it left
  // on the two stacks (an EXIT SUB from inside a FOR, a GOSUB never returned from).
  int saved_for_depth = 0;
  int saved_gosub_depth = 0;
  LevelBases bases;             // this level's own bases (level 0: all 0)
  LevelBases caller_bases;      // the bases in force when the call in progress was made
  bool flat = false;            // the call in progress was made by a translated instruction
};

// A FUNCTION call in progress made by a translated instruction: what its return restores
// besides the level (translated_calls.cc).
struct FlatCall {
  uint32_t call = 0;            // in TranslatedCode::calls
  uint32_t texts = 0;           // the caller's string temporaries moved aside
  double pending = 0;           // the first operand's call result, when the call is the second
};

// --- control flow -----------------------------------------------------------------------------
struct ForEntry {
  float limit_single = 0;
  int16_t limit_int = 0;
  bool limit_is_int = false;
  float step_single = 0;
  int16_t step_int = 0;         // the step, or its sign (+1/-1) when the step is a single
  bool step_is_int = false;
  bool int_counter = false;     // a global integer variable with integer limit and step
  uint8_t var_kind = 0;
  uint16_t var_index = 0;
  uint32_t var_position = 0;    // code offset just after the variable's reference in FOR
  uint32_t exit_address = 0;    // just after the matching NEXT
  uint32_t body_address = 0;
};

// A decoded expression block (see the evaluator): sources resolved once, no code bytes read.
struct DecodedSource {
  enum Type : uint8_t {
    kConstant, kIntVar, kLongVar, kSingleVar, kLocalIntVar, kLocalLongVar, kLocalSingleVar,
    kIntTemp, kRealTemp,
  };
  Type type = kConstant;
  uint16_t index = 0;
  double value = 0;   // constants
  int32_t ivalue = 0;  // constants as the integer fetch reads them
};
struct DecodedOp {
  uint8_t op = 0, mode = 0, dest = 0;
  DecodedSource a, b;
  uint32_t end = 0;  // code offset after this operation's operands
};
struct DecodedBlock {
  uint32_t first = 0, count = 0;  // in the decoded operation table
  uint32_t end = 0;               // code offset of the block's result operand
};
inline constexpr int32_t kNotDecoded = -1;
inline constexpr int32_t kNotDecodable = -2;

struct DataPointer {
  uint32_t current = 0;         // code offset of the next DATA item; 0 = no more data
  uint32_t first = 0;
};

// PRINT USING: the current format followed by a line feed as end mark, and the position.
struct PrintUsingState {
  std::string format = "\n";
  size_t position = 0;
  // Set by PRINT # USING (opcode 233), cleared by PRINT USING (226): where the items of the
  // statement go - the current file, or the console (the printer in LPRINT).
  bool to_file = false;
};

inline constexpr int16_t kTrapNormal = 7;
inline constexpr int16_t kTrapErrors = 5;

struct Machine {
  // code
  std::vector<uint8_t> code;    // L bytes of code followed by zeros (kCodePadding)
  uint32_t code_length = 0;     // L
  uint32_t code_limit = 0;      // code.size(): the loop stops well before reading past it
  // Per code offset of a block start: kNotDecoded, kNotDecodable or a decoded block's number.
  // Rebuilt whenever code is loaded (the tables the sources check are sized then too).
  std::vector<int32_t> block_cache;
  std::vector<DecodedBlock> decoded_blocks;
  std::vector<DecodedOp> decoded_ops;
  TranslatedCode translated;    // the hot instructions in their translated form
  uint32_t ip = 0;              // InstructionPointer
  uint32_t instruction_start = 0;  // offset of the opcode of the running instruction
  bool end_flag = false;

  // variables (absolute slots; level bases below)
  std::vector<int16_t> ints;
  std::vector<int32_t> longs;
  std::vector<float> singles;
  std::vector<StringDescriptor> strings;
  LevelCounts main_counts;      // level 0 counts (H12 + 1, ...)
  LevelBases bases;

  // constants and literals
  std::vector<int16_t> int_constants;
  std::vector<int32_t> long_constants;
  std::vector<float> single_constants;
  std::vector<uint8_t> literal_pool;
  std::vector<image::LiteralEntry> literals;

  // temporaries
  std::array<int16_t, 99> int_temps{};
  std::array<double, 99> real_temps{};
  std::array<StringDescriptor, 200> string_temps{};
  // One more than the highest temporary number written so far: by any operation (numeric
  // temporaries), and by the string store (string temporaries). A FUNCTION call saves the
  // caller's temporaries below these marks, and only those.
  uint32_t temps_in_use = 0;
  uint32_t string_temps_in_use = 0;
  // The caller's temporaries during FUNCTION calls, one run per active call, innermost last.
  std::vector<int16_t> saved_int_temps;
  std::vector<double> saved_real_temps;
  std::vector<StringDescriptor> saved_string_temps;

  StringHeap heap;
  std::array<ArrayDescriptor, kArrayDescriptors> arrays{};
  ArraySpace array_space;

  std::array<FrameRecord, kFrameRecords> frames{};
  int level = 0;
  std::array<FlatCall, kFrameRecords> flat_calls{};  // by the caller's level
  // What translated FUNCTION calls deliver, as the byte path's call does: a single, held as a
  // real. Two: both operands of one operation may be calls.
  std::array<double, 2> call_results{};

  std::array<uint32_t, kGosubEntries> gosub{};
  // The FOR depth when each entry was pushed: a RETURN drops the loops its subroutine
  // entered and did not finish (IF I = 2 THEN RETURN inside a FOR), as leaving a procedure
  // does, so that the caller's next NEXT works on the caller's own loop.
  std::array<int, kGosubEntries> gosub_for_depth{};
  int gosub_depth = 0;
  std::array<ForEntry, kForEntries + 1> fors{};  // entries 1..49
  int for_depth = 0;

  std::array<image::FunctionEntry, kMaxFunctions> functions{};
  int function_count = 0;

  DataPointer data;
  int16_t trap_mode = 0;        // ErrorTrapMode: 0 after loading, 7 at program start
  PrintUsingState print_using;
  int16_t current_file = 0;     // set by opcode 236 and the file argument of GET and PUT

  int nesting = 0;              // active nested RunInterpreter calls
  uint64_t budget = 0;          // instructions left before the run is cut off; 0 = no limit
  bool budget_on = false;
  std::string program_path;     // the executable running now (CHAIN replaces it)
};

}  // namespace qv::engine
