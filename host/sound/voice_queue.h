// The voice queue of the Windows sound driver: notes are queued for a voice and played one
// after another once the sound is started, while the program runs on. The queue has a size
// in bytes; a note takes kNoteBytes of it, and a note that does not fit is refused.
//
// Durations are ticks of 1/18.2 second, the clock the DOS runtime's SOUND counts in, so that
// SOUND 440, 18 sounds about a second on both runtimes.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "host/sound/audio_output.h"

namespace qv::host::sound {

class VoiceQueue {
 public:
  static constexpr int kNoteBytes = 6;
  using TickSource = std::function<uint32_t()>;
  // [output] may be null: the timing is kept, nothing is heard.
  VoiceQueue(AudioOutput* output, TickSource ticks) : output_(output), ticks_(std::move(ticks)) {}

  void SetQueueSize(int bytes) { queue_bytes_ = bytes < 0 ? 0 : bytes; }
  // Queues a note of [frequency_hz] for [duration_ticks]; false when the queue is full.
  bool SetVoiceSound(int frequency_hz, uint32_t duration_ticks);
  // Plays what is queued, and from now on what is queued later.
  void StartSound();
  // The notes not yet finished (the one playing included).
  int CountVoiceNotes();
  // Silences the voice and empties its queue.
  void StopSound();

 private:
  struct Note {
    int frequency_hz;
    uint32_t duration_ticks;
  };
  // Moves on to the next note when the playing one is over.
  void Advance();

  AudioOutput* output_;
  TickSource ticks_;
  int queue_bytes_ = 0;
  std::deque<Note> queued_;
  bool started_ = false;
  bool playing_ = false;
  uint32_t note_start_ = 0;
  uint32_t note_ticks_ = 0;
};

}  // namespace qv::host::sound
