// Random programs of the instructions the engine runs in translated form (LET into variables
// and elements of one and two dimensions (DIM again with another shape between their runs),
// IF, DO and LOOP conditions, GOTO, FOR loops and their NEXT, INT, FIX and ABS, GOSUB and
// RETURN, calls of a recursive FUNCTION of two parameters, PRINT items, LET of texts with
// concatenations, comparisons and the string functions) with everything around their plain
// cases: every
// operation in both modes, ^, zero divisors, out-of-range and wrong-count subscripts, arrays of
// another element kind, temporaries read before they are written, local operands at level 0,
// trapping on and off, with PRINTs among them. Each program ends by printing every variable
// and element (a program the budget ends shows what its PRINTs printed). Run with and
// without the translated form, a program must print the same, report the same errors at the
// same offsets and end with the same status (the unit test and the fuzz target both use it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform.h"
#include "engine/runtime.h"
#include "image/functions.h"
#include "image/operands.h"
#include "image/program_image.h"

namespace qv::engine::random_program {

// Reads the bytes it is given one at a time, then zeros.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  int Pick(int n) { return Next() % n; }
  bool More() const { return at_ < size_; }

 private:
  const uint8_t* data_;
  size_t size_, at_ = 0;
};

class Writer {
 public:
  explicit Writer(Bytes& in) : in_(in) {}

  image::ProgramImage Build() {
    using namespace qv::image;
    img_.int_constants = {0, 1, -1, 7, 2, 32767, -32768, 300, 13, 5};
    img_.long_constants = {0, 100000, -70000, 2147483647, 3};
    img_.single_constants = {0.0f, 0.5f, -2.5f, 1e10f, 3.75f, 2.0f};
    img_.int_count = kInts - 1;
    img_.long_count = kLongs - 1;
    img_.single_count = kSingles - 1;
    img_.array_count = 5;  // 3: two dimensions, 4: never dimensioned
    img_.string_count = kStrings - 1;
    // Literals for PRINT: a word, an empty text, and one as long as a print zone; then the
    // texts' own from kTextLiterals on: "", "AB", "HELLO WORLD", "XYZXYZ", "X".
    const std::string_view texts[] = {"ab", "", "zone-long-literal!", "", "AB", "HELLO WORLD",
                                      "XYZXYZ", "X"};
    for (std::string_view text : texts) {
      img_.literals.push_back({static_cast<uint16_t>(img_.literal_pool.size()),
                               static_cast<uint16_t>(text.size())});
      img_.literal_pool.insert(img_.literal_pool.end(), text.begin(), text.end());
    }
    if (in_.Pick(3) == 0) {  // SETERRLEVEL 5: trappable errors set ERR and go on
      Emit({242, 255, 254});
      Ref(kIntConst, 9);
    }
    // Array 0 of integers, 1 of singles, 2 of longs, each 0..6.
    const uint8_t kinds[3] = {kIntElem, kSingleElem, kLongElem};
    for (uint8_t a = 0; a < 3; ++a) {
      Emit({207, kinds[a], 0, a, 1, 255, 254});
      Ref(kIntConst, 3);
    }
    Dim2(4, 9);  // array 3: integers (2, 3)
    size_t start = img_.code.size();
    std::vector<size_t> starts;
    for (int n = 0; n < 24 && in_.More(); ++n) {
      starts.push_back(img_.code.size());
      Instruction(start, starts);
    }
    // The results: every variable and element, printed.
    for (uint16_t k = 0; k < kInts; ++k) Print(kIntVar, k);
    for (uint16_t k = 0; k < kLongs; ++k) Print(kLongVar, k);
    for (uint16_t k = 0; k < kSingles; ++k) Print(kSingleVar, k);
    for (uint16_t k = 0; k < kStrings; ++k) Print(kStringVar, k);
    const uint16_t subscripts[] = {0, 1, 4, 9, 3};  // 0, 1, 2, 5, 7
    for (uint8_t a = 0; a < 3; ++a)
      for (uint16_t s : subscripts) {
        Emit({200, 255, 254, kinds[a], 0, a, 1});
        Ref(kIntConst, s);
      }
    // Array 3 in the elements both of its shapes have.
    for (uint16_t s : subscripts) {
      Emit({200, 255, 254, kIntElem, 0, 3, 2});
      Ref(kIntConst, s == 3 ? 1 : s % 2);
      Ref(kIntConst, s == 4 ? 0 : 1);
    }
    Emit({0});
    Subroutine();
    Function();
    return img_;
  }

