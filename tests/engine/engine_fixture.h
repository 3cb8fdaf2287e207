// Test helpers for the engine core: an assembler that builds program images by hand (the
// tables, expression blocks, operands, jumps with labels) and a fake platform that records
// the console, so a test runs a whole image in-process through RunProgram.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/machine.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "image/operands.h"
#include "image/program_image.h"

namespace qv::engine::testing {

using namespace qv::image;

// An operand: kind, index and tail bytes (subscripts or arguments), written in one piece.
struct Operand {
  std::vector<uint8_t> bytes;
};

// Making a constant or literal operand may add a table entry to img, while Emit and its callers
// append to the code. An operand holds only an index, so use it with the Asm that made it. Jumps
// may name labels placed later, so run the image from Build, not img itself.
class Asm {
 public:
  Asm() {
    img.single_constants.push_back(0.0f);  // entry 0 is always 0.0
    img.int_count = 20;
    img.long_count = 20;
    img.single_count = 20;
    img.string_count = 20;
    img.array_count = 20;
  }

  ProgramImage img;

  // --- operands -------------------------------------------------------------------------
  static Operand Ref(uint8_t kind, uint16_t index) {
    // The index goes high byte first: 300 becomes 1, 44.
    return {{kind, static_cast<uint8_t>(index >> 8), static_cast<uint8_t>(index)}};
  }
  Operand Int(int16_t v) { return Ref(kIntConst, Pool(img.int_constants, v)); }
  Operand Long(int32_t v) { return Ref(kLongConst, Pool(img.long_constants, v)); }
  Operand Single(float v) { return Ref(kSingleConst, Pool(img.single_constants, v)); }
  // Equal texts share one entry. Otherwise the entry records where the pool ends now, so it has to
  // be made before the text is appended: "AB" then "C" give offset 0, length 2 and offset 2,
  // length 1.
  Operand Str(const std::string& text) {
    for (size_t k = 0; k < literal_texts_.size(); ++k)
      if (literal_texts_[k] == text) return Ref(kStringLiteral, static_cast<uint16_t>(k));
    LiteralEntry entry{static_cast<uint16_t>(img.literal_pool.size()),
                       static_cast<uint16_t>(text.size())};
    img.literal_pool.insert(img.literal_pool.end(), text.begin(), text.end());
    img.literals.push_back(entry);
    literal_texts_.push_back(text);
    return Ref(kStringLiteral, static_cast<uint16_t>(img.literals.size() - 1));
  }
  static Operand IntVar(uint16_t i) { return Ref(kIntVar, i); }
  static Operand LongVar(uint16_t i) { return Ref(kLongVar, i); }
  static Operand SingleVar(uint16_t i) { return Ref(kSingleVar, i); }
  static Operand StrVar(uint16_t i) { return Ref(kStringVar, i); }
  static Operand IntTemp(uint16_t i) { return Ref(kIntTemp, i); }
  static Operand RealTemp(uint16_t i) { return Ref(kRealTemp, i); }
  static Operand StrTemp(uint16_t i) { return Ref(kStringTemp, i); }
  // The subscript count goes in one byte between the index and the subscripts.
  static Operand Elem(uint8_t kind, uint16_t array, std::vector<Operand> subscripts) {
    Operand o = Ref(kind, array);
    o.bytes.push_back(static_cast<uint8_t>(subscripts.size()));
    for (const Operand& s : subscripts) o.bytes.insert(o.bytes.end(), s.bytes.begin(), s.bytes.end());
    return o;
  }
  // No argument count is written here, unlike in Elem: Call(114, {Int(20)}) is the kind, 0, 114
  // and then the three bytes of the constant.
  static Operand Call(uint16_t code, std::vector<Operand> args) {
    Operand o = Ref(kFunctionCall, code);
    for (const Operand& a : args) o.bytes.insert(o.bytes.end(), a.bytes.begin(), a.bytes.end());
    return o;
  }

