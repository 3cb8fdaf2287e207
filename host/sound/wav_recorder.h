// A recording of what the speaker sounds, for runs without an audio device (QV_AUDIO_FILE):
// an 8-bit unsigned mono WAV file at 22050 samples a second.
//
// The recording's time is the speaker's tick count: a tone lasts from the tick it was
// switched on to the tick it was switched off, and the silence between two tones is the
// ticks between them. The recording starts with the first tone and ends with the last one,
// so the same program gives the same file however fast the machine is (tones that follow
// each other at once are separated by no silence).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/sound/audio_output.h"
#include "host/sound/square_wave.h"

namespace qv::host::sound {

inline constexpr int kRecordingRate = 22050;

class WavRecorder final : public AudioOutput {
 public:
  WavRecorder(std::string path, std::function<uint32_t()> ticks);
  ~WavRecorder() override { Finish(); }
  void SetTone(int frequency_hz) override;
  void PlayNote(int frequency_hz, uint32_t duration_ticks) override;
  // Samples are recorded once (a loop as one pass), resampled to the recording's rate.
  void PlaySamples(std::vector<uint8_t> samples, int rate, bool loop) override;
  bool SamplesPlaying() override;
  void StopSamples() override;
  // Writes the file (once); false when it cannot be written.
  bool Finish();
  const std::vector<uint8_t>& samples() const { return samples_; }

 private:
  // Renders the current tone (or silence) up to [tick].
  void AdvanceTo(uint32_t tick);

  std::string path_;
  std::function<uint32_t()> ticks_;
  SquareWave wave_{kRecordingRate};
  std::vector<uint8_t> samples_;
  bool started_ = false;
  bool finished_ = false;
  uint32_t origin_ = 0;
  // The tick at which a note played by PlayNote falls silent (note_end_ valid while noting_).
  bool noting_ = false;
  // Samples play until [samples_end_] (or, looping, until stopped).
  bool sampling_ = false, sample_loop_ = false;
  uint32_t samples_end_ = 0;
  uint32_t note_end_ = 0;
};

// The bytes of an 8-bit unsigned mono WAV file of [samples] at [rate].
std::vector<uint8_t> WavFileBytes(const std::vector<uint8_t>& samples, int rate);

}  // namespace qv::host::sound
