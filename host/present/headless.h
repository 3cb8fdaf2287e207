// Stream mode: a runtime without a screen, driven by its standard streams.
//
// Output: every character a console draws is written to stdout as its raw byte and every line
// break it makes as one "\n"; the console decides what is drawn and what is a break, this
// module only carries the bytes. Stdout is buffered here and flushed when the program is about
// to wait for a key, before SHELL and at the end (Flush), so that a fast PRINT loop costs no
// system call per character.
//
// Input: stdin gives one key per byte; "\n" and "\r" are Enter (13). A 0 byte introduces an
// extended key: the byte after it is the key number (0, 75 is Left), as INKEY$ spells such a
// key. Bytes are read one at a time straight from the file descriptor, so a program started by
// SHELL that reads stdin finds the rest of the input where the runtime left it. When stdin has
// ended, ReadKey answers nothing; the runtimes then end the program as if its window had been
// closed.
//
// The presenter knows nothing of Basic or of either runtime.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qv::host::present {

// True when QV_HEADLESS is set to a value other than "" and "0".
bool HeadlessRequested();

struct StreamKey {
  uint8_t ch = 0;        // the character; 0 for an extended key
  uint8_t extended = 0;  // the key number of an extended key
};

class HeadlessStream {
 public:
  // [out] receives the output, [in_fd] gives the keys.
  explicit HeadlessStream(std::FILE* out = stdout, int in_fd = 0);
  ~HeadlessStream();
  HeadlessStream(const HeadlessStream&) = delete;
  HeadlessStream& operator=(const HeadlessStream&) = delete;

  void PutByte(uint8_t byte) {
    buffer_[used_] = static_cast<char>(byte);
    if (++used_ == kFlushSize) Flush();
  }
  void PutText(std::string_view text) {
    if (text.size() < kFlushSize - used_) {
      std::memcpy(buffer_.get() + used_, text.data(), text.size());
      used_ += text.size();
    } else {
      PutLongText(text);
    }
  }
  void LineBreak() { PutByte('\n'); }
  void Flush();

  // The next key, or nothing once stdin has ended (then for good). Flushes output first.
  std::optional<StreamKey> ReadKey();
  // INKEY$'s look at the keyboard: like ReadKey, except that a terminal with nothing typed
  // yet answers nothing (after waiting up to [wait_ms] for a key) instead of waiting for one
  // (input_ended() tells the two apart). Files and pipes are read as ReadKey reads them, so a
  // scripted run never depends on how fast its keys arrive.
  std::optional<StreamKey> PollKey(int wait_ms = 0);
  // Keys are typed at a terminal: a poll can find none without stdin having ended.
  bool typed_input() const { return terminal_input_ && !input_ended_; }
  // One raw byte (the DOS runtime's "Waiting for input..." read); nothing at the end.
  std::optional<uint8_t> ReadByte();
  bool input_ended() const { return input_ended_; }

 private:
  void PutLongText(std::string_view text);
  static constexpr size_t kFlushSize = 1 << 16;
  std::FILE* out_;
  int in_fd_;
  // A fixed buffer, not a string: PutByte runs once per character a program prints.
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
  bool input_ended_ = false;
  bool terminal_input_ = false;
};

// The text dump of QV_SCREEN_DUMP: each row with trailing blanks (spaces and NUL bytes)
// removed, NUL bytes inside the row written as spaces, "\n" after each row.
std::string TextDump(const std::string* rows, size_t count);
// Writes [dump] to [path]; false when the file cannot be written.
bool WriteTextFile(const std::string& path, std::string_view dump);

}  // namespace qv::host::present
