#include "engine/translator.h"

#include "engine/interpreter.h"
#include "engine/translated_calls.h"
#include "engine/translated_print.h"
#include "image/byte_order.h"
#include "image/opcodes.h"

namespace qv::engine::translation {
namespace {

// The result operand of a LET value, as the plain numeric LET reads it: constants, scalar
// variables and temporaries (elements, texts and calls take the byte path).
bool PlainResult(Translator& tr, uint32_t& pos, TranslatedSource& s) {
  return tr.Source(pos, s, false);
}

}  // namespace

int32_t Translate(Engine& e, uint32_t start) {
  Machine& m = e.m;
  TranslatedCode& tc = m.translated;
  const size_t op_mark = tc.ops.size(), subscript_mark = tc.subscripts.size();
  const TextMarks text_mark = MarkTexts(tc.texts);
  Translator tr(e);
  TranslatedInstruction t;
  uint32_t pos = start + 1;
  bool ok = false;
  // Each case reads one opcode's instruction into [t] and sets [ok]; a kind of instruction
  // translated in a file of its own is one case here calling that file's reader.
  switch (static_cast<Opcode>(m.code[start])) {
    case Opcode::kLet: {
      if (!tr.Block(pos, t)) break;
      if (IsTextOperand(m, pos)) {
        ok = TranslateTextLet(tr, pos, t);
        break;
      }
      if (!PlainResult(tr, pos, t.result)) break;
      // The target's block must be empty: its subscript is then a plain operand.
      if (m.code[pos] != kFirstExprByte || m.code[pos + 1] != kLastExprByte) break;
      pos += 2;
      uint8_t kind = m.code[pos];
      if (!tr.Source(pos, t.target, true)) break;
      t.target_kind = GlobalKind(kind);
      switch (t.target.type) {
        case TranslatedSource::kInt16: ok = kind == kIntVar; t.form = kLetInt16; break;
        case TranslatedSource::kInt32: ok = kind == kLongVar; t.form = kLetInt32; break;
        case TranslatedSource::kSingle: ok = kind == kSingleVar; t.form = kLetSingle; break;
        case TranslatedSource::kLocalInt16: ok = true; t.form = kLetLocalInt16; break;
        case TranslatedSource::kLocalInt32: ok = true; t.form = kLetLocalInt32; break;
        case TranslatedSource::kLocalSingle: ok = true; t.form = kLetLocalSingle; break;
        case TranslatedSource::kElement:
          ok = true;
          t.form = kLetElement;
          if (t.result.type == TranslatedSource::kConstant)
            StoreElement(t.constant_bytes, t.target.element_kind, t.result.value);
          break;
        default: break;  // constants and temporaries as targets store nothing: byte path
      }
      break;
    }
    case Opcode::kIf:
      if (!tr.Block(pos, t) || !tr.Source(pos, t.result, true)) break;
      t.form = kIf;
      t.jump = image::ReadBigEndian16(m.code.data() + pos + 2);
      pos += 4;
      ok = true;
      break;
    case Opcode::kDo:
    case Opcode::kLoop:
      t.kind = m.code[pos];
      if (t.kind == 0) {
        // A plain DO does nothing; a plain LOOP is a jump back to its DO.
        bool loop = m.code[start] == static_cast<uint8_t>(Opcode::kLoop);
        t.form = loop ? kGoto : kNothing;
        if (loop) t.jump = image::ReadBigEndian16(m.code.data() + pos + 3);
        pos += loop ? 5 : 1;
        ok = true;
        break;
      }
      if (t.kind != 1 && t.kind != 2) break;
      t.jump = image::ReadBigEndian16(m.code.data() + pos + 3);
      pos += 5;
      if (!tr.Block(pos, t) || !tr.Source(pos, t.result, true)) break;
      t.form = m.code[start] == static_cast<uint8_t>(Opcode::kDo) ? kDo : kLoop;
      ok = true;
      break;
    case Opcode::kNext:
      t.form = kNext;
      ok = true;
      break;
    case Opcode::kGoto:
    case Opcode::kExitDo:
      t.form = kGoto;
      t.jump = image::ReadBigEndian16(m.code.data() + pos + 2);
      pos += 4;
      ok = true;
      break;
    case Opcode::kGosub:
    case Opcode::kReturn:
    case Opcode::kEndFunction:
      ok = ReadCallInstruction(m, start, pos, t);
      break;
    case Opcode::kPrintLast:
    case Opcode::kPrintSemicolon:
    case Opcode::kPrintComma:
      ok = ReadPrintItems(e, start, pos, t);
      break;
    case Opcode::kPrintFileLast:
    case Opcode::kPrintFileSemicolon:
    case Opcode::kPrintFileComma:
      ok = ReadFilePrintItem(e, start, pos, t);
      break;
    default:
      break;
  }
  // Only a LET of a text makes the string stores of its concatenations.
  if (tr.text.stores && !tr.text.let) ok = false;
  // A FUNCTION call goes on after its return in a segment of the instruction; texts are made
  // and stored in one piece, so the two stay apart.
  if (tr.text.used && tr.Called()) ok = false;
  if (!ok) {
    tc.ops.resize(op_mark);
    tc.subscripts.resize(subscript_mark);
    ForgetTexts(tc.texts, text_mark);
    return kNotTranslatable;
  }
  t.next = pos;
  // A form from a file of its own sets its handler; the numeric forms take theirs from the table.
  if (t.handler == nullptr) t.handler = FormHandlerFor(t);
  // An instruction that calls a FUNCTION runs in segments, one per call.
  if (tr.Called()) {
    int32_t first = SegmentCalls(e, start, t);
    if (first < 0) tc.ops.resize(op_mark);
    return first;
  }
  tc.instructions.push_back(t);
  return static_cast<int32_t>(tc.instructions.size() - 1);
}

}  // namespace qv::engine::translation
