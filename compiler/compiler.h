// The compiler context: everything one compile run works on, and the calls every statement
// compiler makes.
//
// The compiler works on text. The driver reads a physical line, splits off one statement at a
// time into [stmt] (normalised: upper case outside string literals, tabs as blanks, OR / AND /
// MOD and the two-character relational operators as single bytes, hex literals as decimal),
// finds its keyword and calls the statement's compiler. A statement compiler walks [stmt] by
// position, copies one item at a time into the expression buffer with CollectItem, compiles it
// with CompileExpression (which emits one ExprBlock and its result operand into the code) and
// emits its own opcode bytes with the Emit calls. Names go into the tables here; every message
// goes through ReportError / ReportWarning.
//
// Byte order: every number emitted into the code is big-endian (Emit16, EmitJumpField).
//
// Statement compilers never throw and never stop the run themselves: they report, and the
// driver looks at [stop] after every statement.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "image/opcodes.h"

namespace qv::compiler {

// CompileExpression's answer for an item with no non-blank character.
inline constexpr int kNoExpression = 999;

// Where CollectItem ends an item besides "," at depth 0 and the line end.
enum class StopMode : uint8_t {
  kComma = 0,  // list item
  kBlank = 1,  // word item: also ends at a blank outside parentheses and string literals
  kMinus = 2,  // also ends at a "-" (the corners of a graphics rectangle)
};

enum class LaunchMode : uint16_t {
  kInteractive = 0,  // batch use from a shell here (the selections dialog's place)
  kEditor = 1,       // "/QVR152E...@"
  kEditorRun = 2,    // "/QVR152R...@"
};

// Where a message belongs: the file a line was read from (the main source or an include
// file, by the path it was opened under) and the line's number within that file.
struct SourceLocation {
  std::string file;
  uint16_t line = 0;
};

// One message of the compile window's list, in list order.
struct ErrorRecord {
  char kind = 'E';     // 'E' error, 'W' warning
  uint16_t line = 0;   // line counter - 1 at the time of the message
  std::string text;    // as written to the error file (without its NUL)
};

// One message with its place, for the line-numbered forms of the message list (qvr's
// --format=gnu and the numbered source lines on a terminal). The list and the error file
// are unchanged by it.
struct Diagnostic {
  char kind = 'E';             // 'E' error, 'W' warning
  int number = 0;              // the error or warning number (0: cannot open the source)
  SourceLocation where;
  std::string text;            // the message alone, without the list's prefixes
  std::size_t source_entry = static_cast<std::size_t>(-1);  // the list entry of its source line
  SourceLocation shown;        // the line that list entry shows (the one read last)
};

// Variable table record. Index of a scalar = number of records of exactly its kind before it;
// arrays of one locality share one numbering.
struct VariableRecord {
  uint8_t scope = 0;  // 0 main program, 2 inside a SUB or FUNCTION body
  uint8_t kind = 0;   // operand kind (image/operands.h)
  std::string name;   // upper case with its type character; arrays without "("
};

// Label table record; the label number is the 1-based position in the table.
struct LabelRecord {
  bool referenced_before_definition = false;  // the FF FF reference mark
  uint16_t address = 0xFFFF;                  // code offset; FF FF while undefined
  std::string name;
};

// Function table entry (FUNCTION or DECLARE FUNCTION).
struct FunctionRecord {
  std::string name;              // without its type character (at most 39 characters)
  uint16_t parameter_count = 0;
  uint8_t result_kind = 0;       // 66 string, 67 single, 70 integer, 74 long
  uint16_t code_offset = 0;      // of the FUNCTION header instruction
  uint16_t code = 0;             // 80 + n numeric, 180 + n string
  char type_char = ' ';          // '%', '$', '&' or blank
  bool declared_only = false;
  SourceLocation declared_at;    // of the DECLARE, for the end-of-source message about it
};

struct VariableLookup {
  bool found = false;
  uint16_t index = 0;
};

inline constexpr int kMaxNesting = 50;
inline constexpr int kMaxFunctions = 20;
inline constexpr int kMaxIncludeDepth = 10;
inline constexpr std::size_t kExpressionLimit = 128;  // the rewriting works on this many chars
inline constexpr std::size_t kMaxCodeSize = 65535;    // code offsets are 16-bit

class Compiler {
 public:
  Compiler();

