/*
 * Opens a program's sound output on first use and reads sound files into memory. Output makes the
 * one attempt at a device and falls back to a silent output; HasDevice goes through it, so asking
 * also opens.
 */
#include "runtime/program_audio.h"

#include <algorithm>
#include <cstdio>

#include "host/present/sdl_audio.h"
#include "host/sound/silent_output.h"
#include "host/sound/speaker.h"

namespace qv::runtime {

host::sound::AudioOutput* ProgramAudio::Output() {
  if (!opened_) {
    // Set before the attempt, so a device that failed to open is not tried again at each sound.
    opened_ = true;
    device_ = host::present::OpenSpeakerOutput(headless_, host::sound::MonotonicTicks);
    if (!device_) silent_ = std::make_unique<host::sound::SilentOutput>(host::sound::MonotonicTicks);
  }
  return device_ ? device_.get() : silent_.get();
}

bool ProgramAudio::HasDevice() {
  Output();
  return device_ != nullptr;
}

void ProgramAudio::Close() {
  if (device_) device_->StopSamples();
  device_.reset();
  silent_.reset();
}

bool ReadSoundFile(engine::FileSystem& files, std::string_view name, size_t most,
                   std::vector<uint8_t>* bytes) {
  std::string path = name.empty() ? std::string() : files.HostPath(name);
  if (path.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  bytes->clear();
  unsigned char chunk[4096];
  while (bytes->size() < most) {
    size_t want = std::min(sizeof chunk, most - bytes->size());
    size_t n = std::fread(chunk, 1, want, f);
    bytes->insert(bytes->end(), chunk, chunk + n);
    // A short read is either the end of the file or an error; ferror below tells which. A file
    // longer than most is cut there and still succeeds.
    if (n < want) break;
  }
  bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

}  // namespace qv::runtime
