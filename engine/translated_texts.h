// The texts of translated instructions: string operands as a small tree of nodes (variables,
// literals, temporaries written by the same instruction, the string functions of plain
// arguments), and the concatenations with the text each one made in its last run.
//
// A translated instruction that writes texts works in two steps. First every operation runs
// on views and scratch texts, touching no descriptor and no cell, so that anything it cannot
// do plainly (a local beyond its table, ASC of the empty string) hands the instruction back
// with nothing changed. Then the string stores run in the byte path's order, through the
// string store itself and with the instruction pointer where that path has it, so the cells
// taken, the search start, the heap's growth and an error 501 are the byte path's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv::engine {

struct TranslatedSource;

struct TextNode {
  enum Kind : uint8_t {
    kVariable,       // global string variable, slot [index]
    kLocalVariable,  // string variable [index] above the level's base
    kWritten,        // the string temporary an earlier concatenation wrote: entry [index]
    kLiteral,        // [length] bytes of the literal pool at [index]
    // Text-valued built-in functions: arguments in [text] and [number].
    kChr, kLeft, kRight, kMid, kStr, kSpace, kUcase,
    // Number-valued ones (read through a numeric source of type kTextNumber).
    kLen, kInstr, kInstrFrom, kAsc, kVal,
  };
  Kind kind = kVariable;
  uint8_t argument_kind = 0;  // STR$: the operand kind of its argument (it decides the form)
  bool in_heap = false;       // the text it gives may lie in a cell chain
  uint32_t index = 0;
  uint32_t length = 0;
  uint32_t text[2] = {};      // node numbers of the text arguments, in order
  uint32_t number[2] = {};    // entries of TranslatedTexts::numbers, in order
  std::string own;            // the text of a function that makes one
};

struct TextConcatenation {
  uint8_t temp = 0;           // the string temporary written
  uint32_t left = 0, right = 0;  // node numbers
  uint32_t ip = 0;            // the code offset the byte path stands at when it stores
  std::string text;           // the text of the last run, before the store
};

struct TranslatedTexts {
  std::vector<TextNode> nodes;
  std::vector<TranslatedSource> numbers;
  std::vector<TextConcatenation> concatenations;
  std::string value;          // a LET's value copied out of the heap before its store
};

}  // namespace qv::engine
