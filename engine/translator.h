// Reads the operands and expression blocks of one instruction into their translated form.
#pragma once

#include <cstdint>

#include "engine/translated_run.h"
#include "engine/translated_strings.h"
#include "image/opcodes.h"

namespace qv::engine::translation {

using namespace qv::image;

class Translator {
 public:
  explicit Translator(Engine& e) : m_(e.m) {}

  Machine& machine() { return m_; }
  // The texts of this instruction (translated_strings.cc).
  TextTranslation text;
  // A comparison of texts writes an integer temporary as the numeric ones do.
  void MarkIntWritten(uint8_t dest) {
    int_written_ |= 1ull << dest;
    if (dest >= m_.temps_in_use) m_.temps_in_use = dest + 1u;
  }

  // A plain operand at [pos] (constant, scalar variable, numeric temporary): false for any
  // other kind, a table index out of range, or a temporary not written yet by this instruction.
  bool Plain(uint32_t& pos, TranslatedSource::Type& type, uint16_t& index, const void*& at,
             double& value, int32_t& ivalue) {
    uint8_t kind = m_.code[pos];
    index = image::ReadBigEndian16(m_.code.data() + pos + 1);
    switch (kind) {
      case kIntConst:
        if (index >= m_.int_constants.size()) return false;
        type = TranslatedSource::kConstant;
        value = m_.int_constants[index];
        break;
      case kLongConst:
        if (index >= m_.long_constants.size()) return false;
        type = TranslatedSource::kConstant;
        value = m_.long_constants[index];
        break;
      case kSingleConst:
        if (index >= m_.single_constants.size()) return false;
        type = TranslatedSource::kConstant;
        value = m_.single_constants[index];
        break;
      case kIntVar:
        if (index >= m_.ints.size()) return false;
        type = TranslatedSource::kInt16;
        at = &m_.ints[index];
        break;
      case kLongVar:
        if (index >= m_.longs.size()) return false;
        type = TranslatedSource::kInt32;
        at = &m_.longs[index];
        break;
      case kSingleVar:
        if (index >= m_.singles.size()) return false;
        type = TranslatedSource::kSingle;
        at = &m_.singles[index];
        break;
      case kLocalIntVar: type = TranslatedSource::kLocalInt16; break;
      case kLocalLongVar: type = TranslatedSource::kLocalInt32; break;
      case kLocalSingleVar: type = TranslatedSource::kLocalSingle; break;
      case kIntTemp:
        if (index >= m_.int_temps.size() || !(int_written_ >> index & 1)) return false;
        type = TranslatedSource::kInt16;
        at = &m_.int_temps[index];
        break;
      case kRealTemp:
        if (index >= m_.real_temps.size() || !(real_written_ >> index & 1)) return false;
        type = TranslatedSource::kReal;
        at = &m_.real_temps[index];
        break;
      default:
        return false;
    }
    if (type == TranslatedSource::kConstant) ivalue = RealToInt16(value);
    pos += 3;
    return true;
  }

  // A plain operand, or a numeric element with plain subscripts.
  bool Source(uint32_t& pos, TranslatedSource& s, bool elements) {
    uint8_t kind = m_.code[pos];
    if (elements && IsArrayKind(kind) && GlobalKind(kind) != kStringElem) {
      uint8_t count = m_.code[pos + 3];
      if (count == 0 || count > kMaxTranslatedDimensions) return false;
      s.type = TranslatedSource::kElement;
      s.subscripts = count;
      s.more = static_cast<uint32_t>(m_.translated.subscripts.size());
      s.element_kind = GlobalKind(kind);
      s.local_array = IsLocalKind(kind);
      s.index = image::ReadBigEndian16(m_.code.data() + pos + 1);
      if (s.index >= kArrayDescriptors) return false;
      pos += 4;
      if (!Plain(pos, s.sub_type, s.sub_index, s.sub_at, s.sub_value, s.sub_ivalue)) return false;
      for (int k = 1; k < count; ++k) {
        TranslatedSource x;
        if (!Plain(pos, x.type, x.index, x.at, x.value, x.ivalue)) return false;
        m_.translated.subscripts.push_back(x);
      }
      s.element_form = s.ElementForm();
      return true;
    }
    if (kind == kFunctionCall) {
      // The built-in functions of one number that cannot fail.
      uint16_t code = image::ReadBigEndian16(m_.code.data() + pos + 1);
      if (IsTextNumberCall(code)) return TranslateTextNumber(*this, pos, s);
      if (image::UserFunctionIndex(code)) return UserCall(pos, s);
      if (code != image::kIntFunction && code != image::kFixFunction && code != image::kAbsFunction) return false;
      s.type = TranslatedSource::kCall;
      s.index = code;
      pos += 3;
      return Plain(pos, s.sub_type, s.sub_index, s.sub_at, s.sub_value, s.sub_ivalue);
    }
    return Plain(pos, s.type, s.index, s.at, s.value, s.ivalue);
  }

