// The layout walker. Regular opcodes are walked from their layout strings in opcodes.h; the
// irregular ones are decoded here:
//   47 DO     b kind; kinds 1 (WHILE) and 2 (UNTIL) add T (exit) and E (condition)
//   48 LOOP   b kind; kinds 0, 1 and 2 add T (the DO), kinds 1 and 2 also E (condition)
//   50 header T (after the END), 12 bytes of local counts, b n, V x n (parameters)
//   51 CALL   T (the header), b n, E x n
//   207 DIM   V (array), b n, E x n (upper bounds)
//   223 DATA  text up to and including a zero byte, then a 4-byte link
// A DO or LOOP kind byte other than 0, 1, 2 makes the runtime read nothing more, so such an
// instruction is two bytes long here as well.
//
// Every read is checked against the code size first; operands nest only through subscripts and
// function arguments, which are bounded by kMaxOperandDepth, and each step consumes at least one
// byte, so a walk always ends.

#include "image/layout.h"

#include "image/byte_order.h"
#include "image/functions.h"
#include "image/opcodes.h"
#include "image/operands.h"

namespace qv::image {
namespace {

constexpr int kMaxOperandDepth = 32;
constexpr std::size_t kJumpFieldSize = 4;
constexpr std::size_t kVariableSize = 3;
constexpr std::size_t kLocalCountBytes = 12;
// Offset of the parameter count byte from a header's opcode byte.
constexpr std::size_t kHeaderParameterCount = 1 + kJumpFieldSize + kLocalCountBytes;

bool IsExprOperator(uint8_t op) {
  switch (op) {
    case kOpMul:
    case kOpAdd:
    case kOpSub:
    case kOpDiv:
    case kOpLess:
    case kOpEqual:
    case kOpGreater:
    case kOpIntDiv:
    case kOpPow:
    case kOpMod:
    case kOpOr:
    case kOpGreaterEqual:
    case kOpAnd:
    case kOpLessEqual:
    case kOpNotEqual: return true;
    default: return false;
  }
}

class Walker {
 public:
  explicit Walker(const CodeContext& ctx) : ctx_(ctx) {}

  bool Fail(std::size_t at, std::string why) {
    if (error_.empty()) {
      error_offset_ = at;
      error_ = std::move(why);
    }
    return false;
  }

  // True when [count] bytes from [pos] lie inside the code.
  bool Has(std::size_t pos, std::size_t count, const char* what) {
    if (pos <= ctx_.size && count <= ctx_.size - pos) return true;
    return Fail(pos, std::string("code ends inside ") + what);
  }

  bool Operand(std::size_t& pos, int depth) {
    if (depth > kMaxOperandDepth) return Fail(pos, "operands nested too deeply");
    if (!Has(pos, 3, "an operand")) return false;
    std::size_t start = pos;
    uint8_t kind = ctx_.code[pos];
    uint16_t index = ReadBigEndian16(ctx_.code + pos + 1);
    pos += 3;
    if (!IsKnownOperandKind(kind))
      return Fail(start, "unknown operand kind " + std::to_string(kind));
    if (IsArrayKind(kind)) {
      if (!Has(pos, 1, "an array element's subscript count")) return false;
      int count = ctx_.code[pos++];
      for (int i = 0; i < count; ++i)
        if (!Operand(pos, depth + 1)) return false;
      return true;
    }
    if (kind == kFunctionCall) {
      int arguments = 0;
      if (!FunctionArguments(start, index, arguments)) return false;
      for (int i = 0; i < arguments; ++i)
        if (!Operand(pos, depth + 1)) return false;
    }
    return true;
  }

  // The argument count of a function code: the built-in table, or a user FUNCTION's header.
  bool FunctionArguments(std::size_t at, uint16_t code, int& arguments) {
    if (auto builtin = FindBuiltinFunction(code)) {
      arguments = builtin->arguments;
      return true;
    }
    auto user = UserFunctionIndex(code);
    if (!user) return Fail(at, "unknown function code " + std::to_string(code));
    if (!ctx_.functions || static_cast<std::size_t>(*user) >= ctx_.functions->size())
      return Fail(at, "FUNCTION code " + std::to_string(code) + " is not in the function table");
    std::size_t header = (*ctx_.functions)[*user].address;
    if (header >= ctx_.size || ctx_.code[header] != static_cast<uint8_t>(Opcode::kProcHeader))
      return Fail(at, "FUNCTION code " + std::to_string(code) + " has no header at offset " +
                          std::to_string(header));
    if (!Has(header + kHeaderParameterCount, 1, "a FUNCTION header")) return false;
    arguments = ctx_.code[header + kHeaderParameterCount];
    return true;
  }

