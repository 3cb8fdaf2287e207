// Where the PC speaker's tone goes: an audio device when there is one (the SDL presenter's),
// a WAV recording in headless runs, or nowhere. The speaker (speaker.h) decides when a tone
// starts and ends; an output only makes it heard.
#pragma once

#include <cstdint>
#include <vector>

namespace qv::host::sound {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // From now on sound a square wave of [frequency_hz]; 0 is silence.
  virtual void SetTone(int frequency_hz) = 0;
  // A note of a sound driver's voice: [frequency_hz] for [duration_ticks] (1/18.2 second)
  // from now, then silence without anybody switching it off.
  virtual void PlayNote(int frequency_hz, uint32_t duration_ticks) = 0;
  // 8-bit unsigned mono [samples] at [rate] a second, once or over and over, while the
  // program runs on; replaces samples still playing. (An output for tones only plays none.)
  virtual void PlaySamples(std::vector<uint8_t> samples, int rate, bool loop) {
    (void)samples;
    (void)rate;
    (void)loop;
  }
  virtual bool SamplesPlaying() { return false; }
  virtual void StopSamples() {}
};

}  // namespace qv::host::sound
