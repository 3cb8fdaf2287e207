// The disassembler. The walker checks each instruction first; only an instruction it accepted
// is formatted, so the formatter below follows operands that are known to be well formed and
// within the code.

#include "image/disassembler.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "image/byte_order.h"
#include "image/file_read.h"
#include "image/functions.h"
#include "image/layout.h"
#include "image/opcodes.h"
#include "image/operands.h"

namespace qv::image {
namespace {

// Decimal, padded with zeros to at least five digits: 42 becomes 00042. Listing and jump targets
// share this form, so a target can be searched for as text.
std::string Offset(std::size_t offset) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%05zu", offset);
  return buffer;
}

// The length alone ends the text, so zero bytes inside it are shown as \x00. Quotes and
// backslashes get a backslash, and bytes outside 32 to 126 become two hex digits, such as \x0A for
// 10.
std::string Quoted(const uint8_t* text, std::size_t length) {
  std::string out = "\"";
  for (std::size_t i = 0; i < length; ++i) {
    uint8_t c = text[i];
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      out += buffer;
    }
  }
  return out + "\"";
}

// Seven significant digits suit a float: 0.1 prints as 0.1, without the extra digits its
// conversion to double would bring out.
std::string SingleText(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

const char* OperatorText(uint8_t op) {
  switch (op) {
    case kOpMul: return "*";
    case kOpAdd: return "+";
    case kOpSub: return "-";
    case kOpDiv: return "/";
    case kOpIntDiv: return "\\";
    case kOpPow: return "^";
    case kOpMod: return "MOD";
    case kOpOr: return "OR";
    case kOpAnd: return "AND";
    case kOpLess: return "<";
    case kOpEqual: return "=";
    case kOpGreater: return ">";
    case kOpGreaterEqual: return ">=";
    case kOpLessEqual: return "<=";
    case kOpNotEqual: return "<>";
    default: return "?";
  }
}

bool IsComparison(uint8_t op) {
  return op == kOpLess || op == kOpEqual || op == kOpGreater || op == kOpGreaterEqual ||
         op == kOpLessEqual || op == kOpNotEqual;
}

const char* ResultKindText(uint8_t kind) {
  switch (GlobalKind(kind)) {
    case kStringVar: return "string";
    case kSingleVar: return "single";
    case kIntVar: return "integer";
    case kLongVar: return "long";
    default: return "unknown";
  }
}

char TypeSuffix(uint8_t global_kind) {
  switch (global_kind) {
    case kIntVar:
    case kIntElem: return '%';
    case kLongVar:
    case kLongElem: return '&';
    case kSingleVar:
    case kSingleElem: return '!';
    case kStringVar:
    case kStringElem: return '$';
    default: return '?';
  }
}

class Formatter {
 public:
  // Only references are kept, so the image and the context must outlive the formatter. It has no
  // cursor of its own: methods taking pos by reference move it past what they read, while those
  // taking it by value leave the advance to the caller.
  Formatter(const ProgramImage& image, const CodeContext& ctx) : image_(image), ctx_(ctx) {}

  // Reading past the end gives 0 here and in Word, so a position pushed beyond the code after a
  // bad operand does no out-of-range read.
  uint8_t At(std::size_t pos) const { return pos < ctx_.size ? ctx_.code[pos] : 0; }
  uint16_t Word(std::size_t pos) const {
    return pos + 1 < ctx_.size ? ReadBigEndian16(ctx_.code + pos) : 0;
  }

  // A jump field is four bytes wide, and the target is its last two, high byte first: 0, 0, 1, 44
  // reads as 300 and prints as "-> 00300".
  std::string Jump(std::size_t field) const {
    uint16_t target = Word(field + 2);
    std::string text = "-> " + Offset(target);
    if (target >= ctx_.size) text += " (outside the code)";
    return text;
  }

  // A plain variable reference (V): kind and index, no tail.
  std::string Variable(std::size_t pos) const {
    uint8_t kind = At(pos);
    uint16_t index = Word(pos + 1);
    uint8_t global = GlobalKind(kind);
    std::string prefix = IsArrayKind(kind) ? "a" : IsLocalKind(kind) ? "" : "v";
    // The prefix tells scope and shape: v% is a global integer, l% a local one, a% a global array
    // and la% a local array, each followed by its index.
    if (IsLocalKind(kind)) prefix = "l" + prefix;
    if (TypeSuffix(global) == '?')
      return "kind" + std::to_string(kind) + "#" + std::to_string(index);
    return prefix + TypeSuffix(global) + std::to_string(index);
  }

  // Every operand starts with a kind byte and a two-byte index; array elements and function calls
  // carry further operands after that. A constant index outside its table prints as a marked
  // number, such as integer#7?, so the listing goes on.
  std::string Operand(std::size_t& pos, int depth) {
    uint8_t kind = At(pos);
    uint16_t index = Word(pos + 1);
    // The array branch names its variable from the head after pos has already moved on.
    std::size_t start = pos;
    pos += 3;
    std::string idx = std::to_string(index);
    switch (kind) {
      case kIntConst:
        return index < image_.int_constants.size() ? std::to_string(image_.int_constants[index])
                                                   : "integer#" + idx + "?";
      case kLongConst:
        return index < image_.long_constants.size()
                   ? std::to_string(image_.long_constants[index]) + "&"
                   : "long#" + idx + "?";
      case kSingleConst:
        return index < image_.single_constants.size()
                   ? SingleText(image_.single_constants[index]) + "!"
                   : "single#" + idx + "?";
      case kStringLiteral: return Literal(index);
      // The names match the targets written by Expression, so a temporary can be traced to the
      // line that set it.
      case kIntTemp: return "t%" + idx;
      case kRealTemp: return "t#" + idx;
      case kStringTemp: return "t$" + idx;
      case kFunctionCall: return Call(index, pos, depth);
      default: break;
    }
    if (IsArrayKind(kind)) {
      std::string text = Variable(start) + "(";
      // One count byte, then that many subscripts, which may themselves be array elements or
      // calls: a%2(1, v%0).
      int count = At(pos++);
      for (int i = 0; i < count; ++i) {
        if (i) text += ", ";
        text += Next(pos, depth);
      }
      return text + ")";
    }
    return Variable(start);
  }

  // The next operand, or a mark when it cannot be decoded (never expected after the walk).
  std::string Next(std::size_t& pos, int depth) {
    std::size_t length = OperandLength(ctx_, pos, depth + 1);
    if (length == 0) {
      // Moving to the end makes later reads yield 0 instead of text decoded from a wrong position.
      pos = ctx_.size;
      return "<bad operand>";
    }
    std::size_t end = pos + length;
    std::string text = Operand(pos, depth + 1);
    // The measured length decides where the next operand starts, not how far Operand came, which
    // keeps the text in step with the length rules.
    pos = end;
    return text;
  }

  std::string Literal(uint16_t index) const {
    if (index >= image_.literals.size()) return "literal#" + std::to_string(index) + "?";
    const LiteralEntry& lit = image_.literals[index];
    // A literal may end exactly at the end of the pool. The sum is formed in size_t, so it does
    // not wrap at the width of the stored fields.
    if (std::size_t{lit.offset} + lit.length > image_.literal_pool.size())
      return "literal#" + std::to_string(index) + "(outside the pool)";
    return Quoted(image_.literal_pool.data() + lit.offset, lit.length);
  }

  std::string Call(uint16_t code, std::size_t& pos, int depth) {
    std::string name;
    if (auto builtin = FindBuiltinFunction(code))
      name = std::string(builtin->name);
    else
      name = "FN" + std::to_string(code);
    // The call operand holds no argument count; it is looked up from the function code. Zero or a
    // negative count prints the bare name.
    int count = FunctionArgumentCount(ctx_, code);
    if (count <= 0) return name;
    name += "(";
    for (int i = 0; i < count; ++i) {
      if (i) name += ", ";
      name += Next(pos, depth);
    }
    return name + ")";
  }

  // Reads up to three bytes at p, which the caller must have checked. The kind byte does not tell
  // a call's result type, so the function code decides.
  static bool IsStringOperand(const uint8_t* p) {
    if (IsStringKindNoCall(p[0])) return true;
    return p[0] == kFunctionCall && IsStringFunctionCode(ReadBigEndian16(p + 1));
  }

  // An E operand: its operations go to [lines], its result operand is returned.
  std::string Expression(std::size_t pos, std::vector<std::string>& lines) {
    ++pos;  // 255
    // The loop takes one operation at a time: operator, mode and target number, then two operands.
    // An integer-mode multiplication of v%0 by 2 into target 1 adds the line "t%1 = v%0 * 2
    // [integer]", and the operand after the end byte, t%1, is what the instruction shows.
    while (pos < ctx_.size && At(pos) != kLastExprByte) {
      uint8_t op = At(pos), mode = At(pos + 1), dest = At(pos + 2);
      pos += 3;
      // Must be tested before Next moves pos past the left operand.
      bool string_left = pos + 2 < ctx_.size && IsStringOperand(ctx_.code + pos);
      // Next adds 1 to the depth, so -1 makes these operands start at depth 0.
      std::string left = Next(pos, -1);
      std::string right = Next(pos, -1);
      std::string target;
      bool integer = mode == kIntegerMode;
      if (integer || IsComparison(op) || op == kOpAnd || op == kOpOr || op == kOpMod ||
          op == kOpIntDiv)
        target = "t%";
      else if (op == kOpAdd && string_left)
        target = "t$";
      else
        target = "t#";
      std::string line =
          target + std::to_string(dest) + " = " + left + " " + OperatorText(op) + " " + right;
      if (integer)
        line += op == kOpPow ? "  [integer; also t#" + std::to_string(dest) + "]" : "  [integer]";
      lines.push_back(line);
    }
    ++pos;  // 254
    // An expression without operations skips the loop, so a bare constant or variable is shown
    // directly and adds no extra line.
    return Next(pos, -1);
  }

 private:
  const ProgramImage& image_;
  const CodeContext& ctx_;
};

// Formats one instruction that the walker accepted: a cursor follows its fields in order.
class InstructionText {
 public:
  InstructionText(Formatter& f, const CodeContext& ctx, std::size_t offset)
      : f_(f), ctx_(ctx), pos_(offset + 1) {}

  // Each layout letter must advance the cursor by its field's full width, or all later fields are
  // misread: 4 bytes for T, 3 for V, 1 for b and a measured length for E. An unknown letter adds
  // nothing and does not move.
  void Field(char c) {
    switch (c) {
      case 'E': {
        std::size_t length = ExpressionLength(ctx_, pos_);
        parts_.push_back(length ? f_.Expression(pos_, lines_) : "<bad expression>");
        // On failure the cursor jumps past the end of the code, so the remaining fields read as
        // zeros or bad operands.
        pos_ += length ? length : ctx_.size;
        break;
      }
      case 'T':
        parts_.push_back(f_.Jump(pos_));
        pos_ += 4;
        break;
      case 'V':
        parts_.push_back(f_.Variable(pos_));
        pos_ += 3;
        break;
      case 'b': parts_.push_back("b=" + std::to_string(f_.At(pos_++))); break;
    }
  }
  void Fields(std::string_view layout) {
    for (char c : layout) Field(c);
  }
  uint8_t Byte() { return f_.At(pos_++); }
  void Text(std::string text) { parts_.push_back(std::move(text)); }

  // Handles the opcodes whose layout is "*", where bytes inside the instruction decide what
  // follows. The reads must keep the stored order, since they share one cursor.
  void Irregular(uint8_t opcode) {
    switch (static_cast<Opcode>(opcode)) {
      case Opcode::kDo:
      case Opcode::kLoop: {
        uint8_t kind = Byte();
        bool loop = opcode == static_cast<uint8_t>(Opcode::kLoop);
        // Kinds 1 and 2 are followed by a jump and a condition. A plain LOOP still has its jump,
        // while a plain DO ends after the kind byte.
        if (kind == 1 || kind == 2) {
          Text(kind == 1 ? "WHILE" : "UNTIL");
          Fields("TE");
        } else if (kind == 0) {
          Text("plain");
          if (loop) Field('T');
        } else {
          Text("kind " + std::to_string(kind) + " (nothing more is read)");
        }
        break;
      }
      case Opcode::kProcHeader: {
        Field('T');
        // The names stand in the order of the six stored words. The reserved one is read and
        // printed too, since leaving it out would shift the singles and the parameters.
        static const char* const kCounts[] = {"integers", "arrays",   "strings",
                                              "longs",    "reserved", "singles"};
        std::string counts = "locals:";
        for (const char* name : kCounts) {
          counts += std::string(" ") + name + " " + std::to_string(f_.Word(pos_));
          pos_ += 2;
        }
        Text(counts);
        int n = Byte();
        std::string params = "parameters (" + std::to_string(n) + ")";
        for (int i = 0; i < n; ++i, pos_ += 3) params += " " + f_.Variable(pos_);
        Text(params);
        break;
      }
      case Opcode::kCall:
      case Opcode::kDim: {
        // CALL and DIM share one shape: a jump or a variable, a count byte, then that many
        // expressions.
        bool call = opcode == static_cast<uint8_t>(Opcode::kCall);
        Field(call ? 'T' : 'V');
        int n = Byte();
        Text(std::to_string(n) + (call ? " arguments" : " bounds"));
        for (int i = 0; i < n; ++i) Field('E');
        break;
      }
      case Opcode::kData: {
        std::size_t text = pos_;
        while (pos_ < ctx_.size && ctx_.code[pos_]) ++pos_;
        Text(Quoted(ctx_.code + text, pos_ - text));
        ++pos_;
        // The text ends at a zero byte, and the jump field after it links to the next DATA. A
        // target of 0 ends the chain, so it is looked at before Jump would print it as an address.
        uint16_t next = f_.Word(pos_ + 2);
        Text(next ? "next DATA " + f_.Jump(pos_) : std::string("last DATA"));
        pos_ += 4;
        break;
      }
      default: break;
    }
  }

  std::string Joined() const {
    std::string joined;
    for (const std::string& p : parts_) joined += (joined.empty() ? "" : ", ") + p;
    return joined;
  }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  Formatter& f_;
  const CodeContext& ctx_;
  std::size_t pos_;
  std::vector<std::string> parts_;
  std::vector<std::string> lines_;
};

// The operands are formatted before anything is joined, because that pass also collects the
// operation lines printed underneath.
std::string InstructionLine(Formatter& f, const CodeContext& ctx, const InstructionShape& shape) {
  const OpcodeInfo& info = GetOpcodeInfo(shape.opcode);
  InstructionText text(f, ctx, shape.offset);
  if (info.layout == "*")
    text.Irregular(shape.opcode);
  else
    text.Fields(info.layout);
  std::string line = Offset(shape.offset) + "  " + std::string(info.name);
  std::string operands = text.Joined();
  if (!operands.empty()) {
    // Operands start at column 26 and the meaning at 58 when there is room. Longer text pushes
    // them right but keeps a gap: 27 characters so far are padded to 28.
    line.resize(std::max<std::size_t>(line.size() + 1, 26), ' ');
    line += operands;
  }
  line.resize(std::max<std::size_t>(line.size() + 2, 58), ' ');
  line += "; " + std::string(info.meaning);
  line += "\n";
  for (const std::string& op : text.lines()) line += "         " + op + "\n";
  return line;
}

}  // namespace