 private:
  static constexpr uint16_t kInts = 4, kLongs = 2, kSingles = 3, kStrings = 3;
  static constexpr uint16_t kTextLiterals = 3;  // the first literal of the texts' own
  static constexpr uint16_t kFunctionCode = 80;  // entry 0: F%(N%, X!) or F!(N%, X!)

  // The GOSUB target: one or two LETs and a RETURN after the main program's end.
  void Subroutine() {
    size_t at = img_.code.size();
    for (size_t field : gosubs_) {
      img_.code[field + 2] = static_cast<uint8_t>(at >> 8);
      img_.code[field + 3] = static_cast<uint8_t>(at);
    }
    int n = 1 + in_.Pick(2);
    for (int k = 0; k < n; ++k) Let();
    Emit({213});
  }

  // The FUNCTION: locals l%0 (the result of an integer one), l%1 (N%), l%2, l!0 (the result
  // of a single one), l!1 (X!), l!2; a LET or two, then, while N% > 0, a call of itself with
  // N% - 1 (levels and the budget bound the rest, and both paths must stop alike).
  void Function() {
    using namespace qv::image;
    size_t header = img_.code.size();
    uint8_t result = in_.Pick(2) ? kLocalIntVar : kLocalSingleVar;
    img_.functions.push_back({static_cast<uint16_t>(header), result});
    Emit({50});
    size_t end_field = img_.code.size();
    Jump(0);
    Emit({0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 2, kLocalIntVar, 0, 1, kLocalSingleVar, 0, 1});
    int n = 1 + in_.Pick(2);
    for (int k = 0; k < n; ++k) Let();
    // IF l%1 > 0 THEN l(result) = l(result) + F(l%1 - 1, operand)
    Emit({202, 255, kOpGreater, 1, 0});
    Ref(kLocalIntVar, 1);
    Ref(kIntConst, 0);
    Emit({254});
    Ref(kIntTemp, 0);
    size_t skip = img_.code.size();
    Jump(0);
    Emit({61, 255, kOpSub, 1, 1});
    Ref(kLocalIntVar, 1);
    Ref(kIntConst, 1);
    Emit({kOpAdd, static_cast<uint8_t>(in_.Pick(2)), 2});
    Ref(result, 0);
    Ref(kFunctionCall, kFunctionCode);
    Ref(kIntTemp, 1);
    Plain();
    Emit({254});
    Ref(in_.Pick(2) ? kRealTemp : kIntTemp, 2);
    Emit({255, 254});
    Ref(result, 0);
    size_t after = img_.code.size();
    img_.code[skip + 2] = static_cast<uint8_t>(after >> 8);
    img_.code[skip + 3] = static_cast<uint8_t>(after);
    if (in_.Pick(3) == 0) Let();
    Emit({53});
    size_t end = img_.code.size();
    img_.code[end_field + 2] = static_cast<uint8_t>(end >> 8);
    img_.code[end_field + 3] = static_cast<uint8_t>(end);
  }

  void Emit(std::initializer_list<uint8_t> bytes) {
    img_.code.insert(img_.code.end(), bytes.begin(), bytes.end());
  }
  void Ref(uint8_t kind, uint16_t index) {
    Emit({kind, static_cast<uint8_t>(index >> 8), static_cast<uint8_t>(index)});
  }
  void Jump(size_t target) {
    Emit({0, 0, static_cast<uint8_t>(target >> 8), static_cast<uint8_t>(target)});
  }
  void Print(uint8_t kind, uint16_t index) {
    Emit({200, 255, 254});
    Ref(kind, index);
  }