  // The ExprBlock at [pos] into ops; [pos] ends on its result operand.
  bool Block(uint32_t& pos, TranslatedInstruction& t) {
    if (m_.code[pos] != kFirstExprByte) return false;
    ++pos;
    t.first_op = static_cast<uint32_t>(m_.translated.ops.size());
    for (int n = 0;; ++n) {
      uint8_t op = m_.code[pos];
      if (op == kLastExprByte) {
        ++pos;
        calls_in_op_ = 0;  // the result operand's own call, if any
        t.op_count = static_cast<uint32_t>(m_.translated.ops.size()) - t.first_op;
        return true;
      }
      if (n == kMaxOps) return false;
      uint8_t mode = m_.code[pos + 1];
      uint8_t dest = m_.code[pos + 2];
      pos += 3;
      TranslatedOp d;
      calls_in_op_ = 0;
      if (IsTextOperand(m_, pos)) {  // a text on the left: a concatenation or a comparison
        if (!TranslateTextOperation(*this, op, mode, dest, pos, d)) return false;
        m_.translated.ops.push_back(d);
        continue;
      }
      if (!Operation(op, mode == kIntegerMode, dest, d)) return false;
      if (!Source(pos, d.a, true) || !Source(pos, d.b, true)) return false;
      if (called_ && !AfterCall(d)) return false;
      // Written after both operands are read: an operation may read the temporary it writes
      // only when an earlier operation of this instruction wrote it.
      if (d.real_dest != nullptr || d.dest == &m_.real_temps[dest]) real_written_ |= 1ull << dest;
      if (d.dest == &m_.int_temps[dest]) int_written_ |= 1ull << dest;
      // Decoded before the first run, so the mark covers every temporary the block writes.
      if (dest >= m_.temps_in_use) m_.temps_in_use = dest + 1u;
      d.handler = OpHandlerFor(d);
      m_.translated.ops.push_back(d);
    }
  }

  // FUNCTION calls (translated_calls.cc): a call operand becomes a call operation followed by
  // a read of its result; true once the instruction has one.
  bool UserCall(uint32_t& pos, TranslatedSource& s);
  bool AfterCall(const TranslatedOp& d) const;
  bool Called() const { return called_; }

 private:
  bool Operation(uint8_t op, bool integer, uint8_t dest, TranslatedOp& d) {
    // Temporaries numbered 64 and up are rare; the written-set keeps to one word.
    if (dest >= 64 || dest >= m_.int_temps.size() || dest >= m_.real_temps.size()) return false;
    bool int_dest = true;
    if (integer) {
      switch (op) {
        case kOpAdd: d.code = kIAdd; break;
        case kOpSub: d.code = kISub; break;
        case kOpMul: d.code = kIMul; break;
        case kOpDiv: case kOpIntDiv: d.code = kIDiv; break;
        case kOpMod: d.code = kIMod; break;
        case kOpAnd: d.code = kIAnd; break;
        case kOpOr: d.code = kIOr; break;
        case kOpLess: d.code = kILess; break;
        case kOpEqual: d.code = kIEqual; break;
        case kOpGreater: d.code = kIGreater; break;
        case kOpGreaterEqual: d.code = kIGreaterEqual; break;
        case kOpLessEqual: d.code = kILessEqual; break;
        case kOpNotEqual: d.code = kINotEqual; break;
        default: return false;  // ^ goes through the mathematics checks of the byte path
      }
    } else {
      switch (op) {
        case kOpAdd: d.code = kRAdd; int_dest = false; break;
        case kOpSub: d.code = kRSub; int_dest = false; break;
        case kOpMul: d.code = kRMul; int_dest = false; break;
        case kOpDiv: d.code = kRDiv; int_dest = false; break;
        case kOpIntDiv: d.code = kRIntDiv; d.real_dest = &m_.real_temps[dest]; break;
        case kOpMod: d.code = kRMod; break;
        case kOpAnd: d.code = kRAnd; break;
        case kOpOr: d.code = kROr; break;
        case kOpLess: d.code = kRLess; break;
        case kOpEqual: d.code = kREqual; break;
        case kOpGreater: d.code = kRGreater; break;
        case kOpGreaterEqual: d.code = kRGreaterEqual; break;
        case kOpLessEqual: d.code = kRLessEqual; break;
        case kOpNotEqual: d.code = kRNotEqual; break;
        default: return false;
      }
    }
    d.dest = int_dest ? static_cast<void*>(&m_.int_temps[dest]) : &m_.real_temps[dest];
    return true;
  }

  Machine& m_;
  uint64_t int_written_ = 0, real_written_ = 0;
  int calls_in_op_ = 0;   // calls among the operands of the operation being read
  bool called_ = false;   // a call read so far in this instruction
};


// Translates the instruction whose opcode is at [start]: its number in the instruction table,
// or kNotTranslatable.
int32_t Translate(Engine& e, uint32_t start);

}  // namespace qv::engine::translation
