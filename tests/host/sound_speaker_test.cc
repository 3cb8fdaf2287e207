// The speaker's sound timer, its square wave and the WAV recording of headless runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/sound/speaker.h"
#include "host/sound/square_wave.h"
#include "host/sound/wav_recorder.h"

namespace qv::host::sound {
namespace {

// An output that remembers what it was told, with the tick it was told at.
struct ToneLog final : AudioOutput {
  // Keeps a pointer to the test's own tick variable, so that variable must outlive the log. Each
  // call is stamped with the value at the moment it arrives.
  explicit ToneLog(const uint32_t* now) : now(now) {}
  void SetTone(int hz) override { calls.push_back({*now, hz}); }
  void PlayNote(int hz, uint32_t ticks) override { notes.push_back({*now, hz, ticks}); }
  struct Call {
    uint32_t tick;
    int hz;
    // Equality lets the tests compare whole logs in one expectation, which also catches calls that
    // should not have been made.
    bool operator==(const Call&) const = default;
  };
  struct Note {
    uint32_t tick;
    int hz;
    uint32_t ticks;
    bool operator==(const Note&) const = default;
  };
  const uint32_t* now;
  std::vector<Call> calls;
  std::vector<Note> notes;
};

TEST(SoundTimer, ATonePlaysUntilMoreTicksThanItsDurationHavePassed) {
  uint32_t now = 100;
  ToneLog log(&now);
  // The lambda captures the tick by reference: time moves only when the test assigns it, and the
  // speaker sees the new value at its next look.
  Speaker speaker(&log, [&] { return now; });
  speaker.Sound(440, 18);
  EXPECT_TRUE(speaker.playing());
  EXPECT_EQ(speaker.start_tick(), 100u);
  now = 118;
  EXPECT_TRUE(speaker.Check()) << "18 ticks passed: not more than the duration";
  now = 119;
  // The tone ends when a look finds more ticks gone than asked for: 118 - 100 = 18 is not more
  // than 18, 119 - 100 = 19 is. That look also sends the 0 that silences the output.
  EXPECT_FALSE(speaker.Check());
  EXPECT_FALSE(speaker.playing());
  EXPECT_EQ(log.calls, (std::vector<ToneLog::Call>{{100, 440}, {119, 0}}));
}

TEST(SoundTimer, TheCountMayWrapWhileATonePlays) {
  uint32_t now = 0xFFFFFFF0u;
  // The timer must run without any output at all, hence the null pointer.
  Speaker speaker(nullptr, [&] { return now; });
  speaker.Sound(1000, 36);
  // Unsigned subtraction carries the count over the wrap: 0x10 - 0xFFFFFFF0 = 0x20, or 32.
  // Comparing against a precomputed end tick would fail here.
  now = 0x00000010u;  // 32 ticks later, across the wrap
  EXPECT_TRUE(speaker.Check());
  now = 0x00000015u;  // 37 ticks
  EXPECT_FALSE(speaker.Check());
}

TEST(SoundTimer, TheNextSoundWaitsForThePlayingTone) {
  // The tick source moves on by one tick at every look, as time does while SOUND waits.
  uint32_t now = 0;
  ToneLog log(&now);
  // The source has to advance by itself, because the second Sound loops until the first tone is
  // over; with a fixed tick it would never return.
  Speaker speaker(&log, [&] { return now++; });
  speaker.Sound(1000, 36);  // starts at tick 0
  speaker.Sound(500, 18);   // waits: starts only once more than 36 ticks have passed
  ASSERT_EQ(log.calls.size(), 3u);
  // The start took tick 0 and moved the count on, so the log, which reads the variable directly,
  // sees 1.
  EXPECT_EQ(log.calls[0], (ToneLog::Call{1, 1000}));
  EXPECT_EQ(log.calls[1].hz, 0);
  EXPECT_EQ(log.calls[2].hz, 500);
  EXPECT_GE(log.calls[2].tick - 0, 37u) << "about two seconds after the first";
}

TEST(SoundTimer, OddArgumentsSoundNothingOrTheLowestTone) {
  uint32_t now = 5;
  ToneLog log(&now);
  Speaker speaker(&log, [&] { return now; });
  speaker.Sound(440, 0);
  EXPECT_FALSE(speaker.playing()) << "duration 0: no tone, and none left sounding for ever";
  EXPECT_TRUE(log.calls.empty());
  speaker.Sound(0, 5);
  // The tick stands still in this test, so each tone is stopped by hand; otherwise the next Sound
  // would wait for ever. Every Stop adds a 0 to the log, which explains the zeros between the
  // tones.
  speaker.Stop();
  speaker.Sound(-20, 5);
  speaker.Stop();
  speaker.Sound(3, 5);
  speaker.Stop();
  std::vector<int> heard;
  for (const auto& c : log.calls) heard.push_back(c.hz);
  EXPECT_EQ(heard, (std::vector<int>{0, 0, 0, 0, kLowestToneHz, 0}))
      << "0 and below are silence (the PC divided by zero); below the timer's range the "
         "lowest tone";
}

TEST(SoundTimer, AWaitCanBeAbandonedAndSilencesTheTone) {
  uint32_t now = 0;
  ToneLog log(&now);
  Speaker speaker(&log, [&] { return now; });
  speaker.Sound(440, 1000);
  int looks = 0;
  // With the tick fixed at 0 the 1000 ticks can never pass, so only the callback, true at its
  // third call, ends the wait.
  speaker.WaitForEnd([&] { return ++looks == 3; });
  EXPECT_FALSE(speaker.playing());
  EXPECT_EQ(log.calls.back().hz, 0);
}

TEST(SoundTimer, MonotonicTicksCountEighteenPointTwoASecond) {
  // Ticks come at 1193182 / 65536, about 18.2065, a second: ten seconds make 182.07 ticks, counted
  // as 182.
  EXPECT_EQ(TicksForNanoseconds(0), 0u);
  EXPECT_EQ(TicksForNanoseconds(1'000'000'000ull), 18u);
  EXPECT_EQ(TicksForNanoseconds(10'000'000'000ull), 182u);
  EXPECT_EQ(TicksForNanoseconds(3600'000'000'000ull), 65543u);  // 1193182 * 3600 / 65536
  uint32_t a = MonotonicTicks();
  EXPECT_GE(MonotonicTicks(), a);
}

// Rising edges in [samples]: the number of periods of a square wave.
int RisingEdges(const std::vector<uint8_t>& samples, size_t from, size_t to) {
  int edges = 0;
  for (size_t i = from + 1; i < to; ++i) {
    // Silence is exactly 128, so a step from silence up to the high level is not counted, only a
    // swing from low to high.
    if (samples[i - 1] < 128 && samples[i] > 128) ++edges;
  }
  return edges;
}

TEST(SquareWave, RendersItsFrequencyAndSilence) {
  SquareWave wave(22050);
  wave.SetFrequency(441);
  std::vector<uint8_t> s(22050);
  wave.Render(s.data(), s.size());
  int edges = RisingEdges(s, 0, s.size());
  // At 22050 samples a second a 441 Hz period is 50 samples. A wave that begins high has no edge
  // for its first period, hence 440 or 441.
  EXPECT_GE(edges, 440);
  EXPECT_LE(edges, 441);
  wave.SetFrequency(0);
  wave.Render(s.data(), 100);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(s[static_cast<size_t>(i)], 128);
  // Half of 22050 is 11025, so 20000 Hz must come out as silence rather than as some other, false
  // pitch.
  wave.SetFrequency(20000);  // beyond half the rate: not renderable
  wave.Render(s.data(), 100);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(s[static_cast<size_t>(i)], 128);
  int16_t s16[4];
  SquareWave fresh(22050);
  fresh.SetFrequency(100);
  fresh.Render(s16, 4);
  // Either sign is accepted: the test fixes the amplitude, not the half the wave starts in.
  EXPECT_EQ(s16[0] < 0 ? -s16[0] : s16[0], SquareWave::kAmplitude16);
  EXPECT_EQ(s16[3], s16[0]) << "a 100 Hz period is 220 samples long";
}

TEST(WavRecording, TonesAndTheSilenceBetweenThemInTicks) {
  std::string path = ::testing::TempDir() + "speaker_recording.wav";
  uint32_t now = 1000;
  {
    // Recorder and speaker read the same tick, so the recorded lengths follow from the ticks
    // assigned below. The block closes the recorder before the file is read back.
    WavRecorder recorder(path, [&] { return now; });
    Speaker speaker(&recorder, [&] { return now; });
    now = 1000;
    speaker.Sound(440, 18);  // tick 1000
    now = 1019;
    speaker.Check();         // off at 1019: 19 ticks
    now = 1029;              // 10 ticks of silence
    speaker.Sound(880, 9);
    now = 1039;
    speaker.Check();         // off at 1039: 10 ticks
    now = 5000;              // the silence after the last tone is not recorded
    ASSERT_TRUE(recorder.Finish());
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), 44u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(bytes[22], 1) << "mono";
  EXPECT_EQ(bytes[24] | bytes[25] << 8, kRecordingRate);
  EXPECT_EQ(bytes[34], 8) << "8 bits";
  // WAV numbers are little-endian. The top byte is widened to uint32_t first, since shifting it by
  // 24 as an int could reach the sign bit.
  uint32_t data = bytes[40] | bytes[41] << 8 | bytes[42] << 16 | uint32_t(bytes[43]) << 24;
  ASSERT_EQ(data, bytes.size() - 44);
  // The RIFF size leaves out its own tag and length field, 8 bytes.
  uint32_t riff = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | uint32_t(bytes[7]) << 24;
  EXPECT_EQ(riff, bytes.size() - 8);

  std::vector<uint8_t> samples(bytes.begin() + 44, bytes.end());
  auto at = [](uint32_t ticks) {
    // Multiplies in 64 bits before dividing. Converting the tick total from the start, not each
    // stretch on its own, keeps rounding from adding up.
    return static_cast<size_t>(uint64_t(ticks) * kRecordingRate * 65536 / kTimerHz);
  };
  ASSERT_EQ(samples.size(), at(39)) << "19 + 10 + 10 ticks, nothing after the last tone";
  // 19 ticks of 440 Hz (about 1.04 s), 10 of silence, 10 of 880 Hz (about 0.55 s).
  int first = RisingEdges(samples, 0, at(19));
  // About 459 periods; the tolerance of 2 covers those cut off at either end.
  EXPECT_NEAR(first, 440 * 19 * 65536.0 / kTimerHz, 2.0);
  for (size_t i = at(19) + 1; i < at(29); ++i) ASSERT_EQ(samples[i], 128) << i;
  int second = RisingEdges(samples, at(29), at(39));
  EXPECT_NEAR(second, 880 * 10 * 65536.0 / kTimerHz, 2.0);
  std::remove(path.c_str());
}

TEST(WavRecording, AnUnwritablePathIsReported) {
  uint32_t now = 0;
  // The constructor does not report the failed open; the caller learns of it from Finish.
  WavRecorder recorder("/nonexistent-dir/x.wav", [&] { return now; });
  recorder.SetTone(440);
  now = 5;
  EXPECT_FALSE(recorder.Finish());
}

}  // namespace
}  // namespace qv::host::sound