  // A plain operand: constant, variable (sometimes a local one), temporary.
  void Plain() {
    using namespace qv::image;
    switch (in_.Pick(10)) {
      case 0: Ref(kIntConst, static_cast<uint16_t>(in_.Pick(10))); break;
      case 1: Ref(kLongConst, static_cast<uint16_t>(in_.Pick(5))); break;
      case 2: Ref(kSingleConst, static_cast<uint16_t>(in_.Pick(6))); break;
      case 3: Ref(kIntVar, static_cast<uint16_t>(in_.Pick(kInts))); break;
      case 4: Ref(kLongVar, static_cast<uint16_t>(in_.Pick(kLongs))); break;
      case 5: Ref(kSingleVar, static_cast<uint16_t>(in_.Pick(kSingles))); break;
      case 6: Ref(in_.Pick(2) ? kLocalIntVar : kLocalSingleVar, static_cast<uint16_t>(in_.Pick(3))); break;
      case 7: Ref(kIntTemp, static_cast<uint16_t>(in_.Pick(4))); break;
      case 8: Ref(kRealTemp, static_cast<uint16_t>(in_.Pick(4))); break;
      default: Ref(kIntVar, static_cast<uint16_t>(in_.Pick(kInts))); break;
    }
  }
  // DIM of array 3 with the bounds of the int constants [first] and [second] (2, 5 or 5, 2:
  // as many elements in another shape), each element then set to a value of its own place.
  void Dim2(uint16_t first, uint16_t second) {
    using namespace qv::image;
    Emit({207, kIntElem, 0, 3, 2, 255, 254});
    Ref(kIntConst, first);
    Emit({255, 254});
    Ref(kIntConst, second);
    const int rows = first == 4 ? 3 : 6, columns = first == 4 ? 6 : 3;
    const uint16_t places[6] = {0, 1, 4, 3, 9, 8};  // the int constants 0, 1, 2, 7, 5, 13
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < columns; ++j) {
        Emit({61, 255, 254});
        Ref(kIntConst, static_cast<uint16_t>((i * 7 + j * 3) % 10));
        Emit({255, 254, kIntElem, 0, 3, 2});
        Ref(kIntConst, places[i]);
        Ref(kIntConst, places[j]);
      }
  }
  // An element of any numeric kind: of the arrays of one dimension mostly one subscript, of
  // array 3 mostly two, sometimes the other count (error 523).
  void Element() {
    using namespace qv::image;
    const uint8_t kinds[4] = {kIntElem, kSingleElem, kLongElem, kLocalIntElem};
    // Array 4 and the other count end the program (523 is not trapped): rare.
    int pick = in_.Pick(40);
    uint16_t array = static_cast<uint16_t>(pick == 0 ? 4 : pick < 12 ? 3 : pick % 3);
    Ref(kinds[in_.Pick(4)], array);
    int count = (array == 3) != (in_.Pick(24) == 0) ? 2 : 1;
    Emit({static_cast<uint8_t>(count)});
    const uint16_t in_range[3] = {0, 1, 4};  // 0, 1, 2: inside either shape of array 3
    for (int k = 0; k < count; ++k) {
      if (array == 3 && in_.Pick(4) != 0)
        Ref(kIntConst, in_range[in_.Pick(3)]);
      else
        Plain();
    }
  }
  // INT, FIX, ABS (or SQR, which the translated form leaves to the byte path) of a plain operand.
  void Call() {
    using namespace qv::image;
    const uint16_t codes[4] = {kIntFunction, kFixFunction, kAbsFunction, 47};
    Ref(kFunctionCall, codes[in_.Pick(4)]);
    Plain();
  }
  // F(N%, X!) of two plain operands (the small integer constants keep most recursions short).
  void UserCall() {
    using namespace qv::image;
    Ref(kFunctionCall, kFunctionCode);
    if (in_.Pick(2)) Ref(kIntConst, static_cast<uint16_t>(in_.Pick(5))); else Plain();
    Plain();
  }
  // A text: a string variable (global or local), a literal, a string temporary (written or
  // not), or one of the string functions the translated form runs, of texts and numbers.
  void Text(int depth = 0) {
    using namespace qv::image;
    int pick = in_.Pick(depth < 3 ? 14 : 7);
    switch (pick) {
      case 0: case 1: Ref(kStringVar, static_cast<uint16_t>(in_.Pick(kStrings))); return;
      case 2: Ref(kLocalStringVar, static_cast<uint16_t>(in_.Pick(4))); return;
      case 3: case 4: Ref(kStringLiteral, static_cast<uint16_t>(kTextLiterals + in_.Pick(5))); return;
      case 5: Ref(kStringTemp, static_cast<uint16_t>(in_.Pick(4))); return;
      case 6: Ref(kStringVar, 0); return;
      case 7: Ref(kFunctionCall, 101); Count(); return;                   // CHR$
      case 8: Ref(kFunctionCall, in_.Pick(2) ? 102 : 103); Text(depth + 1); Count(); return;
      case 9: case 10: Ref(kFunctionCall, 104); Text(depth + 1); Count(); Count(); return;
      case 11: Ref(kFunctionCall, 105); Operand(); return;              // STR$
      case 12: Ref(kFunctionCall, 107); Count(); return;                // SPACE$
      default: Ref(kFunctionCall, 113); Text(depth + 1); return;        // UCASE$
    }
  }
  // A count or position: mostly a constant or a variable, now and then any plain operand.
  void Count() {
    using namespace qv::image;
    switch (in_.Pick(4)) {
      case 0: Ref(kIntConst, static_cast<uint16_t>(in_.Pick(10))); break;
      case 1: Ref(kIntVar, static_cast<uint16_t>(in_.Pick(kInts))); break;
      case 2: Ref(kSingleVar, static_cast<uint16_t>(in_.Pick(kSingles))); break;
      default: Plain(); break;
    }
  }
  // A number of texts: LEN, INSTR of two or three arguments, ASC (1004 on ""), VAL.
  void TextNumber() {
    using namespace qv::image;
    switch (in_.Pick(5)) {
      case 0: Ref(kFunctionCall, 5); Text(1); return;
      case 1: Ref(kFunctionCall, 23); Text(1); Text(1); return;
      case 2: Ref(kFunctionCall, 22); Count(); Text(1); Text(1); return;
      case 3: Ref(kFunctionCall, 1); Text(1); return;
      default: Ref(kFunctionCall, 11); Text(1); return;
    }
  }
  // LET of a text: concatenations and comparisons in the block, a text as the value, a
  // string variable as the target (now and then a temporary, which the byte path stores).
  void TextLet() {
    using namespace qv::image;
    Emit({61});
    if (in_.Pick(3) == 0) {
      Block();
      Text();
    } else {  // S$ = A$ + B$ + ...: concatenations into temporaries, the last one the value
      Emit({255});
      int n = 1 + in_.Pick(3);
      uint8_t dest = 0;
      for (int k = 0; k < n; ++k) {
        uint8_t written = dest;
        dest = static_cast<uint8_t>(in_.Pick(4));
        Emit({kOpAdd, 0, dest});
        if (k > 0 && in_.Pick(4)) Ref(kStringTemp, written); else Text();
        Text();
      }
      Emit({254});
      Ref(kStringTemp, dest);
    }
    Emit({255, 254});
    switch (in_.Pick(6)) {
      case 0: Ref(kLocalStringVar, static_cast<uint16_t>(in_.Pick(4))); break;
      case 1: Ref(kStringTemp, static_cast<uint16_t>(in_.Pick(4))); break;
      default: Ref(kStringVar, static_cast<uint16_t>(in_.Pick(kStrings))); break;
    }
  }
  void Operand() {
    switch (in_.Pick(7)) {
      case 0: Element(); break;
      case 1: Call(); break;
      case 2: UserCall(); break;
      default: Plain(); break;
    }
  }
  void Block() {
    using namespace qv::image;
    static const uint8_t ops[] = {kOpMul, kOpAdd, kOpSub, kOpDiv, kOpIntDiv, kOpPow, kOpMod,
                                  kOpOr, kOpAnd, kOpLess, kOpEqual, kOpGreater,
                                  kOpGreaterEqual, kOpLessEqual, kOpNotEqual};
    Emit({255});
    int n = in_.Pick(4);
    for (int k = 0; k < n; ++k) {
      if (in_.Pick(4) == 0) {  // on texts: a concatenation, mostly, or a comparison
        static const uint8_t text_ops[] = {kOpAdd, kOpAdd, kOpAdd, kOpLess, kOpEqual,
                                           kOpGreater, kOpGreaterEqual, kOpLessEqual,
                                           kOpNotEqual, kOpSub};
        Emit({text_ops[in_.Pick(sizeof text_ops)], static_cast<uint8_t>(in_.Pick(4) ? 0 : 1),
              static_cast<uint8_t>(in_.Pick(4))});
        Text();
        Text();
        continue;
      }
      if (in_.Pick(5) == 0) {  // a number of texts on the left of a numeric operation
        Emit({ops[in_.Pick(sizeof ops)], static_cast<uint8_t>(in_.Pick(2)),
              static_cast<uint8_t>(in_.Pick(4))});
        TextNumber();
        Operand();
        continue;
      }
      Emit({ops[in_.Pick(sizeof ops)], static_cast<uint8_t>(in_.Pick(2)),
            static_cast<uint8_t>(in_.Pick(4))});
      Operand();
      Operand();
    }
    Emit({254});
  }
  // FOR over one LET and its NEXT: the loop variable of each kind NEXT steps (global and
  // local integers and singles, longs), limits and steps of integers or reals, either sign.
  void ForLoop(const std::vector<size_t>& starts) {
    using namespace qv::image;
    Emit({239});
    Block();
    Plain();
    Block();
    Plain();
    Block();
    Plain();
    switch (in_.Pick(6)) {
      case 0: Ref(kLocalIntVar, static_cast<uint16_t>(in_.Pick(3))); break;
      case 5: Ref(kLocalLongVar, static_cast<uint16_t>(in_.Pick(kLongs))); break;
      case 1: Ref(kSingleVar, static_cast<uint16_t>(in_.Pick(kSingles))); break;
      case 2: Ref(kLongVar, static_cast<uint16_t>(in_.Pick(kLongs))); break;
      default: Ref(kIntVar, static_cast<uint16_t>(in_.Pick(kInts))); break;
    }
    size_t exit_at = img_.code.size();
    Jump(0);
    if (in_.Pick(4) == 0) {  // a GOTO out of the loop pops it
      Emit({201});
      Jump(starts[in_.Pick(static_cast<int>(starts.size()))]);
    } else {
      Let();
    }
    Emit({240});
    size_t after = img_.code.size();
    img_.code[exit_at + 2] = static_cast<uint8_t>(after >> 8);
    img_.code[exit_at + 3] = static_cast<uint8_t>(after);
  }
  void Let() {
    using namespace qv::image;
    Emit({61});
    Block();
    Operand();
    Emit({255, 254});
    switch (in_.Pick(5)) {
      case 0: Ref(kIntVar, static_cast<uint16_t>(in_.Pick(kInts))); break;
      case 1: Ref(kLongVar, static_cast<uint16_t>(in_.Pick(kLongs))); break;
      case 2: Ref(kSingleVar, static_cast<uint16_t>(in_.Pick(kSingles))); break;
      case 3: Ref(kLocalSingleVar, static_cast<uint16_t>(in_.Pick(3))); break;
      default: Element(); break;
    }
  }
  // PRINT of one to six items (literals and numeric operands after a block of operations),
  // each followed by ";" or ","; the last one mostly ends the line.
  void PrintItems() {
    using namespace qv::image;
    int count = 1 + in_.Pick(6);
    for (int k = 0; k < count; ++k) {
      bool last = k == count - 1 && in_.Pick(4) != 0;
      Emit({static_cast<uint8_t>(last ? 200 : in_.Pick(3) == 0 ? 209 : 206)});
      Block();
      if (in_.Pick(3) == 0)
        Ref(kStringLiteral, static_cast<uint16_t>(in_.Pick(3)));
      else
        Operand();
    }
  }
  void Instruction(size_t first, const std::vector<size_t>& starts) {
    using namespace qv::image;
    switch (in_.Pick(15)) {
      case 14: PrintItems(); return;
      case 11:  // PRINT of an element or another operand on the way: what a run shows before
                // the budget ends an endless loop is compared too
        Emit({200, 255, 254});
        if (in_.Pick(2)) Element(); else Operand();
        return;
      case 12:
      case 13: TextLet(); return;
      case 10:  // DIM array 3 again, in either shape
        if (in_.Pick(2)) Dim2(4, 9); else Dim2(9, 4);
        return;
      case 8:  // GOSUB to the subroutine after the program's end
        Emit({212});
        gosubs_.push_back(img_.code.size());
        Jump(0);
        return;
      case 9:  // RETURN: back from nothing (error 526), or out of a GOSUB that jumped back here
        Emit({213});
        return;
      case 6:  // GOTO or EXIT DO forward over nothing, or back to an earlier instruction
        Emit({static_cast<uint8_t>(in_.Pick(2) ? 201 : 49)});
        Jump(in_.Pick(2) ? img_.code.size() + 4 : starts[in_.Pick(static_cast<int>(starts.size()))]);
        return;
      case 7: ForLoop(starts); return;
      case 0:
      case 1:
      case 2: Let(); return;
      case 3: {  // IF: a jump forward over the next instruction, or back to an earlier one
        Emit({202});
        Block();
        Operand();
        size_t here = img_.code.size();
        Jump(in_.Pick(2) ? here + 4 : starts[in_.Pick(static_cast<int>(starts.size()))]);
        return;
      }
      default: {  // DO or LOOP WHILE / UNTIL; LOOP jumps back (the budget ends endless ones)
        bool loop = in_.Pick(2) == 0;
        uint8_t kind = static_cast<uint8_t>(in_.Pick(3));  // 0: a plain DO or LOOP, no condition
        Emit({static_cast<uint8_t>(loop ? 48 : 47), kind});
        if (kind == 0) {
          if (loop) Jump(starts[in_.Pick(static_cast<int>(starts.size()))]);
          return;
        }
        size_t jump_at = img_.code.size();
        Jump(loop ? starts[in_.Pick(static_cast<int>(starts.size()))] : first);
        Block();
        Operand();
        if (!loop) {  // DO exits to just after itself
          size_t after = img_.code.size();
          img_.code[jump_at + 2] = static_cast<uint8_t>(after >> 8);
          img_.code[jump_at + 3] = static_cast<uint8_t>(after);
        }
        return;
      }
    }
  }

  Bytes& in_;
  image::ProgramImage img_;
  std::vector<size_t> gosubs_;  // jump fields of the GOSUBs, patched to the subroutine
};

