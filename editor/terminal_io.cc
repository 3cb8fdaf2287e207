/*
 * Brings the editor's terminal front its keys and mouse reports and shows its text screen, by one
 * of two routes. One drives the real terminal through a presenter that reads the shared screen and
 * fills an event queue. The other decodes the bytes of stdin itself and writes the screen to a
 * text file when it is destroyed. In both, Next hands out the oldest queued event, and ended()
 * turns true once input is over and the queue is empty, so events decoded last are not lost.
 */
#include "editor/terminal_io.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <deque>

#include "host/bios/keyboard.h"
#include "host/bios/mouse.h"
#include "host/present/terminal.h"

namespace qv::editor {

namespace present = host::present;

namespace {

// Three bytes make 24 bits, cut into four groups of six from the top. A single byte "A" (0x41)
// gives the groups 16 and 16, so "QQ==".
std::string Base64(const std::string& in) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    const uint32_t v = static_cast<uint8_t>(in[i]) << 16 | static_cast<uint8_t>(in[i + 1]) << 8 |
                       static_cast<uint8_t>(in[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += k[(v >> s) & 63];
  }
  // One or two bytes are left over; the missing ones count as zero bits and "=" fills the text up
  // to four characters. Input whose length divides by three skips this.
  if (i < in.size()) {
    uint32_t v = static_cast<uint8_t>(in[i]) << 16;
    if (i + 1 < in.size()) v |= static_cast<uint8_t>(in[i + 1]) << 8;
    out += k[(v >> 18) & 63];
    out += k[(v >> 12) & 63];
    out += i + 1 < in.size() ? k[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

class RealIo final : public TerminalIo {
 public:
  bool Open() {
    present::TerminalDevices d;
    // The presenter works on members of this object from here on, so the object has to stay where
    // it is; the factory keeps it on the heap.
    d.screen = &screen_;
    d.keyboard = &unused_keyboard_;
    d.mouse = &mouse_;
    d.events = &events_;
    if (!presenter_.Open(d)) return false;
    presenter_.EnableMouse(true);
    return true;
  }
  void Refresh() override { presenter_.Refresh(); }
  std::optional<present::InputEvent> Next(int timeout_ms) override {
    // Waits when nothing is queued, so events that arrived together are handed out without delay.
    if (events_.empty()) presenter_.WaitInput(timeout_ms);
    if (events_.empty()) return std::nullopt;
    present::InputEvent e = events_.front();
    events_.erase(events_.begin());
    return e;
  }
  bool ended() const override { return presenter_.input_ended() && events_.empty(); }
  void Bell() override { presenter_.Bell(); }
  void Suspend() override { presenter_.Suspend(); }
  void Resume() override {
    presenter_.Resume();
    // Mouse reporting is asked for again after a suspension, just as Open does.
    presenter_.EnableMouse(true);
  }
  bool interactive() const override { return true; }
  void CopyToHost(const std::string& text) override {
    // OSC 52: terminals that keep a clipboard take the text; the others ignore it.
    presenter_.Passthrough(("\x1b]52;c;" + Base64(text) + "\x07").c_str());
  }

 private:
  present::TerminalPresenter presenter_;
  host::bios::KeyboardBuffer unused_keyboard_;
  host::bios::MouseDriver mouse_;
  std::vector<present::InputEvent> events_;
};

class StreamIo final : public TerminalIo {
 public:
  explicit StreamIo(std::string dump) : dump_(std::move(dump)) {}
  ~StreamIo() override {
    if (dump_.empty()) return;
    if (std::FILE* f = std::fopen(dump_.c_str(), "w")) {
      for (int r = 0; r < host::bios::kScreenRows; ++r) {
        std::string line;
        // Takes the character of the cell and drops its colour; the blanks at the end of the row
        // are stripped below.
        for (int c = 0; c < host::bios::kScreenColumns; ++c) line += static_cast<char>(screen_.At(r, c).ch);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        std::fprintf(f, "%s\n", line.c_str());
      }
      std::fclose(f);
    }
  }
  void Refresh() override {}
  std::optional<present::InputEvent> Next(int timeout_ms) override {
    while (pending_.empty() && !ended_) {
      pollfd p{0, POLLIN, 0};
      // An unfinished key sequence is given 30 ms for its next byte, whatever the caller's
      // timeout; after that Flush settles what the decoder holds, such as a lone Escape.
      const int r = poll(&p, 1, decoder_.pending() ? 30 : timeout_ms);
      if (r == 0) {
        std::vector<present::InputEvent> out;
        decoder_.Flush(out);
        pending_.insert(pending_.end(), out.begin(), out.end());
        if (!out.empty() || !decoder_.pending()) break;
        continue;
      }
      unsigned char byte;
      // End of input and errors end the stream alike, after whatever the decoder still held has
      // been queued.
      if (r < 0 || read(0, &byte, 1) != 1) {
        std::vector<present::InputEvent> out;
        decoder_.Flush(out);
        pending_.insert(pending_.end(), out.begin(), out.end());
        ended_ = true;
        break;
      }
      std::vector<present::InputEvent> out;
      decoder_.Feed(byte, out);
      pending_.insert(pending_.end(), out.begin(), out.end());
    }
    if (pending_.empty()) return std::nullopt;
    present::InputEvent e = pending_.front();
    pending_.pop_front();
    return e;
  }
  bool ended() const override { return ended_ && pending_.empty(); }
  bool interactive() const override { return false; }

 private:
  std::string dump_;
  present::InputDecoder decoder_;
  std::deque<present::InputEvent> pending_;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<TerminalIo> OpenTerminalIo() {
  if (!present::TerminalAvailable()) return nullptr;
  auto io = std::make_unique<RealIo>();
  if (!io->Open()) return nullptr;
  return io;
}

std::unique_ptr<TerminalIo> OpenStreamIo(const std::string& dump_path) {
  return std::make_unique<StreamIo>(dump_path);
}

}  // namespace qv::editor
