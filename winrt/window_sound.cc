// SOUND, PLAYSOUND and SNDDEV of the program window. Waits for a playing note or wave keep
// the window alive, and a close of the window during them ends the program at once.
#include <chrono>
#include <thread>

#include "host/sound/sample_file.h"
#include "winrt/window_platform.h"

namespace qv::winrt {
namespace {

// sndPlaySound's flags.
constexpr int kAsync = 1, kNoDefault = 2, kLoop = 8, kNoStop = 16;
constexpr int kErrPlaySound = 1057;
// A wave file is read whole; this bounds what a mistaken name (a huge file) can take.
constexpr size_t kMostWaveBytes = 64u << 20;

}  // namespace

void WindowPlatform::Sound(engine::Args a) {
  if (a.size() < 2) return;
  auto stop = [this] { return Poll() || (control_ != nullptr && control_->Stopped()); };
  if (!sound_.Sound(static_cast<int16_t>(a[0].Int()), static_cast<int16_t>(a[1].Int()), stop)) {
    throw engine::ProgramEnd{0};
  }
}

void WindowPlatform::PlaySound(engine::Args a) {
  if (a.size() < 2) return;
  const int flags = a[1].Int();
  host::sound::AudioOutput* out = audio_.Output();
  if ((flags & kNoStop) != 0 && out->SamplesPlaying()) {
    control_->RaiseError(kErrPlaySound);
    return;
  }
  std::vector<uint8_t> bytes;
  host::sound::SampleSound wave;
  if (!runtime::ReadSoundFile(files_, a[0].text, kMostWaveBytes, &bytes) ||
      !host::sound::ReadWaveFile(bytes, &wave)) {
    // The system played its default sound for a file it could not play, unless told not to;
    // there is no default sound here, so that is silence, and no error.
    out->StopSamples();
    if ((flags & kNoDefault) != 0) control_->RaiseError(kErrPlaySound);
    return;
  }
  // Looping was only for sounds played asynchronously; a synchronous loop would never end.
  const bool async = (flags & kAsync) != 0;
  out->PlaySamples(std::move(wave.samples), wave.rate, async && (flags & kLoop) != 0);
  if (async) return;
  while (out->SamplesPlaying()) {
    if (Poll() || (control_ != nullptr && control_->Stopped())) throw engine::ProgramEnd{0};
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

double WindowPlatform::SndDev(engine::Args a) {
  const double n = a.empty() ? 0 : a[0].number;
  // sndPlaySound of no name with "do not stop" fails exactly while a sound plays.
  if (n >= 1 && n <= 65534) return audio_.Output()->SamplesPlaying() ? 1 : 0;
  return audio_.HasDevice() ? 1 : 0;  // wave output devices: at most 1
}

}  // namespace qv::winrt