std::string DisassembleHeader(const ProgramImage& im) {
  std::ostringstream out;
  // The title ends at its first zero byte, or at the end of the array when there is none.
  std::size_t title_length = 0;
  while (title_length < im.title.size() && im.title[title_length]) ++title_length;
  out << "header\n";
  out << "  cell size          " << im.cell_width << " x " << im.cell_height
      << (im.cell_width == 0 && im.cell_height == 0 ? " (the runtime's choice)" : "") << "\n";
  out << "  text area          columns " << im.text_left << " to " << im.text_right << ", rows "
      << im.text_top << " to " << im.text_bottom << "\n";
  out << "  title              " << Quoted(im.title.data(), title_length) << "\n";
  out << "  COMMON             integers " << im.common_ints << ", longs " << im.common_longs
      << ", singles " << im.common_singles << ", arrays " << im.common_arrays << ", strings "
      << im.common_strings << "\n";
  out << "  variables          integers " << im.int_count << ", longs " << im.long_count
      << ", singles " << im.single_count << ", strings " << im.string_count << ", arrays "
      << im.array_count << "\n";
  out << "  first DATA         " << (im.first_data ? Offset(im.first_data) : std::string("none"))
      << "\n";
  out << "functions (" << im.functions.size() << ")\n";
  for (std::size_t n = 0; n < im.functions.size(); ++n) {
    const FunctionEntry& f = im.functions[n];
    bool string = GlobalKind(f.result_kind) == kStringVar;
    // String and numeric functions count from different bases, but both add the index in the
    // common table. A string function at index 2 is thus the string base plus 2, even if the two
    // before it are numeric.
    out << "  FN" << (string ? kFirstUserStringFunction : kFirstUserNumericFunction) + n
        << "  header at " << Offset(f.address) << ", result " << ResultKindText(f.result_kind)
        << " (kind " << int{f.result_kind} << ")\n";
  }
  out << "integer constants (" << im.int_constants.size() << ")\n";
  for (std::size_t k = 0; k < im.int_constants.size(); ++k)
    out << "  #" << k << "  " << im.int_constants[k] << "\n";
  out << "long constants (" << im.long_constants.size() << ")\n";
  for (std::size_t k = 0; k < im.long_constants.size(); ++k)
    out << "  #" << k << "  " << im.long_constants[k] << "&\n";
  out << "single constants (" << im.single_constants.size() << ")\n";
  for (std::size_t k = 0; k < im.single_constants.size(); ++k)
    out << "  #" << k << "  " << SingleText(im.single_constants[k]) << "!\n";
  out << "literals (" << im.literals.size() << ", pool of " << im.literal_pool.size()
      << " bytes)\n";
  for (std::size_t k = 0; k < im.literals.size(); ++k) {
    const LiteralEntry& lit = im.literals[k];
    out << "  $" << k << "  offset " << lit.offset << ", length " << lit.length << "  ";
    if (std::size_t{lit.offset} + lit.length > im.literal_pool.size())
      out << "(outside the pool)\n";
    else
      out << Quoted(im.literal_pool.data() + lit.offset, lit.length) << "\n";
  }
  return out.str();
}

