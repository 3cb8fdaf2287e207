#include "host/present/sdl_audio.h"

#include "host/present/sdl_api.h"
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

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
    note_frames_ = -1;
    SDL_UnlockAudioDevice(device_);
  }

  void PlaySamples(std::vector<uint8_t> samples, int rate, bool loop) override {
    SDL_LockAudioDevice(device_);
    samples_ = std::move(samples);
    sample_step_ = rate > 0 ? (static_cast<uint64_t>(rate) << 32) / static_cast<uint64_t>(wave_.sample_rate()) : 0;
    sample_at_ = 0;
    sample_loop_ = loop;
    SDL_UnlockAudioDevice(device_);
  }

  bool SamplesPlaying() override {
    SDL_LockAudioDevice(device_);
    bool playing = !samples_.empty() && (sample_at_ >> 32) < samples_.size();
    SDL_UnlockAudioDevice(device_);
    return playing;
  }

  void StopSamples() override {
    SDL_LockAudioDevice(device_);
    samples_.clear();
    SDL_UnlockAudioDevice(device_);
  }

  void PlayNote(int frequency_hz, uint32_t duration_ticks) override {
    SDL_LockAudioDevice(device_);
    wave_.SetFrequency(frequency_hz);
    note_frames_ = static_cast<int64_t>(static_cast<uint64_t>(duration_ticks) * 65536 *
                                        static_cast<uint64_t>(wave_.sample_rate()) / 1193182);
    SDL_UnlockAudioDevice(device_);
  }

 private:
  // Runs on SDL's audio thread with the device locked.
  static void Fill(void* self, Uint8* stream, int length) {
    auto* audio = static_cast<SdlAudio*>(self);
    auto* out = reinterpret_cast<int16_t*>(stream);
    auto frames = static_cast<size_t>(length) / sizeof(int16_t);
    if (audio->note_frames_ >= 0 && static_cast<size_t>(audio->note_frames_) < frames) {
      // The note ends inside this buffer: the rest is silence.
      auto note = static_cast<size_t>(audio->note_frames_);
      audio->wave_.Render(out, note);
      audio->wave_.SetFrequency(0);
      audio->note_frames_ = -1;
      out += note;
      frames -= note;
    } else if (audio->note_frames_ >= 0) {
      audio->note_frames_ -= static_cast<int64_t>(frames);
    }
    audio->wave_.Render(out, frames);
    audio->MixSamples(reinterpret_cast<int16_t*>(stream),
                      static_cast<size_t>(length) / sizeof(int16_t));
  }

  // Adds the playing samples (8-bit unsigned, stepped to the device's rate) to [out].
  void MixSamples(int16_t* out, size_t frames) {
    for (size_t k = 0; k < frames && !samples_.empty(); ++k) {
      size_t at = static_cast<size_t>(sample_at_ >> 32);
      if (at >= samples_.size()) {
        if (!sample_loop_ || sample_step_ == 0) return;
        sample_at_ = 0;
        at = 0;
      }
      int mixed = out[k] + (static_cast<int>(samples_[at]) - 128) * 128;
      out[k] = static_cast<int16_t>(mixed > 32767 ? 32767 : mixed < -32768 ? -32768 : mixed);
      sample_at_ += sample_step_;
    }
  }

  SDL_AudioDeviceID device_ = 0;
  sound::SquareWave wave_{44100};
  int64_t note_frames_ = -1;
  std::vector<uint8_t> samples_;
  uint64_t sample_at_ = 0, sample_step_ = 0;  // 32.32 fixed point sample positions
  bool sample_loop_ = false;  // frames left of a note; -1 while a tone lasts until changed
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
