// The file, directory and SHELL instructions: operands decoded here, the work done by the file
// layer (engine/file_table.h), errors raised as the statement's own.
#include <optional>
#include <string>

#include "engine/evaluator.h"
#include "engine/field_binding.h"
#include "engine/statements.h"
#include "image/opcodes.h"
#include "image/operands.h"

namespace qv::engine {
namespace {

using image::Opcode;
using namespace qv::image;

// Passes a file-layer result on as the statement's error. 0 means success and gives false; any
// other code is raised and gives true, so the caller returns before it uses outputs the failed
// call may not have filled.
bool Fail(Engine& e, int error) {
  if (error == 0) return false;
  e.FailStatement(error);
  return true;
}

// Copies text and number alike, whichever the value holds; is_string tells the file layer which
// one counts.
FileItem ItemOf(const Value& v) {
  FileItem item;
  item.is_string = v.is_string();
  item.text = v.s;
  item.number = v.r;
  item.kind = v.kind;
  return item;
}

// A string slot takes the text unchanged. For other valid targets the text becomes a real, and
// StoreValue handles the target's own type. An invalid target drops the text without an error.
void StoreText(Engine& e, const VarRef& target, const std::string& text) {
  if (image::IsStringSlotKind(target.kind)) {
    e.StoreString(target, text);
  } else if (target.valid()) {
    Value v;
    v.type = ValueType::kReal;
    v.r = FileTable::FieldToNumber(text);
    StoreValue(e, target, v);
  }
}

void ExecOpen(Engine& e) {
  Machine& m = e.m;
  std::string name = EvalString(e);
  int16_t number = EvalInteger(e);
  int16_t length = EvalInteger(e);
  // Mode, access and sharing are raw bytes after the three evaluated operands, so they can be read
  // only once those evaluations have moved the instruction pointer past their operands.
  uint8_t mode = m.code[m.ip], access = m.code[m.ip + 1], sharing = m.code[m.ip + 2];
  m.ip += 3;
  Fail(e, e.files.Open(name, number, length, mode, access, sharing));
}

void ExecField(Engine& e, bool first) {
  int16_t width = EvalInteger(e);
  VarRef target = EvalTarget(e);
  uint8_t kind = 0;
  uint32_t location = 0;
  uint16_t index = 0;
  // A target that is neither a string variable nor a string element is still passed on, with its
  // own kind and with location and index 0.
  if (!FieldLocation(e, target, &kind, &location, &index)) kind = target.kind;
  int32_t spaces = 0;
  if (Fail(e, e.files.Field(e.m.current_file, first, width, kind, location, index, &spaces)))
    return;
  if (spaces > 0) e.StoreString(target, std::string(static_cast<size_t>(spaces), ' '));
}

void ExecGet(Engine& e, Opcode op) {
  int16_t file = EvalInteger(e);
  e.m.current_file = file;
  std::optional<int32_t> record;
  std::optional<size_t> target_length;
  VarRef target;
  if (op != Opcode::kGetFile) {
    record = EvalInteger(e);
    // Returning here can leave the target operand unread. Once abort_instruction is set, the run
    // loop finds the next instruction from instruction_start, not from the current pointer.
    if (*record == 0) {
      e.FailStatement(1020);
      return;
    }
  }
  if (op == Opcode::kGetRecordVar) {
    target = EvalTarget(e);
    // The string's present length goes to the file layer: a target now holding 10 characters
    // passes 10.
    target_length = e.FetchString(target).size();
  }
  GetResult result;
  if (Fail(e, e.files.Get(file, record, target_length, &result))) return;
  if (result.assign_target && image::IsStringSlotKind(target.kind))
    e.StoreString(target, result.bytes);
  if (result.fields_loaded) LoadBoundFields(e, file);
}

void ExecPut(Engine& e, Opcode op) {
  int16_t file = EvalInteger(e);
  e.m.current_file = file;
  std::optional<int32_t> record;
  std::optional<std::string> value;
  if (op != Opcode::kPutFile) {
    record = EvalInteger(e);
    if (*record == 0) {
      e.FailStatement(1020);
      return;
    }
  }
  if (op == Opcode::kPutRecordVar) {
    Value v;
    EvalValue(e, v);
    // A numeric value counts as empty text, so it also ends the statement below without writing.
    value = v.is_string() ? v.s : std::string();
    if (value->empty()) return;  // a value of length 0 makes PUT do nothing
  }
  std::optional<std::string_view> view;
  // The view borrows from value, which must therefore outlive the Put call. It stays unset for the
  // forms without a value operand.
  if (value) view = *value;
  Fail(e, e.files.Put(file, record, view));
}

void ExecLock(Engine& e) {
  Machine& m = e.m;
  bool unlock = m.code[m.ip++] == 1;
  int16_t file = EvalInteger(e);
  int16_t from = EvalInteger(e);
  int16_t to = EvalInteger(e);
  Fail(e, e.files.Lock(unlock, file, from, to));
}

}  // namespace

// Describes a string target in the form field bindings use. An element's location is relative to
// its array's start: slot 130 in an array starting at 100 gives 30, and LoadBoundFields adds the
// start back. On false the outputs are untouched.
bool FieldLocation(const Engine& e, const VarRef& target, uint8_t* kind, uint32_t* location,
                   uint16_t* index) {
  if (target.kind == kStringVar) {
    *kind = kStringVar;
    *location = target.slot;
    *index = static_cast<uint16_t>(target.slot);
    return true;
  }
  if (target.kind == kStringElem && target.array < e.m.arrays.size()) {
    *kind = kStringElem;
    *location = target.slot - e.m.arrays[target.array].start;
    *index = target.array;
    return true;
  }
  return false;
}

void NoteLsetStored(Engine& e, const VarRef& target, std::string_view text) {
  uint8_t kind;
  uint32_t location;
  uint16_t index;
  // The three locals are uninitialised until this succeeds, so they may be read only inside the
  // branch.
  if (FieldLocation(e, target, &kind, &location, &index))
    e.files.LsetStored(kind, index, location, text);
}

// Copies the file's field texts into their bound strings, skipping bindings that no longer fit the
// current tables.
void LoadBoundFields(Engine& e, int32_t file) {
  for (const FieldEntry& f : e.files.Fields(file)) {
    VarRef ref;
    if (GlobalKind(static_cast<uint8_t>(f.kind)) == kStringVar) {
      if (f.location >= e.m.strings.size()) continue;
      ref.kind = kStringVar;
      ref.slot = f.location;
    } else if (GlobalKind(static_cast<uint8_t>(f.kind)) == kStringElem) {
      if (f.index >= e.m.arrays.size()) continue;
      const ArrayDescriptor& d = e.m.arrays[f.index];
      // The element needs 6 positions before the array's end: with start 100 and end 130, location
      // 24 passes (130) and 25 is skipped (131).
      if (d.kind == 0 || d.start + f.location + 6 > d.end) continue;
      ref.kind = kStringElem;
      ref.array = static_cast<uint8_t>(f.index);
      ref.slot = d.start + f.location;
    } else {
      continue;
    }
    e.StoreString(ref, e.files.FieldText(file, f));
  }
}

void ExecFileStatement(Engine& e, uint8_t opcode) {
  Machine& m = e.m;
  auto op = static_cast<Opcode>(opcode);
  switch (op) {
    case Opcode::kOpen: ExecOpen(e); return;
    case Opcode::kClose: e.files.Close(EvalInteger(e)); return;
    // The number stays in current_file for the PRINT, WRITE, INPUT and FIELD instructions that
    // follow; GET and PUT replace it too.
    case Opcode::kFileNumber: m.current_file = EvalInteger(e); return;
    case Opcode::kPrintFileLast:
    case Opcode::kPrintFileSemicolon:
    case Opcode::kPrintFileComma: {
      Value v;
      EvalValue(e, v);
      PrintEnd end = op == Opcode::kPrintFileLast    ? PrintEnd::kNewLine
                     : op == Opcode::kPrintFileComma ? PrintEnd::kZone
                                                     : PrintEnd::kNothing;
      Fail(e, e.files.Print(m.current_file, ItemOf(v), end));
      return;
    }
    case Opcode::kWriteLast:
    case Opcode::kWriteItem: {
      Value v;
      EvalValue(e, v);
      Fail(e, e.files.Write(m.current_file, ItemOf(v), op == Opcode::kWriteLast));
      return;
    }
    case Opcode::kInputFile: {
      VarRef target = EvalTarget(e);
      // The target is decoded before reading because its kind decides how the field is parsed. If
      // the read fails, the target's value is not stored.
      bool numeric = !image::IsStringSlotKind(target.kind);
      std::string text;
      if (Fail(e, e.files.InputField(m.current_file, numeric, &text))) return;
      StoreText(e, target, text);
      return;
    }
    case Opcode::kLineInputFile: {
      VarRef target = EvalTarget(e);
      std::string line;
      if (Fail(e, e.files.LineInput(m.current_file, &line))) return;
      // For a target that is not a string, the line has been read from the file but is dropped.
      if (image::IsStringSlotKind(target.kind)) e.StoreString(target, line);
      return;
    }
    case Opcode::kFieldFirst: ExecField(e, true); return;
    case Opcode::kFieldNext: ExecField(e, false); return;
    case Opcode::kGetRecord:
    case Opcode::kGetRecordVar:
    case Opcode::kGetFile: ExecGet(e, op); return;
    case Opcode::kPutRecord:
    case Opcode::kPutRecordVar:
    case Opcode::kPutFile: ExecPut(e, op); return;
    case Opcode::kLock: ExecLock(e); return;
    case Opcode::kMkDir: Fail(e, e.files.MakeDirectory(EvalString(e))); return;
    case Opcode::kRmDir: Fail(e, e.files.RemoveDirectory(EvalString(e))); return;
    case Opcode::kKill: Fail(e, e.files.Kill(EvalString(e))); return;
    case Opcode::kChDir: Fail(e, e.files.ChangeDirectory(EvalString(e))); return;
    case Opcode::kChDrive: Fail(e, e.files.ChangeDrive(EvalString(e))); return;
    case Opcode::kShell: e.platform.Shell(EvalString(e)); return;
    default: e.RaiseRuntimeError(kErrBadInstruction); return;
  }
}

}  // namespace qv::engine