  // ---- the current statement -------------------------------------------------------------
  // The statement text, ending in "\n". StmtAt gives 0 past the end, so scans that stop at
  // NUL or LF stay inside.
  std::string stmt;
  int keyword = 0;      // position in [stmt] of the statement's keyword
  int keyword_end = 0;  // position just after the keyword (for LINE INPUT: after INPUT)
  char StmtAt(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < stmt.size() ? stmt[i] : '\0';
  }
  // Position of the first non-blank character at or after [i].
  int SkipBlanks(int i) const;

  // ---- expressions -----------------------------------------------------------------------
  // The expression buffer: one blank, the item text, LF.
  std::string expr = " \n";

  // Copies the item that starts after [position] into the expression buffer and returns the
  // position of its stop character ("," or the blank / "-" of [mode]); at the end of the
  // statement the position of the character before the LF.
  int CollectItem(int position, StopMode mode = StopMode::kComma);
  // Puts [text] into the expression buffer as an item (default arguments).
  void SetExpression(std::string_view text);
  // The buffer holds no item (its second character is the LF).
  bool ExpressionEmpty() const { return expr.size() < 2 || expr[1] == '\n'; }
  // Compiles the buffer into one ExprBlock and its result operand; returns the result's kind,
  // or kNoExpression for an empty buffer (nothing emitted) and after error 239 (a placeholder
  // block emitted, whose kind is not checked against anything).
  int CompileExpression();
  // CollectItem + CompileExpression: [position] moves to the stop character.
  int CompileItem(int& position, StopMode mode = StopMode::kComma);
  // Set while an expression compiles when part of its text is left out of the code (one
  // warning at its end): a second operand with no operator before it, or a word other Basics
  // have as an operator (NOT, XOR, EQV, IMP), named in the warning.
  struct DroppedText {
    bool any = false;
    std::string operator_word;
  } dropped_text;
  // Code offset of the kind byte of the last result operand CompileExpression emitted.
  std::size_t last_result_offset = 0;
  // Emits one operand reference (with its subscripts or arguments for arrays and calls);
  // constants and literals are added to their tables here, one entry per occurrence.
  void EmitOperand(uint8_t kind, uint16_t index, std::string_view text);

  // ---- code area ---------------------------------------------------------------------------
  std::vector<uint8_t> code;
  uint16_t Offset() const { return static_cast<uint16_t>(code.size()); }
  // The code outgrew what 16-bit offsets address (reported as error 213).
  bool CodeOverflowed() const { return code_overflow_reported_; }
  void Emit(uint8_t byte);
  void Emit(image::Opcode op) { Emit(image::Op(op)); }
  void Emit16(uint16_t value);             // high byte first
  void EmitJumpField(uint16_t value);      // 0, 0, high, low
  void Patch16(std::size_t at, uint16_t value);
  void PatchJumpField(std::size_t at, uint16_t value);  // [at] = the field's first byte
  // Emits [opcode] and a jump field naming the label written after [position] (blanks
  // skipped, up to the next blank or the end of the statement): GOTO, GOSUB, RESTORE, ON ...
  void CompileLabelJump(image::Opcode opcode, int position);

  // ---- variables ---------------------------------------------------------------------------
  std::vector<VariableRecord> variables;
  // 0 in the main program, 2 inside a SUB or FUNCTION body (new variables are local).
  int sub_state = 0;
  // Operand kind of a scalar or array name from its type character, local in a body.
  uint8_t VariableKindOf(std::string_view name) const;
  uint8_t ArrayKindOf(std::string_view name) const;
  VariableLookup LookupVariable(std::string_view name, uint8_t kind) const;
  void AddVariable(std::string_view name, uint8_t kind);
  // Looks the name up and adds it when absent; the variable's index.
  uint16_t VariableIndex(std::string_view name, uint8_t kind);
  uint16_t CountVariables(uint8_t kind) const;
  // Dimension count recorded by DIM for an array (0 when never dimensioned).
  void SetArrayDimensions(uint8_t kind, uint16_t index, int count);
  int ArrayDimensions(uint8_t kind, uint16_t index) const;
  // Removes the records made inside a SUB or FUNCTION body (at its END).
  void RemoveLocalVariables();

