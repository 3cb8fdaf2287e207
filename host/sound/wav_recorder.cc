#include "host/sound/wav_recorder.h"

#include <cstdio>

#include "host/sound/silent_output.h"

namespace qv::host::sound {

namespace {

void PutLe16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  PutLe16(out, v & 0xFFFF);
  PutLe16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// Samples from the recording's start to [ticks] ticks after it (65536 / 1193182 s a tick).
size_t SamplesAt(uint32_t ticks) {
  return static_cast<size_t>(static_cast<uint64_t>(ticks) * kRecordingRate * 65536 / kTimerHz);
}

}  // namespace

std::vector<uint8_t> WavFileBytes(const std::vector<uint8_t>& samples, int rate) {
  // Ref: the RIFF WAVE layout: "RIFF" size "WAVE", the 16-byte "fmt " chunk, the "data" chunk.
  auto data_size = static_cast<uint32_t>(samples.size());
  std::vector<uint8_t> out;
  out.reserve(44 + samples.size());
  PutTag(out, "RIFF");
  PutLe32(out, 36 + data_size);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLe32(out, 16);
  PutLe16(out, 1);  // PCM
  PutLe16(out, 1);  // mono
  PutLe32(out, static_cast<uint32_t>(rate));
  PutLe32(out, static_cast<uint32_t>(rate));  // bytes a second
  PutLe16(out, 1);  // bytes a frame
  PutLe16(out, 8);  // bits a sample
  PutTag(out, "data");
  PutLe32(out, data_size);
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

WavRecorder::WavRecorder(std::string path, std::function<uint32_t()> ticks)
    : path_(std::move(path)), ticks_(std::move(ticks)) {}

void WavRecorder::AdvanceTo(uint32_t tick) {
  if (noting_ && static_cast<int32_t>(tick - note_end_) > 0) {
    noting_ = false;
    AdvanceTo(note_end_);
    wave_.SetFrequency(0);
  }
  size_t target = SamplesAt(tick - origin_);
  if (target <= samples_.size()) return;
  size_t old = samples_.size();
  samples_.resize(target);
  wave_.Render(samples_.data() + old, target - old);
}

void WavRecorder::PlayNote(int frequency_hz, uint32_t duration_ticks) {
  if (finished_ || duration_ticks == 0) return;
  SetTone(frequency_hz);
  if (!started_) return;
  noting_ = true;
  note_end_ = ticks_() + duration_ticks;
}

void WavRecorder::SetTone(int frequency_hz) {
  if (finished_) return;
  uint32_t now = ticks_();
  if (!started_) {
    if (frequency_hz == 0) return;  // silence before the first tone is not recorded
    started_ = true;
    origin_ = now;
  }
  AdvanceTo(now);
  noting_ = false;
  wave_.SetFrequency(frequency_hz);
}

void WavRecorder::PlaySamples(std::vector<uint8_t> samples, int rate, bool loop) {
  if (finished_ || samples.empty() || rate <= 0) return;
  uint32_t now = ticks_();
  if (!started_) {
    started_ = true;
    origin_ = now;
  }
  AdvanceTo(now);
  // The samples take the place of what the recording would hold over their time.
  size_t count = static_cast<size_t>(static_cast<uint64_t>(samples.size()) * kRecordingRate /
                                     static_cast<uint64_t>(rate));
  for (size_t k = 0; k < count; ++k) {
    samples_.push_back(samples[static_cast<size_t>(static_cast<uint64_t>(k) * rate / kRecordingRate)]);
  }
  sampling_ = true;
  sample_loop_ = loop;
  samples_end_ = now + SampleTicks(samples.size(), rate);
}

bool WavRecorder::SamplesPlaying() {
  if (sampling_ && !sample_loop_ && static_cast<int32_t>(ticks_() - samples_end_) >= 0) {
    sampling_ = false;
  }
  return sampling_;
}

void WavRecorder::StopSamples() { sampling_ = false; }

bool WavRecorder::Finish() {
  if (finished_) return true;
  finished_ = true;
  if (noting_) {
    AdvanceTo(note_end_);  // a note is recorded whole, and the silence after it is not
  } else if (wave_.frequency() != 0) {
    AdvanceTo(ticks_());  // a tone still sounding at the end
  }
  std::vector<uint8_t> bytes = WavFileBytes(samples_, kRecordingRate);
  std::FILE* f = std::fopen(path_.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace qv::host::sound
