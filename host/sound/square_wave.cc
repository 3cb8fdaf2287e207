/*
 * Makes a square wave from a 32-bit phase that grows by a fixed step per sample and wraps once a
 * period.
 */
#include "host/sound/square_wave.h"

namespace qv::host::sound {

int SpeakerFrequency(int frequency_hz) {
  if (frequency_hz <= 0) return 0;
  return frequency_hz < kLowestToneHz ? kLowestToneHz : frequency_hz;
}

void SquareWave::SetFrequency(int frequency_hz) {
  // frequency() keeps the requested value even where step_ is 0 and nothing sounds.
  frequency_hz_ = frequency_hz > 0 ? frequency_hz : 0;
  if (frequency_hz_ == 0 || 2 * frequency_hz_ >= sample_rate_) {
    step_ = 0;
    return;
  }
  // 1000 Hz at 8000 samples a second gives 2^29: four samples high, four low.
  step_ = static_cast<uint32_t>((static_cast<uint64_t>(frequency_hz_) << 32) /
                                static_cast<uint64_t>(sample_rate_));
}

int SquareWave::Next() {
  if (step_ == 0) return 0;
  int value = phase_ < 0x80000000u ? 1 : -1;
  phase_ += step_;
  return value;
}

void SquareWave::Render(int16_t* out, size_t frames) {
  for (size_t i = 0; i < frames; ++i) out[i] = static_cast<int16_t>(Next() * kAmplitude16);
}

void SquareWave::Render(uint8_t* out, size_t frames) {
  for (size_t i = 0; i < frames; ++i) out[i] = static_cast<uint8_t>(128 + Next() * kAmplitude8);
}

}  // namespace qv::host::sound
