// Strings in the translated form: text operands, concatenation and comparison of texts, the
// string functions of plain arguments (CHR$, LEFT$, RIGHT$, MID$, STR$, SPACE$, UCASE$, and
// LEN, INSTR, ASC, VAL among numbers), and the LET of a text into a string variable with its
// store fused in. How a text instruction stays free of side effects until it cannot fail any
// more: engine/translated_texts.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qv::engine {

struct Machine;
struct TranslatedSource;
struct TranslatedOp;
struct TranslatedInstruction;
struct TranslatedTexts;

namespace translation {

class Translator;

// What the translator of one instruction knows about its texts.
struct TextTranslation {
  TextTranslation() { writer.fill(-1); }
  // Per string temporary: the concatenation of this instruction that wrote it last, or -1
  // (read before written: the byte path's business).
  std::array<int32_t, 200> writer;
  bool used = false;          // a text was read
  bool stores = false;        // a concatenation was translated
  bool let = false;           // the instruction is a LET of a text, which makes the stores
  int depth = 0;              // nesting of function arguments
};

// The sizes of the text tables before an instruction is read, to forget what a refused
// translation added.
struct TextMarks {
  size_t nodes, numbers, concatenations;
};
TextMarks MarkTexts(const TranslatedTexts& tt);
void ForgetTexts(TranslatedTexts& tt, const TextMarks& marks);

// Whether the operand at [pos] is a text (string kinds and string function calls).
bool IsTextOperand(const Machine& m, uint32_t pos);
// LEN, INSTR, ASC and VAL: numbers of texts.
bool IsTextNumberCall(uint16_t code);

// The function call at [pos] (a code IsTextNumberCall accepts) as a numeric source.
bool TranslateTextNumber(Translator& tr, uint32_t& pos, TranslatedSource& s);
// An operation whose left operand is a text; [pos] on that operand, past both on success.
bool TranslateTextOperation(Translator& tr, uint8_t op, uint8_t mode, uint8_t dest,
                            uint32_t& pos, TranslatedOp& d);
// The rest of a LET whose value operand at [pos] is a text: the value, the target's block and
// a string variable as the target.
bool TranslateTextLet(Translator& tr, uint32_t& pos, TranslatedInstruction& t);

}  // namespace translation
}  // namespace qv::engine