  bool Expression(std::size_t& pos) {
    if (!Has(pos, 1, "an expression")) return false;
    if (ctx_.code[pos] != kFirstExprByte)
      return Fail(
          pos, "expression does not start with 255 (found " + std::to_string(ctx_.code[pos]) + ")");
    ++pos;
    for (;;) {
      if (!Has(pos, 1, "an expression")) return false;
      uint8_t op = ctx_.code[pos];
      if (op == kLastExprByte) {
        ++pos;
        break;
      }
      if (!IsExprOperator(op)) return Fail(pos, "unknown operator " + std::to_string(op));
      if (!Has(pos, 3, "an operation")) return false;
      pos += 3;
      if (!Operand(pos, 0) || !Operand(pos, 0)) return false;
    }
    return Operand(pos, 0);
  }

  bool Layout(std::string_view layout, std::size_t& pos, InstructionShape& shape) {
    for (char c : layout) {
      switch (c) {
        case 'E':
          shape.expressions.push_back(pos);
          if (!Expression(pos)) return false;
          break;
        case 'T':
          if (!Has(pos, kJumpFieldSize, "a jump field")) return false;
          shape.jump_fields.push_back(pos);
          pos += kJumpFieldSize;
          break;
        case 'V':
          if (!Has(pos, kVariableSize, "a variable reference")) return false;
          shape.variables.push_back(pos);
          pos += kVariableSize;
          break;
        case 'b':
          if (!Has(pos, 1, "a byte operand")) return false;
          ++pos;
          break;
        default: return Fail(pos, "bad layout in the opcode table");
      }
    }
    return true;
  }

  // The instruction at [shape.offset] whose layout is "*".
  bool Irregular(std::size_t& pos, InstructionShape& shape) {
    switch (static_cast<Opcode>(shape.opcode)) {
      case Opcode::kDo:
      case Opcode::kLoop: {
        if (!Has(pos, 1, "a DO or LOOP kind byte")) return false;
        uint8_t kind = ctx_.code[pos++];
        bool is_loop = shape.opcode == static_cast<uint8_t>(Opcode::kLoop);
        if (kind == 1 || kind == 2) return Layout("TE", pos, shape);
        if (kind == 0 && is_loop) return Layout("T", pos, shape);
        return true;
      }
      case Opcode::kProcHeader: {
        if (!Layout("T", pos, shape)) return false;
        if (!Has(pos, kLocalCountBytes + 1, "a procedure header")) return false;
        pos += kLocalCountBytes;
        int count = ctx_.code[pos++];
        for (int i = 0; i < count; ++i)
          if (!Layout("V", pos, shape)) return false;
        return true;
      }
      case Opcode::kCall:
      case Opcode::kDim: {
        bool is_call = shape.opcode == static_cast<uint8_t>(Opcode::kCall);
        if (!Layout(is_call ? "T" : "V", pos, shape)) return false;
        if (!Has(pos, 1, "an argument count")) return false;
        int count = ctx_.code[pos++];
        for (int i = 0; i < count; ++i)
          if (!Layout("E", pos, shape)) return false;
        return true;
      }
      case Opcode::kData: {
        std::size_t text = pos;
        while (pos < ctx_.size && ctx_.code[pos] != 0) ++pos;
        if (pos >= ctx_.size) return Fail(text, "code ends inside DATA text");
        ++pos;
        if (!Has(pos, kJumpFieldSize, "a DATA link")) return false;
        shape.data_link = pos;
        pos += kJumpFieldSize;
        return true;
      }
      default: return Fail(shape.offset, "no decoder for irregular opcode");
    }
  }

  std::size_t error_offset_ = 0;
  std::string error_;

 private:
  const CodeContext& ctx_;
};

}  // namespace

WalkResult WalkInstruction(const CodeContext& ctx, std::size_t offset) {
  WalkResult result;
  result.shape.offset = offset;
  Walker walker(ctx);
  std::size_t pos = offset;
  bool ok = false;
  if (walker.Has(pos, 1, "an opcode")) {
    uint8_t opcode = ctx.code[pos++];
    result.shape.opcode = opcode;
    const OpcodeInfo& info = GetOpcodeInfo(opcode);
    if (info.name.empty())
      walker.Fail(offset, "opcode " + std::to_string(opcode) + " has no instruction");
    else if (info.layout == "*")
      ok = walker.Irregular(pos, result.shape);
    else
      ok = walker.Layout(info.layout, pos, result.shape);
  }
  result.ok = ok;
  if (ok) {
    result.shape.length = pos - offset;
  } else {
    result.error_offset = walker.error_offset_;
    result.error = walker.error_;
  }
  return result;
}

std::size_t OperandLength(const CodeContext& ctx, std::size_t offset, int depth) {
  Walker walker(ctx);
  std::size_t pos = offset;
  return walker.Operand(pos, depth) ? pos - offset : 0;
}

int FunctionArgumentCount(const CodeContext& ctx, uint16_t code) {
  Walker walker(ctx);
  int arguments = 0;
  return walker.FunctionArguments(0, code, arguments) ? arguments : -1;
}

std::size_t ExpressionLength(const CodeContext& ctx, std::size_t offset) {
  Walker walker(ctx);
  std::size_t pos = offset;
  return walker.Expression(pos) ? pos - offset : 0;
}

}  // namespace qv::image