  // --- expressions: a list of operations and the result operand ------------------------
  struct Op {
    // dest is the number of the temporary that takes the result: with dest 0 the tests read it
    // back as RealTemp(0) in mode 0 and as IntTemp(0) in mode 1.
    uint8_t op, mode, dest;
    Operand left, right;
  };
  // 255 opens the block and 254 ends the operations; the result operand follows them because it
  // may read a temporary they wrote. Without operations a plain constant takes five bytes.
  static std::vector<uint8_t> Expr(const Operand& result, std::vector<Op> ops = {}) {
    std::vector<uint8_t> b{255};
    for (const Op& o : ops) {
      b.push_back(o.op);
      b.push_back(o.mode);
      b.push_back(o.dest);
      b.insert(b.end(), o.left.bytes.begin(), o.left.bytes.end());
      b.insert(b.end(), o.right.bytes.begin(), o.right.bytes.end());
    }
    b.push_back(254);
    b.insert(b.end(), result.bytes.begin(), result.bytes.end());
    return b;
  }

  // --- code -------------------------------------------------------------------------------
  size_t Here() const { return img.code.size(); }
  void Emit(std::initializer_list<uint8_t> bytes) { img.code.insert(img.code.end(), bytes); }
  void Emit(const std::vector<uint8_t>& bytes) {
    img.code.insert(img.code.end(), bytes.begin(), bytes.end());
  }
  void Emit(const Operand& o) { Emit(o.bytes); }
  // A jump field to [label], patched when the label is placed (or now if it exists).
  void Jump(const std::string& label) {
    // The field's start is noted before its four zero bytes are appended. Backward jumps wait for
    // Build as well, even though their label is known.
    size_t at = Here();
    Emit({0, 0, 0, 0});
    fixups_.push_back({at, label});
  }
  // Placing a name twice moves it, and since jumps are resolved in Build, earlier jumps to it then
  // go to the last place.
  void Label(const std::string& name) { labels_[name] = Here(); }
  uint16_t LabelAt(const std::string& name) { return static_cast<uint16_t>(labels_.at(name)); }

  // Common instructions.
  void Print(const std::vector<uint8_t>& e, uint8_t opcode = 200) { Emit({opcode}); Emit(e); }
  void Let(const Operand& target, const std::vector<uint8_t>& value) {
    Emit({61});
    Emit(value);
    Emit(Expr(target));
  }
  void Goto(const std::string& label) { Emit({201}); Jump(label); }
  void Gosub(const std::string& label) { Emit({212}); Jump(label); }
  // A condition of 1 jumps to else_label just as 0 does; -1 runs on into the code that follows.
  void If(const std::vector<uint8_t>& cond, const std::string& else_label) {
    Emit({202});
    Emit(cond);
    Jump(else_label);
  }
  void End() { Emit({0}); }

  // A label that was never placed makes at() throw here. The result is a copy, so more code can be
  // added and Build called again.
  ProgramImage Build() {
    for (const auto& [at, label] : fixups_) {
      uint16_t target = static_cast<uint16_t>(labels_.at(label));
      // Only the last two of the four bytes are filled, so a target has to fit in 16 bits: offset
      // 300 gives 0, 0, 1, 44.
      img.code[at + 2] = static_cast<uint8_t>(target >> 8);
      img.code[at + 3] = static_cast<uint8_t>(target);
    }
    return img;
  }

 private:
  // The first equal entry is reused. Single(-0.0f) therefore yields entry 0, and a NaN, equal to
  // nothing, adds an entry on each call.
  template <typename T, typename V>
  static uint16_t Pool(std::vector<T>& pool, V v) {
    for (size_t k = 0; k < pool.size(); ++k)
      if (pool[k] == static_cast<T>(v)) return static_cast<uint16_t>(k);
    pool.push_back(static_cast<T>(v));
    return static_cast<uint16_t>(pool.size() - 1);
  }
  // Runs parallel to img.literals: entry k here is the text of literal k.
  std::vector<std::string> literal_texts_;
  std::map<std::string, size_t> labels_;
  std::vector<std::pair<size_t, std::string>> fixups_;
};

// A console that records what is printed: text as it would stand in stream mode, with "\n"
// for each new line, and the reports in [reports].
class FakePlatform : public Platform {
 public:
  std::string out;
  std::vector<std::string> reports;
  std::deque<std::string> input_lines;  // answers for INPUT, one per ReadLine
  int column = 1;
  bool printer = false;
  int poll_count = 0;
  int stop_after_polls = -1;            // > 0: Poll asks to quit after this many polls
  std::vector<std::pair<int, uint32_t>> errors;
  std::string command_tail;
  std::string shelled;

  // At poll number [event_at_poll] the handler at [event_label] runs as an event.
  int event_at_poll = -1;
  uint16_t event_label = 0;
  std::vector<bool> drop_quotes_seen;

