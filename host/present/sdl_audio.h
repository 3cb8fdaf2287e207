// The speaker's tone on the machine's audio device, through SDL2's audio. Only this file
// knows SDL; the sound layer sees an AudioOutput.
#pragma once

#include <memory>

#include "host/sound/audio_output.h"

namespace qv::host::present {

// The default audio device as a speaker output; null when there is no device (or no
// working audio at all), and the program then runs silent.
std::unique_ptr<sound::AudioOutput> OpenSdlAudio();

}  // namespace qv::host::present
