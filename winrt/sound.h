// SOUND of the Windows runtime: one note at a time on voice 1 of the sound driver's voice
// queue. The first SOUND opens the sound device (an audio device, or a WAV recording when
// QV_AUDIO_FILE names one); a SOUND while a note plays waits for its queue to be empty; the
// note then plays while the program runs on. The sound state is the last note's duration
// argument: 0 until the device is open (and again after a note of duration 0, so that the
// next SOUND opens the device again), below 0 after a negative duration, which silences every
// later SOUND.
//
// A machine without audio runs silent: the device does not open, SOUND does nothing and does
// not wait. The teardown stops a note that still plays and closes the device.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "host/sound/audio_output.h"
#include "host/sound/voice_queue.h"

namespace qv::winrt {

class ProgramSound {
 public:
  // The program's audio; null when no device (nor recording) opens.
  using OpenDevice = std::function<host::sound::AudioOutput*()>;
  using TickSource = std::function<uint32_t()>;
  ProgramSound(OpenDevice open, TickSource ticks) : open_(std::move(open)), ticks_(std::move(ticks)) {}

  // SOUND [frequency], [duration]. [stop_requested] is called at every check of the wait
  // for the playing note; when it says true, Sound returns false at once (the program must
  // end).
  bool Sound(int16_t frequency, int16_t duration, const std::function<bool()>& stop_requested);
  // The teardown's part.
  void Close();

  int16_t state() const { return state_; }
  bool playing() { return voice_ && voice_->CountVoiceNotes() != 0; }

 private:
  OpenDevice open_;
  TickSource ticks_;
  int16_t state_ = 0;
  host::sound::AudioOutput* device_ = nullptr;
  std::optional<host::sound::VoiceQueue> voice_;
};

}  // namespace qv::winrt
