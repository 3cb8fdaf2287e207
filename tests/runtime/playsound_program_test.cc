// PLAYSOUND and SNDDEV in compiled programs on both runtimes, with sound files the test
// makes: a wave file and a Creative voice file of square waves, a 16-bit wave file and raw
// samples. Runs headless with QV_AUDIO_FILE, whose recording holds what was played.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qv::runtime::testing {
namespace {

// Appends the lowest byte first, so 0x010A in two bytes becomes 0A 01. At most 4 bytes may be
// asked for, since a larger shift would exceed the width of v.
void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int k = 0; k < bytes; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

// [count] samples of a square wave of [hz] at [rate], 8-bit unsigned.
std::vector<uint8_t> Square(int hz, int rate, int count) {
  std::vector<uint8_t> s;
  // The quotient counts the half periods passed, and even ones are high. For 500 Hz at 8000 it is
  // k / 8: eight samples of 200, then eight of 56.
  for (int k = 0; k < count; ++k) s.push_back((k * 2 * hz / rate) % 2 == 0 ? 200 : 56);
  return s;
}

// Takes 8-bit unsigned samples whatever bits is, and widens them itself for 16. The header written
// is mono PCM, 44 bytes long.
std::vector<uint8_t> Wave(const std::vector<uint8_t>& samples, int rate, int bits) {
  std::vector<uint8_t> w;
  uint32_t data = static_cast<uint32_t>(samples.size() * bits / 8);
  for (char c : std::string("RIFF")) w.push_back(c);
  // The RIFF size leaves out the first 8 bytes, hence 36 of the 44 header bytes plus the data:
  // 2036 for 2000 8-bit samples.
  PutLe(w, 36 + data, 4);
  for (char c : std::string("WAVEfmt ")) w.push_back(c);
  PutLe(w, 16, 4);
  PutLe(w, 1, 2);
  PutLe(w, 1, 2);
  PutLe(w, rate, 4);
  PutLe(w, rate * bits / 8, 4);
  PutLe(w, bits / 8, 2);
  PutLe(w, bits, 2);
  for (char c : std::string("data")) w.push_back(c);
  PutLe(w, data, 4);
  for (uint8_t s : samples) {
    // 16-bit samples are signed around zero: 200 becomes 72 * 256 = 18432 and 56 becomes -18432,
    // whose low two bytes are stored as 00 B8.
    if (bits == 16) PutLe(w, static_cast<uint32_t>((s - 128) * 256), 2);
    else w.push_back(s);
  }
  return w;
}

// A Creative voice file with one block of unpacked samples at time constant [tc].
std::vector<uint8_t> Voice(const std::vector<uint8_t>& samples, uint8_t tc) {
  std::string head = "Creative Voice File\x1A";
  std::vector<uint8_t> v(head.begin(), head.end());
  // Offset of the first block: 20 bytes of text and three 2-byte fields make 26, or 0x1A.
  PutLe(v, 0x1A, 2);
  PutLe(v, 0x010A, 2);
  PutLe(v, 0x1129, 2);  // the check code: byte 24 is 0x29
  v.push_back(1);       // a block of samples
  // The block length also counts the time constant and the packing byte, so 2008 samples give
  // 2010.
  PutLe(v, static_cast<uint32_t>(samples.size() + 2), 3);
  v.push_back(tc);
  v.push_back(0);  // not packed
  v.insert(v.end(), samples.begin(), samples.end());
  return v;
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string; CompileAndRun relies on this when no
// recording was asked for.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Counts one edge per cycle of a wave that crosses 128. An edge falling exactly on from is missed,
// because the sample before it lies outside the range.
int RisingEdges(const std::vector<uint8_t>& s, size_t from, size_t to) {
  int edges = 0;
  for (size_t i = from + 1; i < to && i < s.size(); ++i) edges += s[i - 1] <= 128 && s[i] > 128;
  return edges;
}

struct ProgramRun {
  std::string out;
  int status = -1;
  std::vector<uint8_t> recording;  // the samples of the WAV recording
};

ProgramRun CompileAndRun(const std::string& runtime, const std::string& source, bool record,
                  const std::string& env = "") {
  // The directory is emptied on every call, so a rec.wav left by an earlier run cannot pass for
  // this one's.
  std::string dir = ::testing::TempDir() + "playsound_" + runtime;
  EXPECT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  Write(dir + "/TONE.WAV", Wave(Square(500, 8000, 2000), 8000, 8));
  Write(dir + "/TONE16.WAV", Wave(Square(500, 8000, 2000), 8000, 16));
  Write(dir + "/TONE.VOC", Voice(Square(1000, 8032, 2008), 131));  // 996000 / 124 = 8032 Hz
  Write(dir + "/RAW.BIN", Square(250, 11000, 1100));
  std::ofstream(dir + "/PLAY.BAS") << source;
  EXPECT_EQ(std::system(("cd '" + dir + "' && '" QV_BIN_DIR "/qvr' PLAY.BAS >/dev/null").c_str()), 0);
  // The Windows runtime takes the program and its arguments as one word joined by a plus; the DOS
  // one takes them as two words, here with empty arguments.
  std::string exe = runtime == "qvrlib14" ? "PLAY.EXE+" : "PLAY.EXE ''";
  // An inherited BLASTER is removed before env is applied, so only the caller's setting can
  // influence SNDDEV(-1).
  std::string command = "cd '" + dir + "' && env -u BLASTER QV_HEADLESS=1 " + env +
                        (record ? " QV_AUDIO_FILE=rec.wav " : " ") + "'" QV_BIN_DIR "/" + runtime +
                        "' " + exe + " </dev/null >out.txt 2>err.txt";
  ProgramRun run;
  int status = std::system(command.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadText(dir + "/out.txt");
  std::string wav = ReadText(dir + "/rec.wav");
  // Skips the 44-byte header; every byte after it counts as one sample.
  if (wav.size() > 44) run.recording.assign(wav.begin() + 44, wav.end());
  return run;
}

constexpr size_t kRecordingRate = 22050;

TEST(PlaySoundProgram, WindowsWaveFilesAndTheirFlags) {
  // Flag 1 returns while the sound plays and flag 0 waits for its end, which SNDDEV(1) shows as 1
  // and 0. Flag 17 adds 16, which refuses with 1057 instead of stopping the running sound. ERR = 0
  // clears each error so that the next PRINT ERR shows only its own statement.
  const char* program =
      "SETERRLEVEL 5\n"
      "PRINT SNDDEV(0)\n"
      "PLAYSOUND \"TONE.WAV\", 1\n"
      "PRINT SNDDEV(1)\n"
      "PLAYSOUND \"TONE.WAV\", 17\n"
      "PRINT ERR\n"
      "ERR = 0\n"
      "PLAYSOUND \"TONE16.WAV\", 0\n"
      "PRINT SNDDEV(1); ERR\n"
      "PLAYSOUND \"MISSING.WAV\", 2\n"
      "PRINT ERR\n"
      "ERR = 0\n"
      "PLAYSOUND \"MISSING.WAV\", 0\n"
      "PRINT ERR\n";
  ProgramRun run = CompileAndRun("qvrlib14", program, true);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, " 1 \n 1 \n 1057 \n 0  0 \n 1057 \n 0 \n")
      << "a device; playing; no stop refused; synchronous waits; no default sound refused";
  // The first wave (stopped at once by the second) and the 16-bit one, each 0.25 s of 500 Hz.
  ASSERT_NEAR(static_cast<double>(run.recording.size()), 2 * kRecordingRate / 4.0, 40);
  // 500 Hz for a quarter of a second is 125 cycles, so about 125 rising edges.
  EXPECT_NEAR(RisingEdges(run.recording, 0, kRecordingRate / 4), 125, 2);
  EXPECT_NEAR(RisingEdges(run.recording, kRecordingRate / 4, run.recording.size()), 125, 2);

  ProgramRun silent = CompileAndRun("qvrlib14", "PRINT SNDDEV(0)\nPLAYSOUND \"TONE.WAV\", 0\nPRINT \"done\"\n",
                             false);
  EXPECT_EQ(silent.out, " 0 \ndone\n") << "no device: silent, not an error";
}

TEST(PlaySoundProgram, DosVoiceWaveAndRawSamples) {
  // The order matters: SNDDEV(-1) is asked before SNDDEV(0) has probed and prints 0. Unlike on
  // Windows, a missing file is an error here even with flag 0.
  const char* program =
      "SETERRLEVEL 5\n"
      "PRINT SNDDEV(-1)\n"
      "PRINT SNDDEV(0)\n"
      "PLAYSOUND \"TONE.VOC\", 1\n"
      "PRINT SNDDEV(1)\n"
      "PLAYSOUND \"TONE.WAV\", 16\n"
      "PRINT ERR\n"
      "ERR = 0\n"
      "PLAYSOUND \"TONE.WAV\", 0\n"
      "PRINT SNDDEV(1)\n"
      "PLAYSOUND \"TONE16.WAV\", 0\n"
      "PRINT ERR\n"
      "ERR = 0\n"
      "PLAYSOUND \"MISSING.WAV\", 0\n"
      "PRINT ERR\n"
      "ERR = 0\n"
      "PLAYSOUND \"RAW.BIN\", 0\n"
      "PRINT ERR\n";
  ProgramRun run = CompileAndRun("qvdos", program, true);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, " 0 \n 1 \n 1 \n 1057 \n 0 \n 1056 \n 1055 \n 0 \n")
      << "not active without probing; probed; playing; busy; waited; 16-bit; missing; raw";
  // 0.25 s of 1000 Hz (voice), 0.25 s of 500 Hz (wave), 0.1 s of 250 Hz (raw at 11000).
  const size_t q = kRecordingRate / 4;
  // That is 2 * 5512 + 2205 = 13229 samples: the voice is heard in full, not cut off by the wave
  // that follows it.
  ASSERT_NEAR(static_cast<double>(run.recording.size()), 2 * q + kRecordingRate / 10.0, 60);
  EXPECT_NEAR(RisingEdges(run.recording, 0, q), 250, 3);
  EXPECT_NEAR(RisingEdges(run.recording, q, 2 * q), 125, 3);
  EXPECT_NEAR(RisingEdges(run.recording, 2 * q, run.recording.size()), 25, 2);

  // The inner quotes are needed because env is pasted into a shell command, where the blanks would
  // otherwise split the value.
  ProgramRun blaster = CompileAndRun("qvdos", "PRINT SNDDEV(-1)\n", false, "BLASTER='A240 I5 D1'");
  EXPECT_EQ(blaster.out, " 1 \n") << "BLASTER set: active without probing";
  ProgramRun no_port = CompileAndRun("qvdos", "PRINT SNDDEV(-1)\n", false, "BLASTER='I5 D1'");
  EXPECT_EQ(no_port.out, " 0 \n") << "without the A the variable does not count";
}

}  // namespace
}  // namespace qv::runtime::testing
