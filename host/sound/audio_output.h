// Where the PC speaker's tone goes: an audio device when there is one (the SDL presenter's),
// a WAV recording in headless runs, or nowhere. The speaker (speaker.h) decides when a tone
// starts and ends; an output only makes it heard.
#pragma once

namespace qv::host::sound {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // From now on sound a square wave of [frequency_hz]; 0 is silence.
  virtual void SetTone(int frequency_hz) = 0;
};

}  // namespace qv::host::sound
