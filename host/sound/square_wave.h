// The PC speaker's voice: a square wave, as the timer's output drives the speaker, rendered
// into 8-bit unsigned or 16-bit signed samples. The phase runs on across frequency changes,
// so one tone following another joins without a click.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qv::host::sound {

// The PC's timer runs at 1193182 Hz and divides by a 16-bit number: the lowest tone it makes
// is about 18.2 Hz.
inline constexpr int kTimerHz = 1193182;
inline constexpr int kLowestToneHz = 19;

// The frequency the speaker sounds for a SOUND frequency: 0 (silence) for 0 and below (the
// PC would divide by zero), the lowest tone for what the timer cannot divide down to.
int SpeakerFrequency(int frequency_hz);

class SquareWave {
 public:
  explicit SquareWave(int sample_rate) : sample_rate_(sample_rate > 0 ? sample_rate : 1) {}
  void SetFrequency(int frequency_hz);
  int frequency() const { return frequency_hz_; }
  int sample_rate() const { return sample_rate_; }
  // [frames] samples; silence is the middle value. Frequencies at or above half the sample
  // rate cannot be rendered and are silent (they are beyond hearing anyway).
  void Render(int16_t* out, size_t frames);
  void Render(uint8_t* out, size_t frames);

  static constexpr int16_t kAmplitude16 = 8000;
  static constexpr uint8_t kAmplitude8 = 48;

 private:
  // +1, -1 or 0 for the next sample.
  int Next();

  int sample_rate_;
  int frequency_hz_ = 0;
  uint32_t phase_ = 0;  // 2^32 is one period
  uint32_t step_ = 0;
};

}  // namespace qv::host::sound
