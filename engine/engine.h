// The engine object: the runtime state of one program together with the platform it runs on.
// Every statement handler, the evaluator and the loader work on an Engine; platform code sees
// it only through ProgramControl (engine/platform.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/builtin_random.h"
#include "engine/error_explanation.h"
#include "engine/file_table.h"
#include "engine/machine.h"
#include "engine/platform.h"
#include "engine/value.h"

namespace qv::engine {

class Engine final : public ProgramControl {
 public:
  explicit Engine(Platform& platform) : platform(platform) {}

  Machine m;
  Platform& platform;
  FileTable files;          // the 10 file slots; open files survive CHAIN
  RandomGenerator random;   // RND and IRND; RANDOMIZE reseeds
  std::vector<Arg> machine_args;  // reused for the arguments of machine statements

  // RaiseRuntimeError: returns only when the error was trapped (number >= 1000 and trap mode
  // 5, which stores the number in ERR); otherwise reports it and throws ProgramEnd.
  void RaiseRuntimeError(int number);
  // The error that ended the run, for the runtime's explanation after the teardown.
  FatalReport fatal;
  // True once a trapped error has been raised by the running instruction; the interpreter then
  // resumes at the end of that instruction.
  bool error_trapped = false;
  // Set by FailStatement when a statement's own error was trapped: the interpreter then resumes
  // at the end of the failing instruction, skipping the operands not read yet.
  bool abort_instruction = false;
  // A statement's own error: raised, and when trapped the rest of the statement is skipped.
  void FailStatement(int number) {
    RaiseRuntimeError(number);
    abort_instruction = true;
  }
  // Nesting of operands inside operands (subscripts, arguments) being evaluated now.
  int operand_depth = 0;

  // ProgramControl
  void RunEventHandler(uint16_t label) override;
  uint32_t InstructionPointer() const override { return m.ip; }
  void Stop() override { m.end_flag = true; }
  bool Stopped() const override { return m.end_flag; }
  void StoreNumber(const VarRef& ref, double value) override;
  double FetchNumber(const VarRef& ref) override;
  void StoreString(const VarRef& ref, std::string_view text) override;
  std::string FetchString(const VarRef& ref) override;
  std::span<uint8_t> ArrayBytesFrom(const VarRef& ref) override;
  void RaiseError(int number) override { RaiseRuntimeError(number); }

  // Scratch text buffers for string operands: taken and given back in stack order so that
  // evaluation allocates nothing once the buffers have grown.
  std::string& TakeScratch();
  void GiveBackScratch() { --scratch_top_; }
  // The same for whole values (function arguments): their texts keep their capacity.
  Value& TakeValue();
  void GiveBackValue() { --value_top_; }

 private:
  // A flat table of owned buffers: one load to reach an entry, and references stay valid
  // while the table grows.
  std::vector<std::unique_ptr<std::string>> scratch_;
  size_t scratch_top_ = 0;
  std::vector<std::unique_ptr<Value>> values_;
  size_t value_top_ = 0;
};

// Keeps a scratch buffer for the lifetime of a scope.
class ScratchText {
 public:
  explicit ScratchText(Engine& e) : e_(e), s_(e.TakeScratch()) { s_.clear(); }
  ~ScratchText() { e_.GiveBackScratch(); }
  ScratchText(const ScratchText&) = delete;
  ScratchText& operator=(const ScratchText&) = delete;
  std::string& operator*() { return s_; }
  std::string* operator->() { return &s_; }

 private:
  Engine& e_;
  std::string& s_;
};

}  // namespace qv::engine