Disassembly DisassembleCode(const ProgramImage& image) {
  Disassembly result;
  // The context points into the image's own code and function table, so the image must stay
  // unchanged during the walk.
  CodeContext ctx{image.code.data(), image.code.size(), &image.functions};
  Formatter f(image, ctx);
  result.text = "code (" + std::to_string(image.code.size()) + " bytes)\n";
  // Each step moves forward by at least the opcode byte, so the walk ends.
  for (std::size_t at = 0; at < image.code.size();) {
    WalkResult walk = WalkInstruction(ctx, at);
    // An instruction's length is known only once it is decoded, so there is no place to resume
    // after a failure. The lines already produced are kept, and the error is stored both in the
    // text and in the result.
    if (!walk.ok) {
      result.ok = false;
      result.error_offset = walk.error_offset;
      result.error = walk.error;
      result.text += Offset(at) + "  ?? cannot decode: " + walk.error + " at " +
                     Offset(walk.error_offset) + "\n";
      break;
    }
    result.text += InstructionLine(f, ctx, walk.shape);
    // The step comes from the walker, not from the formatter's cursor, so a formatting slip cannot
    // shift the following instructions.
    at += walk.shape.length;
  }
  return result;
}

// Takes the arguments without the program name. Returns 0 on success, 2 for a wrong command line,
// and 1 when the file cannot be read, parsed or fully decoded.
int RunDisassembler(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr const char* kUsage =
      "usage: qvdis FILE.EXE\n       qvdis --image FILE   (an image without the stub)\n";
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage << "Shows the header, tables and code of a compiled Quorvel program, one "
                     "instruction a line.\n";
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "qvdis (Quorvel for Linux) version 1.52\n";
    return 0;
  }
  bool bare = args.size() == 2 && args[0] == "--image";
  // A lone argument starting with '-' is taken for an option, so a file with such a name needs a
  // path in front, as in ./-x.
  bool plain = args.size() == 1 && !args[0].empty() && args[0][0] != '-';
  if (!bare && !plain) {
    err << kUsage;
    return 2;
  }
  const std::string& path = args.back();
  // The most an image can hold is all that is ever read, so /dev/zero is a short job.
  FileRead file = ReadFileAtMost(path, bare ? kMaxImageSize : kMaxExecutableSize);
  if (!file.ok()) {
    err << "qvdis: cannot read " << path << ": " << FileReadProblem(file) << "\n";
    return 1;
  }
  const std::vector<uint8_t>& bytes = file.bytes;
  ReadResult read = bare ? ReadProgramImage(bytes.data(), bytes.size()) : ReadExecutable(bytes);
  if (!read.ok()) {
    err << "qvdis: " << path << ": " << ReadFailureMessage(read) << "\n";
    return 1;
  }
  // The listing is written before the result is checked, so a program with bad code still shows
  // its header and the instructions up to the fault.
  out << DisassembleHeader(read.image);
  Disassembly code = DisassembleCode(read.image);
  out << code.text;
  if (!code.ok) {
    // Both positions are given because the code starts partway into the file: with code at 2000,
    // code offset 35 is file offset 2035.
    err << "qvdis: " << path << ": code offset " << code.error_offset << " (file offset "
        << read.code_offset + code.error_offset << "): " << code.error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace qv::image
