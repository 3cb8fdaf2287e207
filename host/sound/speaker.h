// The PC speaker with the DOS runtime's sound timer: SOUND switches the tone on and notes the
// tick it started at and its duration in ticks; the timer check, made before every
// instruction while a tone plays and in every wait, switches it off once more ticks than the
// duration have passed since the start.
//
// Ticks are the BIOS clock's (1/18.2 second) but counted by a monotonic clock from the start
// of the process, so a tone started just before midnight, or while the system clock is set,
// ends on time. Tests give the speaker a tick source of their own.
#pragma once

#include <cstdint>
#include <functional>

#include "host/sound/audio_output.h"

namespace qv::host::sound {

// Ticks of 65536 / 1193182 second since the first call, by the monotonic clock.
uint32_t MonotonicTicks();
// The tick count of [nanoseconds] (the conversion, kept apart for tests).
constexpr uint32_t TicksForNanoseconds(uint64_t nanoseconds) {
  // 1193182 / 65536 ticks a second; split so that the product stays within 64 bits.
  return static_cast<uint32_t>((nanoseconds / 1000) * 1193182 / 65536 / 1000000);
}

class Speaker {
 public:
  using TickSource = std::function<uint32_t()>;
  // [output] may be null (nothing is heard; the timing is the same).
  explicit Speaker(AudioOutput* output = nullptr, TickSource ticks = MonotonicTicks)
      : output_(output), ticks_(std::move(ticks)) {}
  void SetOutput(AudioOutput* output) { output_ = output; }

  // SOUND [frequency_hz], [duration_ticks]: waits for a playing tone to end, then starts the
  // new one and returns at once. A duration of 0 sounds nothing: the PC switched the speaker
  // on and, as no timer check runs without a duration, never off again.
  void Sound(int frequency_hz, uint16_t duration_ticks);
  // The sound timer check; true while the tone still plays.
  bool Check();
  bool playing() const { return duration_ != 0; }
  // Keeps checking until the tone has ended; [abandon], when given and true, stops the wait
  // (the tone is then silenced, so that Ctrl-C does not wait for a long tone).
  void WaitForEnd(const std::function<bool()>& abandon = {});
  // Switches the speaker off at once.
  void Stop();

  uint32_t start_tick() const { return start_; }
  uint16_t duration() const { return duration_; }

 private:
  AudioOutput* output_;
  TickSource ticks_;
  uint32_t start_ = 0;
  uint16_t duration_ = 0;
};

}  // namespace qv::host::sound