inline image::ProgramImage RandomProgram(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  return Writer(in).Build();
}

// Records what the program shows; touches no file.
class RecordingPlatform final : public Platform {
 public:
  explicit RecordingPlatform(std::vector<uint8_t> exe) : exe_(std::move(exe)) {}
  std::string out;

  bool ReadProgramFile(std::string_view, std::vector<uint8_t>& bytes) override {
    bytes = exe_;
    return true;
  }
  bool Poll() override { return false; }
  void ReportRuntimeError(int n, uint32_t at) override {
    out += "[error " + std::to_string(n) + " at " + std::to_string(at) + "]";
  }
  void ReportInitializationError(int n) override { out += "[init " + std::to_string(n) + "]"; }
  void ReportVersionError() override { out += "[version]"; }
  void ReportMathNotice(std::string_view text) override { out += "[" + std::string(text) + "]"; }
  void ReportStackOverflow() override { out += "[stack]"; }
  void PutChar(uint8_t c) override { out += static_cast<char>(c); }
  void PutString(std::string_view text) override { out += text; }
  void NewLine() override { out += '\n'; }
  void AdvanceToZone() override { out += '\t'; }
  int PrintColumn() override { return 1; }
  void Clear() override {}
  void Locate(int, int, int) override {}
  void ScrollArea(int, int, int, int) override {}
  void SetPrinterMode(bool) override {}
  void Beep() override {}
  std::string ReadLine(bool) override { throw ProgramEnd{0}; }
  std::string Inkey() override { return {}; }
  int Csrlin() override { return 1; }
  int Pos() override { return 1; }
  double FreeMem() override { return 1 << 20; }
  double OsType() override { return 2; }
  void Shell(std::string_view) override {}

 private:
  std::vector<uint8_t> exe_;
};

// What one run showed, with its exit status.
inline std::string Run(const image::ProgramImage& img, bool translate) {
  std::vector<uint8_t> exe(image::kStubSize, 0);
  std::vector<uint8_t> body = image::WriteProgramImage(img);
  exe.insert(exe.end(), body.begin(), body.end());
  RecordingPlatform platform(std::move(exe));
  RunOptions options;
  options.instruction_budget = 3000;
  options.translate = translate;
  int status = RunProgram(platform, "RANDOM.EXE", options);
  return platform.out + "[status " + std::to_string(status) + "]";
}

}  // namespace qv::engine::random_program