  // ---- labels ------------------------------------------------------------------------------
  std::vector<LabelRecord> labels;
  // Label number (1-based) of [name], adding a reference record when absent.
  uint16_t ReferenceLabel(std::string_view name);
  // Sets the label's address to the current offset, adding it when absent. No duplicate test.
  void DefineLabel(std::string_view name);
  // Address of an existing label by name, 0xFFFF when absent or undefined.
  uint16_t FindLabelAddress(std::string_view name) const;
  uint16_t LabelAddress(uint16_t number) const;
  std::string LabelName(uint16_t number) const;

  // ---- constants and literals --------------------------------------------------------------
  std::vector<int16_t> int_constants;
  std::vector<int32_t> long_constants;
  std::vector<float> single_constants{0.0f};  // entry 0: the missing operand
  std::vector<uint8_t> literal_pool;
  std::vector<uint8_t> literal_table;  // 6-byte descriptors
  uint16_t AddIntegerConstant(int16_t value);
  uint16_t AddLongConstant(int32_t value);
  uint16_t AddSingleConstant(float value);
  uint16_t AddStringLiteral(std::string_view text);

  // ---- functions ---------------------------------------------------------------------------
  std::vector<FunctionRecord> functions;
  int current_function = -1;

  // ---- program-wide data collected by statements ---------------------------------------------
  uint16_t first_data = 0;         // code offset of the first DATA text (0: no DATA)
  std::size_t last_data_link = 0;  // code offset of the last DATA statement's link field
  bool has_data = false;
  uint16_t common_ints = 0, common_longs = 0, common_singles = 0, common_arrays = 0,
           common_strings = 0;
  // LPRINT sets it; the driver emits 249 before the next statement and clears it.
  bool printer_mode = false;
  // The statement began with LSET (assignment opcode 252).
  bool lset = false;

  // Window settings and icon from the metacommands.
  std::array<uint16_t, 4> window_size{1, 1, 80, 25};
  std::array<uint8_t, 30> title{};
  std::string icon_file;

  // ---- the physical line -------------------------------------------------------------------
  std::string line;          // as normalised for splitting, ending in LF
  std::string display_line;  // as written, shown above each message
  int pending = 0;           // where the next statement of [line] starts; 0 = read a new line
  int statement_start = 0;   // where the current statement started in [line]
  uint16_t line_counter = 1;
  // Replaces the current statement and what is left of the physical line after it by [text]
  // (NEXT's exit label, the single-line IF's branches, READ's further variables). [text] is
  // compiled next.
  void ReplaceRestOfLine(std::string_view text);

  // ---- messages ----------------------------------------------------------------------------
  LaunchMode launch_mode = LaunchMode::kInteractive;
  std::vector<std::string> message_list;  // the compile window's list below the summary
  std::vector<ErrorRecord> error_records;
  uint16_t error_count = 0, warning_count = 0;
  int message_weight = 0;
  int stop = 0;       // nonzero ends the statement loop
  int exit_code = -1; // >= 0: the compiler process ends at once with this status
  std::string fatal_message;  // shown in a "Runtime Error" box before such an exit (999)
  std::string file_note;      // why a file the compile needs could not be used, for a person
  void ReportError(int number);
  // [detail] is added to the warning's fixed text (what was ignored, which name).
  void ReportWarning(int number, std::string_view detail = {});
  void ReportLabelNotFound(std::string_view name);
  // The place of the line being compiled, kept by the driver; the label pass moves it to the
  // line whose code holds the reference it reports.
  SourceLocation location;
  std::vector<Diagnostic> diagnostics;
  // The place of every line read, by the code offset at which its code starts (ascending).
  std::vector<std::pair<uint16_t, SourceLocation>> line_starts;
  // Sets [location] to the line whose code contains [offset].
  void LocateOffset(std::size_t offset);
  // An error that ends the process (225, 228, 240, 251, 999): reported, then stop + exit code.
  void FatalError(int number);

  // ---- control structures (the nesting state) ---------------------------------------------
  struct ForLevel { uint16_t counter = 0; };
  struct IfLevel { uint16_t counter = 0; uint16_t branch = 0; };
  struct DoLevel { uint8_t kind = 0; uint16_t offset = 0; uint16_t exit_chain = 0; };
  std::array<ForLevel, kMaxNesting> for_levels{};
  std::array<IfLevel, kMaxNesting> if_levels{};
  std::array<DoLevel, kMaxNesting> do_levels{};
  int for_level = 0, if_level = 0, do_level = 0;
  // Where each open FOR and DO, and the open SUB or FUNCTION, began: the line-numbered
  // messages about a block left open at the end of the source point there.
  std::array<SourceLocation, kMaxNesting> for_opened{}, do_opened{};
  SourceLocation body_opened;
  uint16_t for_counter = 0, if_counter = 0;
  uint16_t procedure_header = 0;
  // After a SUB whose name was already a label: skip statements up to its END SUB.
  bool skipping_procedure = false;

