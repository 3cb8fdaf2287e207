// Runs a program on a FakePlatform, in the translated form or on the byte path only, for the
// tests that compare the two: an executable already written, or source compiled with the real
// compiler.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compiler/driver.h"
#include "engine/engine.h"
#include "engine/interpreter.h"
#include "engine/loader.h"
#include "engine_fixture.h"

namespace qv::engine::testing {

struct CompiledRun {
  int status = 0;               // -1: the program did not compile (the messages in [out])
  std::string out;
  std::vector<std::string> reports;
};

// Loads and runs the executable [exe] for at most [budget] instructions; [platform] runs it (a
// FakePlatform when null); [inspect] sees the engine after the run.
inline CompiledRun RunExecutable(const std::string& exe, bool translate, uint64_t budget,
                                 const std::function<void(const Engine&)>& inspect = {},
                                 FakePlatform* platform = nullptr) {
  CompiledRun r;
  FakePlatform own;
  FakePlatform& p = platform ? *platform : own;
  auto engine = std::make_unique<Engine>(p);
  Engine& e = *engine;
  e.m.translated.enabled = translate;
  p.Attach(&e);
  try {
    r.status = LoadProgramImage(e, exe, false);
    e.m.budget_on = true;
    e.m.budget = budget;
    ResetForProgramStart(e);
    RunInterpreter(e);
  } catch (const ProgramEnd& end) {
    r.status = end.status;
  }
  p.Attach(nullptr);
  r.out = p.out;
  r.reports = p.reports;
  if (inspect) inspect(e);
  return r;
}

// What a program shows is the same on both paths: its output, its exit status, its error reports.
inline void ExpectSameRuns(const CompiledRun& fast, const CompiledRun& bytes,
                           const std::string& what) {
  EXPECT_EQ(fast.out, bytes.out) << what;
  EXPECT_EQ(fast.status, bytes.status) << what;
  EXPECT_EQ(fast.reports, bytes.reports) << what;
}

// The source compiled in memory, then run as RunExecutable does (2,000,000 instructions).
inline CompiledRun RunCompiled(const std::string& source, bool translate,
                               const std::function<void(const Engine&)>& inspect = {},
                               FakePlatform* platform = nullptr) {
  compiler::CompileOutcome compiled = compiler::CompileInMemory(source);
  CompiledRun r;
  if (compiled.image.empty()) {
    r.status = -1;
    for (const std::string& line : compiled.list) r.out += line + "\n";
    return r;
  }
  TempDir dir;
  std::string exe = dir.File("T.EXE");
  std::vector<uint8_t> bytes(kStubSize, 0);
  bytes.insert(bytes.end(), compiled.image.begin(), compiled.image.end());
  std::ofstream(exe, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
  return RunExecutable(exe, translate, 2000000, inspect, platform);
}

}  // namespace qv::engine::testing
