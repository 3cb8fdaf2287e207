#include "engine/translated_print.h"

#include <string_view>

#include "engine/file_table.h"
#include "engine/format_number.h"
#include "engine/translator.h"
#include "image/byte_order.h"
#include "image/opcodes.h"
#include "image/operands.h"

namespace qv::engine::translation {
namespace {

// Items after the first of one translated PRINT; a longer run goes on in a second one.
constexpr uint32_t kMaxPrintItems = 32;
// The text gathered before it goes to the console; a longer literal goes on its own.
constexpr size_t kPrintBuffer = 512;

bool IsPrintItem(uint8_t op) {
  return op == static_cast<uint8_t>(Opcode::kPrintLast) ||
         op == static_cast<uint8_t>(Opcode::kPrintSemicolon) ||
         op == static_cast<uint8_t>(Opcode::kPrintComma);
}

// One PRINT item at [start]: its block of numeric operations and its result, a string literal
// or a number the translated LET reads.
bool ReadItem(Engine& e, uint32_t start, TranslatedPrintItem& item) {
  Machine& m = e.m;
  Translator tr(e);
  TranslatedInstruction block;
  uint32_t pos = start + 1;
  if (!tr.Block(pos, block)) return false;
  uint8_t kind = m.code[pos];
  if (kind == kStringLiteral) {
    uint16_t index = image::ReadBigEndian16(m.code.data() + pos + 1);
    if (index >= m.literals.size()) return false;
    const image::LiteralEntry& lit = m.literals[index];
    if (static_cast<size_t>(lit.offset) + lit.length > m.literal_pool.size()) return false;
    item.literal = true;
    item.text_at = lit.offset;
    item.text_length = lit.length;
    pos += 3;
  } else {
    if (!tr.Source(pos, item.value, true)) return false;
    item.integer_text = PrintsAsInteger(kind) || PrintsAsLong(kind);
  }
  item.kind = kind;
  // A FUNCTION call runs its body between the items; the byte path keeps such an item.
  if (tr.Called()) return false;
  item.start = start;
  item.next = pos;
  item.separator = m.code[start];
  item.first_op = block.first_op;
  item.op_count = block.op_count;
  return true;
}

// The text of a translated PRINT on its way to the console.
class PrintText {
 public:
  explicit PrintText(Platform& platform) : platform_(platform) {}
  ~PrintText() { Flush(); }

  void Add(std::string_view text) {
    if (text.size() > kPrintBuffer - used_) {
      Flush();
      if (text.size() > kPrintBuffer) {
        platform_.PutString(text);
        return;
      }
    }
    text.copy(buffer_ + used_, text.size());
    used_ += text.size();
  }
  void AddNumber(bool integer_text, double value) {
    if (kPrintNumberRoom > kPrintBuffer - used_) Flush();
    used_ += PrintNumberInto(buffer_ + used_, integer_text, value);
  }
  // The text gathered so far, handed over: the buffer is empty again.
  std::string_view Take() {
    size_t n = used_;
    used_ = 0;
    return std::string_view(buffer_, n);
  }
  void Flush() {
    if (used_ == 0) return;
    size_t n = used_;
    used_ = 0;
    platform_.PutString(std::string_view(buffer_, n));
  }

