#include "host/sound/speaker.h"

#include <chrono>
#include <thread>

#include "host/sound/square_wave.h"

namespace qv::host::sound {

uint32_t MonotonicTicks() {
  static const auto origin = std::chrono::steady_clock::now();
  auto elapsed = std::chrono::steady_clock::now() - origin;
  return TicksForNanoseconds(static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()));
}

void Speaker::Sound(int frequency_hz, uint16_t duration_ticks) {
  WaitForEnd();
  if (duration_ticks == 0) return;
  start_ = ticks_();
  duration_ = duration_ticks;
  if (output_ != nullptr) output_->SetTone(SpeakerFrequency(frequency_hz));
}

bool Speaker::Check() {
  if (duration_ == 0) return false;
  // Unsigned subtraction: right across the wrap of the 32-bit count.
  if (ticks_() - start_ > duration_) Stop();
  return duration_ != 0;
}

void Speaker::Stop() {
  if (duration_ == 0) return;
  duration_ = 0;
  if (output_ != nullptr) output_->SetTone(0);
}

void Speaker::WaitForEnd(const std::function<bool()>& abandon) {
  while (Check()) {
    if (abandon && abandon()) {
      Stop();
      return;
    }
    // A tick is 55 ms; looking every millisecond ends the tone on its tick.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace qv::host::sound
