// An output that sounds nothing but keeps the time of what it plays: where no audio device
// opens and nothing is recorded, samples still take as long as they would be heard, so that
// a program waiting for them behaves as it would with sound.
#pragma once

#include <functional>

#include "host/sound/audio_output.h"

namespace qv::host::sound {

// Ticks (1/18.2 second) that [count] samples at [rate] last, rounded up.
inline uint32_t SampleTicks(size_t count, int rate) {
  if (rate <= 0) return 0;
  return static_cast<uint32_t>((static_cast<uint64_t>(count) * 1193182 + uint64_t(rate) * 65536 - 1) /
                               (uint64_t(rate) * 65536));
}

class SilentOutput final : public AudioOutput {
 public:
  explicit SilentOutput(std::function<uint32_t()> ticks) : ticks_(std::move(ticks)) {}
  void SetTone(int) override {}
  void PlayNote(int, uint32_t) override {}
  void PlaySamples(std::vector<uint8_t> samples, int rate, bool loop) override {
    start_ = ticks_();
    length_ = SampleTicks(samples.size(), rate);
    looping_ = loop && length_ != 0;
    playing_ = length_ != 0;
  }
  bool SamplesPlaying() override {
    if (playing_ && !looping_ && ticks_() - start_ >= length_) playing_ = false;
    return playing_;
  }
  void StopSamples() override { playing_ = false; }

 private:
  std::function<uint32_t()> ticks_;
  uint32_t start_ = 0, length_ = 0;
  bool looping_ = false, playing_ = false;
};

}  // namespace qv::host::sound
