// The speaker's tone on the machine's audio device, through SDL2's audio. Only this file
// knows SDL; the sound layer sees an AudioOutput.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "host/sound/audio_output.h"

namespace qv::host::present {

// The default audio device as a speaker output; null when there is no device (or no
// working audio at all), and the program then runs silent.
std::unique_ptr<sound::AudioOutput> OpenSdlAudio();

// Where a runtime's speaker goes: a WAV recording when QV_AUDIO_FILE names one (timed by
// [ticks], the speaker's own tick source), else in headless runs nowhere (null: tests make no
// noise), else the audio device, or nowhere when there is none.
std::unique_ptr<sound::AudioOutput> OpenSpeakerOutput(bool headless,
                                                      std::function<uint32_t()> ticks);

}  // namespace qv::host::present
