// Compiles a program from source with the real compiler and runs it on a FakePlatform, in the
// translated form or on the byte path only, for the tests that compare the two.
#pragma once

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

// [platform] runs it (a FakePlatform when null); [inspect] sees the engine after the run.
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
  FakePlatform own;
  FakePlatform& p = platform ? *platform : own;
  auto engine = std::make_unique<Engine>(p);
  Engine& e = *engine;
  e.m.translated.enabled = translate;
  p.Attach(&e);
  try {
    r.status = LoadProgramImage(e, exe, false);
    e.m.budget_on = true;
    e.m.budget = 2000000;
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

}  // namespace qv::engine::testing
