/*
 * Runs a program's console with no window. Bytes the console draws pass through output_ to stream_
 * and LPRINT bytes to printer_, while message boxes become single lines on err_. Keys come the
 * other way: FillFromStream moves them from stdin into keys_, and WaitKey and Inkey take them from
 * there. Once stdin has ended both finish the program by throwing engine::ProgramEnd, WaitKey at
 * once and Inkey after a long run of empty answers.
 */
#include "winrt/stream_platform.h"

#include <cstdlib>

#include "engine/file_shell.h"
#include "host/bios/tick_clock.h"
#include "winrt/line_editor.h"

namespace qv::winrt {

// output_ keeps references to stream_ and printer_, and console_ is built on output_, so the
// members must stay declared in that order. A copied object would still draw through the first
// one's streams.
StreamPlatform::StreamPlatform(CommandLine command_line, std::FILE* out, int in_fd, std::FILE* err)
    : command_line_(std::move(command_line)),
      err_(err),
      stream_(out, in_fd),
      output_(stream_, printer_),
      console_(output_) {}

void StreamPlatform::ApplyImageSettings(const image::ProgramImage& image) {
  console_.SetDisplayRange(
      CellRect{image.text_left, image.text_top, image.text_right, image.text_bottom});
}

void StreamPlatform::MessageBoxLine(std::string_view caption, std::string_view text) {
  // Console text goes out first, so that the message follows it when both end up on one terminal.
  stream_.Flush();
  std::fprintf(err_, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
  std::fflush(err_);
}

void StreamPlatform::ReportRuntimeError(int number, uint32_t offset) {
  MessageBoxLine("Runtime Error",
                 "Runtime Error " + std::to_string(number) + " at " + std::to_string(offset));
}

void StreamPlatform::ReportInitializationError(int number) {
  MessageBoxLine("Initialization Error", "Runtime Error # " + std::to_string(number));
}

void StreamPlatform::ReportVersionError() {
  MessageBoxLine("Fatal Error", "Runtime library incorrect version");
}

void StreamPlatform::ReportMathNotice(std::string_view text) {
  // The library captions its notice with the running executable's file name.
  std::string_view path = command_line_.program_path;
  // "C:\APPS\DEMO.EXE" gives the caption "DEMO.EXE"; a path with no separator is used whole.
  size_t cut = path.find_last_of("/\\:");
  MessageBoxLine(cut == std::string_view::npos ? path : path.substr(cut + 1), text);
}

void StreamPlatform::TearDown() {
  // A second call does nothing, so the dump is written once, from the screen as it stood at the
  // first.
  if (torn_down_) return;
  torn_down_ = true;
  printer_.Flush();
  stream_.Flush();
  if (const char* dump = std::getenv("QV_SCREEN_DUMP"); dump != nullptr && dump[0] != '\0') {
    std::string name(dump);
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
      std::fputs("QV_SCREEN_DUMP: pictures of the program window are not available yet\n", stderr);
    } else if (!host::present::WriteTextFile(name, ScreenDump())) {
      std::fprintf(stderr, "QV_SCREEN_DUMP: %s cannot be written\n", name.c_str());
    }
  }
}

std::string StreamPlatform::ScreenDump() const {
  std::vector<std::string> rows = console_.DisplayedRows();
  return host::present::TextDump(rows.data(), rows.size());
}

bool StreamPlatform::FillFromStream(bool wait) {
  std::optional<host::present::StreamKey> key = wait ? stream_.ReadKey() : stream_.PollKey();
  if (!key) return false;
  // A zero ch marks an extended key, whose code is in the other field.
  if (key->ch != 0) {
    keys_.PushChar(key->ch);
  } else {
    keys_.PushExtended(key->extended);
  }
  return true;
}

int StreamPlatform::WaitKey() {
  for (;;) {
    while (keys_.empty()) {
      // A waiting command ends the line as Enter does (13). It is left pending, so that the next
      // Inkey returns it.
      if (pending_command_ != 0) return 13;
      if (Poll() || (control_ != nullptr && control_->Stopped())) throw engine::ProgramEnd{0};
      // Stdin has ended: no key will come, as when the window is closed while waiting.
      if (!FillFromStream(true)) throw engine::ProgramEnd{0};
    }
    uint8_t first = keys_.TakeByte().value_or(0);
    if (first != 0) return first;
    // An extended key is queued as two bytes, 0 and its code: 0, 75 becomes 1075, Left.
    int key = 1000 + keys_.TakeByte().value_or(0);
    if (key == kKeyLeft || key == kKeyRight || key == kKeyDelete) return key;
    // Any other extended key means nothing to the line editor: wait on.
  }
}

std::string StreamPlatform::ReadLine(bool drop_quotes) {
  return ReadConsoleLine(
      console_, [this] { return WaitKey(); }, drop_quotes);
}

std::string StreamPlatform::Inkey() {
  if (pending_command_ != 0) {
    uint16_t id = pending_command_;
    pending_command_ = 0;
    // Ids below 1000 read as one character; others look like an extended key, so 1075 gives the
    // bytes 0 and 75.
    if (id < 1000) return std::string(1, static_cast<char>(id & 0xFF));
    return std::string{'\0', static_cast<char>((id - 1000) & 0xFF)};
  }
  // The count grows only when the queue is empty and stdin has ended, so polling a live terminal
  // never ends the program. The first 100000 such answers are returned and the next one throws.
  if (keys_.empty() && !FillFromStream(false) && stream_.input_ended() &&
      ++idle_inkeys_ > kIdleInkeyLimit)
    throw engine::ProgramEnd{0};
  return keys_.TakeKeyString();
}

double StreamPlatform::Timer() {
  // The BIOS clock's ticks since midnight over 18.2: TIMER moves in steps of about 55 ms.
  return static_cast<float>(host::bios::TicksSinceMidnight() / 18.2);
}

void StreamPlatform::Shell(std::string_view command) {
  // The command may write to the same stdout, so the program's earlier text must be out before it
  // runs.
  stream_.Flush();
  engine::RunShellCommand(command, false);
}

void StreamPlatform::OnCloseGosub(uint16_t label) {
  // Stored for the window's Close; in stream mode nothing closes the window.
  close_handler_ = label;
}

void StreamPlatform::OnPaintGosub(uint16_t label) {
  paint_handler_ = label;
  repaint_mode_ = 2;
}

}  // namespace qv::winrt
