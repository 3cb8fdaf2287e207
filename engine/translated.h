// The translated form of the hot instructions: LET into a numeric variable or element, IF,
// the conditions of DO and LOOP, GOTO and NEXT, with INT, FIX and ABS among their operands. Each is read from the code once, the first
// time it runs after a load, into typed operations whose operands point straight at their
// table slots, constants folded, the store fused into the instruction; running it reads no
// code bytes. One translated instruction runs straight on into the next one already
// translated, so a loop made of them stays inside the translated runner.
//
// The translated form never decides anything the byte path would decide differently: whatever
// it meets that is not its plain case (a subscript out of bounds, a zero divisor, a local slot
// beyond its table) makes it hand the instruction back untouched, and the byte path runs it
// from its opcode, raising the error at the offset it always reports. An instruction is
// translated only when that hand-back is free of side effects: its operations write nothing
// but the temporaries of this one instruction, and read no temporary before writing it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/translated_texts.h"

namespace qv::engine {

class Engine;

struct TranslatedSource {
  enum Type : uint8_t {
    kConstant,          // value / ivalue
    kInt16, kInt32, kSingle, kReal,  // at [at]: a global variable, a temporary
    kLocalInt16, kLocalInt32, kLocalSingle,  // slot [index] above the level's base
    kElement,           // numeric element: the first subscript in [sub], the others in
                        // TranslatedCode::subscripts from [more]
    kCall,              // INT, FIX or ABS (function code in [index]) of the plain [sub]
    kText,              // a text: node [index] of the instruction's texts (translated_texts.h)
    kTextNumber,        // LEN, INSTR, ASC or VAL: node [index]
  };
  Type type = kConstant;
  uint8_t element_kind = 0;   // kElement: the operand's global kind (7, 11, 4)
  bool local_array = false;   // kElement: the array number counts from the level's base
  uint16_t index = 0;         // local slot, or array number
  const void* at = nullptr;
  double value = 0;
  int32_t ivalue = 0;         // a constant as the integer fetch reads it
  // kElement: the subscript, kCall: the argument; a plain source of the types above (never
  // an element or a call).
  Type sub_type = kConstant;
  uint16_t sub_index = 0;
  const void* sub_at = nullptr;
  double sub_value = 0;
  int32_t sub_ivalue = 0;
  uint8_t subscripts = 1;     // kElement: how many
  // kElement: the subscript count and element kind in one word, as ArrayShape::form holds them.
  uint16_t ElementForm() const { return static_cast<uint16_t>(subscripts << 8 | element_kind); }
  uint16_t element_form = 0;  // kElement: ElementForm(), set when translated
  uint32_t more = 0;          // kElement: where the second one is in TranslatedCode::subscripts
};

// The most subscripts an element has in the translated form; more take the byte path.
inline constexpr int kMaxTranslatedDimensions = 8;

// An array's shape as the translated element reads use it, cached per array number and made
// again from the array's header whenever its descriptor differs from the one it was made
// from or a DIM has run since (DIM writes the headers; a block made at the same place by a
// later DIM may have other bounds).
struct ArrayShape {
  uint64_t place = ~0ull;     // the descriptor's start and end it was made from (ArrayPlace)
  uint32_t dims_made = ~0u;   // ArraySpace::dims_made then
  // TranslatedSource::ElementForm of the elements it has (0: none; every element of it then
  // takes the byte path).
  uint16_t form = 0;
  uint32_t first = 0;         // offset of the first element in the array space
  uint32_t size = 0;          // bytes of an element
  // Per dimension the upper bound + 1 (0 when negative): a subscript is in range when below
  // it taken unsigned, and the element number is made from these as the row-major product.
  uint32_t limit[kMaxTranslatedDimensions] = {};
};

struct TranslatedRun;
struct TranslatedOp;
struct TranslatedInstruction;
using TranslatedOpFn = bool (*)(TranslatedRun&, const TranslatedOp&);
using TranslatedFormFn = bool (*)(TranslatedRun&, const TranslatedInstruction&);

struct TranslatedOp {
  uint8_t code = 0;           // the typed operation (translated.cc)
  TranslatedOpFn handler = nullptr;  // its handler for the classes of its two operands
  void* dest = nullptr;       // the temporary written
  double* real_dest = nullptr;  // real-mode \ also writes the real temporary of its number
  TranslatedSource a, b;
  uint32_t text = 0;          // a concatenation: its entry in the texts' table
};

struct TranslatedInstruction {
  uint32_t call = 0;          // a call segment: its call in TranslatedCode::calls
  uint8_t form = 0;           // what the instruction is (translated.cc)
  TranslatedFormFn handler = nullptr;  // its handler for the class of its result operand
  uint8_t kind = 0;           // DO / LOOP kind byte
  uint32_t first_op = 0, op_count = 0;
  TranslatedSource result;    // the value or condition
  TranslatedSource target;    // LET: the variable or element stored into
  uint8_t target_kind = 0;    // LET: global kind of the target
  // LET of a constant into an element: the element's bytes, converted once when translated.
  uint8_t constant_bytes[4] = {};
  uint32_t next = 0;          // code offset of the next instruction
  uint32_t jump = 0;          // IF, DO, LOOP: the target of the jump
  // Set by a form whose handler may call the platform (output, a procedure): the runner then
  // asks the platform after it whether its polls are still known to be quiet.
  bool calls_platform = false;
  uint32_t first_print = 0;   // PRINT: its first item in TranslatedCode::print_items
  uint32_t print_count = 0;   // PRINT: how many items (translated_print.cc)
};

// One item of a translated PRINT: a run of PRINT items, one after another, is one translated
// instruction, its text handed to the console in one piece up to each "," and the line's end.
struct TranslatedPrintItem {
  uint32_t start = 0, next = 0;       // the item's opcode, and the instruction after it
  uint32_t first_op = 0, op_count = 0;
  uint8_t separator = 0;              // the opcode: PRINT item; / item, / last item
  bool literal = false;               // a string literal: [text_at], [text_length] in the pool
  bool integer_text = false;          // a number of an integer or long variable or element
  uint8_t kind = 0;                   // the result operand's kind (PRINT # shows integer kinds
                                      // with "%d")
  uint32_t text_at = 0, text_length = 0;
  TranslatedSource value;             // a number
};

// A FUNCTION call made by a translated instruction (translated_calls.cc). The instruction is
// cut at each call into segments: a segment runs the operations before its call and then
// enters the FUNCTION; its END FUNCTION runs the next segment, up to the instruction's own form.
struct TranslatedArgument {
  TranslatedSource source;    // a plain operand
  bool integral = false;      // an integer or long operand (bound as the byte path binds one)
  uint8_t kind = 0;           // the parameter's local kind and index
  uint16_t index = 0;
  uint8_t bind = 0;           // how it is bound (translated_calls.cc)
  int16_t int_value = 0;      // a constant for an integer parameter, as bound
  float single_value = 0;     // a constant for a single parameter, as bound
};
struct TranslatedCall {
  uint16_t function = 0;      // entry in the function table
  uint8_t result_kind = 0;    // global kind of the result (local 0)
  uint8_t slot = 0;           // the call result register the value goes to
  uint32_t caller_start = 0;  // the calling instruction's opcode
  uint32_t arguments_at = 0, arguments_end = 0;  // the caller's argument operands
  uint32_t parameter_list = 0, body = 0;         // the callee's count byte, its first instruction
  uint16_t ints = 0, longs = 0, singles = 0, strings = 0, arrays = 0;  // the callee's locals
  // The highest bases at which they still fit in their tables (sized at load).
  uint32_t int_room = 0, long_room = 0, single_room = 0, string_room = 0, array_room = 0;
  uint32_t first_argument = 0, argument_count = 0;  // in TranslatedCode::arguments
  // The caller's numeric temporaries read after the return that were written before the call.
  uint64_t live_ints = 0, live_reals = 0;
  int32_t resume = -1;        // the segment that goes on after the return
  bool first = true;          // no earlier call in the instruction: it may still hand back
};

struct TranslatedCode {
  // Per code offset of an opcode: kUntranslated, kNotTranslatable or an instruction number.
  std::vector<int32_t> at;
  std::vector<TranslatedInstruction> instructions;
  std::vector<TranslatedOp> ops;
  std::vector<TranslatedCall> calls;
  std::vector<TranslatedArgument> arguments;
  std::vector<TranslatedPrintItem> print_items;
  TranslatedTexts texts;
  std::vector<TranslatedSource> subscripts;  // the second and later subscripts of elements
  std::vector<ArrayShape> shapes;            // per array number (kArrayDescriptors)
  bool enabled = true;        // off: every instruction takes the byte path (tests compare)
};

inline constexpr int32_t kUntranslated = -1;
inline constexpr int32_t kNotTranslatable = -2;

// Forgets every translation (at load and CHAIN: the code and the tables are new).
void ResetTranslations(Engine& e, size_t code_size);

// Runs the instruction whose opcode is at the instruction start, translating it on its first
// run, and the translated instructions that follow it. False when the last one it came to has
// no translated form or handed itself back: the instruction start and pointer are then on
// that one's opcode, the byte loop's tests already made for it, and the byte path runs it.
bool RunTranslated(Engine& e);

}  // namespace qv::engine
