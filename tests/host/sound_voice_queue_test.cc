// The Windows sound driver's voice queue: notes play one after another on their own, the
// queue's size limits what waits, StopSound silences and empties it; and the recording of
// queued notes in headless runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/sound/square_wave.h"
#include "host/sound/voice_queue.h"
#include "host/sound/wav_recorder.h"

namespace qv::host::sound {
namespace {

// Keeps silencing calls and timed notes apart, without ticks: a note carries its own length, so
// the tests check what was passed on and not when.
struct NoteLog final : AudioOutput {
  void SetTone(int hz) override { tones.push_back(hz); }
  void PlayNote(int hz, uint32_t ticks) override { notes.push_back({hz, ticks}); }
  std::vector<int> tones;
  std::vector<std::pair<int, uint32_t>> notes;
};

TEST(VoiceQueue, NotesPlayInTurnOnceStarted) {
  uint32_t now = 50;
  NoteLog log;
  VoiceQueue voice(&log, [&] { return now; });
  voice.SetQueueSize(30);
  ASSERT_TRUE(voice.SetVoiceSound(440, 18));
  ASSERT_TRUE(voice.SetVoiceSound(0, 0)) << "a note of no length takes its place and is skipped";
  ASSERT_TRUE(voice.SetVoiceSound(880, 9));
  EXPECT_TRUE(log.notes.empty()) << "nothing plays before StartSound";
  voice.StartSound();
  // The sounding note still counts, as does the one of no length waiting behind it.
  EXPECT_EQ(voice.CountVoiceNotes(), 3);
  now = 67;
  EXPECT_EQ(voice.CountVoiceNotes(), 3) << "17 of 18 ticks";
  // The first note ended at 50 + 18 = 68. The empty one is dropped and the 880 Hz note counts from
  // 68, so at 69 it has 8 ticks left.
  now = 69;  // noticed a tick late: the next note starts where the first ended
  EXPECT_EQ(voice.CountVoiceNotes(), 1);
  ASSERT_EQ(log.notes.size(), 2u);
  EXPECT_EQ(log.notes[0], std::make_pair(440, 18u));
  EXPECT_EQ(log.notes[1], std::make_pair(880, 8u)) << "one of its nine ticks has gone";
  now = 77;
  // 68 + 9 = 77: a note is over as soon as its ticks have passed, whereas Speaker needs one more.
  EXPECT_EQ(voice.CountVoiceNotes(), 0);
}

TEST(VoiceQueue, AFullQueueRefusesAndStopEmptiesIt) {
  uint32_t now = 0;
  NoteLog log;
  VoiceQueue voice(&log, [&] { return now; });
  voice.SetQueueSize(30);
  // The queue size is in bytes, so the number of notes that fit comes from kNoteBytes.
  for (int k = 0; k < 30 / VoiceQueue::kNoteBytes; ++k) ASSERT_TRUE(voice.SetVoiceSound(100, 5));
  EXPECT_FALSE(voice.SetVoiceSound(100, 5)) << "30 bytes are full";
  voice.StartSound();
  // The sounding note no longer takes up queue space, although CountVoiceNotes includes it.
  EXPECT_TRUE(voice.SetVoiceSound(100, 5)) << "the playing note has left the queue";
  voice.StopSound();
  EXPECT_EQ(voice.CountVoiceNotes(), 0);
  ASSERT_FALSE(log.tones.empty());
  EXPECT_EQ(log.tones.back(), 0) << "silenced";
}

int RisingEdges(const std::vector<uint8_t>& s, size_t from, size_t to) {
  int edges = 0;
  // Unlike a strict low-to-high test, this also counts the step up from silence at 128. The extra
  // bound keeps the loop inside a recording shorter than expected.
  for (size_t i = from + 1; i < to && i < s.size(); ++i) edges += s[i - 1] <= 128 && s[i] > 128;
  return edges;
}

TEST(VoiceQueue, ARecordingHoldsEachNoteForItsTicks) {
  std::string path = ::testing::TempDir() + "voice_recording.wav";
  uint32_t now = 7;
  {
    // The recording's time zero is tick 7.
    WavRecorder recorder(path, [&] { return now; });
    VoiceQueue voice(&recorder, [&] { return now; });
    voice.SetQueueSize(30);
    voice.SetVoiceSound(440, 18);
    voice.StartSound();
    now = 40;  // looked at late: the note still ended after 18 ticks
    // This look notices that the note ended at 7 + 18 = 25, so the silence runs from 25 and not
    // from 40.
    EXPECT_EQ(voice.CountVoiceNotes(), 0);
    // The queue is already started, so the note plays at once without a second StartSound.
    voice.SetVoiceSound(880, 9);  // at tick 40, 33 after the recording began
    // Far beyond the note's end at 49; the file must still stop there, 42 ticks in.
    now = 100;
    ASSERT_TRUE(recorder.Finish()) << "the last note is recorded whole";
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), 44u);
  std::vector<uint8_t> samples(bytes.begin() + 44, bytes.end());
  auto at = [](uint32_t ticks) {
    return static_cast<size_t>(uint64_t(ticks) * kRecordingRate * 65536 / kTimerHz);
  };
  ASSERT_EQ(samples.size(), at(33 + 9)) << "18 ticks, silence until it was queued, 9 ticks";
  // About 435 periods. The second note has half the ticks at twice the pitch and so gives the same
  // number.
  EXPECT_NEAR(RisingEdges(samples, 0, at(18)), 440 * 18 * 65536.0 / kTimerHz, 2.0);
  // The sample on the boundary itself is skipped, as rounding may leave it in the note.
  for (size_t i = at(18) + 1; i < at(33); ++i) ASSERT_EQ(samples[i], 128) << i;
  EXPECT_NEAR(RisingEdges(samples, at(33), at(42)), 880 * 9 * 65536.0 / kTimerHz, 2.0);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace qv::host::sound