 private:
  std::array<std::vector<uint8_t>, 2> array_dims_;  // [0] main, [1] local
  std::size_t variable_bytes_ = 0;  // what the records take in the format's byte areas
  std::size_t label_bytes_ = 0;   // user labels only: the internal ones cost nothing here
  // Label number by name: programs with thousands of IF blocks and loops look labels up
  // several times each.
  std::unordered_map<std::string, uint16_t> label_numbers_;
  // Appends a record (the label space checked for user labels); 0 when the space is full.
  uint16_t AddLabel(std::string_view name, bool referenced, uint16_t address);
  bool code_overflow_reported_ = false;
};

// Statement compilers the dispatcher calls, each with [keyword] / [keyword_end] set.
// Control flow and procedures (statements_flow.cc).
void CompileAssignment(Compiler& c);  // [LET|LSET] target = value
void CompileIf(Compiler& c);          // IF cond [THEN] (block and single-line)
void CompileElseIf(Compiler& c);
void CompileElse(Compiler& c);
void CompileEndIf(Compiler& c);
void CompileFor(Compiler& c);
void CompileNext(Compiler& c);
void CompileDo(Compiler& c);
void CompileLoop(Compiler& c);
void CompileExit(Compiler& c);
void CompileSub(Compiler& c);
void CompileFunction(Compiler& c);
void CompileDeclare(Compiler& c);
void CompileCall(Compiler& c);
void CompileEndProcedure(Compiler& c);  // END SUB / END FUNCTION
void CompileOnGosub(Compiler& c);       // ON PAINT GOSUB / ON CLOSE GOSUB

// Part of the driver's contract with the data, I/O, file, graphics, window, sound and device
// statements (compiler/statements_io.h, compiler/statements_devices.h): the dispatcher calls, with
// [keyword] on the keyword's first character and [keyword_end] just after it:
//   statements_io.h:      CompilePrint (PRINT; for LPRINT the dispatcher has emitted 241, set
//                   printer_mode and points [keyword] at "PRINT"), CompileWrite, CompileInput,
//                   CompileLineInput ([keyword_end] after INPUT), CompileRead, CompilePut,
//                   CompileGet (file forms), CompileOpen, CompileLock, CompileUnlock,
//                   CompileRandomize, CompileClose, CompileLocate, CompileSetErrLevel,
//                   CompileMkDir, CompileRmDir, CompileKill, CompileChDrive, CompileChDir,
//                   CompileShell, CompileChain, CompileField, CompileCommon, CompileDim,
//                   CompileRestore, CompileCls, CompileBeep, CompileData
//   statements_devices.h: CompileGraphicsPut, CompileGraphicsGet, CompileScrollArea, CompileLine,
//                   CompileLoadBitmap, CompileCreateBitmap, CompileCopyBits,
//                   CompileStretchBits, CompileSelectBitmap, CompileSelectWindow,
//                   CompileSelectPrint, CompileSelectDisplay, CompileStoreBitmap,
//                   CompileCircle, CompilePosition, CompilePset, CompilePreset, CompilePaint,
//                   CompilePrintControl, CompileCreateWindow, CompileDestroyWindow,
//                   CompileMainMenu, CompileAddSubMenu, CompileScreen, CompilePalette,
//                   CompileCreateFont, CompileSelectFont, CompileMenuItemGray,
//                   CompileMenuItemOn, CompileCButton, CompileDButton, CompileRadioOn,
//                   CompileRadioOff, CompileCheckOn, CompileCheckOff, CompileSetCom,
//                   CompileSound, CompilePlaySound, CompileDialog, CompileOpenFileRead,
//                   CompileMessageBox, CompileOpenFileSave, CompileColor
// All as `void CompileX(Compiler& c)` in namespace qv::compiler. Until a header exists the
// dispatcher reports its statements as not recognised.

// The keyword dispatcher for the statement in [c.stmt].
void CompileStatement(Compiler& c);

}  // namespace qv::compiler
