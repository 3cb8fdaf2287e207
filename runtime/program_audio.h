// The audio of a running program, shared by SOUND and PLAYSOUND: opened by the first
// statement that sounds (so programs without sound never touch the audio system) as the
// audio device, or a WAV recording when QV_AUDIO_FILE names one. Where neither opens (no
// device, or a headless run without a recording) the program runs silent but keeps the time
// of what it plays; audio is never an error.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_system.h"
#include "host/sound/audio_output.h"

namespace qv::runtime {

class ProgramAudio {
 public:
  explicit ProgramAudio(bool headless) : headless_(headless) {}
  void set_headless(bool headless) { headless_ = headless; }
  // Never null once asked for.
  host::sound::AudioOutput* Output();
  // True when a device or a recording was opened (not the silent stand-in).
  bool HasDevice();
  // Closes it; a recording is written here.
  void Close();

 private:
  bool headless_;
  bool opened_ = false;
  std::unique_ptr<host::sound::AudioOutput> device_;
  std::unique_ptr<host::sound::AudioOutput> silent_;
};

// The bytes of the sound file [name] (a DOS-style name), at most [most] of them; false when
// it cannot be read.
bool ReadSoundFile(engine::FileSystem& files, std::string_view name, size_t most,
                   std::vector<uint8_t>* bytes);

}  // namespace qv::runtime
