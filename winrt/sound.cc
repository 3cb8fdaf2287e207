#include "winrt/sound.h"

#include <chrono>
#include <thread>

namespace qv::winrt {
namespace {

// The voice's queue and accent as the runtime set them when it opened the device (tempo 120,
// volume 128, normal mode and pitch 0 change nothing in a note given by frequency).
constexpr int kQueueBytes = 30;

}  // namespace

bool ProgramSound::Sound(int16_t frequency, int16_t duration,
                         const std::function<bool()>& stop_requested) {
  if (state_ > 0) {
    while (voice_->CountVoiceNotes() != 0) {
      if (stop_requested && stop_requested()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  if (state_ == 0 && !voice_) {
    device_ = open_ ? open_() : nullptr;
    if (device_ == nullptr) return true;  // no sound device: silent, tried again next time
    voice_.emplace(device_, ticks_);
    voice_->SetQueueSize(kQueueBytes);
  }
  if (state_ < 0 || !voice_) return true;
  state_ = duration;
  // The driver took the duration in its own units (the argument times 24); here it is the
  // 1/18.2-second tick of the PC clock, as under DOS. A negative duration plays nothing.
  if (duration > 0) {
    voice_->SetVoiceSound(frequency, static_cast<uint32_t>(duration));
    voice_->StartSound();
  }
  return true;
}

void ProgramSound::Close() {
  if (voice_ && state_ > 0) voice_->StopSound();
  voice_.reset();
  device_ = nullptr;
}

}  // namespace qv::winrt
