// PLAYSOUND and SNDDEV of the DOS runtime: the Sound Blaster driver, activated by the first
// of them with the BLASTER settings (or a probed card), plays voice files, 8-bit mono wave
// files and raw samples on the program's audio.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "dosrt/dos_platform.h"
#include "dosrt/sound_blaster.h"
#include "host/sound/sample_file.h"

namespace qv::dosrt {
namespace {

constexpr int kErrNoBlaster = 1054, kErrSoundFile = 1055, kErrSoundFormat = 1056,
              kErrSoundPlaying = 1057;
constexpr size_t kMostSoundBytes = 65535;

}  // namespace

bool DosPlatform::ActivateSoundDriver(bool may_probe) {
  if (blaster_active_) return true;
  audio_.set_headless(!terminal_.active());  // before the audio opens, by whoever opens it
  BlasterSettings settings;
  if (!ParseBlaster(std::getenv("BLASTER"), &settings)) {
    if (!may_probe) return false;
    settings = ProbeBlaster();
  }
  blaster_ = settings;
  blaster_active_ = true;
  return true;
}

void DosPlatform::PlaySound(engine::Args a) {
  if (a.size() < 2) return;
  const int flags = a[1].Int();
  if (!ActivateSoundDriver(true)) return control_->RaiseError(kErrNoBlaster);
  host::sound::AudioOutput* out = audio_.Output();
  if ((flags & 16) != 0 && out->SamplesPlaying()) return control_->RaiseError(kErrSoundPlaying);
  out->StopSamples();
  std::vector<uint8_t> bytes;
  if (!runtime::ReadSoundFile(files_, a[0].text, kMostSoundBytes, &bytes)) {
    return control_->RaiseError(kErrSoundFile);
  }
  host::sound::SampleSound sound;
  if (!host::sound::ReadDosSound(bytes, &sound)) return control_->RaiseError(kErrSoundFormat);
  out->PlaySamples(std::move(sound.samples), sound.rate, false);
  if ((flags & 1) != 0) return;
  while (out->SamplesPlaying()) {
    if (terminal_.Poll()) {
      out->StopSamples();
      EndOnBreak();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

double DosPlatform::SndDev(engine::Args a) {
  const double n = a.empty() ? 0 : a[0].number;
  ActivateSoundDriver(n >= 0);
  if (n == 0 || n == -1) return blaster_active_ ? 1 : 0;
  return blaster_active_ && audio_.Output()->SamplesPlaying() ? 1 : 0;
}

}  // namespace qv::dosrt