 private:
  Platform& platform_;
  char buffer_[kPrintBuffer];
  size_t used_ = 0;
};

bool PrintHandler(Run& r, const TranslatedInstruction& t) {
  Machine& m = r.m;
  Engine& e = *r.e;
  const TranslatedPrintItem* items = m.translated.print_items.data() + t.first_print;
  const TranslatedOp* ops = m.translated.ops.data();
  const uint32_t count = r.steps_left != nullptr ? t.print_count : 1;
  PrintText text(e.platform);
  for (uint32_t k = 0; k < count; ++k) {
    const TranslatedPrintItem& item = items[k];
    if (k > 0) {
      // Each item after the first counts as the instruction it is: when the runner could not
      // start it, the run ends before it and the runner stops there as it would.
      if (*r.steps_left == 0) return true;
      --*r.steps_left;
      // The item stands where the byte loop would have started it: an error the byte path
      // raises for it reports its offset.
      m.instruction_start = item.start;
    }
    if (item.op_count != 0) {
      for (const TranslatedOp *op = ops + item.first_op, *end = op + item.op_count; op != end; ++op)
        if (!op->handler(r, *op)) {
          text.Flush();
          m.ip = item.start;
          return false;
        }
    }
    if (item.literal) {
      text.Add(std::string_view(reinterpret_cast<const char*>(m.literal_pool.data()) + item.text_at,
                                item.text_length));
    } else {
      double v = r.Real(item.value);
      if (r.handed_back) {
        text.Flush();
        m.ip = item.start;
        return false;
      }
      text.AddNumber(item.integer_text, v);
    }
    m.ip = item.next;
    if (item.separator == static_cast<uint8_t>(Opcode::kPrintSemicolon)) continue;
    if (item.separator == static_cast<uint8_t>(Opcode::kPrintComma))
      e.platform.PutStringToZone(text.Take());
    else
      e.platform.PutLine(text.Take());
    // The console may run an event handler (a window's paint) that ends the program.
    if (m.end_flag) return true;
  }
  return true;
}

// PRINT #: one item to the current file, as the byte path writes it. A file that is not open
// or not open for output is refused before anything is written: the item is handed back and
// the byte path reports it. A write that fails part way is the byte path's error too, raised
// here at the same offset; trapped, the program goes on after the item as it would there.
bool FilePrintHandler(Run& r, const TranslatedInstruction& t) {
  Machine& m = r.m;
  Engine& e = *r.e;
  const TranslatedPrintItem& item = m.translated.print_items[t.first_print];
  const TranslatedOp* ops = m.translated.ops.data();
  for (const TranslatedOp *op = ops + item.first_op, *end = op + item.op_count; op != end; ++op)
    if (!op->handler(r, *op)) return false;
  FileItem out;
  out.kind = item.kind;
  if (item.literal) {
    out.is_string = true;
    out.text = std::string_view(
        reinterpret_cast<const char*>(m.literal_pool.data()) + item.text_at, item.text_length);
  } else {
    out.number = r.Real(item.value);
    if (r.handed_back) return false;
  }
  PrintEnd end = item.separator == static_cast<uint8_t>(Opcode::kPrintFileLast)    ? PrintEnd::kNewLine
                 : item.separator == static_cast<uint8_t>(Opcode::kPrintFileComma) ? PrintEnd::kZone
                                                                                   : PrintEnd::kNothing;
  if (!e.files.CanPrint(m.current_file)) return false;
  m.ip = item.next;
  int error = e.files.Print(m.current_file, out, end);
  if (error != 0) {
    e.FailStatement(error);  // returns only when trapped
    e.abort_instruction = false;
  }
  return true;
}

}  // namespace

bool ReadFilePrintItem(Engine& e, uint32_t start, uint32_t& pos, TranslatedInstruction& t) {
  TranslatedCode& tc = e.m.translated;
  TranslatedPrintItem item;
  if (!ReadItem(e, start, item)) return false;
  t.first_print = static_cast<uint32_t>(tc.print_items.size());
  t.print_count = 1;
  tc.print_items.push_back(item);
  t.first_op = t.op_count = 0;
  t.form = kNothing;
  t.handler = &FilePrintHandler;
  t.calls_platform = true;  // a COM port's write is the platform's
  pos = item.next;
  return true;
}

bool ReadPrintItems(Engine& e, uint32_t start, uint32_t& pos, TranslatedInstruction& t) {
  Machine& m = e.m;
  TranslatedCode& tc = m.translated;
  t.first_print = static_cast<uint32_t>(tc.print_items.size());
  t.print_count = 0;
  uint32_t at = start;
  while (t.print_count < kMaxPrintItems && IsPrintItem(m.code[at]) &&
         at + 1024 <= m.code_limit) {
    const size_t op_mark = tc.ops.size();
    TranslatedPrintItem item;
    if (!ReadItem(e, at, item)) {
      tc.ops.resize(op_mark);
      break;
    }
    tc.print_items.push_back(item);
    ++t.print_count;
    at = item.next;
    if (item.separator == static_cast<uint8_t>(Opcode::kPrintLast)) break;
  }
  if (t.print_count == 0) return false;
  // The operations run item by item inside the handler, not before it.
  t.first_op = t.op_count = 0;
  t.form = kNothing;
  t.handler = &PrintHandler;
  t.calls_platform = true;
  pos = at;
  return true;
}

}  // namespace qv::engine::translation
