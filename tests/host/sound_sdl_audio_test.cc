// The speaker's tone through SDL audio: with SDL's silent driver the device opens, takes
// tones from this thread while SDL's audio thread renders, and closes again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "host/present/sdl_audio.h"

namespace qv::host::present {
namespace {

TEST(SdlAudio, OpensTakesTonesAndCloses) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (int round = 0; round < 2; ++round) {  // a second device after the first has closed
    std::unique_ptr<sound::AudioOutput> audio = OpenSdlAudio();
    ASSERT_NE(audio, nullptr) << "round " << round;
    audio->SetTone(440);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    audio->SetTone(0);
  }
  unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudio, NoDeviceMeansNoOutput) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(OpenSdlAudio(), nullptr);
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace qv::host::present
