// LoadProgramImage: reads an executable (stub + program image) into the runtime state, at
// program start or for CHAIN (reload), which keeps the COMMON part of the data, the open
// files and the heap.
#pragma once

#include <string>

#include "engine/engine.h"

namespace qv::engine {

// Loads [path]. At program start [path] is the host path the runtime was given; for CHAIN it
// is the program's own (DOS-style) name. Returns 0, or after reporting a failure the exit
// status (the initialization error number, or 1 for the wrong format mark). A failed reload
// ends the program (throws ProgramEnd) since the old code is gone.
int LoadProgramImage(Engine& e, const std::string& path, bool reload);

// Builds the state from an image already read (tests use this with images from the writer).
void InstallProgramImage(Engine& e, const image::ProgramImage& image, bool reload);

}  // namespace qv::engine
