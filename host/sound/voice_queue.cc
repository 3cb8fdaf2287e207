#include "host/sound/voice_queue.h"

#include "host/sound/square_wave.h"

namespace qv::host::sound {

bool VoiceQueue::SetVoiceSound(int frequency_hz, uint32_t duration_ticks) {
  Advance();
  if (static_cast<int>(queued_.size() + 1) * kNoteBytes > queue_bytes_) return false;
  queued_.push_back({SpeakerFrequency(frequency_hz), duration_ticks});
  if (started_) Advance();
  return true;
}

void VoiceQueue::StartSound() {
  started_ = true;
  Advance();
}

int VoiceQueue::CountVoiceNotes() {
  Advance();
  return static_cast<int>(queued_.size()) + (playing_ ? 1 : 0);
}

void VoiceQueue::StopSound() {
  queued_.clear();
  started_ = false;
  if (playing_ && output_ != nullptr) output_->SetTone(0);
  playing_ = false;
}

void VoiceQueue::Advance() {
  uint32_t now = ticks_();
  // Unsigned subtraction: right across the wrap of the 32-bit count.
  if (playing_ && now - note_start_ >= note_ticks_) {
    playing_ = false;
    // The next note starts where this one ended, not where it was noticed to have ended.
    note_start_ += note_ticks_;
  } else if (!playing_) {
    note_start_ = now;
  }
  while (!playing_ && started_ && !queued_.empty()) {
    Note note = queued_.front();
    queued_.pop_front();
    if (note.duration_ticks == 0) continue;
    playing_ = true;
    note_ticks_ = note.duration_ticks;
    if (now - note_start_ >= note_ticks_) {  // over before anyone looked: skipped silently
      note_start_ += note_ticks_;
      playing_ = false;
      continue;
    }
    if (output_ != nullptr) output_->PlayNote(note.frequency_hz, note_ticks_ - (now - note_start_));
  }
}

}  // namespace qv::host::sound