  // The count goes up first, so the first poll is number 1. Polls made while the handler runs
  // count too, and cannot start it again because the count has passed event_at_poll.
  bool Poll() override {
    ++poll_count;
    if (poll_count == event_at_poll && control_) control_->RunEventHandler(event_label);
    return stop_after_polls > 0 && poll_count >= stop_after_polls;
  }
  void ReportRuntimeError(int number, uint32_t offset) override {
    errors.emplace_back(number, offset);
    reports.push_back("Runtime Error " + std::to_string(number) + " at " + std::to_string(offset));
  }
  void ReportInitializationError(int number) override {
    reports.push_back("Initialization Error " + std::to_string(number));
  }
  void ReportVersionError() override { reports.push_back("Runtime library incorrect version"); }
  void ReportMathNotice(std::string_view text) override { reports.emplace_back(text); }
  void ReportStackOverflow() override { reports.push_back("Runtime Error: Stack Overflow"); }
  void PutChar(uint8_t ch) override {
    out += static_cast<char>(ch);
    ++column;
  }
  void PutString(std::string_view text) override {
    out += text;
    column += static_cast<int>(text.size());
  }
  void NewLine() override {
    out += '\n';
    column = 1;
  }
  // Goes to the first stop at or after the column: from 3 that is 15, twelve spaces. A column
  // already on a stop adds nothing, nor does one past 71.
  void AdvanceToZone() override {
    for (int zone : {15, 29, 43, 57, 71})
      if (column <= zone) {
        PutString(std::string(static_cast<size_t>(zone - column), ' '));
        return;
      }
  }
  int PrintColumn() override { return column; }
  // Screen calls leave marks in out, so a test sees their order among the printed text.
  void Clear() override { out += "<CLS>"; }
  void Locate(int row, int col, int cursor) override {
    out += "<LOCATE " + std::to_string(row) + "," + std::to_string(col) + "," +
           std::to_string(cursor) + ">";
  }
  void ScrollArea(int, int, int, int) override {}
  void SetPrinterMode(bool on) override { printer = on; }
  void Beep() override { out += "<BEEP>"; }
  // drop_quotes is only recorded, and before the queue is checked, so a call that ends the program
  // is counted too. The line comes back as given.
  std::string ReadLine(bool drop_quotes) override {
    drop_quotes_seen.push_back(drop_quotes);
    if (input_lines.empty()) throw ProgramEnd{0};  // stdin ended: the program ends
    std::string s = input_lines.front();
    input_lines.pop_front();
    out += s;
    return s;
  }
  std::string Inkey() override { return {}; }
  int Csrlin() override { return 1; }
  int Pos() override { return column; }
  double FreeMem() override { return 100000; }
  double OsType() override { return 2; }
  void Shell(std::string_view command) override { shelled = command; }
  std::string CommandTail() override { return command_tail; }
};

// A temporary directory for executables and data files, removed afterwards.
class TempDir {
 public:
  // mkdtemp replaces the X's in place, so the pattern has to be a writable string.
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-engine-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Writes [image] behind a stub of zeros as an executable.
inline void WriteExecutable(const std::string& path, const ProgramImage& image) {
  std::vector<uint8_t> bytes(kStubSize, 0);
  std::vector<uint8_t> body = WriteProgramImage(image);
  bytes.insert(bytes.end(), body.begin(), body.end());
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // run.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

struct RunResult {
  int status = -1;
  std::string out;
  std::vector<std::string> reports;
};

// Runs [image] through RunProgram on [platform] (a fresh fake unless given).
inline RunResult RunImage(const ProgramImage& image, FakePlatform* platform = nullptr,
                     uint64_t budget = 1000000) {
  // Lives until the return, so the executable exists for the whole run.
  TempDir dir;
  std::string exe = dir.File("TEST.EXE");
  WriteExecutable(exe, image);
  FakePlatform local;
  FakePlatform& p = platform ? *platform : local;
  RunOptions options;
  // Bounds programs that loop for ever: the endless FOR tests pass 200.
  options.instruction_budget = budget;
  RunResult r;
  r.status = RunProgram(p, exe, options);
  // A platform passed in keeps its text, so running twice on the same one gives both outputs here.
  r.out = p.out;
  r.reports = p.reports;
  return r;
}

}  // namespace qv::engine::testing
