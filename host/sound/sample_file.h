// Sound files as the two runtimes understand them, turned into 8-bit unsigned mono samples.
//
// The DOS runtime's Sound Blaster driver takes a Creative voice file (header "Cre", one
// unpacked block: byte 31 is 0, byte 24 is 0x29, byte 30 the time constant, samples from
// byte 32), a RIFF wave file with its data at byte 44 (8-bit mono only, the rate at byte 28),
// or anything else as raw samples at 11000 a second; at most 65535 bytes of the file and
// 65535 samples are used.
//
// The Windows runtime plays any PCM wave file (8 or 16 bits, mono or stereo), found by its
// chunks; it is made 8-bit mono here.
#pragma once

#include <cstdint>
#include <vector>

namespace qv::host::sound {

struct SampleSound {
  std::vector<uint8_t> samples;  // 8-bit unsigned mono
  int rate = 11000;
};

enum class DosSoundFormat { kVoice, kWave, kRaw };

// The DOS driver's reading of [bytes]; false for a voice file with packed data or a bad
// header check, or a wave file that is not 8-bit mono (error 1056).
bool ReadDosSound(const std::vector<uint8_t>& bytes, SampleSound* sound,
                  DosSoundFormat* format = nullptr);
// A PCM wave file; false when [bytes] are not one.
bool ReadWaveFile(const std::vector<uint8_t>& bytes, SampleSound* sound);

}  // namespace qv::host::sound
