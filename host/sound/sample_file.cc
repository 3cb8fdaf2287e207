/*
 * Turns a sound file held in memory into 8-bit unsigned mono samples and a rate, by two separate
 * readers. ReadDosSound looks at fixed header offsets and copies the bytes after the header as
 * they are; ReadWaveFile walks the chunks and converts frame by frame. Both write to the caller's
 * SampleSound only once the header has been accepted, so a false return leaves it unchanged.
 */
#include "host/sound/sample_file.h"

#include <algorithm>
#include <cstring>

namespace qv::host::sound {
namespace {

// Little-endian; a field that runs past the end reads as 0 instead of failing.
uint32_t Le16(const std::vector<uint8_t>& b, size_t at) {
  return at + 2 <= b.size() ? b[at] | b[at + 1] << 8 : 0;
}
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return at + 4 <= b.size() ? Le16(b, at) | Le16(b, at + 2) << 16 : 0;
}
bool Tag(const std::vector<uint8_t>& b, size_t at, const char* tag) {
  return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

constexpr size_t kMostBytes = 65535;

}  // namespace

bool ReadDosSound(const std::vector<uint8_t>& file, SampleSound* sound, DosSoundFormat* format) {
  // The limit counts the header too: a long wave file yields at most 65535 - 44 = 65491 samples.
  size_t length = std::min(file.size(), kMostBytes);
  size_t first = 0;
  int rate = 11000;
  DosSoundFormat kind = DosSoundFormat::kRaw;
  if (length >= 3 && std::memcmp(file.data(), "Cre", 3) == 0) {
    kind = DosSoundFormat::kVoice;
    if (length < 32 || file[31] != 0 || file[24] != 0x29) return false;
    rate = 996000 / (255 - file[30]);  // byte 30 is the time constant; 255 cannot be one
    first = 32;
  } else if (length >= 11 && file[8] == 'W' && file[9] == 'A' && file[10] == 'V') {
    kind = DosSoundFormat::kWave;
    if (length < 44 || file[34] != 8 || file[22] != 1) return false;
    // For 8-bit mono the bytes a second at offset 28 equal the samples a second.
    rate = static_cast<int>(Le16(file, 28));
    first = 44;
  }
  if (kind == DosSoundFormat::kVoice && file[30] == 255) return false;
  sound->samples.assign(file.begin() + static_cast<long>(first),
                        file.begin() + static_cast<long>(length));
  sound->rate = rate;
  if (format != nullptr) *format = kind;
  return true;
}

bool ReadWaveFile(const std::vector<uint8_t>& file, SampleSound* sound) {
  if (!Tag(file, 0, "RIFF") || !Tag(file, 8, "WAVE")) return false;
  uint32_t channels = 0, rate = 0, bits = 0;
  bool have_format = false;
  for (size_t at = 12; at + 8 <= file.size();) {
    uint32_t size = Le32(file, at + 4);
    size_t body = at + 8;
    // A size beyond the file is cut to what is there; the loop condition keeps the subtraction
    // from wrapping.
    size_t end = body + std::min<size_t>(size, file.size() - body);
    if (Tag(file, at, "fmt ") && size >= 16) {
      if (Le16(file, body) != 1) return false;  // PCM only
      channels = Le16(file, body + 2);
      rate = Le32(file, body + 4);
      bits = Le16(file, body + 14);
      have_format = true;
    } else if (Tag(file, at, "data")) {
      if (!have_format || (bits != 8 && bits != 16) || channels < 1 || channels > 2 || rate == 0 ||
          rate > 1000000) {
        return false;
      }
      size_t frame = channels * bits / 8;
      sound->samples.clear();
      for (size_t p = body; p + frame <= end; p += frame) {
        int sum = 0;
        for (uint32_t c = 0; c < channels; ++c) {
          size_t s = p + c * bits / 8;
          // 16-bit samples are signed; their high byte, moved to unsigned, is the 8-bit sample.
          sum += bits == 8 ? file[s] : (static_cast<int>(static_cast<int8_t>(file[s + 1])) + 128);
        }
        // Channels are averaged: 16-bit stereo high bytes 0x40 and 0x00 become 192 and 128, giving
        // 160.
        sound->samples.push_back(static_cast<uint8_t>(sum / static_cast<int>(channels)));
      }
      sound->rate = static_cast<int>(rate);
      return true;
    }
    // Chunks are padded to even length: a size of 5 moves on by 6 bytes.
    at = body + size + (size & 1);
    if (size > file.size()) break;
  }
  return false;
}

}  // namespace qv::host::sound
