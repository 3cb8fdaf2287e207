#include "host/present/sdl_audio.h"

#include "host/present/sdl_api.h"
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "host/sound/square_wave.h"
#include "host/sound/wav_recorder.h"

namespace qv::host::present {

namespace {

class SdlAudio final : public sound::AudioOutput {
 public:
  SdlAudio() = default;
  ~SdlAudio() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open() {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms: a tone starts and stops on time
    want.callback = &SdlAudio::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    wave_ = sound::SquareWave(have.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void SetTone(int frequency_hz) override {
    SDL_LockAudioDevice(device_);
    wave_.SetFrequency(frequency_hz);
    SDL_UnlockAudioDevice(device_);
  }

 private:
  // Runs on SDL's audio thread with the device locked.
  static void Fill(void* self, Uint8* stream, int length) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->wave_.Render(reinterpret_cast<int16_t*>(stream),
                        static_cast<size_t>(length) / sizeof(int16_t));
  }

  SDL_AudioDeviceID device_ = 0;
  sound::SquareWave wave_{44100};
};

// Audio libraries report a missing sound card on stderr, which in a terminal run is the
// screen the program draws on; their words go to /dev/null while the device is looked for.
class QuietStderr {
 public:
  QuietStderr() {
    saved_ = dup(2);
    int null_fd = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null_fd >= 0) dup2(null_fd, 2);
    if (null_fd >= 0) close(null_fd);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, 2);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

std::unique_ptr<sound::AudioOutput> OpenSdlAudio() {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  auto audio = std::make_unique<SdlAudio>();
  if (!audio->Open()) return nullptr;  // the destructor quits the subsystem again
  return audio;
}

std::unique_ptr<sound::AudioOutput> OpenSpeakerOutput(bool headless,
                                                      std::function<uint32_t()> ticks) {
  if (const char* file = std::getenv("QV_AUDIO_FILE"); file != nullptr && file[0] != '\0')
    return std::make_unique<sound::WavRecorder>(file, std::move(ticks));
  if (headless) return nullptr;
  return OpenSdlAudio();
}

}  // namespace qv::host::present
